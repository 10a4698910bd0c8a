// Geometry of the main window's panes, the status bar fields, the status row text
// and the splitter drag, as plain functions of sizes and flags (no windows here).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vantor {

// A splitter bar in main-window client coordinates (stored as "Pos SplitH" / "Pos SplitV").
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

constexpr int kStatusFields = 8;
// Right edges of the eight status fields for a client width; the last runs to the end (-1).
std::array<int, kStatusFields> StatusFieldEdges(int clientWidth);

struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int statusHeight = 0;  // S
    int toolbarHeight = 0; // T, 0 when there is no main toolbar
    int tabItemHeight = 0; // height of tab 1's rectangle
    bool treeShown = false;
    bool quickCodeShown = false;
    bool userCodeShown = false;
    bool propertiesShown = false;
    bool resultsShown = false; // the find results pane under the tab control
    Box buildWindow;           // where the build window floats (client coordinates); width 0 while hidden
};

// The narrowest the project panes and the document area get, and the lowest each of the
// tree and the file list; stored or dragged splitters are held to these.
constexpr int kMinTreeWidth = 60;
constexpr int kMinDocumentWidth = 200;
constexpr int kMinPaneHeight = 40;
// The smallest main window at which the status texts and panes still fit.
constexpr int kMinWindowWidth = 700, kMinWindowHeight = 440;

struct LayoutResult {
    Box tree, fileList;
    int fileListColumn = 0; // width of the file list's only column
    Box tabs;
    int tabsRight = 0;  // right edge of the tab control
    Box edit;           // relative to the tab control
    int rowHeight = 0;  // R
    int editHeight = 0; // E
    Box filter;
    int filterButtonWidth = 0, filterButtonHeight = 0;
    Box quickCode, userCode;
    Box selector, list;
    Box results; // empty while the results pane is hidden
};

// Height of the find results pane for the height of the document area: two fifths,
// 90 to 260 pixels, leaving the documents at least 120.
int ResultsPaneHeight(int areaHeight);


// One layout pass. The splitters are updated in place (their right/bottom follow the panes).
LayoutResult ComputeLayout(const LayoutInput &in, Edges &splitH, Edges &splitV);

// Where the build window goes, from the client rectangle's right and top in screen coordinates.
Box BuildWindowPlace(int clientRightScreen, int clientTopScreen);

// "File size: = " with the length grouped by thousands.
std::string FileSizeText(std::uint32_t length);

// The row text of status field 1 and the facts it remembers between caret moves.
class StatusRow {
public:
    StatusRow();
    struct Change {
        int currentLine = 0, lineLength = 0, lineStart = 0, lineCount = 0;
        int caret = 0; // caret position (character index)
        int selectionStart = 0, selectionEnd = 0;
        unsigned selectionType = 0;
    };
    void Apply(const Change &change);
    const std::string &Text() const { return text_; }
    int Column() const { return column_; }
    int SelectionLength() const { return selectionLength_; }
    void Reset();

private:
    std::string text_;
    int column_ = 1;
    int selectionLength_ = 0;
};

// The splitter drag on the main window's client area.
enum class SplitState { None, Horizontal, Vertical };
enum class DragCursor { Arrow, Rows, Columns }; // Rows = horizontal bar (cursor 899), Columns = vertical (898)

struct DragInput {
    int x = 0, y = 0; // mouse position in client coordinates
    bool leftDown = false;
    int clientWidth = 0, clientHeight = 0;
    int windowLeft = 0, windowTop = 0; // main window's screen position
    int trackerOffset = 0;             // caption + menu + frame + main toolbar + 4
    int editClientHeight = 0;
};

struct DragOutcome {
    DragCursor cursor = DragCursor::Arrow;
    bool capture = false;     // take the mouse
    bool release = false;     // let the mouse go
    bool moveTracker = false; // open (if needed) and place the tracker at trackerScreen
    Box trackerScreen;
};

// A mouse move; state and splitters are updated in place.
DragOutcome SplitterMouseMove(const DragInput &in, SplitState &state, Edges &splitH, Edges &splitV);
// Holds the bars where every pane keeps its least size in this client area (the layout calls it).
void ClampSplitters(const LayoutInput &in, Edges &splitH, Edges &splitV);

} // namespace vantor
