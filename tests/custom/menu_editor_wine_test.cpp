// The menu editor and the user code names editor driven in the real main window: the
// stored items, the rebuilt menus, the shortcut table after Close, and the names.
#include "tests/app/editor_fixture.h"

#include "app/chrome.h"
#include "app/startup.h"
#include "core/strings.h"
#include "custom/code_insertion_win.h"
#include "custom/menu_editor_win.h"
#include "custom/user_menus_win.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// The tests send a live dialog the notifications its controls would send, then compare three views
// of the result: the dialog's list and fields, the registry values, and the menus and accelerator
// table in use. The fixture sets the root folder and loads the user menus; Open keeps the dialog
// handle that the other helpers work through, so it has to come first. Selections made by message
// raise no notification, so a helper sets the selection and then sends the notification itself.
// Prompts are answered by a script whose record is checked too.
constexpr UINT kWarningFlags = MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL;

// No separator is put between kRegistryKey and the subkey, so the constant has to supply it. A
// value that is absent or too long for the buffer gives "(missing)", which keeps it apart from a
// stored empty string.
std::string Stored(const char *subkey, const std::string &value) {
    const std::string path = std::string(kRegistryKey) + subkey;
    char buffer[300] = {};
    DWORD size = sizeof buffer - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), value.c_str(), RRF_RT_ANY, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return "(missing)";
    return buffer;
}

// The value read is the highest id in use, not a number of items: with items 2101 and 2102 stored
// it is 2102. The return code is ignored, so a missing value reads as 0.
DWORD StoredCount(const char *subkey) {
    DWORD value = 0, size = sizeof value;
    RegGetValueA(HKEY_CURRENT_USER, (std::string(kRegistryKey) + subkey).c_str(), kMenuCountValue, RRF_RT_REG_DWORD,
                 nullptr, &value, &size);
    return value;
}

std::string ListLine(HWND list, int index) {
    char text[300] = {};
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// Looks in the table in use for an exact match of command, key and modifiers. Bit 0x80 is masked
// off first; FVIRTKEY has to be among the modifiers passed, and an entry that also holds FSHIFT
// does not match FVIRTKEY | FALT. Without a table the count is 0 and the result is false.
bool TableHas(UINT command, BYTE modifiers, WORD key) {
    std::vector<ACCEL> entries(300);
    const int n = Editor().accelerators ? CopyAcceleratorTableA(Editor().accelerators, entries.data(), 300) : 0;
    for (int i = 0; i < n; ++i)
        if (entries[i].cmd == command && (entries[i].fVirt & ~0x80) == modifiers && entries[i].key == key)
            return true;
    return false;
}

// Serves both editors, because they share one window getter and the same control ids. dialog_ is
// not cleared on closing, which lets a test ask IsWindow about the old handle.
class MenuEditor : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // The folder goes into the settings and the registry before the menus are loaded, since
        // the add-ins test expects commands below it. The 10 is the length of the text without its
        // terminator.
        AppSettings().rootFolder = "C:\\Vantor\\";
        SetValue("[Default Root Dir]", REG_SZ, "C:\\Vantor\\", 10);
        LoadUserMenus(kRegistryKey);
    }
    void TearDown() override {
        SetMenuEditorClosing(false);
        EditorWindowTest::TearDown();
    }
    // A failed ASSERT leaves this helper but not the calling test. The second one requires the
    // dialog to be registered as modelessTool, the window the message loop gives its keys to.
    void Open(int command) {
        Command(command);
        dialog_ = MenuEditorWindow();
        ASSERT_NE(dialog_, nullptr);
        ASSERT_EQ(Editor().modelessTool, dialog_);
    }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }
    void Notify(int id, int code) {
        SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Control(id)));
    }
    void Click(int id) { Notify(id, BN_CLICKED); }
    void ChooseMenu(int menu) {
        SendMessageA(Control(IDC_MENUED_MENUS), CB_SETCURSEL, menu, 0);
        Notify(IDC_MENUED_MENUS, CBN_SELCHANGE);
    }
    void ChooseLine(int index) {
        SendMessageA(Control(IDC_MENUED_LIST), LB_SETCURSEL, index, 0);
        Notify(IDC_MENUED_LIST, LBN_SELCHANGE);
    }
    // Starting at -1 makes the search cover the whole list. After the notification the dialog may
    // have put the selection back to entry 0, as it does for a shortcut that is taken.
    void ChooseKey(const char *name) {
        LRESULT at = SendMessageA(Control(IDC_MENUED_ACCEL), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(name));
        ASSERT_NE(at, CB_ERR) << name;
        SendMessageA(Control(IDC_MENUED_ACCEL), CB_SETCURSEL, at, 0);
        Notify(IDC_MENUED_ACCEL, CBN_SELCHANGE);
    }
    void Type(int id, const char *text) { SetDlgItemTextA(dialog_, id, text); }
    std::string Field(int id) const {
        char text[300] = {};
        GetDlgItemTextA(dialog_, id, text, sizeof text);
        return text;
    }
    int Lines() const { return static_cast<int>(SendMessageA(Control(IDC_MENUED_LIST), LB_GETCOUNT, 0, 0)); }
    std::string Line(int index) const { return ListLine(Control(IDC_MENUED_LIST), index); }
    // Counts over the whole test, so later expectations include earlier messages: a count that is
    // still 3 after another choice means that choice was accepted. Text, caption and flags must
    // match together.
    int Messages(const char *text) const {
        int n = 0;
        for (const Asked &a : prompts_.asked)
            n += a.kind == "message" && a.text == text && a.caption == kCaption && a.flags == kWarningFlags;
        return n;
    }

    HWND dialog_ = nullptr;
    ScriptedPrompter prompts_;
};

