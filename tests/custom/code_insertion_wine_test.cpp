// Code insertion in the real main window: the Quick Code and User Code buttons, the
// builder tools and MDI templates of the Tools menu, includes and libraries, snippets.
#include "tests/app/editor_fixture.h"

#include <cstring>
#include <fstream>

#include "codeedit/editctl.h"
#include "app/settings_win.h"
#include "host/shell_calls.h"
#include "app/startup.h"
#include "custom/code_insertion_win.h"
#include "custom/preferences_dialog.h"
#include "documents/file_texts.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Stands in for the real shell so that no program is started. It installs itself when constructed
// and takes itself out when destroyed, so it must be alive while the commands run. Each call is
// kept with the current folder of that moment, because a started program would inherit it.
class RecordingShell : public ShellCalls {
public:
    struct Call {
        std::string file, currentFolder;
    };
    RecordingShell() { SetShellCalls(this); }
    ~RecordingShell() override { SetShellCalls(nullptr); }
    INT_PTR Open(HWND, const std::string &file, const std::string &, const std::string &) override {
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);
        calls.push_back({file, current});
        // ShellExecute reports success with a value above 32, so callers see a program that
        // started.
        return 33;
    }
    bool Help(HWND, const std::string &, UINT, ULONG_PTR) override { return true; }
    void About(HWND, const std::string &, const std::string &, HICON) override {}
    std::vector<Call> calls;
};

const char kOpenFileTemplate[] = "; open a file\r\n        invoke  GetOpenFileName, addr ofn\r\n";
const char kMdiTemplate[] = "include \\VantorDir\\include\\windows.inc\r\n"
                            "includelib \\PellDir\\lib\\user32.lib\r\n"
                            "; PATHR\r\n";

// CR LF as the files hold it, single CRs as the control does.
std::string InControl(std::string text) {
    // Only the LF is erased, so the CR stays and the pair is gone. Searching from the start again
    // therefore ends once no pair is left.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at + 1, 1);
    return text;
}

// Gives each test a small root folder under the temporary folder, with templates, user code lines
// and snippets, and points the settings of the real main window at it. The program folder is a
// separate sub-folder, so a path shows which of the two it was built from.
class CodeInsertionTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + "vantor_code_insertion\\";
        // Parents stand before their children because CreateDirectoryA makes one level at a time.
        // It fails for folders left by an earlier test, which does not matter here, so the result
        // is not looked at.
        for (const char *folder : {"", "Templates\\", "Templates\\Common\\", "Templates\\MDI\\", "Res\\",
                                   "Templates\\Snippets\\", "Templates\\Snippets\\Loops\\",
                                   "Templates\\Snippets\\Loops\\Nested\\", "Templates\\Snippets\\Alpha\\",
                                   "Program\\"})
            CreateDirectoryA((root_ + folder).c_str(), nullptr);
        // The files are written anew for each test, so a test may delete one, as the user code
        // test does, without disturbing the next.
        Write("Templates\\Common\\OpenFile.gen", kOpenFileTemplate);
        Write("Templates\\MDI\\MDIEdit.gen", kMdiTemplate);
        // Entry 1u07 is quoted to keep its eight leading blanks; the quotes themselves are not
        // inserted. Command 8507 takes this entry.
        Write("Res\\UserCode.wrd", "[UserCode]\r\n1u07=\"        push    ebx\"\r\n1u08=xor eax, eax\r\n");
        Write("Templates\\Snippets\\Loops\\CountDown.asm", "dec ecx\r\njnz @B\r\n");
        Write("Templates\\Snippets\\Alpha\\First.asm", "first\r\n");
        AppSettings().rootFolder = root_;
        Editor().programFolder = root_ + "Program\\";
        edit_ = CurrentEdit();
        ASSERT_NE(edit_, nullptr);
    }
    // Closes dialogs that a failed test may have left open, before the base class takes its turn.
    void TearDown() override {
        if (HWND d = IncludesDialogWindow())
            SendMessageA(d, WM_CLOSE, 0, 0);
        if (HWND d = SnippetsDialogWindow())
            SendMessageA(d, WM_CLOSE, 0, 0);
        EditorWindowTest::TearDown();
    }
    void Write(const std::string &relative, const std::string &text) {
        // Binary mode keeps each CR LF as written. The temporary stream closes at the end of the
        // statement, so the file is complete before a command reads it.
        std::ofstream(root_ + relative, std::ios::binary) << text;
    }
    void SetText(HWND edit, const std::string &text) {
        editctl::SetText(edit, text);
        // Forgets the step made by setting the text, so that a later Undo can only take back what
        // the test did.
        editctl::EmptyUndoBuffer(edit);
    }
    // Presses and releases the button the way the mouse does; the bar tells the main window.
    void ClickButton(HWND bar, int command) {
        RECT r = {};
        // The toolbar gives the rectangle for a command, not an index, and the click goes to its
        // centre. The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(SendMessageA(bar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&r)));
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(bar, WM_LBUTTONUP, 0, at);
        Pump();
    }
    void ShowCodeBars() {
        AppSettings().quickCOn = AppSettings().userCOn = 1;
        SendMessageA(main_, WM_SIZE, 0, 0);
        ShowWindow(Editor().quickCodeToolbar, SW_SHOW);
        ShowWindow(Editor().userCodeToolbar, SW_SHOW);
    }

    std::string root_;
    HWND edit_ = nullptr;
};

