// The source outline: one pass over a document's text with fixed, case-sensitive
// keyword patterns that finds macros, constants, data, structures, procedures and
// labels. It is not an assembler parser; the patterns are the behaviour.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    bool operator==(const OutlineEntry &other) const { return text == other.text && line == other.line; }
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
bool SectionsEndScan(const std::string &ext);

// The first CR or LF in [from, end), or end: eight bytes at a time, since lines are short
// and a call per line would cost more than the search.
inline const char *FindLineBreak(const char *from, const char *end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const char *p = from;
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t cr = w ^ (kOnes * '\r'), lf = w ^ (kOnes * '\n');
        if ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHigh)
            break;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Splits text handed over in pieces into lines at CR, LF or CR LF, each line once whole.
// A line that a piece boundary cuts is the only text ever copied.
class LineSplitter {
public:
    // f(line, endsWithBreak) returns false to stop; Feed then returns false too.
    template <typename F> bool Feed(std::string_view piece, F &&f);
    // The last line, which no line break ends (empty when the text ends with one).
    template <typename F> void Finish(F &&f) {
        if (!stopped_)
            f(std::string_view(carry_), false);
        carry_.clear();
    }

private:
    std::string carry_;
    bool afterCr_ = false; // a LF right after a CR belongs to it
    bool stopped_ = false;
};

// What the scan carries from one line to the next that changes the entries of the lines
// after it: in the data area, whether ".data" has been seen and whether a STRUCT is open.
struct OutlineCarry {
    bool data = false;
    bool inStructure = false;
    bool operator==(const OutlineCarry &other) const {
        return data == other.data && inStructure == other.inStructure;
    }
    bool operator!=(const OutlineCarry &other) const { return !(*this == other); }
};

// The outline scan, fed the text in pieces: the edit control's own storage (CR line ends)
// or a stream (CR LF). One pass; each character is looked at once, and only where a pattern
// could start.
class OutlineScan {
public:
    explicit OutlineScan(const OutlineRequest &request);
    // A scan of part of a text, whose first line it counts as line 1, in the given carry.
    OutlineScan(const OutlineRequest &request, const OutlineCarry &from);
    ~OutlineScan();
    OutlineScan(const OutlineScan &) = delete;
    OutlineScan &operator=(const OutlineScan &) = delete;
    // False once the scan has ended early (a section closes the category, or the target
    // line is passed): nothing more need be fed.
    bool Feed(std::string_view piece);
    OutlineResult Finish();

    // Line by line instead of Feed: one whole line, without its line break. False as Feed.
    bool Line(std::string_view line, bool endsWithBreak);
    // What the lines so far hand on to the next.
    OutlineCarry Carry() const;
    int LinesScanned() const;
    // Whether a line held "start:" (only the categories whose entries it affects look).
    bool StartSeen() const;
    // Whether the code section began, and how many entries came before it (all when it did not).
    bool CodeSeen() const;
    std::size_t EntriesBeforeCode() const;
    // The entries so far, in file order, without the "start:" rule that Finish applies.
    std::vector<OutlineEntry> TakeEntries();

private:
    struct State;
    std::unique_ptr<State> state_;
    LineSplitter lines_;
};

// Scans a whole text at once.
OutlineResult ScanOutlineText(std::string_view text, const OutlineRequest &request);

// The procedure-list entry of one line, as category 8 builds it: the text before the line's
// last "PROC" or "proc" (tabs as spaces), or nothing. A keyword at the end of the line counts
// only when a line break follows it.
std::optional<std::string> ProcedureEntryOfLine(std::string_view line, bool endsWithBreak);

// How a new scan's entries differ from those a list shows: the first `same` entries are
// unchanged; the last `moved` entries are the same texts, perhaps on other lines (an edit
// above them added or removed lines); the ones between were taken out or came in.
struct OutlineDifference {
    std::size_t same = 0;
    std::size_t moved = 0;
};
OutlineDifference CompareOutlines(const std::vector<OutlineEntry> &shown, const std::vector<OutlineEntry> &scanned);

// The caret procedure for the status bar: "WndProc " becomes "WndProc  PROC"; empty stays empty.
std::string CaretProcedureText(const std::string &entry);

template <typename F> bool LineSplitter::Feed(std::string_view piece, F &&f) {
    if (stopped_)
        return false;
    std::size_t at = 0;
    const std::size_t n = piece.size();
    if (afterCr_ && n > 0) {
        afterCr_ = false;
        if (piece[0] == '\n')
            at = 1;
    }
    const char *const stop = piece.data() + n;
    while (at < n) {
        const char *from = piece.data() + at;
        const char *end = FindLineBreak(from, stop);
        if (end == stop) { // the line goes on in the next piece
            carry_.append(from, n - at);
            return true;
        }
        std::string_view line(from, static_cast<std::size_t>(end - from));
        bool go;
        if (carry_.empty()) {
            go = f(line, true);
        } else {
            carry_.append(line.data(), line.size());
            go = f(std::string_view(carry_), true);
            carry_.clear();
        }
        at = static_cast<std::size_t>(end - piece.data()) + 1;
        if (*end == '\r') {
            if (at == n)
                afterCr_ = true;
            else if (piece[at] == '\n')
                ++at;
        }
        if (!go) {
            stopped_ = true;
            return false;
        }
    }
    return true;
}

} // namespace vantor
