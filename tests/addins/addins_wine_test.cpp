// The shipped add-ins through the default Addins items, as a user runs them: the root
// folder is the test programs' folder, which holds Addins\Sundry\Sundry.dll,
// Addins\ProjProbe\ProjProbe.dll and the HelpFiles like a staged root folder.
#include "tests/app/editor_fixture.h"

#include <cstring>
#include <fstream>

#include "codeedit/editctl.h"
#include "app/startup.h"
#include "core/strings.h"
#include "custom/user_menus_win.h"
#include "project/new_project_win.h"
#include "resources/command_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Default item ids of the Addins and Help menus.
constexpr int kNewProject = 3103, kProjProbe = 3104, kNewTab = 3107, kOpenFile = 3108, kCloseTab = 3109, kSaveAs = 3110,
              kPrint = 3111, kRegPath = 3113, kInvert = 3115, kLower = 3116, kUpper = 3117;
constexpr int kErrorCodes = 7102, kLangCodes = 7103;

// The commands that reach the main window while an add-in runs.
std::vector<int> gCommands;
WNDPROC gMainProc = nullptr;
LRESULT CALLBACK RecordCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        gCommands.push_back(LOWORD(wParam));
    return CallWindowProcA(gMainProc, hwnd, msg, wParam, lParam);
}

// The add-ins' own message boxes: a thread timer, which the box's modal loop dispatches,
// reads the box and presses OK.
struct SeenBox {
    std::string caption, text;
};
std::vector<SeenBox> gBoxes;

BOOL CALLBACK FindMessageBox(HWND hwnd, LPARAM found) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(hwnd) && GetDlgItem(hwnd, 0xFFFF)) {
        *reinterpret_cast<HWND *>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    char caption[128] = {}, text[512] = {};
    GetWindowTextA(box, caption, sizeof caption);
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gBoxes.push_back({caption, text});
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// The print command's own first question, "Print Controls And Heading Information": cancelled.
bool gPrintControlsSeen = false;
void CALLBACK CancelPrintControls(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA("#32770", "Print Controls And Heading Information");
    if (!dialog)
        return;
    KillTimer(nullptr, id);
    gPrintControlsSeen = true;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

class Addins : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        root_ = ModuleFolder();
        AppSettings().rootFolder = root_;
        SetValue("[Default Root Dir]", REG_SZ, root_.c_str(), static_cast<DWORD>(root_.size()));
        LoadUserMenus(kRegistryKey); // writes the default items, pointing into root_
        gCommands.clear();
        gBoxes.clear();
        gMainProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
        boxTimer_ = SetTimer(nullptr, 0, 50, AnswerMessageBox);
    }
    void TearDown() override {
        KillTimer(nullptr, boxTimer_);
        SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gMainProc));
        EditorWindowTest::TearDown();
    }
    // Commands the add-in sent, without the item's own command.
    std::vector<int> SentCommands(int item) const {
        std::vector<int> sent;
        for (int id : gCommands)
            if (id != item)
                sent.push_back(id);
        return sent;
    }
    void Run(int item) {
        gCommands.clear();
        Command(item);
    }
    void Fill(const std::string &text, LONG selStart, LONG selEnd) {
        editctl::SetText(CurrentEdit(), text);
        editctl::SetSel(CurrentEdit(), selStart, selEnd);
    }
    std::string Text() const { return editctl::GetText(CurrentEdit()); }

    std::string root_;
    UINT_PTR boxTimer_ = 0;
    ScriptedPrompter prompts;
};

