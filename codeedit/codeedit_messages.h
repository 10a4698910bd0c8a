// The messages of the CodeEdit44 control: one table shared by the editor and
// the DLL. Lines count from 0; a flag is 1 on, 0 off.
//
// Beside these the control answers the edit and rich-edit messages with rich edit's
// meaning: a line break is one CR in every position and text; EM_STREAMIN (SF_TEXT)
// takes CR LF, LF or CR; EM_STREAMOUT and the clipboard carry CR LF. Where it differs:
//   - the event mask starts as ENM_SELCHANGE | ENM_CHANGE, so a new control notifies its
//     parent without being asked (EM_SETEVENTMASK still sets it);
//   - EN_SELCHANGE carries SelChangeInfo below, and EM_SETSEL / EM_EXSETSEL notify even
//     when the selection stays the same;
//   - read-only stops typing, cut, paste, clear and undo; the program's own writes
//     (EM_REPLACESEL, WM_SETTEXT, EM_STREAMIN) go through;
//   - the text limit starts at 32,767 characters, as rich edit's does;
//   - keyword groups, auto indent, constrain cursor, scroll speed, smooth scroll and the
//     wheel setting, sent to any control, hold for every control of the process;
//   - scroll speed is the milliseconds between auto-scroll steps while selecting with the
//     mouse (smaller is faster); the wheel setting is lines per wheel notch; constrain
//     cursor keeps the mouse inside the control while selecting;
//   - Ctrl+wheel goes to the parent (the editor zooms the font); a right click reaches the
//     parent as WM_CONTEXTMENU.
#pragma once
#include <cstddef>
#include <cstdint>

