// The preferences dialog: the four lists act on every edit control at once,
// three check boxes act on the controls when clicked, "Update" takes over the rest
// and writes the folder values.
#include "custom/preferences_dialog.h"

#include <string>

#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "host/chrome.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/setting_ranges.h"
#include "core/strings.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "custom/preferences.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kPathRows = 8;
constexpr DWORD kPathReadSize = 250;
constexpr const char kBrowseFilter[] = "All Files\0*.*\0";
constexpr const char kBrowseTitle[] = "Open File";
const char* const kRowTitles[kPathRows] = {
    "[Vantor Root Dir]",    "[Pell's Root Dir]",    "[Default Proj Dir]",   "[Default Inc Dir]",
    "[Defaule Backup Dir]", "[Default User01 Dir]", "[Default User02 Dir]", "[Win32 Help File]",
};

struct ListControl {
    int id;
    PrefList list;
    std::uint32_t Settings::*setting;
};
const ListControl kLists[] = {
    {IDC_PREF_TAB_LIST, PrefList::TabWidth, &Settings::tabWidth},
    {IDC_PREF_SPEED_LIST, PrefList::ScrollSpeed, &Settings::scrollSpeed},
    {IDC_PREF_LINE_LIST, PrefList::LineWidth, &Settings::lineWidth},
    {IDC_PREF_WHEEL_LIST, PrefList::WheelNum, &Settings::wheelNum},
};

struct CheckControl {
    int id;
    std::uint32_t Settings::*setting;
};
const CheckControl kChecks[] = {
    {IDC_PREF_FONT_ZOOM, &Settings::fontZoomOn},    {IDC_PREF_SMOOTH, &Settings::smoothOn},
    {IDC_PREF_ITALIC, &Settings::italicOn},         {IDC_PREF_NO_HILITE_BW, &Settings::noHiliteBwOn},
    {IDC_PREF_CLOSE_BUILD, &Settings::closeOn},     {IDC_PREF_AUTO_SAVE, &Settings::autoSaveOn},
    {IDC_PREF_CURRENT_LINE, &Settings::currentLineOn}, {IDC_PREF_WORD_HILITE, &Settings::wordHiliteOn},
    {IDC_PREF_OUTLINE_INDEX, &Settings::outlineIndexOn}, {IDC_PREF_AUTO_COMPLETE, &Settings::autoCompleteOn},
    {IDC_PREF_RESTORE, &Settings::restoreOn},
};
// The check boxes whose effect reaches the controls the moment they are clicked.
const CheckControl kImmediateChecks[] = {
    {IDC_PREF_SMOOTH, &Settings::smoothOn},
    {IDC_PREF_ITALIC, &Settings::italicOn},
    {IDC_PREF_NO_HILITE_BW, &Settings::noHiliteBwOn},
    {IDC_PREF_CURRENT_LINE, &Settings::currentLineOn},
    {IDC_PREF_WORD_HILITE, &Settings::wordHiliteOn},
};

struct PreferencesState {
    HWND dialog = nullptr;
    HBRUSH brush = nullptr;
};
PreferencesState gPrefs;

