// Command routing in the real main window: ids reach their effects, toggles carry
// their extra steps, and the menus follow.
#include "tests/app/editor_fixture.h"

#include <functional>

#include "host/command_states.h"
#include "app/commands.h"
#include "app/features.h"
#include "host/command_table.h"
#include "documents/documents.h"
#include "host/shell_calls.h"
#include "codeedit/codeedit_messages.h"
#include "project/project_scan.h"
#include "resources/command_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

struct ShellCall {
    std::string kind, file, parameters, folder;
    UINT command;
    std::string keyword;
};

class RecordingShell : public ShellCalls {
public:
    RecordingShell() { SetShellCalls(this); }
    ~RecordingShell() override { SetShellCalls(nullptr); }
    INT_PTR Open(HWND, const std::string& file, const std::string& parameters, const std::string& folder) override {
        calls.push_back({"open", file, parameters, folder, 0, {}});
        return openResult;
    }
    bool Help(HWND, const std::string& helpFile, UINT command, ULONG_PTR data) override {
        ShellCall call{"help", helpFile, "", "", command, {}};
        if (command == HELP_KEY && data)
            call.keyword = reinterpret_cast<const char*>(data);
        calls.push_back(call);
        return true;
    }
    void About(HWND, const std::string& title, const std::string& text, HICON icon) override {
        calls.push_back({"about", title, text, icon ? "icon" : "", 0, {}});
    }
    std::vector<ShellCall> calls;
    INT_PTR openResult = 33;
};

