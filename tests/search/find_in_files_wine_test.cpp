// Find and Replace in Files on the real main window: the dialog, the results pane, the
// jumps, the replacement in tabs and on disk, and stopping a long search.
#include "tests/support/main_window_fixture.h"

#include "codeedit/editctl.h"
#include "app/chrome.h"
#include "app/startup.h"
#include "building/build_window.h"
#include "documents/documents.h"
#include "search/find_in_files.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/project_fixture.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class FindInFiles : public EditorFixture {
protected:
    void TearDown() override {
        StopFindInFiles();
        WaitForSearch();
        EditorFixture::TearDown();
    }
    // Lets the worker finish and the pane take its results.
    bool WaitForSearch(DWORD limitMs = 30000) {
        const DWORD start = GetTickCount();
        for (;;) {
            PumpMessages();
            if (!FindInFilesRunning())
                return true;
            if (GetTickCount() - start > limitMs)
                return false;
            Sleep(5);
        }
    }
    void Press(HWND dialog, int id) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    void MakeFolder(const std::string &name) { CreateDirectoryA((folder + name).c_str(), nullptr); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        HWND list = FindResultsList();
        const int n = ListView_GetItemCount(list);
        for (int i = 0; i < n; ++i) {
            char text[512] = {};
            ListView_GetItemText(list, i, 0, text, sizeof text);
            rows.push_back(text);
        }
        return rows;
    }
    std::string Summary() {
        HWND child = GetWindow(FindResultsPane(), GW_CHILD); // the summary comes first
        return WindowText(child);
    }
    std::string Stored(const char *name) {
        HKEY key = nullptr;
        std::string out;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brenk Software\\Vantor V5\\Find in Files", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return "<no key>";
        char buffer[1024] = {};
        DWORD size = sizeof buffer - 1;
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE *>(buffer), &size) == ERROR_SUCCESS)
            out = buffer; // up to the zero the registry may add
        RegCloseKey(key);
        return out;
    }
    std::string Selected() { return editctl::GetSelText(CurrentEdit()); }
};

TEST_F(FindInFiles, DialogFillsThePaneAndAResultOpensAtItsMatch) {
    Write("main.asm", "start:\r\n    call ShowMain\r\n    invoke ExitProcess, 0\r\n");
    MakeFolder("sub");
    Write("sub\\util.inc", "ShowMain PROTO\r\n");
    Write("blob.asm", std::string("MZ\0\0ShowMain", 12));
    Write("notes.obj", "ShowMain");
    const std::string lockedPath = Write("locked.asm", "ShowMain");
    HANDLE lock = CreateFileA(lockedPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    Command(IDM_EDIT_FIND_IN_FILES);
    HWND dialog = Editor().findDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIF_MASKS)), "*.asm;*.inc;*.rc;*.def;*.txt");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIF_SUBFOLDERS), BST_CHECKED);
    SetDlgItemTextA(dialog, IDC_FIF_WHAT, "showmain");
    SetDlgItemTextA(dialog, IDC_FIF_FOLDER, folder.c_str());
    Press(dialog, IDC_FIF_FIND);
    EXPECT_EQ(Editor().findDialog, nullptr);
    ASSERT_TRUE(WaitForSearch());
    CloseHandle(lock);

    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // The locked file is listed with the system's reason.
    EXPECT_EQ(rows[0].rfind("locked.asm: cannot be read: ", 0), 0u) << rows[0];
    EXPECT_GT(rows[0].size(), 30u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
              (std::vector<std::string>{"main.asm  (1 match)", "  main.asm(2): call ShowMain", "sub\\util.inc  (1 match)",
                                        "  sub\\util.inc(1): ShowMain PROTO"}));
    EXPECT_EQ(Summary(), "2 matches in 2 files (3 files searched, 1 binary skipped, 1 could not be read)");
    EXPECT_EQ(Stored("Text1"), "showmain");
    EXPECT_EQ(Stored("Folder1"), folder);
    EXPECT_EQ(Stored("Masks1"), "*.asm;*.inc;*.rc;*.def;*.txt");

    // Docked under the tab control, which gave up the height.
    HWND pane = FindResultsPane();
    ASSERT_TRUE(GetWindowLongA(pane, GWL_STYLE) & WS_VISIBLE);
    RECT paneRect = {}, tabsRect = {};
    GetWindowRect(pane, &paneRect);
    GetWindowRect(TabControl(), &tabsRect);
    EXPECT_GE(paneRect.top, tabsRect.bottom - 1);
    EXPECT_EQ(paneRect.left, tabsRect.left);
    EXPECT_GT(paneRect.bottom - paneRect.top, 80);
    // Beside the build window, not under it: the pane ends left of it while it shows.
    MoveWindow(hwnd, 0, 0, 725, 537, TRUE);
    HWND build = BuildWindow();
    ASSERT_NE(build, nullptr);
    ShowWindow(build, SW_SHOWNA);
    LayoutMainWindow(hwnd);
    RECT buildRect = {};
    GetWindowRect(build, &buildRect);
    GetWindowRect(pane, &paneRect);
    GetWindowRect(TabControl(), &tabsRect);
    // At this size the pane moves below the build window; the documents reach down to it.
    EXPECT_GE(paneRect.top, buildRect.bottom);
    EXPECT_EQ(paneRect.right, tabsRect.right);
    EXPECT_LE(tabsRect.bottom, paneRect.top + 1);
    EXPECT_GT(paneRect.bottom - paneRect.top, 80);
    ShowWindow(build, SW_HIDE);
    LayoutMainWindow(hwnd);
    GetWindowRect(pane, &paneRect);
    EXPECT_EQ(paneRect.right, tabsRect.right);

    // Enter on a result opens the file with the match selected, the caret in the document.
    HWND list = FindResultsList();
    SetFocus(list);
    ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Editor().docPath, folder + "main.asm");
    EXPECT_EQ(Selected(), "ShowMain");
    EXPECT_EQ(editctl::LineFromChar(CurrentEdit(), editctl::GetSel(CurrentEdit()).start), 1);
    EXPECT_EQ(GetFocus(), CurrentEdit());

    // F4 in the pane walks to the next result and keeps the focus there; back again.
    SetFocus(list);
    SendMessageA(list, WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(Editor().docPath, folder + "sub\\util.inc");
    EXPECT_EQ(Selected(), "ShowMain");
    EXPECT_EQ(GetFocus(), list);
    EXPECT_TRUE(WalkFindResults(true));
    EXPECT_EQ(Editor().docPath, folder + "main.asm");
    // F4 from the keyboard reaches the list, not the build's (greyed) accelerators; the
    // menu's Next Error walks the results too while the list has the focus.
    MSG key = {list, WM_KEYDOWN, VK_F4, 0, 0, {0, 0}};
    EXPECT_FALSE(PreTranslateEditorMessage(key));
    Command(IDM_BUILD_NEXT_ERROR);
    EXPECT_EQ(Editor().docPath, folder + "sub\\util.inc");
    SetFocus(CurrentEdit());
    EXPECT_FALSE(WalkFindResults(false)); // not the pane's keys while the document has the focus
}

