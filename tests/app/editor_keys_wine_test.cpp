// Keys with no menu item: tab cycling, a middle click on a tab, F3 and Shift+F3.
#include "tests/app/editor_fixture.h"

#include "codeedit/editctl.h"
#include "app/editor_keys.h"
#include "search/find_dialog.h"
#include "resources/command_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class EditorKeys : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        SearchState() = FindState(); // no search yet
    }
    CHARRANGE Sel() const {
        CHARRANGE r{};
        SendMessageA(CurrentEdit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

TEST(TabCycling, WrapsRoundTheDocumentsAndSkipsLines) {
    struct Case {
        int current, count, step, next;
    };
    const Case cases[] = {
        {1, 4, 1, 2}, {3, 4, 1, 1}, {1, 4, -1, 3}, {2, 4, -1, 1}, {1, 2, 1, 1}, {0, 3, 1, 2}, {1, 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CycledTab(c.current, c.count, c.step), c.next) << c.current << " of " << c.count << " by " << c.step;
}

TEST_F(EditorKeys, CtrlTabCyclesAndAMiddleClickCloses) {
    Command(IDM_FILE_NEW);
    Command(IDM_FILE_NEW);
    ASSERT_EQ(TabCount(), 4);
    ASSERT_EQ(CurrentTab(), 3);
    const int after[] = {1, 2, 3};
    for (int want : after) {
        Command(IDM_KEY_NEXT_TAB);
        EXPECT_EQ(CurrentTab(), want);
        EXPECT_EQ(CurrentEdit(), TabEdit(want));
    }
    Command(IDM_KEY_PREVIOUS_TAB);
    EXPECT_EQ(CurrentTab(), 2);

    RECT item = {};
    SendMessageA(TabControl(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(TabControl(), WM_MBUTTONDOWN, MK_MBUTTON, at);
    SendMessageA(TabControl(), WM_MBUTTONUP, 0, at);
    EXPECT_EQ(TabCount(), 3);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Lines", "(Untitled 2)", "(Untitled 3)"}));
    // A middle click on "Lines" closes nothing.
    SendMessageA(TabControl(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageA(TabControl(), WM_MBUTTONUP, 0, MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    EXPECT_EQ(TabCount(), 3);
}

TEST_F(EditorKeys, F3RepeatsTheLastSearchOrTakesTheWordAtTheCaret) {
    ScriptedPrompter prompts;
    HWND edit = CurrentEdit();
    editctl::SetText(edit, "mov eax, 1\r\npush eax\r\nlea eaxx, y\r\npop eax");
    // "mov eax, 1\r" 0-10, "push eax\r" 11-19, "lea eaxx, y\r" 20-31, "pop eax" 32-38
    editctl::SetCaret(edit, 5); // inside the first eax
    Command(IDM_KEY_FIND_NEXT);
    EXPECT_EQ(Sel().cpMin, 16);
    EXPECT_EQ(Sel().cpMax, 19);
    Command(IDM_KEY_FIND_NEXT); // eaxx is not the word
    EXPECT_EQ(Sel().cpMin, 36);
    Command(IDM_KEY_FIND_PREVIOUS);
    EXPECT_EQ(Sel().cpMin, 16);
    EXPECT_TRUE(prompts.asked.empty());

    // A search made before is what F3 repeats, with its own flags.
    SearchState().searchText = "PUSH";
    SearchState().flags = 0;
    editctl::SetCaret(edit, 0);
    Command(IDM_KEY_FIND_NEXT);
    EXPECT_EQ(Sel().cpMin, 11);
    EXPECT_EQ(Sel().cpMax, 15);
}

} // namespace