class Commands : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        AppSettings().rootFolder = "C:\\Vantor\\";
        MessageLog::Get().Watch(CurrentEdit());
    }
    std::string MenuText(int id) const {
        char text[128] = {};
        GetMenuStringA(GetMenu(main_), id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    UINT MenuState(int id) const { return GetMenuState(GetMenu(main_), id, MF_BYCOMMAND); }
    RecordingShell shell;
};

// Each command id sends the current control the message its menu text promises.
TEST_F(Commands, IdsReachTheControlMessagesTheyName) {
    struct Case {
        int id;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {IDM_OPT_LINE_NUMBERS, codeedit::CEM_TOGGLELINENUMS, 1, 0},
        {IDM_KEY_TOGGLE_LINES, codeedit::CEM_TOGGLELINENUMS, 1, 0},
        {IDM_WINDOW_SPLIT, codeedit::CEM_TOGGLESPLIT, 1, 0},
        {IDM_KEY_TOGGLE_SPLIT, codeedit::CEM_TOGGLESPLIT, 1, 0},
        {IDM_OPT_CLEAR_ALL_HILITES, codeedit::CEM_CLEARLINEHILITES, 9, 0},
        {IDM_KEY_CLEAR_ALL_HILITES, codeedit::CEM_CLEARLINEHILITES, 9, 0},
        {IDM_OPT_CLEAR_ERROR_HILITES, codeedit::CEM_CLEARLINEHILITES, 5, 0},
        {IDM_KEY_CLEAR_ERROR_HILITES, codeedit::CEM_CLEARLINEHILITES, 5, 0},
        {IDM_OPT_HILITE_OFF, codeedit::CEM_SETLINEHILITE, 0, 0},
        {IDM_KEY_HILITE_OFF, codeedit::CEM_SETLINEHILITE, 0, 0},
        {IDM_OPT_HILITE_3, codeedit::CEM_SETLINEHILITE, 0, 3},
        {IDM_KEY_HILITE_3, codeedit::CEM_SETLINEHILITE, 0, 3},
        {IDM_KEY_HILITE_4, codeedit::CEM_SETLINEHILITE, 0, 4},
        {IDM_FORMAT_AUTO_INDENT, codeedit::CEM_SETAUTOINDENT, 0, 0}, // indent starts on
        {IDM_FORMAT_CONSTRAIN_CURSOR, codeedit::CEM_SETCONSTRAINCURSOR, 0, 1},
        {IDM_OPT_LEADING_ZEROS, codeedit::CEM_TOGGLELEADINGZEROS, 1, 0},
        {IDM_TB_SYNTAX, codeedit::CEM_TOGGLESYNTAX, 32, 0},
    };
    for (const Case& c : cases) {
        MessageLog::Get().Clear();
        Command(c.id);
        bool found = false;
        for (const auto& e : MessageLog::Get().entries)
            found |= e.msg == c.msg && e.wParam == c.wParam && e.lParam == c.lParam;
        EXPECT_TRUE(found) << c.id;
    }
}

TEST_F(Commands, TogglesFlipTheirSwitchAndMenuText) {
    struct Case {
        int id;
        std::function<bool()> state;
        const char* textAfter; // nullptr: the menu text does not follow
        int checkedItem;       // item that carries the check, 0 for none
    };
    Settings& s = AppSettings();
    const Case cases[] = {
        {IDM_FORMAT_AUTO_INDENT, [&] { return s.indentOn != 0; }, "&Auto Indent Off     Ctrl+F1", 0},
        {IDM_FORMAT_CONSTRAIN_CURSOR, [] { return Editor().constrainCursor; }, "&Constrain Cursor On", 0},
        {IDM_OPT_LEADING_ZEROS, [&] { return s.leadingOn != 0; }, "Line Leading &Zeros Off", 0},
        {IDM_VIEW_PROJECT_TREE, [&] { return s.projectOn != 0; }, "Show &Project Tree", 0},
        {IDM_VIEW_QUICK_CODE, [&] { return s.quickCOn != 0; }, "Hide &Quick Code", 0},
        {IDM_VIEW_USER_CODE, [&] { return s.userCOn != 0; }, "Show &User Code", 0},
        {IDM_VIEW_PROPERTIES, [] { return Editor().propertiesShown; }, "Hide &Properties List", 0},
        {IDM_VIEW_AUTO_REFRESH, [&] { return s.autoRefOn != 0; }, nullptr, IDM_VIEW_AUTO_REFRESH},
        {IDM_BUILD_CLOSE_ON_SUCCESS, [&] { return s.closeOn != 0; }, nullptr, IDM_BUILD_CLOSE_ON_SUCCESS},
        {IDM_TB_SYNTAX, [&] { return s.syntax; }, nullptr, 0},
        {IDC_FILTER_ON, [&] { return s.filterOn != 0; }, nullptr, 0},
        {IDC_FILTER_OFF, [&] { return s.filterOn != 0; }, nullptr, 0},
    };
    for (const Case& c : cases) {
        bool before = c.state();
        Command(c.id);
        EXPECT_NE(c.state(), before) << c.id;
        if (c.textAfter) {
            EXPECT_EQ(MenuText(c.id), c.textAfter) << c.id;
        }
        if (c.checkedItem) {
            EXPECT_EQ((MenuState(c.checkedItem) & MF_CHECKED) != 0, c.state()) << c.id;
        }
    }
    EXPECT_EQ(Editor().syntaxEffective, s.syntax);
    EXPECT_EQ(MenuText(IDM_FORMAT_COLUMN_SELECT), "Column &Select Off");
}

TEST_F(Commands, ShellCommandsStartWhatTheyName) {
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    GetSystemDirectoryA(system, sizeof system);
    struct Case {
        int id;
        INT_PTR openResult;
        std::vector<std::string> expected; // kind|file|parameters|folder of each call
    };
    const Case cases[] = {
        {IDM_OPT_RUN_SETUP, 33, {"open|C:\\Vantor\\Setup.exe||C:\\Vantor\\"}},
        {IDM_TB_MULTI_INSTANCE, 33, {"open|C:\\Vantor\\Vantor.exe||"}},
        {IDM_TB_DOS_CONSOLE, 33, {"open|" + std::string(windows) + "\\COMMAND.COM||"}},
        {IDM_HELP_VERSION, 33, {"about|Vantor V5.0 - |Vantor Assembler Editor version 5.0.0.1|icon"}},
        {IDM_HELP_VANTOR, 33, {"open|C:\\Vantor\\HelpFiles\\Vantor.htm||C:\\Vantor\\"}},
    };
    for (const Case& c : cases) {
        shell.calls.clear();
        shell.openResult = c.openResult;
        Command(c.id);
        std::vector<std::string> got;
        for (const ShellCall& call : shell.calls)
            got.push_back(call.kind + "|" + call.file + "|" + call.parameters + "|" + call.folder);
        EXPECT_EQ(got, c.expected) << c.id;
    }
    // No COMMAND.COM in either folder: the command processor opens instead.
    shell.calls.clear();
    shell.openResult = 2;
    Command(IDM_TB_DOS_CONSOLE);
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[1].file, std::string(system) + "\\COMMAND.COM");
    char comspec[MAX_PATH] = {};
    GetEnvironmentVariableA("ComSpec", comspec, sizeof comspec);
    EXPECT_EQ(shell.calls[2].file, comspec);
}

TEST_F(Commands, RunApplicationNeedsAProjectFile) {
    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    Command(IDM_TB_RUN_APP);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, kNoProjectNotice);
    EXPECT_EQ(prompts.asked[0].caption, kCaption);
    EXPECT_EQ(prompts.asked[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(shell.calls.empty());
    // With a file, the folder it sits in is opened (no program was found in it).
    OpenNamed("C:\\Projects\\Pgm01\\Pgm01.asm", kKindSource);
    Command(IDM_TB_RUN_APP);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].file, "C:\\Projects\\Pgm01\\");
    // The folder scan warns that it found no program there.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, kNoProgramWarning);
}

