#include "app/layout.h"

#include <algorithm>

#include "app/dpi.h"
#include "core/text_helpers.h"

namespace vantor {
namespace {

constexpr int kQuickCodeShift = 30;
constexpr int kUserCodeShift = 26;
constexpr int kPropertiesWidth = 130;
constexpr int kSelectorWidth = 128, kSelectorHeight = 150;
constexpr int kListWidth = 129, kListTop = 22;
constexpr int kQuickCodeWidth = 27, kUserCodeWidth = 23;
constexpr int kFieldStep = 24;
// The main window shows between the panes, so a splitter is as wide as this gap to grab.
constexpr int kGapBefore = 1, kGapAfter = 2;
constexpr int kQuickCodeInset = 3;

constexpr char kRowTemplate[] = " Row: 000001  of  000001    Col: 0001  of  0001";
constexpr int kRowLinePos = 6, kRowCountPos = 18, kColumnPos = 33, kLineLengthPos = 43;
constexpr char kFileSizePrefix[] = "File size: = ";

void PutDigits(std::string &text, int pos, int width, int value) {
    std::string digits = FormatNumber(value < 0 ? 0u : static_cast<std::uint32_t>(value), width, 10, false, true);
    // A value wider than its field keeps only its low digits, so the row never shifts.
    if (static_cast<int>(digits.size()) > width)
        digits = digits.substr(digits.size() - width);
    text.replace(pos, width, digits);
}

bool Inside(const Edges &r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Keeps a bar's position inside [low, high] without changing its thickness.
void ClampBar(int &first, int &second, int low, int high) {
    if (high < low)
        high = low;
    int at = first < low ? low : (first > high ? high : first);
    second += at - first;
    first = at;
}

// The results pane beside the build window, never under it: it starts below the window
// (the documents take the rows beside it) while enough of it is left, else it ends left
// of the window; with too little room either way it stays as it is.
void KeepResultsBesideBuildWindow(const Box &build, LayoutResult &r) {
    Box &pane = r.results;
    const bool overlaps = build.width > 0 && build.height > 0 && build.x < pane.x + pane.width &&
                          build.x + build.width > pane.x && build.y < pane.y + pane.height &&
                          build.y + build.height > pane.y;
    if (!overlaps)
        return;
    constexpr int kLowest = 80, kNarrowest = 120;
    const int top = build.y + build.height + 2, bottom = pane.y + pane.height;
    if (bottom - top >= kLowest) {
        const int gained = top - pane.y;
        pane.y = top;
        pane.height = bottom - top;
        r.tabs.height += gained;
        r.edit.height += gained;
        r.editHeight += gained;
    } else if (build.x - 2 - pane.x >= kNarrowest) {
        pane.width = build.x - 2 - pane.x;
    }
}

} // namespace

std::array<int, kStatusFields> StatusFieldEdges(int clientWidth, int dpi) {
    int u = clientWidth / 4;
    std::array<int, kStatusFields> e{};
    e[0] = u - ScaleToDpi(40, dpi);
    e[1] = 2 * u + ScaleToDpi(20, dpi);
    e[2] = 3 * u - ScaleToDpi(55, dpi);
    e[3] = 4 * u - ScaleToDpi(90, dpi);
    for (int i = 4; i < 7; ++i)
        e[i] = e[i - 1] + ScaleToDpi(kFieldStep, dpi);
    e[7] = -1;
    return e;
}

void ClampSplitters(const LayoutInput &in, Edges &splitH, Edges &splitV) {
    if (in.clientWidth <= 0 || in.clientHeight <= 0)
        return; // minimised or not yet sized: keep what is stored
    auto s = [&in](int v) { return ScaleToDpi(v, in.dpi); };
    int reserved = s(kMinDocumentWidth) + (in.quickCodeShown ? s(kQuickCodeShift) : 0) +
                   (in.userCodeShown ? s(kUserCodeShift) : 0) + (in.propertiesShown ? s(kPropertiesWidth) : 0);
    reserved += splitV.right - splitV.left + kGapAfter; // the bar itself and the gap after it
    ClampBar(splitV.left, splitV.right, s(kMinTreeWidth), in.clientWidth - reserved);
    const int t = in.toolbarHeight;
    const int h = in.clientHeight - (in.statusHeight - 1) - t;
    ClampBar(splitH.top, splitH.bottom, t + s(kMinPaneHeight), h - s(kMinPaneHeight));
}

LayoutResult ComputeLayout(const LayoutInput &in, Edges &splitH, Edges &splitV) {
    LayoutResult r;
    auto s = [&in](int v) { return ScaleToDpi(v, in.dpi); };
    const int quickCodeShift = s(kQuickCodeShift), userCodeShift = s(kUserCodeShift);
    const int propertiesWidth = s(kPropertiesWidth);
    const int t = in.toolbarHeight;
    const int h = in.clientHeight - (in.statusHeight - 1) - t;

    ClampSplitters(in, splitH, splitV);
    splitH.right = splitV.left;
    r.tree = {1, t, splitV.left - kGapBefore - 1, splitH.top - kGapBefore - t};
    r.fileList = {1, splitH.bottom + kGapAfter, splitV.left - kGapBefore - 1, h - splitH.bottom - kGapAfter + 5};
    r.fileListColumn = splitV.left - 4;
    splitV.bottom = h;

    int x = 0, width = in.clientWidth;
    if (in.treeShown) {
        x = splitV.right + kGapAfter;
        width -= x;
    }
    if (in.quickCodeShown) {
        x += quickCodeShift;
        width -= quickCodeShift;
    }
    if (in.userCodeShown) {
        x += userCodeShift;
        width -= userCodeShift;
    }
    if (in.propertiesShown)
        width -= propertiesWidth;
    r.tabsRight = x + width;
    r.tabs = {x, t, width, h - 2};

    r.rowHeight = in.tabItemHeight + 2;
    r.editHeight = h - 2 - r.rowHeight - 1;
    if (in.treeShown)
        r.edit = {2, 0, width - 1, r.editHeight};
    else
        r.edit = {1, 0, width, r.editHeight};

    r.filter = {0, r.editHeight + r.rowHeight + 6, splitV.left - kGapBefore, r.rowHeight + 3};
    r.filterButtonWidth = splitV.left / 2;
    r.filterButtonHeight = r.rowHeight;

    const int barHeight = r.editHeight + r.rowHeight + 2;
    const int barX = in.treeShown ? splitV.right + kGapAfter + s(kQuickCodeInset) : 2;
    r.quickCode = {barX, t, s(kQuickCodeWidth), barHeight};
    r.userCode = {in.quickCodeShown ? barX + quickCodeShift : barX, t, s(kUserCodeWidth), barHeight};

    if (in.propertiesShown) {
        int right = r.tabsRight + 2;
        r.selector = {right, t, s(kSelectorWidth), s(kSelectorHeight)};
        r.list = {right, t + s(kListTop), s(kListWidth), r.editHeight - s(kListTop)};
    }
    // The results pane takes the bottom of the document column only; the panes beside it keep their height.
    if (in.resultsShown) {
        int pane = ResultsPaneHeight(r.tabs.height);
        r.tabs.height -= pane;
        r.edit.height -= pane;
        r.editHeight -= pane;
        r.results = {x, r.tabs.y + r.tabs.height, width, pane};
        KeepResultsBesideBuildWindow(in.buildWindow, r);
    }
    return r;
}

int ResultsPaneHeight(int areaHeight) {
    int h = std::min(std::max(areaHeight * 2 / 5, 90), 260);
    return std::max(0, std::min(h, areaHeight - 120));
}

Box BuildWindowPlace(int clientRightScreen, int clientTopScreen) {
    return {clientRightScreen - 349, clientTopScreen + 25, 332, 282};
}

std::string FileSizeText(std::uint32_t length) {
    return kFileSizePrefix + FormatNumber(length, 0, 10, true, false);
}

StatusRow::StatusRow() {
    Reset();
}

void StatusRow::Reset() {
    text_ = kRowTemplate;
    column_ = 1;
    selectionLength_ = 0;
}

void StatusRow::Apply(const Change &c) {
    PutDigits(text_, kRowLinePos, 6, c.currentLine + 1);
    constexpr unsigned kSkipLineFacts = 44;
    if (c.selectionType == kSkipLineFacts)
        return;
    PutDigits(text_, kRowCountPos, 6, c.lineCount);
    int column = c.caret - c.lineStart + 1;
    if (column < 0 || column > 9999)
        column = 1;
    column_ = column;
    PutDigits(text_, kColumnPos, 4, column);
    PutDigits(text_, kLineLengthPos, 4, c.lineLength != 0 ? c.lineLength - 1 : 0);
    selectionLength_ = c.selectionEnd - c.selectionStart;
}

DragOutcome SplitterMouseMove(const DragInput &in, SplitState &state, Edges &splitH, Edges &splitV) {
    DragOutcome out;
    const int px = in.x + 1, py = in.y + 1;
    if (splitH.left < px && px < splitH.right && splitH.top - kGapBefore <= py && py <= splitH.bottom + kGapAfter &&
        state != SplitState::Vertical) {
        out.cursor = DragCursor::Rows;
        out.capture = true;
        state = SplitState::Horizontal;
    } else if (splitV.left - kGapBefore <= px && px <= splitV.right + kGapAfter && splitV.top < py && py < splitV.bottom &&
               state != SplitState::Horizontal) {
        out.cursor = DragCursor::Columns;
        out.capture = true;
        state = SplitState::Vertical;
    } else {
        out.cursor = DragCursor::Arrow;
        bool inside = (state == SplitState::Horizontal && Inside(splitH, px, py)) ||
                      (state == SplitState::Vertical && Inside(splitV, px, py));
        if (!in.leftDown && !inside) {
            state = SplitState::None;
            out.release = true;
        }
    }

    constexpr int kTopMargin = 24, kBottomMargin = 41;
    bool inBand = px > 0 && px < in.clientWidth && py > kTopMargin && py < in.clientHeight - kBottomMargin;
    if (!in.leftDown || !inBand)
        return out;
    if (state == SplitState::Horizontal && px < splitV.left) {
        splitH.top = py - 2;
        splitH.bottom = py;
        out.moveTracker = true;
        out.trackerScreen = {in.windowLeft + 6, in.windowTop + splitH.top + 45, splitH.right - 2, 2};
    } else if (state == SplitState::Vertical) {
        splitV.left = px - 2;
        splitV.right = px;
        // Both sides stay usable; the layout applies the full rule once the drag ends.
        ClampBar(splitV.left, splitV.right, kMinTreeWidth, in.clientWidth - kMinDocumentWidth - 2 - kGapAfter);
        out.moveTracker = true;
        out.trackerScreen = {in.windowLeft + splitV.left + 7, in.windowTop + in.trackerOffset, 2, in.editClientHeight};
    }
    return out;
}

} // namespace vantor
