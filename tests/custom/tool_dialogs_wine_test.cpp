// The modeless tool dialogs in the real main window: preferences, system
// information and the key translator, driven by the messages their controls send.
#include "tests/app/editor_fixture.h"

#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "app/settings_win.h"
#include "codeedit/codeedit_messages.h"
#include "custom/preferences_dialog.h"
#include "custom/system_info_dialog.h"
#include "text_tools/key_translator_dialog.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Opens three tool dialogs by their menu commands and checks what they show, what they change in
// the settings, the registry and the edit controls, and where the focus goes when they close.
// Preferences and system information take over Editor().modelessTool while open and give it back
// on closing; the key translator leaves it alone and may be open several times. Messages to edit
// controls are read from MessageLog, so a control has to be watched before the action under test.
// The fixtures destroy dialogs that a test leaves open before the main window is torn down.
std::string ItemText(HWND dialog, int id) {
    char text[300] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Remembers what the open dialog was given before the script answers it.
class BrowsePrompter : public ScriptedPrompter {
public:
    // The request is copied before the base class answers, because the answer is written back
    // through the same structure. Null pointers become empty strings. The filter is a list of
    // strings separated by null characters, and the assignment stops at the first of them, so a
    // test sees just "All Files".
    bool OpenFile(OPENFILENAMEA& ofn) override {
        startName = ofn.lpstrFile ? ofn.lpstrFile : "";
        initialDir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
        owner = ofn.hwndOwner;
        filter = ofn.lpstrFilter ? ofn.lpstrFilter : "";
        bufferSize = ofn.nMaxFile;
        return ScriptedPrompter::OpenFile(ofn);
    }
    std::string startName, initialDir, filter;
    HWND owner = nullptr;
    DWORD bufferSize = 0;
};

class Preferences : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // Covers the document that is open at the start. A test that opens another tab has to
        // watch the new control itself.
        MessageLog::Get().Watch(CurrentEdit());
    }
    void TearDown() override {
        // A test that stops early can leave the dialog open. It is destroyed while its owner still
        // exists, and modelessTool is cleared by hand so that no handle of a destroyed window
        // stays behind.
        if (HWND d = PreferencesWindow())
            DestroyWindow(d);
        Editor().modelessTool = nullptr;
        EditorWindowTest::TearDown();
    }
    HWND Open() {
        Command(IDM_OPT_PREFERENCES);
        return PreferencesWindow();
    }
    void Pick(HWND dialog, int listId, int index) {
        HWND list = GetDlgItem(dialog, listId);
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // A real click makes an automatic check box flip itself before it notifies the dialog. Here
    // the notification is sent directly, so the box is flipped first; otherwise the dialog would
    // read the old state. Other button types just get the notification.
    void Click(HWND dialog, int id) {
        HWND button = GetDlgItem(dialog, id);
        if ((GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
            CheckDlgButton(dialog, id, IsDlgButtonChecked(dialog, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        Pump();
    }
    // Tells a value that is absent, "<missing>", from one stored as an empty string. The tests
    // rely on the difference: Update writes empty rows, while Browse alone writes nothing.
    std::string StoredString(const char* name) {
        DWORD type = 0;
        std::string bytes;
        if (!QueryValue(name, &type, &bytes))
            return "<missing>";
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
        return bytes.c_str(); // the A query adds a terminator the value does not hold
    }
};

TEST_F(Preferences, OpensOnceWithTheCurrentValues) {
    SetValue("[Default Bin Dir.]", REG_SZ, "C:\\masm32\\", 10);
    SetValue("[Win32 Help Dir..]", REG_SZ, "C:\\help\\win32.hlp", 17);
    AppSettings().tabWidth = 10;
    AppSettings().spaceNum = 7;
    AppSettings().fontZoomOn = 1;
    AppSettings().autoSaveOn = 0;
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Editor().modelessTool, dialog);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main_);
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Change Default Parameters");

    struct ListCase {
        int id;
        int count;
        int top;
        const char* first;
    };
    // The third number is the first visible entry. In the tab list, which starts at 001, entry 9
    // is 010, the width set above; in the line number list, which starts at 035, entry 2 is 037,
    // the same value as its label shows.
    const ListCase lists[] = {{IDC_PREF_TAB_LIST, 30, 9, "001"},
                              {IDC_PREF_SPEED_LIST, 30, 23, "001"},
                              {IDC_PREF_LINE_LIST, 16, 2, "035"},
                              {IDC_PREF_WHEEL_LIST, 21, 9, "001"}};
    for (const ListCase& c : lists) {
        HWND list = GetDlgItem(dialog, c.id);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), c.count) << c.id;
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR) << c.id; // nothing selected
        EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), c.top) << c.id;
        char first[16] = {};
        SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_STREQ(first, c.first) << c.id;
    }
    // The tab label reads 003 although tabWidth was set to 10, so the labels and the scrolled
    // lists are separate checks.
    EXPECT_EQ(ItemText(dialog, IDC_PREF_TAB_DEFAULT), "003");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_SPEED_DEFAULT), "100");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_LINE_DEFAULT), "037");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_WHEEL_DEFAULT), "03");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_SPACES), "7");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_SHIFT_TO), "10");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_FONT_ZOOM), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_SMOOTH), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_NO_HILITE_BW), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_AUTO_SAVE), BST_UNCHECKED);
    EXPECT_EQ(ItemText(dialog, IDC_PREF_ROW_TITLE_FIRST + 1), "[Pell's Root Dir]");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_ROW_TITLE_FIRST + 4), "[Defaule Backup Dir]");
    // No value was stored for row 0, so its field is empty. The rows follow the order of
    // kFolderValueNames, and their titles are display text that can differ from the registry
    // names.
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 0), "");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 1), "C:\\masm32\\");
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 7), "C:\\help\\win32.hlp");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_PREF_SPEED_LIST));

    Command(IDM_OPT_PREFERENCES); // a second command opens nothing
    EXPECT_EQ(PreferencesWindow(), dialog);
    // The search begins behind the known dialog in the window order, so that dialog cannot be the
    // one found. A hit would be a second window of the same class and caption.
    EXPECT_EQ(FindWindowExA(nullptr, dialog, "#32770", "Change Default Parameters"), nullptr);
}