TEST_F(Commands, FolderItemsOpenTheFoldersTheirLabelsName) {
    struct Case {
        int id;
        int folder;
    };
    const Case cases[] = {
        {IDM_OPT_DIR_ROOT, kRootDir},     {IDM_OPT_DIR_MASM, kBinDir},   {IDM_OPT_DIR_PROJECTS, kProjDir},
        {IDM_OPT_DIR_INCLUDE, kIncDir},   {IDM_OPT_DIR_USER1, kUse1Dir}, {IDM_OPT_DIR_USER2, kUse2Dir},
        {IDM_OPT_DIR_BACKUP, kBackDir},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderIndexOfItem(c.id), c.folder) << c.id;
}

TEST_F(Commands, IdsThatMatchNothingAreIgnored) {
    const int before = TabCount();
    const std::string title = Editor().docTitle;
    for (WPARAM raw : {WPARAM(0x8000 | IDM_FILE_NEW), WPARAM(0xFFFF), WPARAM(1), WPARAM(6060), WPARAM(6221)}) {
        EXPECT_EQ(SendMessageA(main_, WM_COMMAND, raw, 0), 0);
        EXPECT_EQ(TabCount(), before) << raw;
    }
    EXPECT_EQ(Editor().docTitle, title);
    EXPECT_TRUE(shell.calls.empty());
    Command(IDM_FILE_NEW);
    EXPECT_EQ(TabCount(), before + 1);
}

TEST_F(Commands, WinHelpLooksUpTheSelectionCutToItsKeyword) {
    Command(IDM_HELP_WIN32); // no help file known yet: nothing to open
    EXPECT_TRUE(shell.calls.empty());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char file[] = "C:\\help\\win32.hlp";
    RegSetValueExA(key, "[Win32 Help Dir..]", 0, REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file - 1);
    RegCloseKey(key);
    struct Case {
        std::string text;
        LONG from, to;
        std::string keyword;
    };
    const std::string longWord(100, 'W');
    const Case cases[] = {
        {"invoke CreateWindowEx, 0", 7, 21, "CreateWindowEx"},
        {"invoke CreateWindowEx, 0", 21, 7, "CreateWindowEx"},
        {longWord, 0, 100, longWord.substr(0, kHelpKeywordMax)},
        {"mov", 1, 1, ""},
    };
    for (const Case& c : cases) {
        shell.calls.clear();
        SetWindowTextA(CurrentEdit(), c.text.c_str());
        SendMessageA(CurrentEdit(), EM_SETSEL, c.from, c.to);
        Command(IDM_HELP_WIN32);
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].file, file);
        EXPECT_EQ(shell.calls[0].command, static_cast<UINT>(HELP_KEY));
        EXPECT_EQ(shell.calls[0].keyword, c.keyword);
    }
}

} // namespace

// Each feature's Win32 half binds what its neutral half declared: nothing chosen in a menu
// may fall through to no handler, and no binding may miss its declaration.
TEST(CommandTableBindings, EveryDeclaredCommandHasItsHandler) {
    RegisterFeatures();
    std::string unbound;
    for (const CommandEntry* e : EditorCommands().Unbound())
        unbound += e->owner + " " + std::to_string(e->first) + "\n";
    EXPECT_TRUE(unbound.empty()) << unbound;
    std::string problems;
    for (const std::string& p : EditorCommands().Problems())
        problems += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
}

BOOL CALLBACK CollectToolbarCommands(HWND child, LPARAM param) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, TOOLBARCLASSNAMEA) != 0)
        return TRUE;
    auto& ids = *reinterpret_cast<std::vector<int>*>(param);
    const int count = static_cast<int>(SendMessageA(child, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        if (SendMessageA(child, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)) && !(button.fsStyle & BTNS_SEP))
            ids.push_back(button.idCommand);
    }
    return TRUE;
}

// The toolbars' buttons are commands too: each one reaches an entry of the table.
TEST_F(Commands, EveryToolbarButtonHasAnEntry) {
    std::vector<int> ids;
    EnumChildWindows(main_, CollectToolbarCommands, reinterpret_cast<LPARAM>(&ids));
    ASSERT_GT(ids.size(), 20u);
    std::string missing;
    for (int id : ids)
        if (!EditorCommands().Find(id))
            missing += std::to_string(id) + "\n";
    EXPECT_TRUE(missing.empty()) << missing;
}
