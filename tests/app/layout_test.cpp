// Pane geometry, status fields, the status row and the splitter drag.
#include <gtest/gtest.h>

#include "app/dpi.h"
#include "app/layout.h"

using namespace vantor;

namespace {

// A 700 x 460 client with a 20-pixel status bar, a 24-pixel toolbar and 16-pixel tabs,
// and the splitters as a fresh install stores them.
LayoutInput BaseInput() {
    LayoutInput in;
    in.clientWidth = 700;
    in.clientHeight = 460;
    in.statusHeight = 20;
    in.toolbarHeight = 24;
    in.tabItemHeight = 16;
    return in;
}
const Edges kSplitH{0, 183, 143, 185};
const Edges kSplitV{142, 0, 144, 400};

} // namespace

TEST(Layout, PanesFollowTheShownPanes) {
    struct Case {
        bool tree, quick, user, props;
        int tabX, tabW, editX, editW, quickX, userX, selectorX;
    };
    const Case cases[] = {
        {false, false, false, false, 0, 700, 1, 700, 2, 2, 0},
        {true, false, false, false, 146, 554, 2, 553, 149, 149, 0},
        {true, true, false, false, 176, 524, 2, 523, 149, 179, 0},
        {true, false, true, false, 172, 528, 2, 527, 149, 149, 0},
        {true, true, true, true, 202, 368, 2, 367, 149, 179, 572},
        {false, true, true, false, 56, 644, 1, 644, 2, 32, 0},
        {false, true, false, false, 30, 670, 1, 670, 2, 32, 0},
        {false, false, false, true, 0, 570, 1, 570, 2, 2, 572},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.tree << " quick " << c.quick << " user " << c.user << " props "
                                        << c.props);
        LayoutInput in = BaseInput();
        in.treeShown = c.tree;
        in.quickCodeShown = c.quick;
        in.userCodeShown = c.user;
        in.propertiesShown = c.props;
        Edges h = kSplitH, v = kSplitV;
        LayoutResult r = ComputeLayout(in, h, v);
        EXPECT_EQ(r.tabs.x, c.tabX);
        EXPECT_EQ(r.tabs.width, c.tabW);
        EXPECT_EQ(r.tabsRight, c.tabX + c.tabW);
        EXPECT_EQ(r.edit.x, c.editX);
        EXPECT_EQ(r.edit.width, c.editW);
        EXPECT_EQ(r.quickCode.x, c.quickX);
        EXPECT_EQ(r.userCode.x, c.userX);
        if (c.props) {
            EXPECT_EQ(r.selector.x, c.selectorX);
            EXPECT_EQ(r.list.x, c.selectorX);
        }
    }
}

TEST(Layout, HeightsAndLeftPaneFromSplitters) {
    LayoutInput in = BaseInput();
    in.treeShown = true;
    in.propertiesShown = true;
    Edges h = kSplitH, v = kSplitV;
    LayoutResult r = ComputeLayout(in, h, v);
    // H = 460 - 19 - 24 = 417, R = 18, E = 396.
    EXPECT_EQ(r.rowHeight, 18);
    EXPECT_EQ(r.editHeight, 396);
    EXPECT_EQ(r.tabs.y, 24);
    EXPECT_EQ(r.tabs.height, 415);
    EXPECT_EQ(r.edit.y, 0);
    EXPECT_EQ(r.edit.height, 396);
    // The horizontal bar ends at the vertical one; the vertical one runs the whole height.
    EXPECT_EQ(h.right, 142);
    EXPECT_EQ(v.bottom, 417);
    EXPECT_EQ(r.tree.x, 1);
    EXPECT_EQ(r.tree.y, 24);
    EXPECT_EQ(r.tree.width, 140);
    EXPECT_EQ(r.tree.height, 158);
    EXPECT_EQ(r.fileList.y, 187);
    EXPECT_EQ(r.fileList.height, 235);
    EXPECT_EQ(r.fileListColumn, 138);
    EXPECT_EQ(r.filter.x, 0);
    EXPECT_EQ(r.filter.y, 420);
    EXPECT_EQ(r.filter.width, 141);
    EXPECT_EQ(r.filter.height, 21);
    EXPECT_EQ(r.filterButtonWidth, 71);
    EXPECT_EQ(r.filterButtonHeight, 18);
    EXPECT_EQ(r.quickCode.y, 24);
    EXPECT_EQ(r.quickCode.width, 27);
    EXPECT_EQ(r.quickCode.height, 416);
    EXPECT_EQ(r.userCode.width, 23);
    EXPECT_EQ(r.selector.y, 24);
    EXPECT_EQ(r.selector.width, 128);
    EXPECT_EQ(r.selector.height, 150);
    EXPECT_EQ(r.list.y, 46);
    EXPECT_EQ(r.list.width, 129);
    EXPECT_EQ(r.list.height, 374);
}

