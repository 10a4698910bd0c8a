// The customisation dialogs answer the keyboard: Enter presses the default button, Esc
// closes, Alt+letter reaches its control, and Tab reaches the colour swatches.
#include "tests/app/editor_fixture.h"

#include "custom/colour_changer_win.h"
#include "custom/menu_editor_win.h"
#include "custom/system_info_dialog.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Each test drives one real dialog through its keyboard path, and the prompter answers the dialogs
// it would otherwise show on screen.
class DialogKeys : public EditorWindowTest {
protected:
    void TearDown() override {
        // A failed ASSERT leaves its dialog open, so whatever still exists is destroyed here. The
        // getters give null for a closed dialog.
        for (HWND w : {ColourChangerWindow(), MenuEditorWindow(), SystemInfoWindow()})
            if (w)
                DestroyWindow(w);
        // Cleared before the base teardown, since it may still hold a handle destroyed just above.
        Editor().modelessTool = nullptr;
        EditorWindowTest::TearDown();
    }
    // A key as the message loop hands it to the dialog.
    static bool Key(HWND dialog, HWND target, UINT msg, WPARAM key) {
        // Bit 29 of lParam says that Alt is held down.
        MSG m = {target, msg, key, msg == WM_SYSKEYDOWN ? (1 << 29) : 0, 0, {0, 0}};
        return IsDialogMessageA(dialog, &m) != FALSE;
    }
    ScriptedPrompter prompts;
};

TEST_F(DialogKeys, MenuEditorHasUpdateAsDefaultAndEscCloses) {
    Command(IDM_OPT_EDIT_MENUS);
    HWND dialog = MenuEditorWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDC_MENUED_UPDATE);
    // Alt+L reaches the accelerator combo through its label.
    SetFocus(GetDlgItem(dialog, IDC_MENUED_NAME));
    // Focus starts on the name field, so finding it on the combo proves the mnemonic moved it.
    Key(dialog, GetDlgItem(dialog, IDC_MENUED_NAME), WM_SYSCHAR, 'l');
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_MENUED_ACCEL));
    Key(dialog, GetDlgItem(dialog, IDC_MENUED_NAME), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(MenuEditorWindow(), nullptr);
}

TEST_F(DialogKeys, ColourSwatchesAreReachedWithTabAndPickedWithSpace) {
    Command(IDM_FORMAT_COLORS);
    HWND changer = ColourChangerWindow();
    ASSERT_NE(changer, nullptr);
    HWND swatch = GetDlgItem(changer, 201);
    ASSERT_NE(swatch, nullptr);
    EXPECT_NE(GetWindowLongA(swatch, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(GetNextDlgTabItem(changer, GetDlgItem(changer, 240), FALSE) != nullptr, true);
    SetFocus(swatch);
    EXPECT_EQ(GetFocus(), swatch);
    // The answer is queued first because the colour dialog is asked for inside the SendMessage
    // calls below.
    prompts.AnswerDialog(false);
    SendMessageA(swatch, WM_KEYDOWN, VK_SPACE, 0);
    // A button clicks when Space is released, so the key-down alone would ask nothing.
    SendMessageA(swatch, WM_KEYUP, VK_SPACE, 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "color");
    Key(changer, swatch, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(ColourChangerWindow(), nullptr);
}

TEST_F(DialogKeys, SystemInfoClosesWithEnterAndEsc) {
    // The dialog is opened anew for each key, because the previous key closed it.
    for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
        Command(IDM_HELP_SYSTEM_INFO);
        HWND dialog = SystemInfoWindow();
        ASSERT_NE(dialog, nullptr);
        Key(dialog, dialog, WM_KEYDOWN, key);
        EXPECT_EQ(SystemInfoWindow(), nullptr) << key;
    }
}

} // namespace
