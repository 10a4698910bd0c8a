// The Find in Files and Replace in Files dialog: its fields, the remembered texts,
// folders and masks, and the start of the search.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/settings_subkey_win.h"
#include "core/settings_key_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "search/file_search.h"
#include "search/find_in_files.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {

namespace {

constexpr char kHistoryKey[] = "Find in Files";
// Shown only while no masks are remembered; it repeats the default in FolderQuery.
constexpr char kDefaultMasks[] = "*.asm;*.inc;*.rc;*.def;*.txt";
// Caps a value read from the settings; the combo boxes accept one character less, 1023, which
// leaves room for a terminator.
constexpr DWORD kFieldMax = 1024;

// The four remembered lists, by the prefix of their values ("Text1".."Text15").
enum HistoryList { kTexts, kReplacements, kFolders, kMasks, kHistoryLists };
// Indexed by HistoryList, so the order must follow the enum. The names are part of the stored
// values: renaming one loses the entries already saved under it.
constexpr const char *kHistoryNames[kHistoryLists] = {"Text", "With", "Folder", "Masks"};
constexpr int kHistoryCombos[kHistoryLists] = {IDC_FIF_WHAT, IDC_FIF_WITH, IDC_FIF_FOLDER, IDC_FIF_MASKS};

// DWORDs, so that settings values can be read straight into them. Sub-folders start switched on,
// the rest off.
struct Switches {
    DWORD subFolders = 1, matchCase = 0, wholeWord = 0, regex = 0;
};

// Each list is indexed by HistoryList and keeps its newest entry at the front.
struct History {
    std::array<std::vector<std::string>, kHistoryLists> lists;
    Switches switches;
};

// A plain join, so kRegistryKey has to end with its own backslash.
std::string KeyPath() { return std::string(kRegistryKey) + kHistoryKey; }

// Stored numbers start at 1 and a list ends at its first missing or empty value: with Text1, Text2
// and Text4 present, only the first two are loaded.
History LoadHistory() {
    History h;
    SettingsSubkey key(KeyPath());
    for (int l = 0; l < kHistoryLists; ++l) {
        for (std::size_t i = 1; i <= kHistoryLength; ++i) {
            std::string value;
            if (!key.ReadString((kHistoryNames[l] + std::to_string(i)).c_str(), kFieldMax, &value) || value.empty())
                break;
            h.lists[l].push_back(value);
        }
    }
    key.ReadDword("Sub Folders", &h.switches.subFolders);
    key.ReadDword("Match Case", &h.switches.matchCase);
    key.ReadDword("Whole Word", &h.switches.wholeWord);
    key.ReadDword("Regular Expression", &h.switches.regex);
    return h;
}

void SaveHistory(const History &h) {
    SettingsSubkey key(KeyPath());
    if (!key.ok())
        return;
    // Index 0 is written as number 1, so the newest entry comes back first on loading. Values
    // numbered past the end of a list are neither written nor deleted.
    for (int l = 0; l < kHistoryLists; ++l)
        for (std::size_t i = 0; i < h.lists[l].size(); ++i)
            key.WriteString((kHistoryNames[l] + std::to_string(i + 1)).c_str(), h.lists[l][i]);
    key.WriteDword("Sub Folders", h.switches.subFolders);
    key.WriteDword("Match Case", h.switches.matchCase);
    key.WriteDword("Whole Word", h.switches.wholeWord);
    key.WriteDword("Regular Expression", h.switches.regex);
}

// The extra byte is for the terminator: "*.asm" reports length 5, gets a buffer of 6, and is cut
// to the 5 characters copied. The final size comes from the copy because the reported length may
// be larger than the real one. A missing control gives an empty string.
std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return {};
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(item, &text[0], static_cast<int>(text.size()))));
    return text;
}

// Skipping a missing control lets OnInit fill both templates with the same calls. Items are
// appended, so the newest stays on top as long as the combo box does not sort.
void FillCombo(HWND dialog, int id, const std::vector<std::string> &items, const std::string &text) {
    HWND combo = GetDlgItem(dialog, id);
    if (!combo)
        return;
    SendMessageA(combo, CB_LIMITTEXT, kFieldMax - 1, 0);
    for (const std::string &item : items)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SetWindowTextA(combo, text.c_str());
}