// The speed is set on the edit control and not in the settings, which shows where the label comes
// from. 105 is not in the list, so the next higher entry, 110, is shown; 300 is in the list and
// appears as it is. Cancel ends each pass, because an open dialog would be reused with its old
// label.
TEST_F(Preferences, SpeedLabelIsTheFirstListValueReachingTheControlsSpeed) {
    for (int speed : {105, 300}) {
        editctl::SetScrollSpeed(CurrentEdit(), speed);
        HWND dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ItemText(dialog, IDC_PREF_SPEED_DEFAULT), speed == 105 ? "110" : "300");
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(PreferencesWindow(), nullptr);
    }
}

TEST_F(Preferences, PickedValuesActAtOnceAndOutliveCancel) {
    struct Case {
        int list, index;
        // A pointer to member, so that one loop can check a different setting for each case.
        std::uint32_t Settings::*setting;
        std::uint32_t value;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The index is the list entry and the value is what it stands for: entry 9 of the tab list
    // gives 10, entry 15 of the line list gives 35 + 15 = 50. The speed message differs from the
    // others: it carries the value in lParam, multiplied by 1,000,000, so 150 arrives as
    // 150000000.
    const Case cases[] = {
        {IDC_PREF_TAB_LIST, 9, &Settings::tabWidth, 10, codeedit::CEM_SETTABWIDTH, 10, 0},
        {IDC_PREF_SPEED_LIST, 26, &Settings::scrollSpeed, 150, codeedit::CEM_SETSCROLLSPEED, 0, 150000000},
        {IDC_PREF_LINE_LIST, 15, &Settings::lineWidth, 50, codeedit::CEM_SETLINENUMWIDTH, 50, 0},
        {IDC_PREF_WHEEL_LIST, 20, &Settings::wheelNum, 44, codeedit::CEM_SETWHEELLINES, 44, 0},
    };
    HWND other = CurrentEdit(); // a document in another tab takes the values too
    Command(IDM_FILE_NEW);
    HWND edit = CurrentEdit();
    ASSERT_NE(edit, other);
    MessageLog::Get().Watch(other);
    MessageLog::Get().Watch(edit);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        // Emptied before each pick, so the count of 1 belongs to this pick alone and a second
        // message to the same control would be noticed.
        MessageLog::Get().Clear();
        Pick(dialog, c.list, c.index);
        EXPECT_EQ(AppSettings().*c.setting, c.value) << c.list;
        for (HWND control : {edit, other}) {
            ASSERT_EQ(MessageLog::Get().Count(control, c.msg), 1) << c.list;
            for (const auto& e : MessageLog::Get().entries) {
                if (e.hwnd == control && e.msg == c.msg) {
                    EXPECT_EQ(e.wParam, c.wParam) << c.list;
                    EXPECT_EQ(e.lParam, c.lParam) << c.list;
                }
            }
        }
    }
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(AppSettings().tabWidth, 10u);
    EXPECT_EQ(editctl::GetScrollSpeed(edit), 150);
    // Saved at exit with the rest of the numbers.
    AppSettings().setupNeeded = false; // no export of the key
    SaveSettings(main_);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(QueryValue("Set Tab Width", &type, &bytes));
    // The size is checked with ASSERT because the next line reads the bytes as a DWORD.
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(*reinterpret_cast<const DWORD*>(bytes.data()), 10u);
}

