// Sessions over a restart of the main window: loose documents come back from the settings,
// a project's from its pointer file, with caret, bookmarks and the current tab; files that
// are gone are named in the status bar.
#include "tests/support/main_window_fixture.h"

#include "host/editor_state.h"
#include "app/main_window.h"
#include "sessions/session_win.h"
#include "core/settings.h"
#include "app/settings_win.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "project/pointer_file.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kText[] = "line 0\r\nline 1\r\nline 2\r\nline 3\r\n";

class SessionTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        AppSettings().rootFolder = folder;
        WriteStringSetting("[Default Root Dir]", folder.c_str(), static_cast<DWORD>(folder.size()));
        CreateDirectoryA((folder + "Pointers").c_str(), nullptr);
    }
    void Open(const std::string& path) {
        prompts.AnswerFile(path);
        Command(IDM_FILE_OPEN);
    }
    void PutCaret(int line) {
        LRESULT at = SendMessageA(CurrentEdit(), EM_LINEINDEX, line, 0);
        SendMessageA(CurrentEdit(), EM_SETSEL, at + 2, at + 2);
    }
    int CaretLine() {
        CHARRANGE r = {};
        SendMessageA(CurrentEdit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        return static_cast<int>(SendMessageA(CurrentEdit(), EM_EXLINEFROMCHAR, 0, r.cpMin));
    }
    // Closes the editor as the user does and starts it again.
    void Restart() {
        AppSettings().setupNeeded = false; // no registry export from a test
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        ASSERT_FALSE(IsWindow(hwnd));
        hwnd = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(hwnd, nullptr);
        status = Editor().statusBar;
        RestoreStartupSession();
    }
    std::vector<std::string> OpenPaths() {
        std::vector<std::string> paths;
        for (int i = 1; i < TabCount(); ++i)
            if (IsFullPath(TabPath(i)))
                paths.push_back(TabPath(i));
        return paths;
    }
    static bool IsFullPath(const std::string& p) { return p.size() > 2 && p[1] == ':'; }
};

TEST_F(SessionTest, LooseDocumentsComeBackWithCaretBookmarksAndCurrentTab) {
    std::string a = Write("a.asm", kText), b = Write("b.inc", kText), c = Write("c.txt", kText);
    Open(a);
    PutCaret(2);
    Open(b);
    SendMessageA(CurrentEdit(), codeedit::CEM_SETBOOKMARK, 3, 4);
    SendMessageA(CurrentEdit(), codeedit::CEM_TOGGLESPLIT, 1, 0);
    Open(c);
    SelectTabAt(FindTabByPath(a));
    Restart();
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(TabPath(CurrentTab()), a);
    EXPECT_EQ(CaretLine(), 2);
    EXPECT_EQ(SendMessageA(TabEdit(FindTabByPath(b)), codeedit::CEM_GETBOOKMARKLINE, 4, 0), 3);
    EXPECT_NE(SendMessageA(TabEdit(FindTabByPath(b)), codeedit::CEM_GETSPLIT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(TabEdit(FindTabByPath(c)), codeedit::CEM_GETSPLIT, 0, 0), 0);

    // A file that went away is skipped and named once; the others still open.
    DeleteFileA(b.c_str());
    Restart();
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{a, c}));
    EXPECT_EQ(StatusText(0), "Not found: b.inc");

    // With "Restore open files" off nothing comes back.
    AppSettings().restoreOn = 0;
    Restart();
    EXPECT_TRUE(OpenPaths().empty());
    EXPECT_EQ(AppSettings().restoreOn, 0u); // the switch itself is kept
}

// A file named on the command line opens first; the session comes back beside it, without a
// second tab for it, and it stays the current tab.
TEST_F(SessionTest, CommandLineFileStaysTheCurrentTab) {
    std::string a = Write("a.asm", kText), b = Write("b.inc", kText), c = Write("c.txt", kText);
    Open(a);
    Open(b);
    Open(c);
    SelectTabAt(FindTabByPath(b)); // the session's own current tab
    AppSettings().setupNeeded = false;
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(hwnd));
    hwnd = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd, nullptr);
    status = Editor().statusBar;
    Open(c); // as the start-up loads the command-line file
    RestoreStartupSession(c);
    std::vector<std::string> open = OpenPaths();
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(TabPath(CurrentTab()), c);
}

TEST_F(SessionTest, ProjectDocumentsAreKeptInThePointerFile) {
    std::string project = folder + "Demo\\";
    CreateDirectoryA(project.c_str(), nullptr);
    std::string source = Write("Demo\\Demo.asm", kText), loose = Write("notes.txt", kText);
    std::string pointer = PointerFilePath(folder, "Demo");
    ASSERT_TRUE(WriteTextFile(pointer, PointerHeaderLine("Demo", project) + "\r\n"));
    AppSettings().projectName = "Demo";
    Open(loose);
    Open(source);
    SetProjectLink(CurrentEdit(), nullptr, true, "Demo");
    PutCaret(3);
    Restart();
    std::string text;
    ASSERT_TRUE(ReadTextFile(pointer, text));
    EXPECT_EQ(text.rfind(PointerHeaderLine("Demo", project), 0), 0u);
    EXPECT_EQ(ReadPointerEntry(text, "Session", "Count"), "1");
    EXPECT_EQ(ReadPointerEntry(text, "Session", "File1").rfind(source + "|3|", 0), 0u);
    EXPECT_EQ(ReadStringSetting("Session Files", 4096).find(source), std::string::npos); // not a loose file
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{loose, source}));
    EXPECT_EQ(TabPath(CurrentTab()), source);
    EXPECT_EQ(CaretLine(), 3);
}

} // namespace
