// Bookmarks in the real editor over a scratch root folder: the BookMark commands on
// the current control, the check marks of both menus, and the pointer file's
// BookMarks entry written at tab close, editor close and Clear All, read at open.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "documents/documents.h"
#include "text_tools/edit_commands.h"
#include "code_intelligence/navigation.h"
#include "project/bookmarks_win.h"
#include "project/pointer_file.h"
#include "resources/command_ids.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

enum Mark { None, Radio, Check };

Mark MarkOf(HMENU menu, int id) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(id), FALSE, &info))
        ADD_FAILURE() << "no item " << id;
    if (!(info.fState & MFS_CHECKED))
        return None;
    return (info.fType & MFT_RADIOCHECK) ? Radio : Check;
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "    line" + std::to_string(i) + "\r\n";
    return text;
}

const std::string kNoneSet = "00000000,00000000,00000000,00000000,00000000,"
                             "00000000,00000000,00000000,00000000,00000000,00000000";

class BookmarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(60));
        fx.WriteFile("Projects\\Demo\\Util.inc", Lines(30));
        fx.WriteFile("Projects\\Demo\\notes.txt", Lines(30));
        fx.WriteFile("Projects\\Other\\Other.asm", Lines(30));
        fx.WriteFile("Pointers\\Demo.ptr", kPointerText);
        fx.WriteSettings("Demo");
        ASSERT_TRUE(fx.CreateMain());
        AppSettings().autoSaveOn = 0; // no backup copies beside the sources
    }

    HWND Open(const std::string &relative) {
        EXPECT_TRUE(OpenNamedDocument(fx.Path(relative))) << relative;
        PumpMessages();
        return CurrentEdit();
    }
    void Command(int id) {
        SendMessageA(fx.main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PumpMessages();
    }
    void CaretTo(int line) { editctl::SetCaret(CurrentEdit(), editctl::LineIndex(CurrentEdit(), line)); }
    int CaretLine() { return editctl::LineFromChar(CurrentEdit(), editctl::GetSel(CurrentEdit()).start); }
    // Sets bookmark number at line with its Save command, as Ctrl+digit does.
    void SetAt(int line, int number) {
        CaretTo(line);
        Command(IDM_BM_SAVE_FIRST + number - 1);
    }
    std::string Stored(const std::string &title) {
        return ReadPointerEntry(fx.ReadFile("Pointers\\Demo.ptr"), kBookMarksSection, title);
    }

    // The marks of numbers 1 to 10; fails when the Save and Return items or the two menus disagree.
    std::vector<Mark> Marks() {
        std::vector<Mark> marks;
        HMENU menus[] = {GetMenu(fx.main), EditContextMenu()};
        for (int number = 1; number <= 10; ++number) {
            Mark mark = MarkOf(menus[0], IDM_BM_SAVE_FIRST + number - 1);
            for (HMENU menu : menus) {
                EXPECT_EQ(MarkOf(menu, IDM_BM_SAVE_FIRST + number - 1), mark) << "Save item of " << number;
                EXPECT_EQ(MarkOf(menu, IDM_BM_RETURN_FIRST + number - 1), mark) << "Return item of " << number;
            }
            marks.push_back(mark);
        }
        return marks;
    }
    static std::vector<Mark> Expect(std::vector<std::pair<int, Mark>> set) {
        std::vector<Mark> marks(10, None);
        for (auto [number, mark] : set)
            marks[number - 1] = mark;
        return marks;
    }

    const std::string kPointerText = "Demo: C:\\Ed\\Projects\\Demo\\\r\n\r\n";
    ProjectFixture fx;
    ScriptedPrompter prompts;
};

} // namespace