TEST_F(Addins, CaseItemsChangeTheSelectionOnly) {
    Fill("mov EAX, Offset szText\rinvoke ExitProcess, 0\r", 4, 30);
    Run(kInvert);
    EXPECT_EQ(Text(), "mov eax, oFFSET SZtEXT\rINVOKE ExitProcess, 0\r");
    editctl::Selection sel = editctl::GetSel(CurrentEdit());
    EXPECT_EQ(sel.start, 4);
    EXPECT_EQ(sel.end, 30) << "the range stays selected for the next change";
    EXPECT_TRUE(editctl::GetModify(CurrentEdit()));

    Run(kUpper);
    EXPECT_EQ(Text(), "mov EAX, OFFSET SZTEXT\rINVOKE ExitProcess, 0\r");
    Run(kLower);
    EXPECT_EQ(Text(), "mov eax, offset sztext\rinvoke ExitProcess, 0\r");
    EXPECT_TRUE(SentCommands(kLower).empty());

    // Each change is one undo step.
    editctl::Undo(CurrentEdit());
    EXPECT_EQ(Text(), "mov EAX, OFFSET SZTEXT\rINVOKE ExitProcess, 0\r");

    // Without a selection nothing changes.
    editctl::SetCaret(CurrentEdit(), 2);
    Run(kUpper);
    EXPECT_EQ(Text(), "mov EAX, OFFSET SZTEXT\rINVOKE ExitProcess, 0\r");

    // The item's shortcut runs it too (Alt+L), through the loop's key translation.
    editctl::SetSel(CurrentEdit(), 0, 3);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    MSG altU = {main_, WM_SYSKEYDOWN, 'U', 0x20000001, 0, {}};
    const bool taken = PreTranslateEditorMessage(altU);
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_EQ(Text(), "MOV EAX, OFFSET SZTEXT\rINVOKE ExitProcess, 0\r");

    // A read-only document is left alone.
    editctl::SetReadOnly(CurrentEdit(), true);
    editctl::SetSel(CurrentEdit(), 0, 3);
    Run(kLower);
    EXPECT_EQ(Text(), "MOV EAX, OFFSET SZTEXT\rINVOKE ExitProcess, 0\r");
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(gBoxes.empty());
}

TEST_F(Addins, SundryItemsRunTheEditorsOwnCommands) {
    const std::string folder = ScratchFolder("addins-sundry");
    const std::string source = folder + "opened.asm";
    std::ofstream(source, std::ios::binary) << "start:\r\n    ret\r\n";

    // New Tab
    const int tabs = TabCount();
    Run(kNewTab);
    EXPECT_EQ(SentCommands(kNewTab), std::vector<int>{6001});
    EXPECT_EQ(TabCount(), tabs + 1);
    EXPECT_EQ(TabText(CurrentTab()), "(Untitled 2)");

    // Open File asks for the file with the editor's open dialog and opens it.
    prompts.AnswerFile(source);
    Run(kOpenFile);
    EXPECT_EQ(SentCommands(kOpenFile), std::vector<int>{6002});
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "open");
    EXPECT_EQ(Editor().docPath, source);
    EXPECT_EQ(Text(), "start:\r    ret\r");

    // Save As writes the document under the name given.
    const std::string copy = folder + "copy.asm";
    prompts.AnswerFile(copy);
    Run(kSaveAs);
    EXPECT_EQ(SentCommands(kSaveAs), std::vector<int>{6005});
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].kind, "save");
    std::ifstream saved(copy, std::ios::binary);
    std::string savedText((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(savedText, "start:\r\n    ret\r\n");
    EXPECT_EQ(Editor().docPath, copy);

    // Close Tab closes the current tab.
    const int before = TabCount();
    Run(kCloseTab);
    EXPECT_EQ(SentCommands(kCloseTab), std::vector<int>{6008});
    EXPECT_EQ(TabCount(), before - 1);
    EXPECT_EQ(FindTabByPath(copy), 0);

    // Print goes to the editor's print command; NewProject opens the new-project wizard.
    gPrintControlsSeen = false;
    UINT_PTR printTimer = SetTimer(nullptr, 0, 50, CancelPrintControls);
    Run(kPrint);
    KillTimer(nullptr, printTimer);
    EXPECT_EQ(SentCommands(kPrint), std::vector<int>{6011});
    EXPECT_TRUE(gPrintControlsSeen);
    EXPECT_EQ(prompts.asked.size(), 2u) << "cancelled before the print dialog";
    Run(kNewProject);
    EXPECT_EQ(SentCommands(kNewProject), std::vector<int>{6121});
    EXPECT_NE(NewProjectDialog(), nullptr);
    EXPECT_TRUE(gBoxes.empty());
}

TEST_F(Addins, GetARegPathShowsTheSettingsKeyAndPutsItOnTheClipboard) {
    Fill("keep", 0, 4);
    Run(kRegPath);
    const std::string path = "HKEY_CURRENT_USER\\Software\\Brenk Software\\Vantor V5\\";
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].caption, "Get a Reg Path");
    EXPECT_EQ(gBoxes[0].text.substr(0, path.size()), path);
    EXPECT_NE(gBoxes[0].text.find("clipboard"), std::string::npos);
    EXPECT_EQ(ClipboardText(), path);
    EXPECT_EQ(Text(), "keep") << "the document is not touched";
    EXPECT_TRUE(SentCommands(kRegPath).empty());
}

