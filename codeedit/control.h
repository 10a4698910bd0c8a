// The state of one CodeEdit44 window and the functions of the DLL's view files.
#pragma once
// The engine first: commdlg.h defines FindText as a macro.
#include "codeedit/engine.h"

#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <string>
#include <vector>

#include "codeedit/block_match.h"
#include "codeedit/codeedit_messages.h"
#include "codeedit/fold_map.h"
#include "codeedit/glyph_blend.h"

#include <memory>

namespace codeedit {

constexpr int kMaxViews = 2;
constexpr int kSplitterHeight = 5;
constexpr int kSelBarWidth96 = 10; // strip left of the text where a click selects lines
constexpr int kTextIndent = 2;
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT_PTR kFoldTimer = 2; // the blocks are found again once typing rests
constexpr LONG kDefaultTextLimit = 32767; // as rich edit starts

// Settings that, once sent to any control, hold for every control of the process,
// including those created later (the editor sends them to one control only).
struct SharedSettings {
    bool autoIndent = false;
    bool constrainCursor = false; // the mouse stays inside the control while selecting
    bool smoothScroll = false;
    int wheelLines = 3;
    LONG scrollSpeed = 100000000; // x 1,000,000; milliseconds between auto-scroll steps
};
SharedSettings &Shared();

// One of the two views of the text; each scrolls on its own.
struct View {
    Pos firstLine = 0;
    RECT area{}; // client rectangle of the view without its scroll bar
    HWND vscroll = nullptr;
    bool visible = false;
};

struct Control {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    WNDPROC hook = nullptr; // first procedure of the hook chain; null: none set
    Document doc;
    LineChangeTracker lineChanges{doc}; // listens to doc from creation on

    // Selection: the anchor stays where it began, the caret moves.
    Pos anchor = 0;
    Pos caret = 0;
    int desiredX = -1; // column in pixels that up and down keep
    Pos sentMin = -1, sentMax = -1;

    bool overwrite = false;
    bool readOnly = false;
    bool hideSel = false;   // EM_HIDESELECTION
    bool noHideSel = false; // ES_NOHIDESEL
    bool focused = false;
    bool caretShown = false;

    // Settings.
    COLORREF colours[kAllColorCount]{};
    FontSet fonts{};
    HFONT ownFonts[4]{}; // made from WM_SETFONT: bold, italic, bold italic, line numbers
    HFONT defaultFont = nullptr;
    int tabWidth = 8;
    int lineNumWidth = 37;   // as drawn: lineNumWidth96 at dpi
    int lineNumWidth96 = 37; // as set, in 96-DPI pixels
    int dpi = 96;
    bool lineNums = false;
    bool leadingZeros = false;
    bool syntax = true;
    bool monochrome = false;
    bool italicComments = false;
    bool currentLine = false; // background of the caret line
    bool wordHilite = true;   // occurrences of a selected word
    bool braceMatch = true;   // the partner of a bracket at the caret
    bool swallowTab = false;  // the Tab key indented lines: its character is not typed

    // What view_marks.cpp last marked, so a caret move repaints only what changes.
    struct CaretMarks {
        Pos line = -1;
        BracePair braces;
        std::string word;
    };
    CaretMarks caretMarks;
    LinkedWindows linked{};
    DWORD eventMask = ENM_SELCHANGE | ENM_CHANGE;
    LONG limit = kDefaultTextLimit;

    // Layout.
    View views[kMaxViews];
    int active = 0;
    bool split = false;
    int splitY = 0; // top of the splitter bar
    HWND hscroll = nullptr;
    SCROLLINFO barState[kMaxViews + 1]{}; // what each bar was last given: views, then horizontal
    POINT caretAt{-1, -1};
    bool allDirty = false; // the whole window waits for WM_PAINT
    int xOffset = 0;
    Pos longestLine = 0; // characters; a bound for the horizontal range

    // Metrics of the normal font; all positions are laid out with its widths.
    int lineHeight = 16;
    int lineNumHeight = 16; // of the line-number font
    int charWidth[256]{};
    int aveWidth = 8;

    // Folding.
    bool folding = false;
    bool foldLayoutChanged = false; // an edit moved folded lines: rows need laying out again
    bool foldsNeedScan = false;     // an edit may have made or broken a block
    FoldState folds;
    std::shared_ptr<ChangeListener> foldListener;

    // Mouse.
    bool dragging = false;
    bool draggingSplitter = false;
    bool lineSelect = false;
    bool cursorClipped = false;
    Pos dragOrigin = 0;
    POINT lastMouse{};

    // How each face of the font set draws, worked out at the first paint after a font
    // change. Text in a face with the normal font's advances needs no width array, and a
    // face no taller than a line needs no clipping rectangle: each saves time per call.
    struct Face {
        HFONT font = nullptr;
        bool sameAdvances = false;
        bool fitsLine = false;
    };
    Face faces[5]{}; // normal, bold, italic, bold italic, line numbers
    bool facesKnown = false;
    int digitWidth[10]{}; // of the line-number font