// Turns an unset folder into an empty string, so callers need only one test. The setting is read
// anew on each call.
std::string IncludeFolder() {
    std::string inc = ReadFolderSetting(kIncDir);
    return FolderIsSet(inc) ? inc : std::string();
}

// Where a search starts: the current project's folder, else the current document's.
std::string DefaultFolder(const History &h) {
    const std::string &project = AppSettings().projectFolder;
    if (FolderIsSet(project))
        return project;
    const std::string &doc = Editor().docPath;
    std::size_t slash = doc.find_last_of('\\');
    // The trailing backslash is kept: in C:\src\main.asm it is at index 6, so the first 7
    // characters, C:\src\, are returned. A path without a backslash falls through to the folder
    // searched last.
    if (slash != std::string::npos)
        return doc.substr(0, slash + 1);
    return h.lists[kFolders].empty() ? std::string() : h.lists[kFolders].front();
}

// The selection of the current document when it is a single line.
std::string SelectedWord() {
    HWND edit = CurrentEdit();
    if (!edit)
        return {};
    editctl::Selection sel = editctl::GetSel(edit);
    // A length of 200 still counts and 201 does not; testing it first avoids fetching a large
    // selection that would be useless as a search text.
    if (sel.Empty() || sel.end - sel.start > 200)
        return {};
    std::string text = editctl::GetSelText(edit);
    return text.find_first_of("\r\n") == std::string::npos ? text : std::string();
}

struct DialogState {
    bool replace = false;
    History history;
};

// One find dialog at a time (the message loop serves one), so one state.
DialogState gDialog;