TEST_F(Preferences, CheckBoxesThatActAtOnce) {
    ASSERT_TRUE(NewFileTab());
    HWND second = CurrentEdit();
    // This is the document the fixture already watches, so just the new one needs a Watch call.
    HWND first = TabEdit(1);
    MessageLog::Get().Watch(second);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);

    Click(dialog, IDC_PREF_SMOOTH); // off
    EXPECT_EQ(MessageLog::Get().Count(second, codeedit::CEM_SETSMOOTHSCROLL), 1);
    EXPECT_EQ(MessageLog::Get().entries.back().lParam, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_PREF_SMOOTH));

    Click(dialog, IDC_PREF_ITALIC); // off, to every tab
    for (HWND edit : {first, second}) {
        ASSERT_EQ(MessageLog::Get().Count(edit, codeedit::CEM_SETITALICCOMMENTS), 1);
    }
    EXPECT_EQ(MessageLog::Get().entries.back().wParam, 0u);

    // The message toggles the display and does not set a state. Two clicks therefore send two
    // messages to each control and bring both the display and the switch back to where they
    // started.
    Click(dialog, IDC_PREF_NO_HILITE_BW);
    Click(dialog, IDC_PREF_NO_HILITE_BW);
    for (HWND edit : {first, second}) {
        EXPECT_EQ(MessageLog::Get().Count(edit, codeedit::CEM_TOGGLEMONOCHROME), 2);
    }
    EXPECT_EQ(MessageLog::Get().entries.back().wParam, 64u);
    // The other three wait for Update.
    MessageLog::Get().Clear();
    // With the log emptied first, an empty log afterwards shows that these two clicks sent nothing
    // to the watched controls. Cancel then drops them, which is why fontZoomOn is still 0 and
    // closeOn still 1 below.
    Click(dialog, IDC_PREF_FONT_ZOOM);
    Click(dialog, IDC_PREF_CLOSE_BUILD);
    EXPECT_TRUE(MessageLog::Get().entries.empty());

    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.noHiliteBwOn, 0u); // toggled twice: as it was
    EXPECT_EQ(s.fontZoomOn, 0u);
    EXPECT_EQ(s.closeOn, 1u);
    // What already acted on the controls stays, and so does its switch.
    EXPECT_EQ(s.smoothOn, 0u);
    EXPECT_EQ(s.italicOn, 0u);
}

// Because the controls are toggled, the setting has to survive a close without Update. If it fell
// back to 0 while the display stayed monochrome, the box would show the opposite of the display
// from then on.
TEST_F(Preferences, MonochromeToggledOnceKeepsTheSwitchWithTheDisplay) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_PREF_NO_HILITE_BW);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(AppSettings().noHiliteBwOn, 1u);
    // The next opening shows what the controls display.
    dialog = Open();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_NO_HILITE_BW), BST_CHECKED);
}