std::string ItemText(HWND dialog, int id, std::size_t limit) {
    std::string text(limit + 1, '\0');
    int n = GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void FillList(HWND dialog, const ListControl& lc) {
    HWND list = GetDlgItem(dialog, lc.id);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(Editor().treeFont), TRUE);
    for (const std::string& text : PrefListTexts(lc.list))
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The current value scrolled into view, nothing selected.
    int index = PrefListIndexOf(lc.list, AppSettings().*lc.setting);
    if (index >= 0) {
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(list, LB_SETTOPINDEX, index, 0);
    }
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

BOOL OnInit(HWND dialog) {
    gPrefs.dialog = dialog;
    gPrefs.brush = CreateSolidBrush(DialogBackground());
    MakeColoredButton(dialog, IDC_PREF_UPDATE, ButtonScheme::Accept);
    MakeColoredButton(dialog, IDCANCEL, ButtonScheme::Close);
    SendMessageA(dialog, DM_SETDEFID, IDC_PREF_UPDATE, 0);
    const Settings& s = AppSettings();
    for (const ListControl& lc : kLists)
        FillList(dialog, lc);
    HWND edit = CurrentEdit();
    std::uint32_t speed = edit ? static_cast<std::uint32_t>(editctl::GetScrollSpeed(edit)) : s.scrollSpeed;
    SetDlgItemTextA(dialog, IDC_PREF_SPEED_DEFAULT, ScrollSpeedLabel(speed).c_str());
    SetDlgItemInt(dialog, IDC_PREF_SPACES, s.spaceNum, FALSE);
    SetDlgItemInt(dialog, IDC_PREF_SHIFT_TO, s.shiftTo, FALSE);
    for (const CheckControl& cc : kChecks)
        CheckDlgButton(dialog, cc.id, s.*cc.setting ? BST_CHECKED : BST_UNCHECKED);
    for (int row = 0; row < kPathRows; ++row) {
        SetDlgItemTextA(dialog, IDC_PREF_ROW_TITLE_FIRST + row, kRowTitles[row]);
        SetDlgItemTextA(dialog, IDC_PREF_PATH_FIRST + row, ReadStringSetting(kFolderValueNames[row], kPathReadSize).c_str());
    }
    SetFocus(GetDlgItem(dialog, IDC_PREF_SPEED_LIST));
    return FALSE; // the focus is set
}

void OnListPicked(HWND dialog, const ListControl& lc) {
    HWND list = GetDlgItem(dialog, lc.id);
    LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return;
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    std::uint32_t value = ParsePrefListText(text);
    AppSettings().*lc.setting = value;
    // Every open document takes it, as colours and fonts do.
    switch (lc.list) {
    case PrefList::TabWidth:
        BroadcastToControls(codeedit::CEM_SETTABWIDTH, value, 0);
        break;
    case PrefList::ScrollSpeed:
        BroadcastToControls(codeedit::CEM_SETSCROLLSPEED, 0, static_cast<LPARAM>(value) * 1000000);
        break;
    case PrefList::LineWidth:
        BroadcastToControls(codeedit::CEM_SETLINENUMWIDTH, value, 0);
        break;
    case PrefList::WheelNum:
        BroadcastToControls(codeedit::CEM_SETWHEELLINES, value, 0);
        break;
    }
}

void OnCheckClicked(HWND dialog, int id) {
    bool on = Checked(dialog, id);
    switch (id) {
    case IDC_PREF_SMOOTH:
        if (HWND edit = CurrentEdit())
            editctl::SetSmoothScroll(edit, on);
        break;
    case IDC_PREF_ITALIC:
        BroadcastToControls(codeedit::CEM_SETITALICCOMMENTS, on ? 1 : 0, 0);
        break;
    case IDC_PREF_NO_HILITE_BW:
        BroadcastToControls(codeedit::CEM_TOGGLEMONOCHROME, 64, 0);
        break;
    case IDC_PREF_CURRENT_LINE:
        BroadcastToControls(codeedit::CEM_SETCURRENTLINE, on ? 1 : 0, 0);
        break;
    case IDC_PREF_WORD_HILITE:
        BroadcastToControls(codeedit::CEM_SETWORDHILITE, on ? 1 : 0, 0);
        break;
    default:
        return;
    }
    SetFocus(GetDlgItem(dialog, id));
}

void OnBrowse(HWND dialog, int row) {
    if (IsFolderRow(row)) {
        std::string folder = ItemText(dialog, IDC_PREF_PATH_FIRST + row, kPathFieldMax);
        if (Prompts().ChooseFolder(dialog, kRowTitles[row], &folder))
            SetDlgItemTextA(dialog, IDC_PREF_PATH_FIRST + row, folder.substr(0, kPathFieldMax).c_str());
        return;
    }
    std::string start = BrowseStartName(row, ItemText(dialog, IDC_PREF_PATH_FIRST + row, kPathFieldMax));
    std::string folder = ItemText(dialog, IDC_PREF_PATH_FIRST + row, kPathFieldMax);
    char file[kPathFieldMax] = {};
    lstrcpynA(file, start.c_str(), sizeof file);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Editor().mainWindow;
    ofn.lpstrFilter = kBrowseFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = kBrowseTitle;
    ofn.Flags = OFN_NOVALIDATE | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!Prompts().OpenFile(ofn))
        return;
    file[sizeof file - 1] = '\0';
    SetDlgItemTextA(dialog, IDC_PREF_PATH_FIRST + row, BrowseResult(row, file).c_str());
}

// The switches of the check boxes that already acted follow what is in force, so the
// saved switch, new tabs and the next opening agree with the open controls.
void KeepImmediateSwitches(HWND dialog) {
    for (const CheckControl& cc : kImmediateChecks)
        AppSettings().*cc.setting = Checked(dialog, cc.id) ? 1 : 0;
}