// Expects the history to be loaded already. A usable selection wins over the remembered search
// text, which is only the fallback.
void OnInit(HWND dialog, DialogState &st) {
    Editor().findDialog = dialog;
    const History &h = st.history;
    std::string what = SelectedWord();
    if (what.empty() && !h.lists[kTexts].empty())
        what = h.lists[kTexts].front();
    FillCombo(dialog, IDC_FIF_WHAT, h.lists[kTexts], what);
    FillCombo(dialog, IDC_FIF_WITH, h.lists[kReplacements],
              h.lists[kReplacements].empty() ? std::string() : h.lists[kReplacements].front());
    // The folder list: what was searched before, then the project and include folders.
    std::vector<std::string> folders = h.lists[kFolders];
    const std::string project = AppSettings().projectFolder, include = IncludeFolder();
    // Added to a copy, so these two are offered without entering the saved history. When both are
    // the same folder, the first addition makes the second one a duplicate and it is listed once.
    for (const std::string &f : {project, include})
        if (FolderIsSet(f) && std::find(folders.begin(), folders.end(), f) == folders.end())
            folders.push_back(f);
    FillCombo(dialog, IDC_FIF_FOLDER, folders, DefaultFolder(h));
    FillCombo(dialog, IDC_FIF_MASKS, h.lists[kMasks], h.lists[kMasks].empty() ? kDefaultMasks : h.lists[kMasks].front());
    // Without an include folder the button would only blank the folder field, so it is disabled.
    EnableWindow(GetDlgItem(dialog, IDC_FIF_INCLUDE), !include.empty());
    CheckDlgButton(dialog, IDC_FIF_SUBFOLDERS, h.switches.subFolders ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIF_MATCH_CASE, h.switches.matchCase ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIF_WHOLE_WORD, h.switches.wholeWord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIF_REGEX, h.switches.regex ? BST_CHECKED : BST_UNCHECKED);
    HWND first = GetDlgItem(dialog, IDC_FIF_WHAT);
    SetFocus(first);
    // The low word is the start and the high word, -1, the end: everything is selected and typing
    // replaces it.
    SendMessageA(first, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// The present folder is passed in and overwritten with the choice; if the call returns false the
// field is left alone.
void OnBrowse(HWND dialog) {
    std::string folder = ItemText(dialog, IDC_FIF_FOLDER);
    if (Prompts().ChooseFolder(dialog, "Search in this folder:", &folder))
        SetDlgItemTextA(dialog, IDC_FIF_FOLDER, folder.c_str());
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Find All / Replace All: remember the fields, close, search.
void OnStart(HWND dialog, DialogState &st) {
    FindInFilesRequest request;
    request.replace = st.replace;
    request.query.text = ItemText(dialog, IDC_FIF_WHAT);
    request.with = ItemText(dialog, IDC_FIF_WITH);
    request.folder = ItemText(dialog, IDC_FIF_FOLDER);
    request.masks = ItemText(dialog, IDC_FIF_MASKS);
    request.subFolders = Checked(dialog, IDC_FIF_SUBFOLDERS);
    request.query.matchCase = Checked(dialog, IDC_FIF_MATCH_CASE);
    request.query.wholeWord = Checked(dialog, IDC_FIF_WHOLE_WORD);
    request.query.regex = Checked(dialog, IDC_FIF_REGEX);
    // Tested before anything is remembered, so an empty search text leaves both the lists and the
    // saved settings unchanged.
    if (request.query.text.empty()) {
        SetFocus(GetDlgItem(dialog, IDC_FIF_WHAT));
        return;
    }
    History &h = st.history;
    PushHistory(h.lists[kTexts], request.query.text);
    // A plain search leaves the remembered replacements as they are.
    if (st.replace)
        PushHistory(h.lists[kReplacements], request.with);
    PushHistory(h.lists[kFolders], request.folder);
    PushHistory(h.lists[kMasks], request.masks);
    // Positional, so the values must keep the order of the members of Switches.
    h.switches = {request.subFolders ? 1u : 0u, request.query.matchCase ? 1u : 0u, request.query.wholeWord ? 1u : 0u,
                  request.query.regex ? 1u : 0u};
    // Saved before the search starts, so the fields are remembered even when it is refused.
    SaveHistory(h);
    // The dialog stays when the search cannot start, so the user can mend the field.
    if (StartFindInFiles(request))
        DestroyWindow(dialog);
}

INT_PTR DialogMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    DialogState &st = gDialog;
    switch (msg) {
    // FALSE tells the dialog manager that OnInit has placed the focus itself.
    case WM_INITDIALOG: OnInit(dialog, st); return FALSE;
    case WM_COMMAND:
        // Combo boxes also report through WM_COMMAND, with nonzero codes that stop here. Esc
        // arrives as IDCANCEL with code 0, equal to BN_CLICKED, and so passes.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        // Either button leads to OnStart, which decides between finding and replacing by the mode
        // the dialog was opened in.
        case IDC_FIF_FIND:
        case IDC_FIF_REPLACE: OnStart(dialog, st); return TRUE;
        case IDC_FIF_BROWSE: OnBrowse(dialog); return TRUE;
        case IDC_FIF_INCLUDE: SetDlgItemTextA(dialog, IDC_FIF_FOLDER, IncludeFolder().c_str()); return TRUE;
        case IDCANCEL: DestroyWindow(dialog); return TRUE;
        default: return FALSE;
        }
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY:
        // Another dialog may have registered itself in the meantime; its handle must survive this
        // one's end.
        if (Editor().findDialog == dialog)
            Editor().findDialog = nullptr;
        // Focus returns to the document only if no window of this thread holds it, so a focus set
        // elsewhere while the search started is not taken away.
        if (HWND edit = CurrentEdit(); edit && GetFocus() == nullptr)
            SetFocus(edit);
        return FALSE;
    default: return FALSE;
    }
}

// A C++ exception must not travel through the Windows code that calls this procedure, so it ends
// here and the message counts as not handled.
INT_PTR CALLBACK FindInFilesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return DialogMessage(dialog, msg, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

void OpenDialog(bool replace) {
    EditorState &ed = Editor();
    // The message loop serves one find dialog: this one takes the place of any other.
    if (ed.findDialog && IsWindow(ed.findDialog))
        DestroyWindow(ed.findDialog);
    ed.findDialog = nullptr;
    // Mode and history must be in place before the dialog is created, because WM_INITDIALOG
    // arrives during CreateDialogParamA and reads them. Loading at each opening also discards
    // whatever the previous dialog left in memory.
    gDialog.replace = replace;
    gDialog.history = LoadHistory();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr),
                                     MAKEINTRESOURCEA(replace ? IDD_REPLACE_IN_FILES : IDD_FIND_IN_FILES),
                                     ed.mainWindow, vantor::GuardedDialogProc<FindInFilesProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

} // namespace

void ShowFindInFilesDialog() { OpenDialog(false); }
void ShowReplaceInFilesDialog() { OpenDialog(true); }

} // namespace vantor