TEST_F(CodeInsertionTest, QuickCodeButtonPutsTheTemplateInFrontOfTheSelectionAsOneUndoStep) {
    ScriptedPrompter prompter;
    prompter.AnswerMessage(IDNO);
    SetText(edit_, "before keep after");
    // The start lies behind the end, as after selecting backwards. "before " has 7 characters, so
    // the template must go in at position 7, the lower end, and the selected text must stay behind
    // it.
    editctl::SetSel(edit_, 12, 7); // "keep", selected from its end
    ShowCodeBars();
    ClickButton(Editor().quickCodeToolbar, IDM_QUICK_CODE_FIRST + 2); // "Open File Dialog"

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Would you like this code placed\r\n       in a separate Window?");
    EXPECT_EQ(prompter.asked[0].caption, "Vantor V5.0 - ");
    EXPECT_EQ(prompter.asked[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
    EXPECT_EQ(editctl::GetText(edit_), "before " + InControl(kOpenFileTemplate) + "keep after");
    EXPECT_TRUE(editctl::GetModify(edit_));

    // The undo buffer was emptied with the text, so one Undo that brings back the old text and
    // leaves nothing more to undo proves that the insertion is a single step.
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "before keep after");
    EXPECT_FALSE(editctl::CanUndo(edit_));
}

TEST_F(CodeInsertionTest, AnsweringYesPutsTheTemplateIntoANewEmptyTab) {
    ScriptedPrompter prompter;
    prompter.AnswerMessage(IDYES);
    SetText(edit_, "first document");
    int tabs = TabCount();
    Command(IDM_QUICK_CODE_FIRST + 2);
    EXPECT_EQ(TabCount(), tabs + 1);
    // Stops the test if the current control is still the old one, since the next two checks need
    // two different documents.
    ASSERT_NE(CurrentEdit(), edit_);
    EXPECT_EQ(editctl::GetText(CurrentEdit()), InControl(kOpenFileTemplate));
    EXPECT_EQ(editctl::GetText(edit_), "first document");
}

TEST_F(CodeInsertionTest, MissingTemplateLeavesTheTextAfterTheFileMessage) {
    ScriptedPrompter prompter;
    SetText(edit_, "unchanged");
    Command(IDM_QUICK_CODE_FIRST + 1); // "Register Class": not in this root folder
    // The single message is the one about the file, so the question about a separate window is not
    // asked when the template cannot be read.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, kCannotOpenFile);
    EXPECT_EQ(editctl::GetText(edit_), "unchanged");
}

TEST_F(CodeInsertionTest, MdiTemplateFillsEveryPathTokenOfTheWholeText) {
    ScriptedPrompter prompter;
    prompter.AnswerMessage(IDNO);
    const std::string package = "D:\\masm32\\";
    struct Case {
        const char *binFolder;
        std::string wantPackage;
    } cases[] = {{"D:\\masm32\\", package}, {"", root_ + "Program\\"}};
    // The first round takes the package folder from the stored setting. The second stores an empty
    // one, and the program folder must take its place.
    for (const Case &c : cases) {
        prompter.AnswerMessage(IDNO);
        WriteStringSetting("[Default Bin Dir.]", c.binFolder, static_cast<DWORD>(strlen(c.binFolder)));
        // These tokens stand in the document before the template arrives and are written in
        // another letter case. They must be filled as well, so the replacement covers the whole
        // text and ignores case.
        SetText(edit_, "; pathr \\vantordir\\ \\PELLDIR\\\r");
        editctl::SetCaret(edit_, editctl::GetTextLength(edit_));
        Command(IDM_TOOLS_MDI_EDIT);
        EXPECT_EQ(editctl::GetText(edit_), "; " + root_ + " " + root_ + " " + c.wantPackage + "\r" + "include " +
                                               root_ + "include\\windows.inc\r" + "includelib " + c.wantPackage +
                                               "lib\\user32.lib\r" + "; " + root_ + "\r")
            << c.binFolder;
    }
}

// The replacement itself contains the token. The search has to go on behind the inserted text;
// starting over from its beginning would find PATHR again without end.
TEST_F(CodeInsertionTest, ReplaceTokenGoesOnAfterAReplacementThatHoldsTheToken) {
    SetText(edit_, "PATHR x pathr");
    ReplaceTokenInEdit(edit_, "PATHR", "C:\\PATHR\\");
    EXPECT_EQ(editctl::GetText(edit_), "C:\\PATHR\\ x C:\\PATHR\\");
}

TEST_F(CodeInsertionTest, UserCodeButtonReplacesTheSelectionWithItsLine) {
    ShowCodeBars();
    SetText(edit_, "one old two");
    // Positions 4 to 7 are "old". The inserted line ends with a CR, so the rest of the text moves
    // to a new line.
    editctl::SetSel(edit_, 4, 7);
    ClickButton(Editor().userCodeToolbar, 8507);
    EXPECT_EQ(editctl::GetText(edit_), "one         push    ebx\r two");
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "one old two");

    // A missing entry, and a missing file, insert a bare line break.
    SetText(edit_, "ab");
    editctl::SetCaret(edit_, 1);
    Command(8512);
    EXPECT_EQ(editctl::GetText(edit_), "a\rb");
    // Command 8508 does have an entry in this file, so the bare line break that follows can only
    // come from the missing file. It lands behind the first break, where the caret was left.
    DeleteFileA((root_ + "Res\\UserCode.wrd").c_str());
    Command(8508);
    EXPECT_EQ(editctl::GetText(edit_), "a\r\rb");
}