TEST_F(Preferences, UpdateTakesOverFieldsSwitchesAndPaths) {
    // A value is stored beforehand so that the test can see it being replaced by an empty one, and
    // not merely staying absent.
    SetValue("[Default Proj Dir]", REG_SZ, "C:\\old\\", 7);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_PREF_SPACES, "5");
    SetDlgItemTextA(dialog, IDC_PREF_SHIFT_TO, "12");
    // The boxes are set without a notification, so the dialog is told nothing until Update reads
    // them.
    CheckDlgButton(dialog, IDC_PREF_FONT_ZOOM, BST_CHECKED);
    CheckDlgButton(dialog, IDC_PREF_CLOSE_BUILD, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PREF_AUTO_SAVE, BST_UNCHECKED);
    // What the fields get, with the text expected in the registry below it. "C:" in row 2 and
    // "abc" in row 6 are not taken over and end as empty strings; the other rows are stored as
    // entered, including the empty row 4.
    const char* paths[8] = {"D:\\Vantor\\", "C:\\masm32\\", "C:", "C:\\masm32\\include\\", "",
                            "E:\\u1\\",     "abc",          "C:\\help\\win32.hlp"};
    const char* stored[8] = {"D:\\Vantor\\", "C:\\masm32\\", "", "C:\\masm32\\include\\", "",
                             "E:\\u1\\",     "",             "C:\\help\\win32.hlp"};
    for (int i = 0; i < 8; ++i)
        SetDlgItemTextA(dialog, IDC_PREF_PATH_FIRST + i, paths[i]);
    Click(dialog, IDC_PREF_UPDATE);

    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.spaceNum, 5u);
    EXPECT_EQ(s.shiftTo, 12u);
    EXPECT_EQ(s.fontZoomOn, 1u);
    EXPECT_EQ(s.closeOn, 0u);
    EXPECT_EQ(s.autoSaveOn, 0u);
    EXPECT_EQ(s.smoothOn, 1u);
    // An empty string is expected for the refused and the empty rows. "<missing>" would fail here,
    // so Update has to write a value for all eight names.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(StoredString(kFolderValueNames[i]), stored[i]) << i;
    EXPECT_EQ(ReadFolderSetting(kProjDir), "");
    // The menu follows the build switch at once.
    EXPECT_EQ(GetMenuState(GetMenu(main_), IDM_BUILD_CLOSE_ON_SUCCESS, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(Preferences, UpdateRefusesNumbersOutOfRangeAndStaysOpen) {
    struct Case {
        const char *spaces, *shift, *message;
    };
    // The first case exceeds the limit for spaces by far, the second is one above the limit of
    // 1024, and the third is not a number. In the last two the spaces field holds a valid 3, yet
    // the setting must stay 4: both fields have to pass before either is stored.
    const Case cases[] = {
        {"2147483647", "10", "Spaces must be a whole number from 0 to 255."},
        {"3", "1025", "Shift to column must be a whole number from 0 to 1024."},
        {"3", "abc", "Shift to column must be a whole number from 0 to 1024."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spaces) + " / " + c.shift);
        // 4 and 9 differ from the valid entries 3 and 10 in the cases, so a field that was taken
        // over despite the refusal shows up.
        AppSettings().spaceNum = 4;
        AppSettings().shiftTo = 9;
        // A refused Update leaves the dialog open, so later passes go on with the same window and
        // replace its two fields.
        HWND dialog = PreferencesWindow() ? PreferencesWindow() : Open();
        ASSERT_NE(dialog, nullptr);
        SetDlgItemTextA(dialog, IDC_PREF_SPACES, c.spaces);
        SetDlgItemTextA(dialog, IDC_PREF_SHIFT_TO, c.shift);
        ScriptedPrompter prompts;
        prompts.AnswerMessage(IDOK);
        Click(dialog, IDC_PREF_UPDATE);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.message);
        EXPECT_EQ(PreferencesWindow(), dialog);
        EXPECT_EQ(AppSettings().spaceNum, 4u);
        EXPECT_EQ(AppSettings().shiftTo, 9u);
    }
}

// Folder rows pick a folder; the help file row picks a file.
TEST_F(Preferences, BrowseFillsTheRow) {
    BrowsePrompter prompts;
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_PREF_PATH_FIRST + 3, "C:\\masm32\\include\\");
    prompts.AnswerFolder("C:\\Lib");
    Click(dialog, IDC_PREF_BROWSE_FIRST + 3);
    // For a folder request the prompter records the row's title as text and the starting folder as
    // caption. The picked C:\Lib ends in a backslash once it is in the row, as the other folder
    // entries do.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "folder");
    EXPECT_EQ(prompts.asked[0].text, "[Default Inc Dir]");
    EXPECT_EQ(prompts.asked[0].caption, "C:\\masm32\\include\\"); // where the picker starts
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 3), "C:\\Lib\\");

    prompts.AnswerFile("E:\\Help\\Win32.hlp"); // the help file row takes the whole path
    Click(dialog, IDC_PREF_BROWSE_FIRST + 7);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].kind, "open");
    EXPECT_EQ(prompts.asked[1].text, "Open File");
    EXPECT_NE(prompts.asked[1].flags & OFN_NOVALIDATE, 0u);
    EXPECT_EQ(prompts.startName, "");
    EXPECT_EQ(prompts.owner, main_);
    EXPECT_EQ(prompts.filter, "All Files");
    EXPECT_EQ(prompts.bufferSize, 256u);
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 7), "E:\\Help\\Win32.hlp");

    prompts.AnswerFolder(""); // cancelled: nothing changes
    Click(dialog, IDC_PREF_BROWSE_FIRST + 3);
    EXPECT_EQ(ItemText(dialog, IDC_PREF_PATH_FIRST + 3), "C:\\Lib\\");
    EXPECT_EQ(StoredString("[Default Inc Dir.]"), "<missing>"); // only Update writes
}

// Enter in the dialog presses Update: the default button.
TEST_F(Preferences, EnterPressesUpdate) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // DM_GETDEFID returns the button id in the low word and a flag in the high word, so the whole
    // result would not equal the id.
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDC_PREF_UPDATE);
    SetDlgItemTextA(dialog, IDC_PREF_SPACES, "6");
    SetFocus(GetDlgItem(dialog, IDC_PREF_SPACES));
    // Built by hand and passed to IsDialogMessageA, as a message loop does with the keys of a
    // modeless dialog. That function turns Enter into a command from the default button. Sending
    // WM_KEYDOWN straight to the field would bypass this step.
    MSG enter = {GetDlgItem(dialog, IDC_PREF_SPACES), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageA(dialog, &enter));
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_EQ(AppSettings().spaceNum, 6u);
}

