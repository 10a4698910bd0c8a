// The main window moved to a 192-DPI monitor (WM_DPICHANGED): fonts twice the size, the
// suggested rectangle taken, and the panes laid out again without overlapping.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "host/dpi_win.h"
#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/tabs.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr UINT kDpiChanged = 0x02E0;

// The size of the pictures a toolbar draws.
int PictureSize(HWND bar) {
    int cx = 0, cy = 0;
    auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0));
    if (!list || !ImageList_GetIconSize(list, &cx, &cy))
        return 0;
    return cx;
}

LONG FontHeight(HFONT font) {
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    return lf.lfHeight;
}

class DpiTest : public EditorWindowTest {
protected:
    void SetUp() override {
        AppSettings() = Settings();
        EditorWindowTest::SetUp();
        ShowWindow(main_, SW_SHOW);
        Pump();
    }
    void TearDown() override {
        SetEditorDpi(96);
        EditorWindowTest::TearDown();
    }
};

TEST_F(DpiTest, MoveTo192DpiScalesFontsAndLaysOutWithoutOverlap) {
    ASSERT_EQ(EditorDpi(), 96);
    const LONG editBefore = FontHeight(EditFonts()->normal);
    const LONG treeBefore = FontHeight(Editor().treeFont);
    Command(IDM_VIEW_QUICK_CODE);
    Command(IDM_VIEW_PROPERTIES);
    const Rect32 splitBefore = AppSettings().splitV;
    EditorState& bars = Editor();
    ASSERT_EQ(PictureSize(bars.mainToolbar), 16);
    ASSERT_EQ(PictureSize(bars.quickCodeToolbar), 20);
    const LRESULT buttonsBefore = SendMessageA(bars.mainToolbar, TB_BUTTONCOUNT, 0, 0);
    HWND edit = CurrentEdit();
    ASSERT_NE(edit, nullptr);
    const int textLeftBefore = editctl::PosFromChar(edit, 0).x; // line numbers, bar and fold strip

    RECT suggested = {20, 10, 20 + 1240, 10 + 960};
    SendMessageA(main_, kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(EditorDpi(), 192);
    EXPECT_EQ(FontHeight(EditFonts()->normal), editBefore * 2);
    EXPECT_EQ(FontHeight(Editor().treeFont), treeBefore * 2);
    EXPECT_EQ(AppSettings().fontEdit.height, -12); // the stored font stays at 96 DPI
    EXPECT_EQ(AppSettings().splitV.left, splitBefore.left * 2);
    // The toolbar pictures follow: twice the size, every button still there.
    EXPECT_EQ(PictureSize(bars.mainToolbar), 32);
    EXPECT_EQ(PictureSize(bars.quickCodeToolbar), 40);
    EXPECT_EQ(PictureSize(bars.userCodeToolbar), 32);
    EXPECT_EQ(SendMessageA(bars.mainToolbar, TB_BUTTONCOUNT, 0, 0), buttonsBefore);
    // The edit control's margin is twice as wide, so the larger line numbers still fit.
    EXPECT_NEAR(editctl::PosFromChar(edit, 0).x, textLeftBefore * 2, 2);
    RECT window = {};
    GetWindowRect(main_, &window);
    EXPECT_EQ(window.left, 20);
    EXPECT_EQ(window.right - window.left, 1240);

    // Every visible pane of the main window, in client coordinates.
    struct Pane {
        const char* name;
        HWND hwnd;
    };
    EditorState& ed = Editor();
    const Pane panes[] = {{"tree", ProjectTree()},         {"file list", ProjectList()},
                          {"tabs", TabControl()},          {"quick code", ed.quickCodeToolbar},
                          {"user code", ed.userCodeToolbar}, {"selector", ed.propSelector},
                          {"properties list", ed.propList}, {"status bar", ed.statusBar},
                          {"main toolbar", ed.mainToolbar}};
    RECT client = {};
    GetClientRect(main_, &client);
    std::vector<std::pair<const char*, RECT>> rects;
    for (const Pane& p : panes) {
        ASSERT_NE(p.hwnd, nullptr) << p.name;
        ASSERT_TRUE(IsWindowVisible(p.hwnd)) << p.name;
        RECT r = {};
        GetWindowRect(p.hwnd, &r);
        MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GT(r.right - r.left, 0) << p.name;
        EXPECT_GT(r.bottom - r.top, 0) << p.name;
        EXPECT_GE(r.left, -2) << p.name;
        EXPECT_LE(r.right, client.right + 2) << p.name;
        EXPECT_LE(r.bottom, client.bottom + 2) << p.name;
        rects.push_back({p.name, r});
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            // The selector's drop-down and the list beneath it share their top rows by design.
            const std::string a = rects[i].first, b = rects[j].first;
            if ((a == "selector" && b == "properties list") || (a == "properties list" && b == "selector"))
                continue;
            RECT overlap = {};
            EXPECT_FALSE(IntersectRect(&overlap, &rects[i].second, &rects[j].second))
                << a << " overlaps " << b << " by " << overlap.right - overlap.left << " x "
                << overlap.bottom - overlap.top;
        }
    // The code bars are twice as wide.
    RECT quick = {};
    GetWindowRect(ed.quickCodeToolbar, &quick);
    EXPECT_EQ(quick.right - quick.left, 54);
}

} // namespace