TEST_F(CodeInsertionTest, ToolsStartFromTheRootFolderAndBuildersFromTheProgramFolder) {
    RecordingShell shell;
    // Starts from a known folder, so the second call shows that a builder is started after a
    // change to the program folder.
    SetCurrentDirectoryA(root_.c_str());
    Command(IDM_TOOLS_MDI_EDIT_SAMPLE);
    Command(IDM_TOOLS_BUTTON_BUILDER);
    Command(IDM_QUICK_CODE_LAST);
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[0].file, root_ + "Templates\\MDI\\MdiEditSample.exe");
    // GetCurrentDirectoryA gives a folder without a closing backslash, while root_ ends with one.
    EXPECT_EQ(shell.calls[0].currentFolder + "\\", root_);
    EXPECT_EQ(shell.calls[1].file, root_ + "Programs\\ButtonMaker\\ButtonMaker.exe");
    EXPECT_EQ(shell.calls[1].currentFolder + "\\", root_ + "Program\\");
    EXPECT_EQ(shell.calls[2].file, root_ + "Templates\\Common\\DlgSamples.exe");
}

TEST_F(CodeInsertionTest, IncludesDialogInsertsTheChosenLinesInPlaceOfTheSelection) {
    // The length passed is that of the text without its terminating zero: "D:\masm32\" has 10
    // characters.
    WriteStringSetting("[Default Bin Dir.]", "D:\\masm32\\", 10);
    SetText(edit_, "xSELy");
    editctl::SetSel(edit_, 1, 4);
    Command(IDM_QUICK_CODE_FIRST);
    HWND dialog = IncludesDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Editor().modelessTool, dialog);
    HWND list = GetDlgItem(dialog, IDC_INCLUDES_LIST);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 13);
    EXPECT_GT(SendMessageA(list, LB_GETSEL, 0, 0), 0); // "Windows" starts selected
    SendMessageA(list, LB_SETSEL, FALSE, 0);            // deselecting it has no effect
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_INCLUDES_EXTRACT, BN_CLICKED), 0);

    // Windows.inc comes from the root folder and gets no library line; the two chosen entries come
    // from the package folder and get one each. It is there although it was deselected above, so
    // that entry is always extracted.
    EXPECT_EQ(editctl::GetText(edit_), "x            include  " + root_ + "include\\Windows.inc\r" +
                                           "            include  D:\\masm32\\include\\user32.inc\r" +
                                           "            include  D:\\masm32\\include\\kernel32.inc\r\r" +
                                           "         includelib  D:\\masm32\\lib\\user32.lib\r" +
                                           "         includelib  D:\\masm32\\lib\\kernel32.lib\r\ry");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(IncludesDialogWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    // The removal of "SEL" and the insertion of all lines must go back together in one step.
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "xSELy");
}