TEST_F(BookmarksTest, ClosingTheTabStoresAndOpeningRestores) {
    HWND edit = Open("Projects\\Demo\\Demo.asm");
    SetAt(40, 3);
    EXPECT_EQ(Marks(), Expect({{3, Check}}));
    SetAt(7, 5);
    EXPECT_EQ(Marks(), Expect({{3, Radio}, {5, Check}}));
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 3), 40);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 5), 7);
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), kPointerText) << "setting stores nothing yet";

    Command(IDM_FILE_CLOSE_TAB);
    const std::string expected = "00000000,00000000,00000040,00000000,00000007,"
                                 "00000000,00000000,00000000,00000000,00000000,00000005";
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), kPointerText + "[BookMarks]\r\nDemo.asm=" + expected + "\r\n");
    EXPECT_EQ(Marks(), Expect({})) << "the remaining document has no bookmarks";

    edit = Open("Projects\\Demo\\Demo.asm");
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 3), 40);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 5), 7);
    EXPECT_EQ(editctl::GetCurrentBookmark(edit), 5);
    EXPECT_EQ(Marks(), Expect({{3, Radio}, {5, Check}}));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(BookmarksTest, GoToNextPreviousAndClear) {
    HWND edit = Open("Projects\\Demo\\Demo.asm");
    SetAt(10, 2);
    SetAt(30, 4);
    SetAt(50, 9);
    CaretTo(0);

    Command(IDM_BM_RETURN_FIRST + 1); // Book02 Alt+2
    EXPECT_EQ(CaretLine(), 10);
    EXPECT_EQ(TargetLine(), 10) << "centred with its line marker";
    EXPECT_NE(GetDlgItem(edit, kPictureId), nullptr) << "the marker moved into the control";
    EXPECT_TRUE(editctl::GetSel(edit).Empty());
    EXPECT_EQ(editctl::GetCurrentBookmark(edit), 2);
    EXPECT_EQ(Marks(), Expect({{2, Check}, {4, Radio}, {9, Radio}}));

    // A bookmark that is not set: nothing moves, the menus stay.
    Command(IDM_BM_RETURN_FIRST + 6);
    EXPECT_EQ(CaretLine(), 10);
    EXPECT_EQ(Marks(), Expect({{2, Check}, {4, Radio}, {9, Radio}}));

    struct Step {
        int command;
        int line, current;
    };
    const Step steps[] = {
        {IDM_BM_NEXT, 30, 4}, {IDM_BM_NEXT, 50, 9}, {IDM_BM_PREV, 30, 4}, {IDM_BM_PREV, 10, 2},
    };
    for (const Step &s : steps) {
        Command(s.command);
        EXPECT_EQ(CaretLine(), s.line) << s.command;
        EXPECT_EQ(TargetLine(), s.line) << s.command;
        std::vector<Mark> marks = Expect({{2, Radio}, {4, Radio}, {9, Radio}});
        marks[s.current - 1] = Check;
        EXPECT_EQ(Marks(), marks) << s.command;
        EXPECT_EQ(editctl::GetCurrentBookmark(edit), s.current) << s.command;
    }
    // A refresh (tab switch, text length change) keeps the visited one current.
    Command(IDM_BM_RETURN_FIRST + 3);
    RunBookmarkCommand(IDM_BM_REFRESH);
    EXPECT_EQ(Marks(), Expect({{2, Radio}, {4, Check}, {9, Radio}}));
    Command(IDM_BM_RETURN_FIRST + 1);

    // Clear takes the bookmark of the caret line only.
    Command(IDM_BM_CLEAR);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 2), -1);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 4), 30);
    EXPECT_EQ(Marks(), Expect({{4, Radio}, {9, Radio}}));
    // Clear on a line without a bookmark changes nothing.
    CaretTo(20);
    Command(IDM_BM_CLEAR);
    EXPECT_EQ(Marks(), Expect({{4, Radio}, {9, Radio}}));
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 9), 50);
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), kPointerText) << "only store and Clear All write";
}

TEST_F(BookmarksTest, FirstLineIsNotKeptAndClearAllForgetsAtOnce) {
    HWND edit = Open("Projects\\Demo\\Demo.asm");
    SetAt(0, 1);
    SetAt(5, 2);
    Command(IDM_FILE_CLOSE_TAB);
    EXPECT_EQ(Stored("Demo.asm"), "00000000,00000005," + kNoneSet.substr(18, 72) + "00000002");

    edit = Open("Projects\\Demo\\Demo.asm");
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 1), -1);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 2), 5);
    EXPECT_EQ(Marks(), Expect({{2, Check}}));

    Command(IDM_BM_CLEAR_ALL);
    EXPECT_EQ(editctl::GetBookmarkLine(edit, 2), -1);
    EXPECT_EQ(Marks(), Expect({}));
    EXPECT_EQ(Stored("Demo.asm"), kNoneSet);
}