TEST_F(FindInFiles, ABadExpressionOrFolderKeepsTheDialog) {
    Command(IDM_EDIT_FIND_IN_FILES);
    HWND dialog = Editor().findDialog;
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_FIF_WHAT, "(mov");
    SetDlgItemTextA(dialog, IDC_FIF_FOLDER, folder.c_str());
    CheckDlgButton(dialog, IDC_FIF_REGEX, BST_CHECKED);
    Press(dialog, IDC_FIF_FIND);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The regular expression is not valid: missing ) at position 5");
    EXPECT_EQ(Editor().findDialog, dialog);

    SetDlgItemTextA(dialog, IDC_FIF_WHAT, "mov");
    SetDlgItemTextA(dialog, IDC_FIF_FOLDER, (folder + "gone").c_str());
    Press(dialog, IDC_FIF_FIND);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, "The folder does not exist:\r\n" + folder + "gone");
    EXPECT_EQ(Editor().findDialog, dialog);

    prompts.AnswerFolder(folder + "picked");
    Press(dialog, IDC_FIF_BROWSE);
    EXPECT_EQ(prompts.asked.back().kind, "folder");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIF_FOLDER)), folder + "picked\\");
}

TEST_F(FindInFiles, ReplaceChangesAnOpenTabAsOneStepAndFilesOnDiskWithACopy) {
    const std::string a = Write("a.asm", "mov eax, 1\r\nmov eax, 2\r\n");
    const std::string b = Write("b.inc", "eax equ 1\r\n");
    ASSERT_TRUE(OpenNamedDocument(a));
    HWND tab = CurrentEdit();
    editctl::SetSel(tab, editctl::GetTextLength(tab), editctl::GetTextLength(tab));
    editctl::ReplaceSel(tab, "xor eax, eax", true); // modified, not saved
    const std::string before = editctl::GetText(tab);

    prompts.AnswerMessage(IDYES);
    prompts.AnswerMessage(IDOK);
    Command(IDM_EDIT_REPLACE_IN_FILES);
    HWND dialog = Editor().findDialog;
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_FIF_WHAT, "EAX");
    SetDlgItemTextA(dialog, IDC_FIF_WITH, "ebx");
    SetDlgItemTextA(dialog, IDC_FIF_FOLDER, folder.c_str());
    CheckDlgButton(dialog, IDC_FIF_WHOLE_WORD, BST_CHECKED);
    CheckDlgButton(dialog, IDC_FIF_SUBFOLDERS, BST_UNCHECKED); // the numbered backups of the open are below
    Press(dialog, IDC_FIF_REPLACE);
    ASSERT_TRUE(WaitForSearch());

    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text.substr(0, 30), "Replace 5 matches in 2 files?\r");
    EXPECT_EQ(prompts.asked[0].caption, "Replace in Files");
    EXPECT_EQ(prompts.asked[1].text, "Replaced 5 matches in 2 files.");
    EXPECT_EQ(Stored("With1"), "ebx");

    // The tab changed, the file behind it did not.
    EXPECT_EQ(editctl::GetText(tab), "mov ebx, 1\rmov ebx, 2\rxor ebx, ebx");
    EXPECT_EQ(ReadFileBytes(a), "mov eax, 1\r\nmov eax, 2\r\n");
    EXPECT_FALSE(FileExists(a + ".bak"));
    // The file on disk changed after its copy.
    EXPECT_EQ(ReadFileBytes(b), "ebx equ 1\r\n");
    EXPECT_EQ(ReadFileBytes(b + ".bak"), "eax equ 1\r\n");
    // One undo takes the whole replacement back.
    editctl::Undo(tab);
    EXPECT_EQ(editctl::GetText(tab), before);
}