// The two switches of what the controls mark around the caret reach every tab at once.
TEST_F(Preferences, CaretMarkSwitchesReachEveryTab) {
    ASSERT_TRUE(NewFileTab());
    HWND second = CurrentEdit();
    MessageLog::Get().Watch(second);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_CURRENT_LINE), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PREF_WORD_HILITE), BST_CHECKED);
    Click(dialog, IDC_PREF_CURRENT_LINE);
    Click(dialog, IDC_PREF_WORD_HILITE);
    for (HWND edit : {TabEdit(1), second}) {
        // The flags collect over the whole log, so the order of the messages does not matter and
        // at least one match per control is enough. The line mark starts off and is switched to 1;
        // the word mark starts on and is switched to 0.
        bool line = false, word = false;
        for (const auto& e : MessageLog::Get().entries) {
            line |= e.hwnd == edit && e.msg == codeedit::CEM_SETCURRENTLINE && e.wParam == 1;
            word |= e.hwnd == edit && e.msg == codeedit::CEM_SETWORDHILITE && e.wParam == 0;
        }
        EXPECT_TRUE(line);
        EXPECT_TRUE(word);
    }
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(AppSettings().currentLineOn, 1u);
    EXPECT_EQ(AppSettings().wordHiliteOn, 0u);
}

// Replaces the facts about the running system with fixed ones, so the expected texts are the same
// on any machine. The process id in the folder name keeps test runs in parallel apart.
class SystemInfo : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        root = ScratchFolder("vantor_sysinfo_" + std::to_string(GetCurrentProcessId()));
        CreateDirectoryA((root + "HelpFiles").c_str(), nullptr);
        AppSettings().rootFolder = root;
        EditorState& ed = Editor();
        // These numbers become the codes that are looked up: major 5, minor 1 and platform 2 give
        // 050102, the platform alone gives 02, and language 1033 is 0x0409 in hex.
        ed.osMajor = 5;
        ed.osMinor = 1;
        ed.osBuild = 2600;
        ed.platformId = 2;
        ed.servicePack = "Service Pack 3";
        ed.languageId = 1033;
        ed.oemCodePage = 437;
        ed.ansiCodePage = 1252;
    }
    void TearDown() override {
        if (HWND d = SystemInfoWindow())
            DestroyWindow(d);
        Editor().modelessTool = nullptr;
        // The file goes first, then its folder, then the root, because RemoveDirectoryA fails on a
        // folder that is not empty.
        DeleteFileA(LangCodePath().c_str());
        RemoveDirectoryA((root + "HelpFiles").c_str());
        RemoveDirectoryA(root.c_str());
        EditorWindowTest::TearDown();
    }
    std::string LangCodePath() const { return root + "HelpFiles\\LangCode.txt"; }
    // Has to run before the dialog is opened, since the fields are compared right after opening.
    // An existing file is replaced, not extended.
    void WriteLangCodes(const std::string& text) {
        HANDLE file = CreateFileA(LangCodePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    // Walks the ids from first to last, so the nine fields must keep consecutive ids in the order
    // the expected lists use.
    std::vector<std::string> Fields(HWND dialog) {
        std::vector<std::string> texts;
        for (int id = IDC_SYSINFO_OS; id <= IDC_SYSINFO_CHARSET; ++id)
            texts.push_back(ItemText(dialog, id));
        return texts;
    }
    std::string root;
};

TEST_F(SystemInfo, DescribesTheSystemFromTheCodeFile) {
    // A line is a code, blanks and a description. 4370 stands before 437 on purpose: a lookup that
    // compared just the beginning would pick the wrong line. The language line has two
    // descriptions separated by several blanks, which fill the language and the country field.
    WriteLangCodes("050102    Windows XP\r\n"
                   "02 Windows NT family\r\n"
                   "2600  Windows XP\r\n"
                   "0x0409       English             United States\r\n"
                   "4370         not this one\r\n"
                   "437          OEM United States\r\n"
                   "1252         ANSI Latin I\r\n"
                   "000 ANSI_CHARSET\r\n");
    ScriptedPrompter prompts;
    Command(IDM_HELP_SYSTEM_INFO);
    HWND dialog = SystemInfoWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(Editor().modelessTool, dialog);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main_);
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "System Information");
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"Windows XP", "Windows NT family", "2600   Windows XP",
                                                         "Service Pack 3", "0x0409   English", "United States",
                                                         "437   OEM United States", "1252   ANSI Latin I",
                                                         "ANSI_CHARSET"}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_SYSINFO_OS_LABEL));

    Command(IDM_HELP_SYSTEM_INFO); // one at a time
    EXPECT_EQ(SystemInfoWindow(), dialog);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(SystemInfoWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Editor().modelessTool, nullptr);
    EXPECT_EQ(GetFocus(), CurrentEdit());
}