TEST_F(Addins, ProjProbeWritesAReportOfTheProjectIntoAnEmptyTab) {
    const std::string folder = ScratchFolder("addins-probe-project");
    std::ofstream(folder + "Probe.asm", std::ios::binary) << "12345";
    std::ofstream(folder + "Probe.inc", std::ios::binary) << "1234567890";
    CreateDirectoryA((folder + "BackUp").c_str(), nullptr);
    AppSettings().projectName = "Probe";
    AppSettings().projectFolder = folder;

    // The start-up tab is empty and untitled: the report goes there.
    const int tabs = TabCount();
    Run(kProjProbe);
    EXPECT_EQ(TabCount(), tabs);
    std::string report = Text();
    EXPECT_NE(report.find("Project:       Probe\r"), std::string::npos) << report;
    EXPECT_NE(report.find("Folder:        " + folder + "\r"), std::string::npos) << report;
    const std::size_t backUp = report.find("BackUp\\"), asmFile = report.find("Probe.asm"),
                      incFile = report.find("Probe.inc");
    ASSERT_NE(backUp, std::string::npos) << report;
    ASSERT_NE(asmFile, std::string::npos) << report;
    ASSERT_NE(incFile, std::string::npos) << report;
    EXPECT_LT(backUp, asmFile);
    EXPECT_LT(asmFile, incFile);
    EXPECT_NE(report.find("2 files, 15 bytes, 1 folder\r"), std::string::npos) << report;
    EXPECT_FALSE(editctl::GetModify(CurrentEdit()));

    // A tab that holds text keeps it: the report goes to a new tab.
    Run(kProjProbe);
    EXPECT_EQ(SentCommands(kProjProbe), std::vector<int>{6001});
    EXPECT_EQ(TabCount(), tabs + 1);
    EXPECT_EQ(editctl::GetText(TabEdit(1)), report);
    EXPECT_NE(Text().find("Project:       Probe\r"), std::string::npos);

    // With four untitled tabs that all hold text there is no tab for it: the add-in says so.
    Run(kNewTab);
    editctl::SetText(CurrentEdit(), "three");
    Run(kNewTab);
    editctl::SetText(CurrentEdit(), "four");
    ASSERT_EQ(TabText(CurrentTab()), "(Untitled 4)");
    const int full = TabCount();
    Run(kProjProbe);
    EXPECT_EQ(TabCount(), full);
    EXPECT_EQ(Text(), "four");
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].caption, "ProjProbe");
    EXPECT_EQ(gBoxes[0].text, "There is no free tab for the project report.\r\nClose a tab and try again.");

    // Without a project folder the report says what to do.
    Command(IDM_FILE_CLOSE_TAB);
    AppSettings().projectFolder.clear();
    editctl::SetText(CurrentEdit(), "");
    Run(kProjProbe);
    EXPECT_NE(Text().find("Select the project in the project tree first."), std::string::npos) << Text();
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(Addins, HelpItemsOpenTheShippedHelpFiles) {
    Run(kErrorCodes);
    EXPECT_EQ(Editor().docPath, root_ + "HelpFiles\\WinErrorCodes.txt");
    EXPECT_EQ(TabText(CurrentTab()), "WinErrorCodes.txt");
    const std::string codes = Text();
    EXPECT_NE(codes.find("\r2      0x0002  ERROR_FILE_NOT_FOUND"), std::string::npos);

    // A whole-word find of a code lands on its own line.
    CHARRANGE found = editctl::FindTextEx(CurrentEdit(), "126", 0, -1, FR_DOWN | FR_WHOLEWORD);
    ASSERT_GE(found.cpMin, 0);
    EXPECT_NE(
        editctl::GetLine(CurrentEdit(), editctl::LineFromChar(CurrentEdit(), found.cpMin)).find("ERROR_MOD_NOT_FOUND"),
        std::string::npos);

    Run(kLangCodes);
    EXPECT_EQ(Editor().docPath, root_ + "HelpFiles\\LangCode.txt");
    EXPECT_NE(Text().find("050102"), std::string::npos);
    EXPECT_TRUE(prompts.asked.empty());
}

} // namespace