TEST_F(FindInFiles, ChangedOrReadOnlyFilesAreLeftAndNamed) {
    const std::string a = Write("a.asm", "mov eax, 1\r\n");
    const std::string b = Write("b.asm", "mov eax, 2\r\n");
    const std::string c = Write("c.asm", "mov eax, 4\r\n");
    SetFileAttributesA(c.c_str(), FILE_ATTRIBUTE_READONLY);
    prompts.onMessage = [&](const Asked &asked) {
        if (asked.text.rfind("Replace ", 0) == 0)
            Write("b.asm", "mov eax, 3 ; edited meanwhile\r\n");
    };
    prompts.AnswerMessage(IDYES);
    prompts.AnswerMessage(IDOK);
    FindInFilesRequest request;
    request.query.text = "eax";
    request.folder = folder;
    request.masks = "*.asm";
    request.replace = true;
    request.with = "ecx";
    ASSERT_TRUE(StartFindInFiles(request));
    ASSERT_TRUE(WaitForSearch());
    ASSERT_EQ(prompts.asked.size(), 2u);
    const std::string &report = prompts.asked[1].text;
    EXPECT_EQ(report.rfind("Replaced 1 match in 1 file.\r\n\r\n" + b + ": changed since the search, not replaced\r\n" +
                               c + ": cannot be written: ",
                           0),
              0u)
        << report;
    EXPECT_EQ(prompts.asked[1].flags & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(ReadFileBytes(a), "mov ecx, 1\r\n");
    EXPECT_EQ(ReadFileBytes(a + ".bak"), "mov eax, 1\r\n");
    EXPECT_EQ(ReadFileBytes(b), "mov eax, 3 ; edited meanwhile\r\n");
    EXPECT_FALSE(FileExists(b + ".bak"));
    EXPECT_EQ(ReadFileBytes(c), "mov eax, 4\r\n"); // read-only: left as it was
    SetFileAttributesA(c.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The list holds rows, not items: twelve thousand results are there at once.
TEST_F(FindInFiles, ManyResultsFillAVirtualList) {
    std::string text;
    for (int i = 1; i <= 12000; ++i)
        text += "        mov eax, " + std::to_string(i) + "\r\n";
    Write("big.asm", text);
    FindInFilesRequest request;
    request.query.text = "EAX";
    request.folder = folder;
    request.masks = "*.asm";
    ASSERT_TRUE(StartFindInFiles(request));
    ASSERT_TRUE(WaitForSearch());
    HWND list = FindResultsList();
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
    ASSERT_EQ(ListView_GetItemCount(list), 12001);
    char last[256] = {};
    ListView_GetItemText(list, 12000, 0, last, sizeof last);
    EXPECT_STREQ(last, "  big.asm(12000): mov eax, 12000");
    EXPECT_EQ(Summary(), "12,000 matches in 1 file (1 file searched)");
}

TEST_F(FindInFiles, EscStopsALongSearchAndKeepsWhatWasFound) {
    // An expression that costs hundreds of steps per byte over many files: seconds of work.
    const std::string text = "ab\r\n" + std::string(200000, 'a');
    for (int i = 0; i < 40; ++i)
        Write("f" + std::to_string(100 + i) + ".asm", text);
    FindInFilesRequest request;
    request.query.text = "(a|aa){150}b|ab";
    request.query.regex = true;
    request.folder = folder;
    request.masks = "*.asm";
    ASSERT_TRUE(StartFindInFiles(request));
    EXPECT_TRUE(FindInFilesRunning());
    // Wait for the first file's result, then press Esc in the list.
    const DWORD start = GetTickCount();
    while (Rows().empty() && GetTickCount() - start < 20000) {
        PumpMessages();
        Sleep(5);
    }
    ASSERT_FALSE(Rows().empty());
    EXPECT_TRUE(FindInFilesRunning());
    SendMessageA(FindResultsList(), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitForSearch(5000)); // the whole search takes far longer
    EXPECT_EQ(Summary().rfind("Stopped: ", 0), 0u) << Summary();
    EXPECT_LT(Rows().size(), 80u);
    EXPECT_EQ(Rows()[1], "  f100.asm(1): ab");
}

} // namespace
