// The source outline: one pass over a document's text with fixed, case-sensitive
// keyword patterns that finds macros, constants, data, structures, procedures and
// labels. It is not an assembler parser; the patterns are the behaviour.
#pragma once
#include <string>
#include <vector>

namespace vantor {

// Categories of the properties list, in the order of its drop-down.
enum OutlineCategory : int {
    kOutlineMacros = 0,
    kOutlineConstants = 1,
    kOutlineDataArea = 2,
    kOutlineStructures = 3,
    kOutlineProcedures = 4,
    kOutlineLabels = 5,
    kOutlineLabelsSorted = 6,
    kOutlineProcedureAtLine = 8, // procedure list only: the procedure that holds a line
};
inline constexpr int kOutlineCategoryCount = 7;
inline constexpr const char kOutlineCategoryList[] =
    "Macros,Constants,Data area,Structures,Procedures,Labels,Labels sorted,";
// An entry holds at most this many characters; longer ones are cut.
inline constexpr std::size_t kOutlineEntryLimit = 255;

// Where the entries go: the properties list (every category but 8) or the goto dialog's
// procedure list (categories 4 and 8).
enum class OutlineTarget { PropertiesList, ProcedureList };

struct OutlineEntry {
    std::string text;
    int line = 0; // 1-based source line
    bool operator==(const OutlineEntry& other) const { return text == other.text && line == other.line; }
};

struct OutlineRequest {
    OutlineTarget target = OutlineTarget::PropertiesList;
    int category = kOutlineProcedures;
    // Constants end at ".data", data and structures at ".code" (not in include files).
    bool sectionsEndScan = true;
    // Category 8: the 0-based line whose procedure is wanted.
    int targetLine = 0;
};

struct OutlineResult {
    std::vector<OutlineEntry> entries; // in file order; category 8 adds none
    std::string lastEntry;             // text of the last entry built, empty when none
};

// The category names of the drop-down, in order.
std::vector<std::string> OutlineCategoryNames();

// True for a list category the list box keeps sorted (all but "Labels").
bool OutlineCategorySorted(int category);

// Whether ".data"/".code" end a scan of a document with this extension: not for include
// files, whose extension begins with 'i' or has 'c' as its third character.
bool SectionsEndScan(const std::string& ext);

// Scans text with CR LF line ends, as a document streams out.
OutlineResult ScanOutlineText(std::string text, const OutlineRequest& request);

// The caret procedure for the status bar: "WndProc " becomes "WndProc  PROC"; empty stays empty.
std::string CaretProcedureText(const std::string& entry);

} // namespace vantor