TEST(Layout, AllOptionalPanesNarrowTheTabsByTheirWidths) {
    LayoutInput none = BaseInput();
    none.treeShown = true;
    LayoutInput all = none;
    all.quickCodeShown = all.userCodeShown = all.propertiesShown = true;
    Edges h1 = kSplitH, v1 = kSplitV, h2 = kSplitH, v2 = kSplitV;
    int noneWidth = ComputeLayout(none, h1, v1).tabs.width;
    int allWidth = ComputeLayout(all, h2, v2).tabs.width;
    EXPECT_EQ(noneWidth - allWidth, 30 + 26 + 130);
    LayoutInput bare = BaseInput();
    EXPECT_EQ(ComputeLayout(bare, h1, v1).tabs.width - noneWidth, kSplitV.right + 2);
}

// The main window shows only between the panes, so that gap is where a bar can be grabbed.
TEST(Layout, SplittersCanBeGrabbedAcrossTheWholeGap) {
    LayoutInput in = BaseInput();
    in.treeShown = true;
    Edges h = kSplitH, v = kSplitV;
    LayoutResult r = ComputeLayout(in, h, v);
    const int gapLeft = r.tree.x + r.tree.width, gapRight = r.tabs.x;
    const int gapTop = r.tree.y + r.tree.height, gapBottom = r.fileList.y;
    EXPECT_GE(gapRight - gapLeft, 4);
    EXPECT_GE(gapBottom - gapTop, 4);
    EXPECT_EQ(r.fileList.x + r.fileList.width, gapLeft);
    EXPECT_LE(r.filter.x + r.filter.width, gapLeft);
    EXPECT_GE(r.quickCode.x, gapRight);
    DragInput drag;
    drag.clientWidth = in.clientWidth;
    drag.clientHeight = in.clientHeight;
    for (int x = gapLeft; x < gapRight; ++x) {
        SplitState state = SplitState::None;
        drag.x = x;
        drag.y = 300;
        Edges sh = h, sv = v;
        EXPECT_EQ(SplitterMouseMove(drag, state, sh, sv).cursor, DragCursor::Columns) << x;
    }
    for (int y = gapTop; y < gapBottom; ++y) {
        SplitState state = SplitState::None;
        drag.x = 50;
        drag.y = y;
        Edges sh = h, sv = v;
        EXPECT_EQ(SplitterMouseMove(drag, state, sh, sv).cursor, DragCursor::Rows) << y;
    }
}

