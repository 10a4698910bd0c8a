/*
 * Runs the outline scan over short MASM texts and compares the entries it finds, mostly through a
 * table with one row per rule. A request names the category, the target list and whether sections
 * end the scan; the text then goes in whole, or in pieces through a scan object that is fed until
 * it declines more and is then finished. The remaining tests cover the procedure at a line, the
 * comparison of two outlines, the length limit, odd input and the category and extension rules.
 * Entry lines count from 1, requested lines from 0.
 */
#include "code_intelligence/outline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace vantor {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// OutlineEntry and not in the unnamed one below. With it a failed comparison of lists shows each
// entry as "start:" @22.
void PrintTo(const OutlineEntry &e, std::ostream *os) {
    *os << '"' << e.text << "\" @" << e.line;
}
} // namespace vantor

using namespace vantor;

namespace {

// Each line, the last one too, gets a CR LF. The pointers are copied from before the call returns,
// which lets callers pass c_str() of a temporary string.
std::string Lines(std::initializer_list<const char *> lines) {
    std::string text;
    for (const char *line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// A small program with every kind of outline entry, and traps around each.
const std::string kProgram = Lines({
    ".386",                             // 1
    ".model flat, stdcall",             // 2
    "include windows.inc",              // 3
    "WM_ME equ 401h",                   // 4
    "MAXLEN EQU 10",                    // 5
    "ShowIt MACRO arg",                 // 6
    "; Old MACRO here",                 // 7
    "Other Macro",                      // 8
    "ENDM",                             // 9
    "POINT2 STRUCT",                    // 10
    "  x dd ?",                         // 11
    "POINT2 ENDS",                      // 12
    ".data",                            // 13
    "szClass db 'Win',0",               // 14
    "count   dd 0",                     // 15
    "inner equ 5",                      // 16
    "pt POINT2 <>",                     // 17
    ".data?",                           // 18
    "hWnd dword ?",                     // 19
    "buf byte 64 dup(?)",               // 20
    ".code",                            // 21
    "start:",                           // 22
    "    invoke WndProc, 0",            // 23
    "    mov dword ptr [buf], 0",       // 24
    "WndProc PROC uses ebx hwnd:DWORD", // 25
    "  LOCAL x:DWORD",                  // 26
    "@@again:",                         // 27
    "    jmp @@again",                  // 28
    "WndProc ENDP",                     // 29
    "Helper\tproc",                     // 30
    "    ret",                          // 31
    "Helper endp",                      // 32
    "end start",                        // 33
});

using Entries = std::vector<OutlineEntry>;

// One row of the table: a text, what is asked of it and the entries that must come out.
struct Case {
    const char *name;
    std::string text;
    int category;
    // File extension without its dot. It reaches the scan only as the answer of SectionsEndScan:
    // "asm" lets a section end the scan, "inc" lets it run on.
    const char *ext;
    OutlineTarget target;
    Entries expected;
};

const OutlineTarget kList = OutlineTarget::PropertiesList;
const OutlineTarget kProcs = OutlineTarget::ProcedureList;

const Case kCases[] = {
    // The program, category by category.
    {"macros skip comments and mixed case", kProgram, kOutlineMacros, "asm", kList, {{"ShowIt MACRO", 6}}},
    {"constants end at .data in a source",
     kProgram,
     kOutlineConstants,
     "asm",
     kList,
     {{"WM_ME equ ", 4}, {"MAXLEN EQU ", 5}}},
    {"constants run on in an include file",
     kProgram,
     kOutlineConstants,
     "inc",
     kList,
     {{"WM_ME equ ", 4}, {"MAXLEN EQU ", 5}, {"inner equ ", 16}}},
    {"data after .data up to .code",
     kProgram,
     kOutlineDataArea,
     "asm",
     kList,
     {{"szClass db ", 14}, {"count   dd ", 15}, {"inner equ ", 16}, {"hWnd dword ", 19}, {"buf byte", 20}}},
    {"data in an include file keeps mov lines out",
     kProgram,
     kOutlineDataArea,
     "inc",
     kList,
     {{"szClass db ", 14}, {"count   dd ", 15}, {"inner equ ", 16}, {"hWnd dword ", 19}, {"buf byte", 20}}},
    {"structures", kProgram, kOutlineStructures, "asm", kList, {{"POINT2 STRUCT", 10}}},
    {"procedures after .code, tabs as spaces",
     kProgram,
     kOutlineProcedures,
     "asm",
     kList,
     {{"WndProc PROC", 25}, {"Helper proc", 30}}},
    {"goto list stops before the keyword",
     kProgram,
     kOutlineProcedures,
     "asm",
     kProcs,
     {{"WndProc ", 25}, {"Helper ", 30}}},
    {"labels after .code, not indented or spaced",
     kProgram,
     kOutlineLabels,
     "asm",
     kList,
     {{"start:", 22}, {"@@again:", 27}}},
    {"labels sorted scan alike", kProgram, kOutlineLabelsSorted, "asm", kList, {{"start:", 22}, {"@@again:", 27}}},

    // Where code starts.
    {"no start: lists procedures from line 1",
     Lines({"Foo PROC", " ret", "Foo ENDP"}),
     kOutlineProcedures,
     "asm",
     kList,
     {{"Foo PROC", 1}}},
    {"no start: lists labels from line 1", Lines({"top:", "  jmp top"}), kOutlineLabels, "asm", kList, {{"top:", 1}}},
    {".code must end its line for procedures",
     Lines({".code ", "start:", "Foo PROC"}),
     kOutlineProcedures,
     "asm",
     kList,
     {}},
    {".CODE counts, .Code does not",
     Lines({".Code", "start:", "A PROC", ".CODE", "B PROC"}),
     kOutlineProcedures,
     "asm",
     kList,
     {{"B PROC", 5}}},
    {".code with a trailing blank still starts labels",
     Lines({".code ", "start:"}),
     kOutlineLabels,
     "asm",
     kList,
     {{"start:", 2}}},
    {"indented .code does not start labels", Lines({"  .code", "start:", "lbl:"}), kOutlineLabels, "asm", kList, {}},

    // Procedure keyword forms.
    {"PROC needs a blank or line end after it",
     Lines({"A PROCX", "B PROC", "C Proc", "DPROC x"}),
     kOutlineProcedures,
     "asm",
     kList,
     {{"B PROC", 2}}},
    {"PROC in a comment",
     Lines({"; Foo PROC", "Bar PROC ; note"}),
     kOutlineProcedures,
     "asm",
     kList,
     {{"Bar PROC", 2}}},

    // Data area details.
    {".code after a quote or a comma does not end data",
     Lines({".data", "msg db '.code',0", "sep db 1,.code", "val dd 1", ".code", "late dd 2"}),
     kOutlineDataArea,
     "asm",
     kList,
     {{"msg db ", 2}, {"sep db ", 3}, {"val dd ", 4}}},
    {"structure bodies in data are skipped",
     Lines({".data", "PT STRUCT", "  px dd ?", "PT ENDS", "y dd 0", "q struct", " r dw 0", "q ends", "z dw 1"}),
     kOutlineDataArea,
     "asm",
     kList,
     {{"y dd ", 5}, {"z dw ", 9}}},
    {"data needs a name", Lines({".data", "  dd 5", "v DD 1"}), kOutlineDataArea, "asm", kList, {{"v DD ", 3}}},
    {"real takes two more characters",
     Lines({".data", "f real4 1.0", "g REAL10 0.0", "h Real4 0", "w DWORD 0", "m Dword 0"}),
     kOutlineDataArea,
     "asm",
     kList,
     {{"f real4 ", 2}, {"g REAL10", 3}, {"w DWORD ", 5}}},
    {"nothing before .data", Lines({"a dd 1", ".data", "b dd 2"}), kOutlineDataArea, "asm", kList, {{"b dd ", 3}}},

    // Constants and structures end at their section; tabs and comments.
    {"structures end at .code",
     Lines({"A STRUCT", ".code", "B STRUCT"}),
     kOutlineStructures,
     "asm",
     kList,
     {{"A STRUCT", 1}}},
    {"structures in an include file",
     Lines({"A STRUCT", ".code", "B STRUCT"}),
     kOutlineStructures,
     "inc",
     kList,
     {{"A STRUCT", 1}, {"B STRUCT", 3}}},
    {"tab before equ", Lines({"X\tequ\t1"}), kOutlineConstants, "asm", kList, {{"X equ ", 1}}},

    // Labels.
    {"labels: strings with colons and long lines",
     Lines({"szMsg db 'a:b',0", "  lbl:", std::string(31, 'a').append(":").c_str(),
            std::string(32, 'b').append(":").c_str(), ";x:", "ok: mov eax, 1"}),
     kOutlineLabels,
     "asm",
     kList,
     {{std::string(31, 'a') + ":", 3}, {"ok:", 6}}},
};

TEST(Outline, CategoryTable) {
    for (const Case &c : kCases) {
        OutlineRequest request;
        request.target = c.target;
        request.category = c.category;
        request.sectionsEndScan = SectionsEndScan(c.ext);
        OutlineResult result = ScanOutlineText(c.text, request);
        EXPECT_EQ(result.entries, c.expected) << c.name;
        // The scan also reports the text of its last entry; for a row that finds nothing it must
        // be empty.
        std::string last = c.expected.empty() ? "" : c.expected.back().text;
        EXPECT_EQ(result.lastEntry, last) << c.name;
    }
}

// A scan for the caret looks for the nearest PROC line at or above the target and does not stop at
// ENDP: 1000 lies far beyond "Helper endp" and still gives Helper.
TEST(Outline, ProcedureAtLine) {
    const struct {
        int targetLine; // 0-based
        // Two blanks stand before PROC because the name, cut just before its keyword, already ends
        // in one. Without a procedure the text is empty, not a bare "PROC".
        const char *expected;
    } cases[] = {
        {27, "WndProc  PROC"}, // inside WndProc
        {24, "WndProc  PROC"}, // the PROC line itself
        {23, ""},              // above every procedure: .code and start: do not matter here
        {30, "Helper  PROC"},  // after a tab-separated proc
        {1000, "Helper  PROC"},
    };
    for (const auto &c : cases) {
        OutlineRequest request;
        request.target = OutlineTarget::ProcedureList;
        request.category = kOutlineProcedureAtLine;
        request.targetLine = c.targetLine;
        OutlineResult result = ScanOutlineText(kProgram, request);
        EXPECT_TRUE(result.entries.empty()) << c.targetLine;
        EXPECT_EQ(CaretProcedureText(result.lastEntry), c.expected) << c.targetLine;
    }
}

// The control's own text has CR line ends and is read in pieces of its storage; a stream has
// CR LF. Neither changes what is found.
TEST(Outline, PiecesAndLineEndsDoNotMatter) {
    // Dropping each LF leaves the CR as the only line break, so kProgram's 33 lines keep their
    // numbers and the entries can be compared directly.
    std::string crOnly;
    for (char c : kProgram)
        if (c != '\n')
            crOnly += c;
    // A fixed seed makes the same cuts on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int category : {0, 1, 2, 3, 4, 5, 6, 8}) {
        for (const char *ext : {"asm", "inc"}) {
            OutlineRequest request;
            request.category = category;
            request.sectionsEndScan = SectionsEndScan(ext);
            request.targetLine = 26;
            const OutlineResult whole = ScanOutlineText(kProgram, request);
            EXPECT_EQ(ScanOutlineText(crOnly, request).entries, whole.entries) << category << ext;
            // Both elements of a braced list in a range-for must have the same type; &crOnly is a
            // pointer to a non-const string, hence the cast.
            for (const std::string *text : {&kProgram, static_cast<const std::string *>(&crOnly)}) {
                // A scan carries its state from one piece to the next, so each text needs a new
                // one.
                OutlineScan scan(request);
                for (std::size_t at = 0; at < text->size();) {
                    // Pieces of 1 to 9 characters cut keywords and CR LF pairs in two. The length
                    // is never 0, so the loop moves on, and substr shortens a piece that would
                    // pass the end.
                    std::size_t n = 1 + rng() % 9;
                    // False means the scan wants no more text. Finish is still called afterwards
                    // and must give the same result as the whole text.
                    if (!scan.Feed(std::string_view(*text).substr(at, n)))
                        break;
                    at += n;
                }
                OutlineResult pieces = scan.Finish();
                EXPECT_EQ(pieces.entries, whole.entries) << category << ext;
                EXPECT_EQ(pieces.lastEntry, whole.lastEntry) << category << ext;
            }
        }
    }
}

// An entry with the same text and line counts as same, one whose text is found at another line as
// moved. New or removed entries count as neither: with "b" put between "a" and "c", "a" is same,
// "c" is moved from 9 to 10 and "b" is left out.
TEST(Outline, CompareOutlines) {
    using E = std::vector<OutlineEntry>;
    const struct {
        E shown, scanned;
        // In each row the two add up to the length of the shorter list, so no entry is matched
        // twice. One "x" against two gives a single move, not two.
        std::size_t same, moved;
    } cases[] = {
        {{}, {}, 0, 0},
        {{{"a", 1}, {"b", 5}}, {{"a", 1}, {"b", 5}}, 2, 0},
        // A line added above b: b moves.
        {{{"a", 1}, {"b", 5}}, {{"a", 1}, {"b", 6}}, 1, 1},
        // A new entry in the middle.
        {{{"a", 1}, {"c", 9}}, {{"a", 1}, {"b", 4}, {"c", 10}}, 1, 1},
        // One taken out.
        {{{"a", 1}, {"b", 4}, {"c", 9}}, {{"a", 1}, {"c", 8}}, 1, 1},
        // Same texts repeated: nothing is counted twice.
        {{{"x", 1}, {"x", 2}}, {{"x", 1}, {"x", 2}, {"x", 3}}, 2, 0},
        {{{"x", 1}}, {{"x", 2}, {"x", 3}}, 0, 1},
        {{{"a", 1}}, {}, 0, 0},
    };
    for (const auto &c : cases) {
        OutlineDifference d = CompareOutlines(c.shown, c.scanned);
        EXPECT_EQ(d.same, c.same) << c.shown.size() << " " << c.scanned.size();
        EXPECT_EQ(d.moved, c.moved) << c.shown.size() << " " << c.scanned.size();
    }
}

// The name has to be at least as long as the limit; with a shorter one the blank and the keyword
// would show in the cut text. The request is left at its defaults, which find a PROC line.
TEST(Outline, LongEntriesAreCut) {
    std::string name(300, 'x');
    OutlineRequest request;
    OutlineResult result = ScanOutlineText(Lines({(name + " PROC").c_str()}), request);
    // ASSERT rather than EXPECT, because the next line reads the first entry and must not run on
    // an empty list.
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].text, std::string(kOutlineEntryLimit, 'x'));
}