TEST_F(MenuEditor, AddedItemIsStoredShownAndItsKeyActsAfterClose) {
    HMENU build = FindUserMenu(main_, kBuildMenu);
    // Taken before the editor rebuilds the menu, so that the user items can be found behind these
    // entries: Run at position builtIn and the separator at builtIn + 1.
    const int builtIn = GetMenuItemCount(build);
    Open(IDM_OPT_EDIT_MENUS);
    EXPECT_EQ(Lines(), 0);
    ChooseMenu(kBuildMenu);
    char caption[100] = {};
    GetWindowTextA(dialog_, caption, sizeof caption);
    EXPECT_STREQ(caption, "C U S T O M I Z E   T H E   B U I L D   M E N U");
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Line(0), "Use Dos Linker");
    EXPECT_EQ(Line(1), "---- (Separator) ----");
    EXPECT_EQ(Field(IDC_MENUED_COMMAND_LABEL), "Command Line: (Executable Only)");
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_MENUED_FUNCTION)));

    ChooseLine(0);
    Click(IDC_MENUED_ADD);
    Type(IDC_MENUED_NAME, "Run");
    prompts_.AnswerFile("C:\\Tools\\run.exe");
    Click(IDC_MENUED_BROWSE);
    ASSERT_FALSE(prompts_.asked.empty());
    EXPECT_EQ(prompts_.asked.back().kind, "open");
    EXPECT_EQ(prompts_.asked.back().text, "Get Help File");
    EXPECT_EQ(Field(IDC_MENUED_COMMAND), "C:\\Tools\\run.exe");
    ChooseKey("Alt+Shift+F11");
    Click(IDC_MENUED_UPDATE);

    // The stored form is the name, a tab and the shortcut, then a colon and the command. The
    // command can hold a colon itself, as after the drive letter here.
    EXPECT_EQ(Stored("Build Menu Items", "Menu 2101"), "Run\tAlt+Shift+F11:C:\\Tools\\run.exe;0");
    EXPECT_EQ(Stored("Build Menu Items", "Menu 2102"), "---- (Separator) ----");
    EXPECT_EQ(StoredCount("Build Menu Items"), 2102u);
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(Line(1), "Run    Alt+Shift+F11");
    EXPECT_EQ(SendMessageA(Control(IDC_MENUED_LIST), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Field(IDC_MENUED_ID), "2102");
    // While the editor is open, the main window has an extra list box whose entries join a value
    // name and the item text with nothing in between. It has to be gone after Close.
    HWND storage = GetDlgItem(main_, IDC_MENUED_STORAGE);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(ListLine(storage, 1), "Menu 2102Run\tAlt+Shift+F11:C:\\Tools\\run.exe;0");
    std::vector<std::string> texts = MenuTexts(build);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(builtIn + 2));
    EXPECT_EQ(texts[builtIn], "Run\tAlt+Shift+F11");
    EXPECT_EQ(GetMenuItemID(build, builtIn), 2101u);
    EXPECT_TRUE(TableHas(2101, FVIRTKEY | FALT | FSHIFT, VK_F11)) << "keys follow every change at once";

    Click(IDC_MENUED_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(MenuEditorWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    EXPECT_EQ(GetDlgItem(main_, IDC_MENUED_STORAGE), nullptr);
    EXPECT_TRUE(TableHas(2101, FVIRTKEY | FALT | FSHIFT, VK_F11));
    EXPECT_EQ(Stored("Build Menu Items", "Menu 2101"), "Run\tAlt+Shift+F11:C:\\Tools\\run.exe;0");
    EXPECT_TRUE(prompts_.asked.size() == 1u) << "no message box on the way";
}

// One long sequence in which later line numbers and ids depend on the earlier steps. Line n
// belongs to id 3100 + n, so the 18 lines at the start end at 3117.
TEST_F(MenuEditor, AddinsItemsKeysSeparatorsAndCancel) {
    Open(IDM_OPT_EDIT_MENUS);
    ChooseMenu(kAddinsMenu);
    ASSERT_EQ(Lines(), 18);
    EXPECT_EQ(Line(0), "&User Addin DLL's");
    EXPECT_EQ(Line(2), "Projects");
    EXPECT_EQ(Line(3), "      NewProject");
    EXPECT_EQ(Line(12), "      ---- (Separator) ----");
    EXPECT_EQ(Line(15), "      InvertCase    Alt+I");
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_MENUED_FUNCTION)));

    // Taken shortcuts, built-in or user, are refused; an empty name is missing.
    ChooseLine(1);
    Click(IDC_MENUED_ADD);
    ChooseKey("Alt+I");
    ChooseKey("Ctrl+F5");
    ChooseKey("Alt+F"); // would shadow the File menu
    EXPECT_EQ(Messages("The Accelerator you selected is already in use."), 3);
    EXPECT_EQ(SendMessageA(Control(IDC_MENUED_ACCEL), CB_GETCURSEL, 0, 0), 0) << "back to (None)";
    Click(IDC_MENUED_UPDATE);
    EXPECT_EQ(Messages("Missing entries!"), 1);
    EXPECT_EQ(Lines(), 18);

    // An add-in item shown for editing and written back unchanged.
    const std::string invert = Stored("User Addin Items", "Menu 3115");
    ChooseLine(15);
    EXPECT_EQ(Field(IDC_MENUED_NAME), "InvertCase");
    EXPECT_EQ(Field(IDC_MENUED_ID), "3115");
    EXPECT_EQ(Field(IDC_MENUED_COMMAND), "C:\\Vantor\\Addins\\Sundry\\Sundry.dll");
    EXPECT_EQ(Field(IDC_MENUED_FUNCTION), "DllProc");
    EXPECT_EQ(Field(IDC_MENUED_PARAMS), "41,0");
    EXPECT_EQ(IsDlgButtonChecked(dialog_, IDC_MENUED_SUBMENU), BST_CHECKED);
    // The item keeps its own Alt+I. That shortcut must not count as taken by another item here,
    // which the unchanged message count of 3 further down confirms.
    Click(IDC_MENUED_UPDATE);
    EXPECT_EQ(Stored("User Addin Items", "Menu 3115"), invert);

    // A separator added with SubMenu checked right above the Sundry header stays on top.
    ChooseLine(5);
    CheckDlgButton(dialog_, IDC_MENUED_SUBMENU, BST_CHECKED);
    Click(IDC_MENUED_SEPARATOR);
    ASSERT_EQ(Lines(), 19);
    EXPECT_EQ(Stored("User Addin Items", "Menu 3106"), "---- (Separator) ----");
    EXPECT_EQ(Stored("User Addin Items", "Menu 3107"), "SUBMENU: Sundry");
    // The items below moved up one id, and so did their keys: Alt+U still runs UpperCase.
    EXPECT_EQ(Stored("User Addin Items", "Menu 3118"), "UpperCase\tAlt+U:C:\\Vantor\\Addins\\Sundry\\Sundry.dll:DllProc:43,0;0^");
    EXPECT_TRUE(TableHas(3118, FVIRTKEY | FALT, 'U'));
    EXPECT_FALSE(TableHas(3117, FVIRTKEY | FALT, 'U'));

    // Moving the first line up or the last one down changes nothing.
    ChooseLine(1);
    Click(IDC_MENUED_UP);
    ChooseLine(18);
    Click(IDC_MENUED_DOWN);
    EXPECT_EQ(Line(1), "---- (Separator) ----");
    EXPECT_EQ(Line(18), "      UpperCase    Alt+U");

    // Deleting InvertCase frees Alt+I at once and takes it off the menu.
    ChooseLine(16);
    Click(IDC_MENUED_DELETE);
    EXPECT_EQ(Lines(), 18);
    EXPECT_EQ(StoredCount("User Addin Items"), 3117u);
    EXPECT_EQ(Stored("User Addin Items", "Menu 3116"), "LowerCase\tAlt+L:C:\\Vantor\\Addins\\Sundry\\Sundry.dll:DllProc:42,0;0^");
    HMENU addins = FindUserMenu(main_, kAddinsMenu);
    std::vector<std::string> sundry = MenuTexts(GetSubMenu(addins, 5));
    ASSERT_EQ(sundry.size(), 10u);
    EXPECT_EQ(sundry[8], "LowerCase\tAlt+L");
    ChooseLine(1);
    Click(IDC_MENUED_ADD);
    ChooseKey("Alt+I");
    EXPECT_EQ(Messages("The Accelerator you selected is already in use."), 3);

    // Cancel keeps what was stored, and the shortcut table already follows it.
    Click(IDC_MENUED_CANCEL);
    Pump();
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(Editor().modelessTool, nullptr);
    EXPECT_FALSE(TableHas(3115, FVIRTKEY | FALT, 'I'));
    EXPECT_TRUE(TableHas(3116, FVIRTKEY | FALT, 'L'));
    EXPECT_EQ(StoredCount("User Addin Items"), 3117u);

    // A later Close rebuilds the table again, even with no menu chosen.
    Open(IDM_OPT_EDIT_MENUS);
    Click(IDC_MENUED_CLOSE);
    EXPECT_FALSE(TableHas(3115, FVIRTKEY | FALT, 'I'));
    EXPECT_TRUE(TableHas(3116, FVIRTKEY | FALT, 'L'));
}

