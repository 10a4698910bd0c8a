// Paste follows the clipboard as other programs change it, not only when the caret moves.
#include "tests/app/editor_fixture.h"

#include "app/clipboard_watch.h"
#include "resources/command_ids.h"
#include "tests/support/clipboard.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class ClipboardStates : public EditorWindowTest {
protected:
    bool PasteEnabled() const {
        return (GetMenuState(GetMenu(main_), IDM_EDIT_PASTE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    static void Empty() {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
};

TEST_F(ClipboardStates, ChangesMadeElsewhereReachPasteAtOnce) {
    Empty();
    Pump();
    EXPECT_FALSE(PasteEnabled());
    ASSERT_TRUE(SetClipboardText("mov eax, 1"));
    Pump();
    EXPECT_TRUE(PasteEnabled());
    Empty();
    Pump();
    EXPECT_FALSE(PasteEnabled());
}

TEST_F(ClipboardStates, OpeningAMenuOrActivatingRefreshesPaste) {
    StopClipboardWatch(main_); // as if no notification came
    Empty();
    Pump();
    RefreshClipboardStates();
    ASSERT_FALSE(PasteEnabled());
    ASSERT_TRUE(SetClipboardText("push 0"));
    Pump();
    EXPECT_FALSE(PasteEnabled());
    SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(main_), 1)), 1);
    EXPECT_TRUE(PasteEnabled());
    Empty();
    SendMessageA(main_, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(PasteEnabled());
    StartClipboardWatch(main_);
}

} // namespace