TEST_F(BookmarksTest, OnlySourcesOfTheCurrentProjectAreStored) {
    // Another project's source, a text file of the project, an untitled document.
    for (const char *relative : {"Projects\\Other\\Other.asm", "Projects\\Demo\\notes.txt"}) {
        HWND edit = Open(relative);
        AppSettings().projectName = "Demo"; // opening Other.asm made Other current
        SetAt(3, 1);
        EXPECT_EQ(editctl::GetBookmarkLine(edit, 1), 3) << relative << ": kept while open";
        Command(IDM_FILE_CLOSE_TAB);
    }
    Command(IDM_FILE_NEW);
    editctl::ReplaceSel(CurrentEdit(), "a\rb\rc\r", false);
    SetAt(2, 1);
    EXPECT_EQ(editctl::GetBookmarkLine(CurrentEdit(), 1), 2);
    Command(IDM_BM_CLEAR_ALL);
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), kPointerText);

    // No pointer file for the project: nothing is created.
    DeleteFileA(fx.Path("Pointers\\Demo.ptr").c_str());
    Open("Projects\\Demo\\Util.inc");
    SetAt(4, 6);
    Command(IDM_FILE_CLOSE_TAB);
    EXPECT_FALSE(fx.Exists("Pointers\\Demo.ptr"));
}

TEST_F(BookmarksTest, StoredLinesPastTheEndAndDamagedEntriesLoadSafely) {
    std::string text = kPointerText + "[BookMarks]\r\n"
                                      "Util.inc=00000004,00000029,00000030,00000500,00000000,"
                                      "00000000,00000000,00000000,00000000,00000000,00000003\r\n"
                                      "Demo.asm=00000012,0000\r\n";
    fx.WriteFile("Pointers\\Demo.ptr", text);
    HWND util = Open("Projects\\Demo\\Util.inc"); // 30 lines and the empty one after them
    EXPECT_EQ(editctl::GetBookmarkLine(util, 1), 4);
    EXPECT_EQ(editctl::GetBookmarkLine(util, 2), 29);
    EXPECT_EQ(editctl::GetBookmarkLine(util, 3), 30);
    EXPECT_EQ(editctl::GetBookmarkLine(util, 4), -1);
    EXPECT_EQ(Marks(), Expect({{1, Radio}, {2, Radio}, {3, Check}}));

    HWND demo = Open("Projects\\Demo\\Demo.asm");
    EXPECT_EQ(editctl::GetBookmarkLine(demo, 1), 12);
    EXPECT_EQ(editctl::GetBookmarkLine(demo, 2), -1);
    EXPECT_EQ(Marks(), Expect({{1, Check}})) << "the control's current one";

    // Switching tabs shows each document's own marks.
    SelectTabAt(FindTabByEdit(util));
    EXPECT_EQ(Marks(), Expect({{1, Radio}, {2, Radio}, {3, Check}}));
    SelectTabAt(FindTabByEdit(demo));
    EXPECT_EQ(Marks(), Expect({{1, Check}}));
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), text) << "loading writes nothing";
}

TEST_F(BookmarksTest, ClosingTheEditorStoresEveryProjectDocument) {
    HWND demo = Open("Projects\\Demo\\Demo.asm");
    SetAt(20, 7);
    Open("Projects\\Demo\\Util.inc");
    SetAt(9, 10);
    ASSERT_NE(demo, CurrentEdit());
    SendMessageA(fx.main, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(Stored("Demo.asm"), kNoneSet.substr(0, 54) + "00000020," + kNoneSet.substr(63, 27) + "00000007");
    EXPECT_EQ(Stored("Util.inc"), kNoneSet.substr(0, 81) + "00000009,00000010");
}