TEST(Outline, EmptyAndOddInput) {
    OutlineRequest request;
    // The list goes beyond the named categories, to -1 and 99: a number without a category must be
    // accepted too, and an empty text gives an empty list for each.
    for (int category : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 99}) {
        request.category = category;
        EXPECT_TRUE(ScanOutlineText("", request).entries.empty());
        // Patterns at the very end of the text must not read past it.
        for (const char *tail : {"x PROC", "x real", "x dwor", ".cod", "a:", "x MACR", ";"})
            ScanOutlineText(tail, request);
    }
    // A CR without its LF still starts a line.
    request.category = kOutlineProcedures;
    Entries expected = {{"B PROC", 2}};
    EXPECT_EQ(ScanOutlineText("A\rB PROC\r", request).entries, expected);
}

TEST(Outline, CategoryNamesAndRules) {
    std::vector<std::string> expected = {"Macros",     "Constants", "Data area",    "Structures",
                                         "Procedures", "Labels",    "Labels sorted"};
    EXPECT_EQ(OutlineCategoryNames(), expected);
    // The scan gives both label categories in line order, as the table shows, so this flag is what
    // tells them apart.
    EXPECT_FALSE(OutlineCategorySorted(kOutlineLabels));
    EXPECT_TRUE(OutlineCategorySorted(kOutlineLabelsSorted));
    EXPECT_TRUE(OutlineCategorySorted(kOutlineProcedures));
    // An empty extension counts as a source, where sections end the scan; of the extensions here
    // only "inc", "ini" and "doc" let it run to the end of the text.
    const struct {
        const char *ext;
        bool ends;
    } exts[] = {{"asm", true}, {"rc", true}, {"", true}, {"inc", false}, {"ini", false}, {"doc", false}};
    for (const auto &e : exts)
        EXPECT_EQ(SectionsEndScan(e.ext), e.ends) << e.ext;
}

} // namespace
