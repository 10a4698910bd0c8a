// Format menu "Color Schemes" through the real main window: a scheme reaches the tabs, the
// tree, the build window and the dialogs at once, user schemes are saved, listed and chosen,
// and the choice is stored when the editor closes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "host/tool_dialog.h"
#include "custom/colour_schemes.h"
#include "custom/colour_schemes_win.h"
#include "documents/whole_file.h"
#include "building/build_window.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

COLORREF PixelAt(HWND hwnd, int x, int y) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

// The middle of the client area, where an empty document or list draws no text.
COLORREF Background(HWND hwnd) {
    RECT r = {};
    GetClientRect(hwnd, &r);
    return PixelAt(hwnd, r.right / 2, r.bottom / 2);
}

class ColourSchemesTest : public EditorWindowTest {
protected:
    void SetUp() override {
        AppSettings() = Settings();
        EditorWindowTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + "vantor_schemes_test\\";
        CreateDirectoryA(root_.c_str(), nullptr);
        DeleteSchemes();
        AppSettings().rootFolder = root_;
        ShowWindow(main_, SW_SHOW);
        Command(IDM_FILE_NEW);
        Pump();
    }
    void TearDown() override {
        DeleteSchemes();
        RemoveDirectoryA(SchemesFolder().c_str());
        RemoveDirectoryA(root_.c_str());
        EditorWindowTest::TearDown();
    }
    void DeleteSchemes() {
        for (const char* name : {"Night.ini", "Paper.ini"})
            DeleteFileA((root_ + "Schemes\\" + name).c_str());
    }
    // The "Color Schemes" popup as the user opens it.
    HMENU SchemeMenu() {
        HMENU format = GetSubMenu(GetMenu(main_), 2);
        for (int i = 0; i < GetMenuItemCount(format); ++i) {
            HMENU sub = GetSubMenu(format, i);
            if (sub && GetMenuState(sub, IDM_SCHEME_CLASSIC, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
                SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), i);
                return sub;
            }
        }
        return nullptr;
    }
    std::string Checked(HMENU menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) {
                char text[64] = {};
                GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
                return text;
            }
        }
        return "";
    }
    std::string root_;
};

TEST_F(ColourSchemesTest, DarkReachesTabsTreeBuildWindowAndDialogs) {
    HWND build = CreateBuildWindowAtLayout(main_);
    ASSERT_NE(build, nullptr);
    ShowWindow(build, SW_SHOWNOACTIVATE);
    Pump();
    const SchemeColours dark = BuiltInScheme(1);
    const SchemeColours classic = BuiltInScheme(0);
    // Before: the classic colours.
    EXPECT_EQ(Background(CurrentEdit()), classic.misc[0] & 0xFFFFFF);
    EXPECT_EQ(Background(BuildOutput()), classic.chrome[kChromeBuildBack]);

    Command(IDM_SCHEME_DARK);
    Pump();
    EXPECT_EQ(Background(CurrentEdit()), dark.misc[0] & 0xFFFFFF);
    EXPECT_EQ(Background(ProjectTree()), dark.misc[5] & 0xFFFFFF);
    EXPECT_EQ(Background(BuildOutput()), dark.chrome[kChromeBuildBack]);
    EXPECT_EQ(TreeView_GetBkColor(ProjectTree()), dark.misc[5] & 0xFFFFFF);
    // The current tab's face, beside its text.
    HWND tabs = TabControl();
    RECT item = {};
    ASSERT_TRUE(TabCtrl_GetItemRect(tabs, TabCtrl_GetCurSel(tabs), &item));
    EXPECT_EQ(PixelAt(tabs, item.left + 3, item.bottom - 3), dark.chrome[kChromeTabCurrent]);
    // Dialogs ask for their colours when they paint.
    HDC dc = GetDC(main_);
    LOGBRUSH lb = {};
    GetObjectA(PaintField(dc), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, dark.chrome[kChromeFieldBack]);
    EXPECT_EQ(GetTextColor(dc), dark.chrome[kChromeFieldText]);
    GetObjectA(PaintOnDialog(dc), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, dark.misc[6] & 0xFFFFFF);
    EXPECT_EQ(GetTextColor(dc), dark.chrome[kChromeDialogText]);
    ReleaseDC(main_, dc);
    EXPECT_EQ(Checked(SchemeMenu()), "Dark");

    Command(IDM_SCHEME_CLASSIC);
    Pump();
    EXPECT_EQ(Background(CurrentEdit()), classic.misc[0] & 0xFFFFFF);
    EXPECT_EQ(Background(BuildOutput()), classic.chrome[kChromeBuildBack]);
    EXPECT_EQ(Checked(SchemeMenu()), "Classic");
}