TEST_F(SystemInfo, WithoutTheCodeFileShowsTheCodes) {
    ScriptedPrompter prompts;
    // The missing file brings up one message, which needs an answer, and the dialog opens all the
    // same. Its fields then show the bare codes; the country field stays empty because it has no
    // code of its own.
    prompts.AnswerMessage(IDOK);
    Command(IDM_HELP_SYSTEM_INFO);
    HWND dialog = SystemInfoWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Could not create or open requested file");
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"050102", "02", "2600", "Service Pack 3", "0x0409", "",
                                                         "437", "1252", "000"}));
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(SystemInfoWindow(), nullptr);
}

TEST_F(SystemInfo, AnOpenToolDialogGetsItsKeysBackAfterwards) {
    WriteLangCodes("050102    Windows XP\r\n");
    Command(IDM_OPT_PREFERENCES);
    HWND prefs = PreferencesWindow();
    ASSERT_NE(prefs, nullptr);
    Command(IDM_HELP_SYSTEM_INFO);
    HWND info = SystemInfoWindow();
    ASSERT_NE(info, nullptr);
    // The later dialog takes over modelessTool. Closing it must bring back the preferences window,
    // which is still open, and closing that one leaves null.
    EXPECT_EQ(Editor().modelessTool, info);
    SendMessageA(info, WM_CLOSE, 0, 0);
    EXPECT_EQ(Editor().modelessTool, prefs);
    SendMessageA(prefs, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

// Filled by the enumeration callback below and emptied by Translators before each search. The
// caption, with its leading space, is what identifies a translator window. Returning TRUE keeps
// the enumeration going, so several open windows are found.
std::vector<HWND> gTranslators;
BOOL CALLBACK CollectTranslator(HWND hwnd, LPARAM) {
    char caption[32] = {};
    GetWindowTextA(hwnd, caption, sizeof caption);
    if (std::string(caption) == " Key Translation")
        gTranslators.push_back(hwnd);
    return TRUE;
}

class KeyTranslator : public EditorWindowTest {
protected:
    void SetUp() override {
        // Loading the library registers the rich edit window class, which has to exist before a
        // dialog with such a control can be created. It is released after the dialogs and the main
        // window are gone, since the control's code lives in it.
        rich_ = LoadLibraryA("RICHED20.DLL");
        ASSERT_NE(rich_, nullptr);
        EditorWindowTest::SetUp();
    }
    void TearDown() override {
        for (HWND d : Translators())
            DestroyWindow(d);
        EditorWindowTest::TearDown();
        FreeLibrary(rich_);
    }
    // Returns a copy, so a list already held by a test is not changed when a later call clears the
    // global one.
    std::vector<HWND> Translators() {
        gTranslators.clear();
        EnumThreadWindows(GetCurrentThreadId(), CollectTranslator, 0);
        return gTranslators;
    }
    // Gives the first window found, which identifies the new translator for certain while no other
    // one is open.
    HWND Open() {
        Command(IDM_TOOLS_KEY_TRANSLATOR);
        std::vector<HWND> all = Translators();
        return all.empty() ? nullptr : all.front();
    }
    // A key message as the keyboard sends it: repeat count 1, the scan word in the high word.
    static void Key(HWND field, UINT msg, WPARAM code, WORD scanWord) {
        SendMessageA(field, msg, code, MAKELPARAM(1, scanWord));
    }
    // A key typed into a field: key-down, then its character.
    static void Type(HWND field, char ch, WORD scanWord) {
        // VkKeyScanA puts the shift state in the high byte and the key in the low byte, so the
        // mask leaves the key. A sent key-down is not translated into a character, hence the
        // separate WM_CHAR. The cast to unsigned char keeps characters above 127 from becoming
        // negative.
        Key(field, WM_KEYDOWN, static_cast<WPARAM>(VkKeyScanA(ch) & 0xFF), scanWord);
        Key(field, WM_CHAR, static_cast<unsigned char>(ch), scanWord);
    }
    std::vector<std::string> Shown(HWND dialog) {
        return {ItemText(dialog, IDC_KEYS_KEY), ItemText(dialog, IDC_KEYS_DEC), ItemText(dialog, IDC_KEYS_HEXTEXT),
                ItemText(dialog, IDC_KEYS_VALUE)};
    }
    HMODULE rich_ = nullptr;
};

TEST_F(KeyTranslator, OpensInHexModeWithKeyFocused) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main_);
    EXPECT_EQ(Editor().modelessTool, nullptr); // not one of the one-at-a-time tool dialogs
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KEYS_HEX), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KEYS_ASCII), BST_UNCHECKED);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_KEYS_KEY));
    HWND value = GetDlgItem(dialog, IDC_KEYS_VALUE);
    // Two characters are enough for a byte in hex, and the digits A to F rule out the digits-only
    // style. Both change when the dialog is switched to decimal.
    EXPECT_EQ(SendMessageA(value, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_NE(GetWindowLongA(value, GWL_STYLE) & ES_UPPERCASE, 0);
    EXPECT_EQ(GetWindowLongA(value, GWL_STYLE) & ES_NUMBER, 0);
    for (int id : {IDC_KEYS_KEY, IDC_KEYS_VALUE}) {
        LOGFONTA lf = {};
        HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        GetObjectA(font, sizeof lf, &lf);
        EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
        EXPECT_EQ(lf.lfWeight, 600);
        // A negative height asks for the height of the characters themselves and not of the whole
        // line cell.
        EXPECT_EQ(lf.lfHeight, -12);
    }
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_KEYS_ALT, EM_GETLIMITTEXT, 0, 0), 1);

    Command(IDM_TOOLS_KEY_TRANSLATOR); // several may be open
    EXPECT_EQ(Translators().size(), 2u);
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetFocus(), CurrentEdit());
    EXPECT_EQ(Translators().size(), 1u);
}