    // One text call waiting to be issued. A view's text goes out face by face after its
    // backgrounds, because selecting a font costs as much as drawing a run.
    struct TextOp {
        int x, y;
        int face;
        COLORREF colour;
        std::uint32_t at, length; // in opText and opDx
        bool tabs;                // drawn as blanks, so the widths must be given
    };

    // Scratch of painting and measuring, kept to avoid allocating per paint.
    std::vector<TextOp> ops;
    std::string opText;
    std::vector<INT> opDx;
    std::string lineText;
    std::vector<StyleRun> runs;
    std::vector<int> xs;
    std::vector<INT> dx;
    std::string drawText;
};

Control *ControlOf(HWND hwnd);

// control_messages.cpp: one handler for the messages of the message table and rich edit.
bool HandleEditMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

// view_layout.cpp
void ApplyFonts(Control &c);
void Layout(Control &c);
void UpdateScrollBars(Control &c);
int VisibleLines(const Control &c, int view);
int TextLeft(const Control &c);
int LineWidthTo(Control &c, Pos line, Pos pos); // pixels from the line start to pos
Pos PosFromX(Control &c, Pos line, int x);
POINT PointOfPos(Control &c, int view, Pos pos);
Pos PosFromPoint(Control &c, int view, POINT pt);
int ViewAt(const Control &c, int y);
void ScrollView(Control &c, int view, Pos firstLine);
void ScrollHorizontal(Control &c, int x);
void EnsureCaretVisible(Control &c);
void UpdateCaret(Control &c);
void OnVScroll(Control &c, WPARAM wParam, HWND bar);
void OnHScroll(Control &c, WPARAM wParam, HWND bar);
void ToggleSplit(Control &c);

// view_folds.cpp: rows are the lines a view shows, folded lines left out.
int FoldWidth(const Control &c);
// A margin size given at 96 DPI, at the control's DPI.
inline int ScaledToDpi(const Control &c, int value) { return value * c.dpi / 96; }
inline int SelBarWidth(const Control &c) { return ScaledToDpi(c, kSelBarWidth96); }
void EnableFolding(Control &c, bool on);
void ReleaseFolding(Control &c);
void RefreshFolds(Control &c);  // finds the blocks again (the rest timer, a load)
void AfterTextEdit(Control &c); // lays rows out again when an edit moved folded lines
Pos RowOf(const Control &c, Pos line);
Pos LineOfRow(const Control &c, Pos row);
Pos RowCount(const Control &c);
void ScrollRows(Control &c, int view, Pos rows);
bool RevealLine(Control &c, Pos line);
void PaintFoldMark(Control &c, HDC dc, Pos line, int y);
bool OnFoldClick(Control &c, int view, POINT pt);
bool HandleFoldMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

// view_paint.cpp
void Paint(Control &c, HDC target, const RECT &dirty);
void ReleasePaintBuffer(); // when the last control goes
void InvalidateLines(Control &c, Pos firstLine, Pos lastLine);
void InvalidateAll(Control &c); // cheap while a full repaint is already pending

// view_glyphs.cpp: glyph coverage per font, shared by every control.
struct GlyphSet;
GlyphSet *GlyphsFor(HFONT font);                        // null when the font cannot be read
const GlyphCoverage *GlyphOf(GlyphSet &set, unsigned char ch); // null when it cannot be captured
void ReleaseGlyphs();
HBITMAP CreateTopDownDib(int width, int height, void **bits); // 32 bits a pixel

// view_marks.cpp
void UpdateMarks(Control &c); // after the selection or the text changed
void PaintMarks(Control &c, HDC dc, const View &v, Pos line, int y, const std::string &text, int origin);
bool HandleMarkMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

// edit_keys.cpp: block indent, smart Home, the block and bracket jump. True when handled.
bool OnEditingKey(Control &c, WPARAM key, bool shift, bool ctrl);

// view_input.cpp
void OnKeyDown(Control &c, WPARAM key);
void OnChar(Control &c, WPARAM ch);
void OnMouseDown(Control &c, POINT pt, WPARAM keys, bool doubleClick);
void OnMouseMove(Control &c, POINT pt);
void OnMouseUp(Control &c);
void OnAutoScrollTimer(Control &c);
bool OnMouseWheel(Control &c, WPARAM wParam, LPARAM lParam);

// control_edit.cpp: edits and selection shared by messages, keys and the clipboard.
Pos SelMin(const Control &c);
Pos SelMax(const Control &c);
void SetSelection(Control &c, Pos anchor, Pos caret, bool forceNotify = false);
void ReplaceSelection(Control &c, std::string_view text, UndoMode mode);
void AfterTextChange(Control &c, Pos fromLine, bool linesMoved); // fromLine -1: all changed
void NotifySelChange(Control &c, bool force);
void NotifyCommand(Control &c, WORD code);
void CopySelection(Control &c);
void Paste(Control &c);
void DoUndo(Control &c, bool redo);
void LoadText(Control &c, std::string_view text);
void AfterLoad(Control &c); // the document was just filled: limit, caret, scroll, notifications
void InvalidateAllControls();

} // namespace codeedit