namespace codeedit {

enum Message : unsigned {
    CEM_SETKEYWORDS = 5024,        // wParam group colour, lParam comma-separated words
    CEM_SETFONTS = 5025,           // lParam FontSet*
    CEM_SETCOLORS = 5027,          // lParam colour block (28 COLORREFs)
    CEM_SETLINEHILITE = 5029,      // wParam line, lParam 0 off, 1-4 colours, 5 error, 6 build
    CEM_SETBOOKMARK = 5031,        // wParam line, lParam 1-10 (made current); 0 removes
    CEM_GETBOOKMARKATLINE = 5032,  // wParam line -> number (0 none)
    CEM_CLEARBOOKMARKS = 5033,     // lParam 3
    CEM_NEXTBOOKMARK = 5034,       // wParam line, lParam 3 -> number or -1
    CEM_PREVBOOKMARK = 5035,       // wParam line, lParam 3 -> number or -1
    CEM_GETBOOKMARKLINE = 5036,    // wParam number -> line or -1
    CEM_SETTABWIDTH = 5049,        // wParam width
    CEM_SETLINENUMWIDTH = 5051,    // wParam width in pixels
    CEM_SETWHEELLINES = 5052,      // wParam setting
    CEM_SETHOOKPROC = 5053,        // lParam WNDPROC -> previous procedure
    CEM_TOGGLELINENUMS = 5063,     // wParam 1
    CEM_TOGGLESPLIT = 5064,        // wParam 1
    CEM_SETLINKEDWINDOWS = 5065,   // lParam LinkedWindows*
    CEM_TOGGLESYNTAX = 5066,       // wParam 32
    CEM_SETITALICCOMMENTS = 5067,  // wParam flag
    CEM_TOGGLEMONOCHROME = 5068,   // wParam 64
    CEM_SETAUTOINDENT = 5069,      // wParam flag
    CEM_TOGGLELEADINGZEROS = 5070, // wParam 1 -> the new state
    CEM_TEXTLOADED = 5071,
    CEM_GETLINENUMS = 5072,        // -> non-zero when shown
    CEM_GETBOOKMARKS = 5074,       // lParam 11 pairs (number, line)
    CEM_GETCURRENTBOOKMARK = 5075, // -> number
    CEM_SETCONSTRAINCURSOR = 5076, // lParam flag
    CEM_GETSCROLLSPEED = 5079,     // -> speed x 1,000,000
    CEM_SETSCROLLSPEED = 5080,     // lParam speed x 1,000,000
    CEM_CLEARLINEHILITES = 5081,   // wParam kind; 9 all
    CEM_GETHSCROLLBAR = 5082,      // -> scroll-bar window
    CEM_SETSMOOTHSCROLL = 5083,    // lParam flag
    // Folding: a view matter, the text is untouched.
    CEM_SETFOLDING = 5100,   // wParam flag: the fold strip and folding
    CEM_FOLDALL = 5101,      // wParam 1 folds every block, 0 unfolds every block
    CEM_TOGGLEFOLD = 5102,   // wParam line -> 1 when a block begins there (it is folded or unfolded)
    CEM_GETFOLDSTATE = 5103, // wParam line -> 0 nothing, 1 block begins (open), 2 folded, 3 hidden
    CEM_REVEALLINE = 5104,   // wParam line: unfolds what hides it -> 1 when something was unfolded
    CEM_READSPANS = 5090,          // lParam TextSpans*: the text read in place -> characters handed over
    CEM_SETCURRENTLINE = 5096,     // wParam flag: the caret line's background (off at creation)
    CEM_SETWORDHILITE = 5097,      // wParam flag: occurrences of a selected word (on at creation)
    CEM_SETMARKCOLORS = 5098,      // lParam kMarkColorCount COLORREFs from kColCurrentLine on
    CEM_GETSPLIT = 5110,           // -> non-zero while the view is split (CEM_TOGGLESPLIT flips it)
    CEM_SETDPI = 5111,             // wParam = the DPI the margins are drawn for (widths are given at 96)
};

// Sent to the parent as WM_NOTIFY (with LinesChangedInfo) after each change of the text,
// before EN_CHANGE, while the event mask holds ENM_CHANGE.
constexpr unsigned kNotifyLinesChanged = 0x0780;

// CEM_READSPANS: [pos, pos + length) of the text (length -1: to the end), handed to sink in
// the contiguous pieces the control keeps it in, without a copy. Line breaks are single CRs.
// The pieces are valid only during the call; sink returns false to stop.
struct TextSpans {
    std::int32_t pos;
    std::int32_t length;
    bool (*sink)(void* context, const char* data, std::size_t size);
    void* context;
};

// Line highlight kinds.
enum HiliteKind : int {
    kHiliteOff = 0,
    kHilite1 = 1,
    kHilite2,
    kHilite3,
    kHilite4,
    kHiliteError = 5,
    kHiliteBuild = 6
};
constexpr int kClearAllHilites = 9;
// Kind 6 marks the clicked line of the build output; the colour block has no entry for it.
constexpr std::uint32_t kBuildHiliteColour = 0x00800000; // dark blue, under cyan text on black

// Entries of the 28-entry colour block.
enum ColorIndex : int {
    kColEditBack = 0,
    kColSelBack,
    kColSelBar,
    kColLineNumBack,
    kColSeparator,
    kColTreeBack,
    kColDialogBack,
    kColEditText = 7,
    kColSelText,
    kColLineNumText,
    kColTreeText,
    kColHilite1 = 11,
    kColHilite2,
    kColHilite3,
    kColHilite4,
    kColErrorLine,
    kColComment = 16,
    kColString,
    kColQuote,
    kColComma,
    kColMath,
    kColDecision,
    kColOperator,
    kColLabel,
    kColApiName,
    kColApiCall,
    kColExtra1 = 26,
    kColExtra2 = 27,
    kColorCount = 28, // the block of CEM_SETCOLORS and "Colors Misc"
    // Set with CEM_SETMARKCOLORS; the control starts with the defaults below.
    kColCurrentLine = 28,
    kColWordMatch,
    kColBraceMatch,
    kAllColorCount
};
constexpr int kMarkColorCount = kAllColorCount - kColCurrentLine;
constexpr std::uint32_t kDefaultMarkColours[kMarkColorCount] = {
    0x00EEF6F6, // current line: a faint grey over the default background
    0x0090F0FF, // word occurrences: pale yellow
    0x0080E0A0, // matching bracket: pale green
};

// The high byte of a colour entry holds style bits; the low 24 bits are 0x00BBGGRR.
//   0x02000000 italic: a syntax role drawn in the italic (or bold italic) font. The
//              comment entry's italic follows CEM_SETITALICCOMMENTS instead.
//   0x04000000 bold: a syntax role or keyword group drawn in the bold font.
// Other bits are kept and ignored. The engine's scanner uses the same values.
constexpr std::uint32_t kColourStyleItalic = 0x02000000;
constexpr std::uint32_t kColourStyleBold = 0x04000000;

constexpr int kBookmarkPairs = 11;

} // namespace codeedit

#ifdef _WIN32
#include <windows.h>
#include <richedit.h>

namespace codeedit {

struct FontSet {
    HFONT normal, bold, italic, boldItalic, lineNumbers;
};

// The control uses `picture` only: while that 9 x 9 line marker is its child, it moves with
// its line as the view scrolls and shrinks to nothing when the line leaves the view.
struct LinkedWindows {
    HWND mainWindow, statusBar, control, picture, workFrame, workControl;
};

#pragma pack(push, 1)
// EN_SELCHANGE payload: the rich-edit record followed by line facts.
struct SelChangeInfo {
    SELCHANGE sel;
    std::int32_t currentLine;
    std::int32_t lineLength; // characters of the line plus one for its end of line
    std::int32_t lineStart;
    std::int32_t reserved;
    std::int32_t lineCount;
};
#pragma pack(pop)

// kNotifyLinesChanged payload: the old lines [first, oldEnd) are now the lines [first, newEnd).
struct LinesChangedInfo {
    NMHDR nmhdr;
    std::int32_t first;
    std::int32_t oldEnd;
    std::int32_t newEnd;
};

} // namespace codeedit
#endif