TEST_F(KeyTranslator, PressedKeysShowTheirCodesAndNames) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    HWND key = GetDlgItem(dialog, IDC_KEYS_KEY);
    struct Case {
        const char* what;
        UINT vk;
        WORD scanWord;
        const char *shown, *dec, *hex;
    };
    // The codes shown are those of the virtual key: VK_UP is 38, hex 26. They are not padded here,
    // so Enter gives "D" and not "0D". The 0x100 in a scan word is the extended-key flag, which
    // the separate arrow keys set; keypad Home comes without it.
    const Case cases[] = {
        {"up arrow", VK_UP, 0x148, "LUP", "38", "26"},
        {"Delete takes its spare D", VK_DELETE, 0x153, "DEL", "46", "2E"},
        {"Num Lock", VK_NUMLOCK, 0x145, "N/L ", "144", "90"},
        {"Enter", VK_RETURN, 0x1C, "CR", "13", "D"},
        {"keypad Home", VK_HOME, 0x47, "HOM", "36", "24"},
    };
    for (const Case& c : cases) {
        // Filled with something so that the key press can be seen to clear it, which the empty
        // last string expects.
        SetDlgItemTextA(dialog, IDC_KEYS_VALUE, "7F");
        Key(key, WM_KEYDOWN, c.vk, c.scanWord);
        EXPECT_EQ(Shown(dialog), (std::vector<std::string>{c.shown, c.dec, c.hex, ""})) << c.what;
    }
    // A capital A: its character code replaces what KEY showed.
    Key(key, WM_KEYDOWN, VK_SHIFT, 0x2A);
    Type(key, 'A', 0x1E);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"A", "65", "41", ""}));
    // The key-down alone would show the virtual key of Z, which is 90. The expected 122 is the
    // code of the lower-case character, so WM_CHAR has the last word.
    Type(key, 'z', 0x2C);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"z", "122", "7A", ""}));
    // A key with no name and no character leaves the codes as they were.
    Key(key, WM_KEYDOWN, VK_F1, 0x3B);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"z", "122", "7A", ""}));
}