TEST_F(CodeInsertionTest, SnippetsListCategoriesAndExtractIntoTheWorkArea) {
    ScriptedPrompter prompter;
    Command(IDM_TOOLS_SNIPPETS);
    HWND dialog = SnippetsDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Editor().modelessTool, dialog);
    HWND work = SnippetsWorkAreaWindow();
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(Shown(work)); // hidden until the first Extract
    // A second command must not open another dialog; the handle stays the same.
    Command(IDM_TOOLS_SNIPPETS);
    EXPECT_EQ(SnippetsDialogWindow(), dialog); // one at a time

    HWND combo = GetDlgItem(dialog, IDC_SNIPPETS_CATEGORY);
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Loops");
    HWND list = GetDlgItem(dialog, IDC_SNIPPETS_LIST);
    // The first category is already shown in the box, but the list is filled only by the change
    // notification, not when the dialog opens.
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0); // empty until a category is chosen

    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_EXTRACT, BN_CLICKED), 0); // nothing chosen
    EXPECT_FALSE(Shown(work));

    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a user's
    // choice would cause.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_CATEGORY, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2); // the sub-folder is listed like a file
    // Entries are looked up by text, so the test does not depend on their order. A failed search
    // gives -1, which the assertions below catch before it is used as an index.
    int snippet = static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("CountDown.asm")));
    int folder = static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("Nested")));
    ASSERT_GE(snippet, 0);
    ASSERT_GE(folder, 0);

    SendMessageA(list, LB_SETCURSEL, snippet, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_EXTRACT, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(work));
    HWND workEdit = GetDlgItem(work, IDC_SNIPPETS_WORK_EDIT);
    EXPECT_EQ(editctl::GetText(workEdit), "dec ecx\rjnz @B\r");

    // A folder cannot be opened as a file, so the message appears and the work area keeps the
    // snippet extracted before.
    SendMessageA(list, LB_SETCURSEL, folder, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_EXTRACT, BN_CLICKED), 0);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, kCannotOpenFile);
    EXPECT_EQ(editctl::GetText(workEdit), "dec ecx\rjnz @B\r");

    // Alt+F4 in the work area destroys its frame; the next Extract brings it back.
    SendMessageA(work, WM_CLOSE, 0, 0);
    SendMessageA(list, LB_SETCURSEL, snippet, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_EXTRACT, BN_CLICKED), 0);
    // Both handles are fetched again because the old frame and its edit control were destroyed.
    work = SnippetsWorkAreaWindow();
    ASSERT_TRUE(IsWindow(work));
    EXPECT_TRUE(Shown(work));
    workEdit = GetDlgItem(work, IDC_SNIPPETS_WORK_EDIT);
    EXPECT_EQ(editctl::GetText(workEdit), "dec ecx\rjnz @B\r");

    // Another category empties the list but keeps the work area's text.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_CATEGORY, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(editctl::GetText(workEdit), "dec ecx\rjnz @B\r");

    // Cancel has to take the work area down with the dialog and clear the main window's note of
    // the open tool.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(work));
    EXPECT_EQ(SnippetsDialogWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

// Picks the entry at position (counting entries, not separators, from 1) of the next pop-up
// menu by the keys the menu loop reads, then opens it with a right click on control.
void RightClickAndChoose(HWND control, HWND keysTo, int position) {
    // The keys are posted before the click because the click does not return until the menu is
    // closed; they wait in the queue for the menu's own loop. The menu opens with no entry marked,
    // so the first VK_DOWN lands on entry 1 and position 4 takes four of them.
    for (int i = 0; i < position; ++i)
        PostMessageA(keysTo, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(keysTo, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
    SendMessageA(control, WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
}

// The work area's pop-up and its edit keys act on the snippet shown there, never on the document.
TEST_F(CodeInsertionTest, SnippetsWorkAreaMenuAndKeysEditTheSnippetNotTheDocument) {
    SetText(edit_, "document");
    // Marks "doc" so that a menu command acting on the wrong control would show: Cut or Clear
    // would change the document, and Copy would put "doc" on the clipboard.
    editctl::SetSel(edit_, 0, 3);
    Command(IDM_TOOLS_SNIPPETS);
    HWND dialog = SnippetsDialogWindow();
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, IDC_SNIPPETS_CATEGORY);
    SendMessageA(combo, CB_SETCURSEL, SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("Loops")), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_CATEGORY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    HWND list = GetDlgItem(dialog, IDC_SNIPPETS_LIST);
    SendMessageA(list, LB_SETCURSEL, SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("CountDown.asm")), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SNIPPETS_EXTRACT, BN_CLICKED), 0);
    HWND work = GetDlgItem(SnippetsWorkAreaWindow(), IDC_SNIPPETS_WORK_EDIT);
    ASSERT_NE(work, nullptr);
    ASSERT_EQ(editctl::GetText(work), "dec ecx\rjnz @B\r");

    ASSERT_TRUE(SetClipboardText("before"));
    RightClickAndChoose(work, work, 4); // "&Select All"
    EXPECT_EQ(editctl::GetSelText(work), "dec ecx\rjnz @B\r");
    // The control holds single CRs, but the clipboard text must have CR LF as other programs
    // expect.
    RightClickAndChoose(work, work, 2); // "&Copy"
    EXPECT_EQ(ClipboardText(), "dec ecx\r\njnz @B\r\n");
    // Cutting "dec" and pasting it back where it was must restore the snippet, which checks both
    // commands with one piece of text.
    editctl::SetSel(work, 0, 3);
    RightClickAndChoose(work, work, 1); // "Cu&t"
    EXPECT_EQ(editctl::GetText(work), " ecx\rjnz @B\r");
    RightClickAndChoose(work, work, 3); // "&Paste"
    EXPECT_EQ(editctl::GetText(work), "dec ecx\rjnz @B\r");
    RightClickAndChoose(work, work, 5); // "&Clear"
    // Clear takes away the whole snippet and leaves a single CR.
    EXPECT_EQ(editctl::GetText(work), "\r");
    EXPECT_EQ(editctl::GetText(edit_), "document");

    // Ctrl+V typed in the work area is the control's own key, not the document's shortcut.
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    HACCEL held = Editor().accelerators;
    // Puts the program's own shortcut table in force for this part; the table held before is put
    // back further down.
    Editor().accelerators = table;
    ASSERT_TRUE(SetClipboardText("pasted"));
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit marks the key as down. Shortcut handling reads this thread's key state, so the
    // two messages below count as Ctrl+V and Ctrl+C without a real key press.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG paste = {work, WM_KEYDOWN, 'V', 1, 0, {}};
    // False means that no shortcut was taken, and the message then goes on to the control as in
    // the normal message loop.
    const bool taken = PreTranslateEditorMessage(paste);
    if (!taken)
        DispatchMessageA(&paste);
    // The counter-check: with the same table and key state, a key for the document is taken as a
    // shortcut. Without it, the false result above could simply mean that no table was in force.
    MSG docCopy = {edit_, WM_KEYDOWN, 'C', 1, 0, {}};
    const bool docTaken = PreTranslateEditorMessage(docCopy); // the document keeps its shortcuts
    // Ctrl is released and the old table restored before the results are checked, so later tests
    // do not start with the key down.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Editor().accelerators = held;
    DestroyAcceleratorTable(table);
    EXPECT_FALSE(taken);
    EXPECT_EQ(editctl::GetText(edit_), "document");
    EXPECT_EQ(editctl::GetText(work), "pasted\r");
    EXPECT_TRUE(docTaken);
    EXPECT_EQ(ClipboardText(), "doc");
}

// Snippets may open over another tool dialog, and Includes over Snippets; each hands the
// loop's keys back to the one underneath when it closes.
TEST_F(CodeInsertionTest, SnippetsAndIncludesHandTheKeysBackToTheToolDialogUnderneath) {
    Command(IDM_OPT_PREFERENCES);
    HWND prefs = PreferencesWindow();
    ASSERT_NE(prefs, nullptr);
    Command(IDM_TOOLS_SNIPPETS);
    HWND snippets = SnippetsDialogWindow();
    ASSERT_NE(snippets, nullptr);
    // Each dialog takes over modelessTool when it opens, and on closing gives back the one that
    // was there before. The closing order here is the reverse of the opening order, ending with no
    // tool at all.
    EXPECT_EQ(Editor().modelessTool, snippets);
    Command(IDM_QUICK_CODE_FIRST);
    HWND includes = IncludesDialogWindow();
    ASSERT_NE(includes, nullptr);
    EXPECT_EQ(Editor().modelessTool, includes);
    SendMessageA(includes, WM_CLOSE, 0, 0);
    EXPECT_EQ(Editor().modelessTool, snippets);
    SendMessageA(snippets, WM_CLOSE, 0, 0);
    EXPECT_EQ(Editor().modelessTool, prefs);
    SendMessageA(prefs, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

TEST_F(CodeInsertionTest, SnippetsDialogClearsTheScrollBarOfALongDocument) {
    // Returns the gap between the right edges of the document and the dialog. It also checks that
    // the dialog starts 2 pixels below the top of the document and that the work area sits
    // directly beneath it with the same right edge.
    auto openAndMeasure = [&](const std::string &text) {
        SetText(edit_, text);
        Command(IDM_TOOLS_SNIPPETS);
        HWND dialog = SnippetsDialogWindow();
        RECT d = {}, e = {}, w = {};
        GetWindowRect(dialog, &d);
        GetWindowRect(edit_, &e);
        GetWindowRect(SnippetsWorkAreaWindow(), &w);
        EXPECT_EQ(d.top, e.top + 2);
        EXPECT_EQ(w.right, d.right);
        EXPECT_EQ(w.top, d.bottom);
        // Closing before the next round is needed, because an open dialog would be reused and keep
        // its old place. The rectangles were read before, so the gap is still known.
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        return e.right - d.right;
    };
    EXPECT_EQ(openAndMeasure("short"), 2);
    // The text has 1001 characters and no line break, and the gap grows from 2 to 18 pixels,
    // leaving 16 more for the scroll bar.
    EXPECT_EQ(openAndMeasure(std::string(1001, 'x')), 18);
}

} // namespace