// A far drag or a stored position from a larger screen never hides a pane.
TEST(Layout, SplittersKeepEveryPaneUsable) {
    struct Case {
        const char *what;
        int clientWidth, splitVLeft, splitHTop;
        bool props;
        int wantLeft, wantTop;
    };
    const Case cases[] = {
        {"as stored", 700, 142, 183, false, 142, 183},
        {"beyond the right edge", 700, 2000, 183, false, 496, 183},
        {"right edge with the properties list", 700, 690, 183, true, 366, 183},
        {"left of the window", 700, -50, 183, false, kMinTreeWidth, 183},
        {"window narrower than both least widths", 240, 142, 183, false, kMinTreeWidth, 183},
        {"above the tree", 700, 142, 0, false, 142, 24 + kMinPaneHeight},
        {"below the file list", 700, 142, 5000, false, 142, 417 - kMinPaneHeight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LayoutInput in = BaseInput();
        in.clientWidth = c.clientWidth;
        in.treeShown = true;
        in.propertiesShown = c.props;
        Edges h{0, c.splitHTop, 0, c.splitHTop + 2}, v{c.splitVLeft, 0, c.splitVLeft + 2, 400};
        LayoutResult r = ComputeLayout(in, h, v);
        EXPECT_EQ(v.left, c.wantLeft);
        EXPECT_EQ(v.right, c.wantLeft + 2);
        EXPECT_EQ(h.top, c.wantTop);
        EXPECT_EQ(h.bottom, c.wantTop + 2);
        if (c.clientWidth >= kMinTreeWidth + kMinDocumentWidth) {
            EXPECT_GE(r.tabs.width, kMinDocumentWidth);
        }
    }
    // A minimised window lays out nothing and keeps the stored bars.
    LayoutInput none;
    Edges h = kSplitH, v{2000, 0, 2002, 400};
    ComputeLayout(none, h, v);
    EXPECT_EQ(v.left, 2000);
}

// The results pane sits under the tab control, as wide as it; only the document column gives up height.
TEST(Layout, ResultsPaneTakesTheBottomOfTheDocumentColumn) {
    LayoutInput in = BaseInput();
    in.treeShown = in.quickCodeShown = in.propertiesShown = true;
    Edges h1 = kSplitH, v1 = kSplitV, h2 = kSplitH, v2 = kSplitV;
    LayoutResult without = ComputeLayout(in, h1, v1);
    in.resultsShown = true;
    LayoutResult with = ComputeLayout(in, h2, v2);
    const int pane = ResultsPaneHeight(without.tabs.height);
    EXPECT_GT(pane, 0);
    EXPECT_EQ(with.results.x, without.tabs.x);
    EXPECT_EQ(with.results.width, without.tabs.width);
    EXPECT_EQ(with.results.y, with.tabs.y + with.tabs.height);
    EXPECT_EQ(with.results.y + with.results.height, without.tabs.y + without.tabs.height);
    EXPECT_EQ(with.edit.height, without.edit.height - pane);
    EXPECT_EQ(with.list.height, without.list.height); // the properties list beside keeps its height
    EXPECT_EQ(with.quickCode.height, without.quickCode.height);
    EXPECT_EQ(with.filter.y, without.filter.y);
    EXPECT_EQ(without.results.height, 0);

    struct Case {
        int area, pane;
    } cases[] = {{1000, 260}, {400, 160}, {250, 100}, {200, 80}, {100, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ResultsPaneHeight(c.area), c.pane) << c.area;
}

// Where the build window floats over the pane's rows, the pane moves below it (the
// documents take the rows), or ends left of it when too little would be left below.
TEST(Layout, ResultsPaneStaysBesideTheBuildWindow) {
    LayoutInput in = BaseInput(); // 700 x 460: the pane is 166 high, from y 273 to 439
    in.resultsShown = true;
    Edges h0 = kSplitH, v0 = kSplitV;
    const LayoutResult plain = ComputeLayout(in, h0, v0);
    ASSERT_EQ(plain.results.y, 273);
    ASSERT_EQ(plain.results.height, 166);
    struct Case {
        Box build;
        int y, height, width; // of the pane
    } cases[] = {
        {{0, 0, 0, 0}, 273, 166, 700},        // hidden
        {{351, 25, 332, 282}, 309, 130, 700}, // the editor's place for it: the pane starts 2 below it
        {{351, 25, 332, 340}, 273, 166, 349}, // reaching lower: too little left below, so beside it
        {{351, 25, 332, 200}, 273, 166, 700}, // above the pane
        {{60, 25, 332, 340}, 273, 166, 700},  // no room either way: as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "build " << c.build.y << " + " << c.build.height);
        in.buildWindow = c.build;
        Edges h = kSplitH, v = kSplitV;
        LayoutResult r = ComputeLayout(in, h, v);
        EXPECT_EQ(r.results.y, c.y);
        EXPECT_EQ(r.results.height, c.height);
        EXPECT_EQ(r.results.width, c.width);
        EXPECT_EQ(r.results.y + r.results.height, plain.results.y + plain.results.height);
        EXPECT_EQ(r.tabs.y + r.tabs.height, r.results.y); // the documents reach down to the pane
        EXPECT_EQ(r.edit.height - plain.edit.height, r.tabs.height - plain.tabs.height);
    }
}

TEST(Layout, StatusFieldEdges) {
    struct Case {
        int width;
        std::array<int, kStatusFields> edges;
    };
    const Case cases[] = {
        {800, {160, 420, 545, 710, 734, 758, 782, -1}},
        {709, {137, 374, 476, 618, 642, 666, 690, -1}}, // u = 177
        {0, {-40, 20, -55, -90, -66, -42, -18, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(StatusFieldEdges(c.width), c.edges);
    }
}

TEST(Layout, BuildWindowSitsAtTheTopRight) {
    Box b = BuildWindowPlace(1000, 80);
    EXPECT_EQ(b.x, 651);
    EXPECT_EQ(b.y, 105);
    EXPECT_EQ(b.width, 332);
    EXPECT_EQ(b.height, 282);
}

TEST(StatusText, FileSizeIsGroupedByThousands) {
    EXPECT_EQ(FileSizeText(0), "File size: = 0");
    EXPECT_EQ(FileSizeText(999), "File size: = 999");
    EXPECT_EQ(FileSizeText(1234567), "File size: = 1,234,567");
}

TEST(StatusText, RowTextFromCaretMoves) {
    struct Case {
        StatusRow::Change change;
        const char *text;
        int column, selection;
    };
    const Case cases[] = {
        // line 4 of 120, caret 7 past a line start at 100, a 31-character line with its CR
        {{3, 31, 100, 120, 107, 107, 107, 0}, " Row: 000004  of  000120    Col: 0008  of  0030", 8, 0},
        // empty last line: length 0 stays 0
        {{0, 0, 0, 1, 0, 0, 5, 0}, " Row: 000001  of  000001    Col: 0001  of  0000", 1, 5},
        // a column out of range is shown as 1
        {{0, 20000, 0, 1, 15000, 15000, 15000, 0}, " Row: 000001  of  000001    Col: 0001  of  9999", 1, 0},
        {{0, 10, 50, 1, 10, 10, 10, 0}, " Row: 000001  of  000001    Col: 0001  of  0009", 1, 0},
    };
    for (const Case &c : cases) {
        StatusRow row;
        row.Apply(c.change);
        EXPECT_EQ(row.Text(), c.text);
        EXPECT_EQ(row.Column(), c.column);
        EXPECT_EQ(row.SelectionLength(), c.selection);
    }
}

TEST(StatusText, SelectionType44OnlyMovesTheRow) {
    StatusRow row;
    row.Apply({3, 31, 100, 120, 107, 100, 107, 0});
    row.Apply({9, 5, 0, 999, 2, 0, 0, 44});
    EXPECT_EQ(row.Text(), " Row: 000010  of  000120    Col: 0008  of  0030");
    EXPECT_EQ(row.Column(), 8);
    EXPECT_EQ(row.SelectionLength(), 7);
}

namespace {

struct DragCase {
    const char *what;
    SplitState before;
    int x, y;
    bool leftDown;
    SplitState after;
    DragCursor cursor;
    bool capture, release, moved;
    Edges splitH, splitV;
};

} // namespace

TEST(Splitter, MouseMovesFollowTheBars) {
    const Edges h{0, 183, 142, 185}, v{142, 0, 144, 417};
    const DragCase cases[] = {
        {"hover horizontal bar", SplitState::None, 50, 183, false, SplitState::Horizontal, DragCursor::Rows, true,
         false, false, h, v},
        {"hover vertical bar", SplitState::None, 142, 300, false, SplitState::Vertical, DragCursor::Columns, true,
         false, false, h, v},
        {"leave the bars", SplitState::Horizontal, 300, 300, false, SplitState::None, DragCursor::Arrow, false, true,
         false, h, v},
        {"drag horizontal bar down",
         SplitState::Horizontal,
         50,
         250,
         true,
         SplitState::Horizontal,
         DragCursor::Arrow,
         false,
         false,
         true,
         {0, 249, 142, 251},
         v},
        {"horizontal drag stops at the vertical bar", SplitState::Horizontal, 150, 250, true, SplitState::Horizontal,
         DragCursor::Arrow, false, false, false, h, v},
        {"drag in the top band is ignored", SplitState::Horizontal, 50, 20, true, SplitState::Horizontal,
         DragCursor::Arrow, false, false, false, h, v},
        {"drag in the bottom band is ignored", SplitState::Horizontal, 50, 418, true, SplitState::Horizontal,
         DragCursor::Arrow, false, false, false, h, v},
        {"drag just above the bottom band",
         SplitState::Horizontal,
         50,
         417,
         true,
         SplitState::Horizontal,
         DragCursor::Arrow,
         false,
         false,
         true,
         {0, 416, 142, 418},
         v},
        {"drag vertical bar right",
         SplitState::Vertical,
         200,
         300,
         true,
         SplitState::Vertical,
         DragCursor::Arrow,
         false,
         false,
         true,
         h,
         {199, 0, 201, 417}},
        {"vertical drag stops short of the right edge",
         SplitState::Vertical,
         680,
         300,
         true,
         SplitState::Vertical,
         DragCursor::Arrow,
         false,
         false,
         true,
         h,
         {496, 0, 498, 417}},
        {"vertical drag stops short of the left edge",
         SplitState::Vertical,
         10,
         300,
         true,
         SplitState::Vertical,
         DragCursor::Arrow,
         false,
         false,
         true,
         h,
         {kMinTreeWidth, 0, kMinTreeWidth + 2, 417}},
        {"vertical drag over the horizontal bar stays vertical",
         SplitState::Vertical,
         100,
         183,
         true,
         SplitState::Vertical,
         DragCursor::Arrow,
         false,
         false,
         true,
         h,
         {99, 0, 101, 417}},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.what);
        DragInput in;
        in.x = c.x;
        in.y = c.y;
        in.leftDown = c.leftDown;
        in.clientWidth = 700;
        in.clientHeight = 460;
        SplitState state = c.before;
        Edges sh = h, sv = v;
        DragOutcome out = SplitterMouseMove(in, state, sh, sv);
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(out.cursor, c.cursor);
        EXPECT_EQ(out.capture, c.capture);
        EXPECT_EQ(out.release, c.release);
        EXPECT_EQ(out.moveTracker, c.moved);
        EXPECT_EQ(sh.top, c.splitH.top);
        EXPECT_EQ(sh.bottom, c.splitH.bottom);
        EXPECT_EQ(sv.left, c.splitV.left);
        EXPECT_EQ(sv.right, c.splitV.right);
    }
}

TEST(Splitter, TrackerFollowsTheWindow) {
    DragInput in;
    in.leftDown = true;
    in.clientWidth = 700;
    in.clientHeight = 460;
    in.windowLeft = 100;
    in.windowTop = 50;
    in.trackerOffset = 70;
    in.editClientHeight = 390;
    Edges h{0, 183, 142, 185}, v{142, 0, 144, 417};
    SplitState state = SplitState::Horizontal;
    in.x = 50;
    in.y = 250;
    DragOutcome out = SplitterMouseMove(in, state, h, v);
    EXPECT_EQ(out.trackerScreen.x, 106);
    EXPECT_EQ(out.trackerScreen.y, 50 + 249 + 45);
    EXPECT_EQ(out.trackerScreen.width, 140);
    EXPECT_EQ(out.trackerScreen.height, 2);
    state = SplitState::Vertical;
    in.x = 200;
    out = SplitterMouseMove(in, state, h, v);
    EXPECT_EQ(out.trackerScreen.x, 100 + 199 + 7);
    EXPECT_EQ(out.trackerScreen.y, 120);
    EXPECT_EQ(out.trackerScreen.width, 2);
    EXPECT_EQ(out.trackerScreen.height, 390);
}

TEST(Layout, ScaleToDpiRoundsToTheNearestPixel) {
    struct Case {
        int value, dpi, want;
    };
    const Case cases[] = {{130, 96, 130},  {130, 192, 260}, {130, 144, 195}, {27, 120, 34}, // 33.75
                          {-40, 144, -60}, {-11, 120, -14}, {5, 0, 5},       {0, 192, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.want) << c.value << " at " << c.dpi;
}

// At 192 DPI on a window twice the size every pane keeps its place: inside the client area,
// apart from the others, with the fixed bars twice as wide.
TEST(Layout, PanesAt192DpiDoNotOverlap) {
    LayoutInput in = BaseInput();
    in.clientWidth *= 2;
    in.clientHeight *= 2;
    in.statusHeight *= 2;
    in.toolbarHeight *= 2;
    in.tabItemHeight *= 2;
    in.dpi = 192;
    in.treeShown = in.quickCodeShown = in.userCodeShown = in.propertiesShown = true;
    Edges h{0, 366, 286, 370}, v{284, 0, 288, 800};
    LayoutResult r = ComputeLayout(in, h, v);
    EXPECT_EQ(r.quickCode.width, 54);
    EXPECT_EQ(r.userCode.width, 46);
    EXPECT_EQ(r.selector.width, 256);
    // The edit control sits inside the tab control; the filter bar below the file list.
    struct Named {
        const char *name;
        Box box;
    };
    const Named panes[] = {{"tree", r.tree}, {"file list", r.fileList}, {"quick code", r.quickCode},
                           {"user code", r.userCode}, {"tabs", r.tabs}, {"properties list", r.list}};
    const int bottom = in.clientHeight - in.statusHeight + 1;
    for (const Named &p : panes) {
        EXPECT_GT(p.box.width, 0) << p.name;
        EXPECT_GT(p.box.height, 0) << p.name;
        EXPECT_GE(p.box.x, 0) << p.name;
        EXPECT_GE(p.box.y, in.toolbarHeight) << p.name;
        EXPECT_LE(p.box.x + p.box.width, in.clientWidth + 2) << p.name;
        EXPECT_LE(p.box.y + p.box.height, bottom + 5) << p.name;
    }
    for (const Named &a : panes)
        for (const Named &b : panes) {
            if (&a == &b)
                continue;
            bool apart = a.box.x + a.box.width <= b.box.x || b.box.x + b.box.width <= a.box.x ||
                         a.box.y + a.box.height <= b.box.y || b.box.y + b.box.height <= a.box.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    std::array<int, kStatusFields> e = StatusFieldEdges(in.clientWidth, 192);
    for (int i = 1; i < kStatusFields - 1; ++i)
        EXPECT_GT(e[i], e[i - 1]) << i;
    EXPECT_EQ(e[4] - e[3], 48);
    EXPECT_LT(e[6], in.clientWidth);
}