TEST_F(KeyTranslator, EnteredValuesInHexAndDecimal) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    HWND value = GetDlgItem(dialog, IDC_KEYS_VALUE);
    // The entered text is read as a hex code and spread over the other fields: 0D is 13, whose
    // name is CR. In this direction HEX is padded to two digits, as the lone 4 below shows with
    // 04.
    Type(value, '0', 0x0B);
    Type(value, 'd', 0x20); // upper-cased by the field
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"CR", "13", "0D", "0D"}));

    SetDlgItemTextA(dialog, IDC_KEYS_VALUE, "");
    Type(value, '4', 0x05);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"\x04", "4", "04", "4"}));
    Type(value, 'G', 0x22); // not a hex digit: beeps and goes
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_VALUE), "4");
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_HEXTEXT), "04");

    SetDlgItemTextA(dialog, IDC_KEYS_VALUE, "");
    Type(value, '2', 0x03);
    // Hex 2D is also the virtual key of Insert. The dash expected here shows that an entered value
    // is taken as a character code, not as a key.
    Type(value, 'D', 0x20);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"-", "45", "2D", "2D"})); // the minus sign

    // Decimal: Value takes DEC, digits only, three at most.
    HWND ascii = GetDlgItem(dialog, IDC_KEYS_ASCII);
    // CheckRadioButton moves the mark without notifying the dialog, so the click is sent
    // separately. The value is then carried over in the new base: 2D becomes 45.
    CheckRadioButton(dialog, IDC_KEYS_HEX, IDC_KEYS_ASCII, IDC_KEYS_ASCII);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_KEYS_ASCII, BN_CLICKED), reinterpret_cast<LPARAM>(ascii));
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_VALUE), "45");
    EXPECT_EQ(GetFocus(), value);
    EXPECT_EQ(SendMessageA(value, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_NE(GetWindowLongA(value, GWL_STYLE) & ES_NUMBER, 0);
    SetDlgItemTextA(dialog, IDC_KEYS_VALUE, "");
    // The length limit of 3 lets the last digit in, so it is the size of the number that gets it
    // refused. The field keeps 30, which is 1E in hex.
    for (char ch : {'3', '0', '0'})
        Type(value, ch, 0x04);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"\x1E", "30", "1E", "30"})); // 300 is too big
    SetDlgItemTextA(dialog, IDC_KEYS_VALUE, "");
    for (char ch : {'6', '5'})
        Type(value, ch, 0x07);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"A", "65", "41", "65"}));

    // Back to hex: Value takes HEX.
    HWND hex = GetDlgItem(dialog, IDC_KEYS_HEX);
    CheckRadioButton(dialog, IDC_KEYS_HEX, IDC_KEYS_ASCII, IDC_KEYS_HEX);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_KEYS_HEX, BN_CLICKED), reinterpret_cast<LPARAM>(hex));
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_VALUE), "41");
    EXPECT_EQ(SendMessageA(value, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(GetWindowLongA(value, GWL_STYLE) & ES_NUMBER, 0);
}

TEST_F(KeyTranslator, AltKeypadEntryAndItsMenu) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    HWND alt = GetDlgItem(dialog, IDC_KEYS_ALT);
    // The old text makes the reset visible: pressing Alt starts a new entry and empties both
    // fields.
    SetDlgItemTextA(dialog, IDC_KEYS_ALT_CODE, "old");
    Key(alt, WM_SYSKEYDOWN, VK_MENU, 0x38);
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_ALT_CODE), "");
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_ALT_UNICODE), "");
    // One field collects the hex codes of the keys and the other their digits: keypad 1, 6 and 5
    // are 61, 66 and 65, giving 616665 and 165. The three messages share one scan word, so the
    // digit has to come from the virtual key.
    for (UINT vk : {VK_NUMPAD1, VK_NUMPAD6, VK_NUMPAD5})
        Key(alt, WM_SYSKEYDOWN, vk, 0x4F);
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_ALT_CODE), "616665");
    EXPECT_EQ(ItemText(dialog, IDC_KEYS_ALT_UNICODE), "165");

    // Copy puts the character on the clipboard and leaves the document alone.
    HWND doc = CurrentEdit();
    // This text is the control sample. The commands below go to the dialog and must act on its Alt
    // field, so the document has to read the same at the end.
    TypeInto(doc, "keep me");
    SetWindowTextA(alt, "x");
    // Nothing is selected in the field before this, so Copy has to take its content without help
    // from the test.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDM_WORK_COPY, 0), 0);
    ASSERT_TRUE(OpenClipboard(main_));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "x");
    // The clipboard owns the memory, so it is unlocked but not freed. It has to be closed again
    // before Cut and Paste below can use it.
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(editctl::GetText(doc), "keep me");

    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDM_WORK_CLEAR, 0), 0);
    char text[8] = {};
    GetWindowTextA(alt, text, sizeof text);
    EXPECT_STREQ(text, ""); // a lone CR is the rich edit's empty paragraph
    SetWindowTextA(alt, "y");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDM_WORK_SELECT_ALL, 0), 0);
    DWORD start = 0, end = 0;
    SendMessageA(alt, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_GE(end, 1u); // the rich edit counts its closing paragraph mark too
    // Cut replaces the "x" that Copy left on the clipboard. Getting "y" back from Paste therefore
    // shows that Cut both emptied the field and stored its text.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDM_WORK_CUT, 0), 0);
    GetWindowTextA(alt, text, sizeof text);
    EXPECT_STREQ(text, "");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDM_WORK_PASTE, 0), 0);
    GetWindowTextA(alt, text, sizeof text);
    EXPECT_STREQ(text, "y");
    EXPECT_EQ(editctl::GetText(doc), "keep me");
}

} // namespace