TEST_F(MenuEditor, UserCodeNameIsStoredAndShowsInTheTooltip) {
    Open(IDM_OPT_USER_CODE_NAMES);
    char caption[100] = {};
    GetWindowTextA(dialog_, caption, sizeof caption);
    EXPECT_STREQ(caption, "C H A N G E   U S E R   C O D E   N A M E S");
    ASSERT_EQ(Lines(), 40);
    EXPECT_EQ(Line(6), "1u07: User Defined Code 1u07");

    Click(IDC_MENUED_UPDATE); // no line chosen: nothing
    EXPECT_TRUE(prompts_.asked.empty());
    ChooseLine(6);
    EXPECT_EQ(Field(IDC_MENUED_ID), "1u07");
    EXPECT_EQ(Field(IDC_MENUED_NAME), "User Defined Code 1u07");
    Type(IDC_MENUED_NAME, "");
    Click(IDC_MENUED_UPDATE);
    EXPECT_EQ(Messages("Missing entries!"), 1);
    Type(IDC_MENUED_NAME, "Open file");
    Click(IDC_MENUED_UPDATE);
    EXPECT_EQ(Line(6), "1u07: Open file");
    EXPECT_EQ(Stored("User Defined Names", "1c07"), "Open file");
    EXPECT_EQ(Stored("User Defined Names", "1c08"), "User Defined Code 1u08");
    EXPECT_EQ(ToolTipTextFor(8507), "Open file"); // the seventh user-code button

    Click(IDC_MENUED_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

// Either editor opens while another tool dialog, such as Snippets, is open, and hands the
// loop's keys back to it when it closes.
TEST_F(MenuEditor, OpensOverAnotherToolDialogAndHandsItsKeysBack) {
    Command(IDM_TOOLS_SNIPPETS);
    HWND snippets = SnippetsDialogWindow();
    ASSERT_NE(snippets, nullptr);
    for (int command : {IDM_OPT_EDIT_MENUS, IDM_OPT_USER_CODE_NAMES}) {
        Open(command);
        // One editor leaves through Close and the other through Cancel, so both exits are checked
        // for restoring the earlier dialog.
        Click(command == IDM_OPT_EDIT_MENUS ? IDC_MENUED_CLOSE : IDC_MENUED_CANCEL);
        Pump();
        EXPECT_FALSE(IsWindow(dialog_)) << command;
        EXPECT_EQ(Editor().modelessTool, snippets) << command;
    }
    SendMessageA(snippets, WM_CLOSE, 0, 0);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

} // namespace