void ClosePreferences(HWND dialog) {
    if (gPrefs.brush)
        DeleteObject(gPrefs.brush);
    gPrefs.brush = nullptr;
    CloseToolDialog(dialog);
}

void OnUpdate(HWND dialog) {
    Settings& s = AppSettings();
    // Out-of-range numbers are refused before anything is taken over; the dialog stays open.
    const struct {
        int id;
        std::uint32_t Settings::*member;
    } numbers[] = {{IDC_PREF_SPACES, &Settings::spaceNum}, {IDC_PREF_SHIFT_TO, &Settings::shiftTo}};
    std::uint32_t values[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::string problem;
        if (!ReadEnteredNumber(numbers[i].member, ItemText(dialog, numbers[i].id, 32), values[i], problem)) {
            Prompts().Message(dialog, problem, kCaption, MB_OK | MB_ICONWARNING);
            SetFocus(GetDlgItem(dialog, numbers[i].id));
            SendDlgItemMessageA(dialog, numbers[i].id, EM_SETSEL, 0, -1);
            return;
        }
    }
    s.spaceNum = values[0];
    s.shiftTo = values[1];
    for (const CheckControl& cc : kChecks)
        s.*cc.setting = Checked(dialog, cc.id) ? 1 : 0;
    for (int row = 0; row < kPathRows; ++row) {
        std::string stored = PathToStore(ItemText(dialog, IDC_PREF_PATH_FIRST + row, kPathFieldMax));
        WriteStringSetting(kFolderValueNames[row], stored.c_str(), static_cast<DWORD>(stored.size()));
    }
    UpdateCommandStates();
    ClosePreferences(dialog);
}

void OnCancel(HWND dialog) {
    KeepImmediateSwitches(dialog);
    ClosePreferences(dialog);
}

void OnCommand(HWND dialog, int id, int code) {
    for (const ListControl& lc : kLists) {
        if (lc.id == id) {
            if (code == LBN_SELCHANGE)
                OnListPicked(dialog, lc);
            return;
        }
    }
    if ((id >= IDC_PREF_FONT_ZOOM && id <= IDC_PREF_AUTO_SAVE) || id == IDC_PREF_CURRENT_LINE ||
        id == IDC_PREF_WORD_HILITE || id == IDC_PREF_OUTLINE_INDEX || id == IDC_PREF_AUTO_COMPLETE) {
        if (code == BN_CLICKED)
            OnCheckClicked(dialog, id);
        return;
    }
    if (id >= IDC_PREF_BROWSE_FIRST && id < IDC_PREF_BROWSE_FIRST + kPathRows) {
        if (code == BN_CLICKED)
            OnBrowse(dialog, id - IDC_PREF_BROWSE_FIRST);
        return;
    }
    // Enter presses Update, the default button.
    if ((id == IDC_PREF_UPDATE && code == BN_CLICKED) || id == IDOK)
        OnUpdate(dialog);
    else if (id == IDCANCEL)
        OnCancel(dialog);
}

bool IsCyanTitle(int id) { return id >= IDC_PREF_TAB_TITLE && id <= IDC_PREF_WHEEL_TITLE; }

INT_PTR CALLBACK PreferencesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        OnCancel(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(PaintOnDialog(reinterpret_cast<HDC>(wParam), gPrefs.brush));
    case WM_CTLCOLORSTATIC: {
        HWND control = reinterpret_cast<HWND>(lParam);
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (IsCyanTitle(GetDlgCtrlID(control)) || IsEditControl(control))
            return reinterpret_cast<INT_PTR>(PaintField(dc));
        return reinterpret_cast<INT_PTR>(PaintOnDialog(dc, gPrefs.brush));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        if (gPrefs.dialog == dialog)
            gPrefs.dialog = nullptr;
        return TRUE;
    }
    return FALSE;
}

} // namespace

void ShowPreferences() {
    EditorState& ed = Editor();
    if (gPrefs.dialog || ed.modelessTool)
        return;
    HWND dialog = CreateDialogParamA(ed.instance ? ed.instance : GetModuleHandleA(nullptr),
                                     MAKEINTRESOURCEA(IDD_PREFERENCES), CurrentEdit(), vantor::GuardedDialogProc<PreferencesProc>, 0);
    if (dialog)
        ed.modelessTool = dialog;
}

HWND PreferencesWindow() { return gPrefs.dialog; }

} // namespace vantor