TEST_F(ColourSchemesTest, SavedSchemesAreListedAndChosen) {
    ScriptedPrompter prompts;
    Command(IDM_SCHEME_DARK);
    AppSettings().colorsMisc[0] = 0x102030; // the user's own touch on top of Dark
    prompts.AnswerFile(SchemesFolder() + "Night.ini");
    Command(IDM_SCHEME_SAVE_AS);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "save");
    std::string text;
    ASSERT_TRUE(ReadWholeFile(SchemesFolder() + "Night.ini", text));
    SchemeColours saved;
    EXPECT_EQ(ReadSchemeText(text, saved), static_cast<int>(SchemeKeys().size()));
    EXPECT_TRUE(saved == ColoursOf(AppSettings()));
    EXPECT_EQ(AppSettings().schemeName, "Night");

    // A hand-written file with one colour: the rest are the classic ones.
    ASSERT_TRUE(WriteWholeFile(SchemesFolder() + "Paper.ini", "[Editor]\r\nBackground=#FAFAF0\r\n"));
    HMENU menu = SchemeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuState(menu, IDM_SCHEME_USER_FIRST + 2, MF_BYCOMMAND), static_cast<UINT>(-1));
    char name[64] = {};
    GetMenuStringA(menu, IDM_SCHEME_USER_FIRST, name, sizeof name, MF_BYCOMMAND);
    EXPECT_STREQ(name, "Night");
    GetMenuStringA(menu, IDM_SCHEME_USER_FIRST + 1, name, sizeof name, MF_BYCOMMAND);
    EXPECT_STREQ(name, "Paper");
    EXPECT_EQ(Checked(menu), "Night");

    Command(IDM_SCHEME_USER_FIRST + 1);
    Pump();
    SchemeColours want;
    want.misc[0] = 0xF0FAFA;
    EXPECT_TRUE(ColoursOf(AppSettings()) == want);
    EXPECT_EQ(Background(CurrentEdit()), 0xF0FAFAu);
    EXPECT_EQ(Checked(SchemeMenu()), "Paper");

    Command(IDM_SCHEME_USER_FIRST);
    EXPECT_TRUE(ColoursOf(AppSettings()) == saved);
}

TEST_F(ColourSchemesTest, ChoiceIsStoredAtClose) {
    Command(IDM_SCHEME_LIGHT);
    AppSettings().setupNeeded = false; // no registry export from a test
    SendMessageA(main_, WM_CLOSE, 0, 0);
    Pump();
    const SchemeColours light = BuiltInScheme(2);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(QueryValue("Colors Misc", &type, &bytes));
    ASSERT_EQ(bytes.size(), sizeof light.misc);
    EXPECT_EQ(std::memcmp(bytes.data(), light.misc.data(), bytes.size()), 0);
    ASSERT_TRUE(QueryValue("Colors Chrome", &type, &bytes));
    ASSERT_EQ(bytes.size(), sizeof light.chrome);
    EXPECT_EQ(std::memcmp(bytes.data(), light.chrome.data(), bytes.size()), 0);
    ASSERT_TRUE(QueryValue("Color Scheme", &type, &bytes));
    EXPECT_STREQ(bytes.c_str(), "Light");
}

} // namespace
