#include "custom/menu_editor_win.h"

#include <memory>
#include <vector>

#include "host/dpi_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings_subkey_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "custom/menu_editor_model.h"
#include "custom/user_menus_win.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr char kNoItemSelected[] = "No item was selected.";
constexpr char kMissingEntries[] = "Missing entries!";
constexpr char kAcceleratorInUse[] = "The Accelerator you selected is already in use.";
constexpr char kNameLabel[] = "Menu Item Name:";
constexpr char kSubmenuItemLabel[] = "Submenu Item Name:";
constexpr char kSubmenuNameLabel[] = "Submenu Name:";
constexpr char kCommandLabel[] = "Command Line - hlp, txt, rtf, or exe Type Files:";
constexpr char kAddinCommandLabel[] = "Command Line: (Name or full Path, dll or exe)";
constexpr char kProgramCommandLabel[] = "Command Line: (Executable Only)";
constexpr char kBrowseTitle[] = "Get Help File";
// The position is the menu number, and entry 0 stands for no menu. InitMenuEditor fills the combo
// in this order and OnMenuChosen uses the combo index directly as the menu, so the order must not
// change.
constexpr const char *kMenuNames[] = {"Select A Submenu", "&Build", "&Addins", "&Tools", "&Help"};
// Has no entry for "no menu", so it is indexed with menu - 1: menu 3 takes entry 2, the Tools
// caption.
constexpr const char *kMenuCaptions[] = {
    "C U S T O M I Z E   T H E   B U I L D   M E N U",
    "C U S T O M I Z E   T H E   A D D I N S   M E N U",
    "C U S T O M I Z E   T H E   T O O L S   M E N U",
    "C U S T O M I Z E   T H E   H E L P   M E N U",
};
constexpr LPARAM kNoMenuData = 1234;
// MB_TASKMODAL matters because Warn passes no owner window, and a message box without an owner
// would otherwise leave the editor usable behind it.
constexpr UINT kWarning = MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL;
// Used both for EM_LIMITTEXT and for the read in Text, so what the user can type into a field is
// read back uncut.
constexpr int kTextLimit = 250;   // name and command line
constexpr int kFieldLimit = 63;   // function and parameters
constexpr int kListItemHeight = 13;


enum class EditorMode { Menus, CodeNames };

// Lives from just before the dialog is created until ReleaseEditor, which frees the window and the
// GDI objects held here.
struct MenuEditorState {
    HWND dialog = nullptr;
    EditorMode mode = EditorMode::Menus;
    std::string keyPath;
    // The model keeps this pointer, so it works on the shared shortcut buffer itself and not on a
    // copy.
    MenuEditorModel model{&AcceleratorWorkBuffer()};
    HWND storage = nullptr; // hidden list of "Menu " + id + item lines
    HFONT listFont = nullptr;
    HBRUSH brush = nullptr;
    HBITMAP up = nullptr, down = nullptr;
    std::string note; // the add-in note's text, shown only for the Addins menu
    HWND previousTool = nullptr; // a tool dialog that had the loop's keys before this one opened
};
// Null while no editor is open. This also enforces a single editor, since ShowEditor creates a
// state only when there is none.
std::unique_ptr<MenuEditorState> gEditor;

// Collects the titles whose Alt+letter keys the model must refuse as shortcuts. Without a window
// or a menu bar the list is empty, and a failed item count of -1 ends the loop at once.
std::vector<std::string> MenuBarTitles(HWND mainWindow) {
    std::vector<std::string> titles;
    HMENU bar = mainWindow ? GetMenu(mainWindow) : nullptr;
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        char title[64] = {};
        // A title is cut at 63 characters. An entry without text leaves the zeroed buffer as an
        // empty string, which is still added.
        GetMenuStringA(bar, static_cast<UINT>(i), title, sizeof title, MF_BYPOSITION);
        titles.push_back(title);
    }
    return titles;
}


HWND Item(int id) {
    return GetDlgItem(gEditor->dialog, id);
}

// Reads at most limit characters; the extra byte is for the terminator, so 250 needs 251 bytes.
// Returning the buffer as a C string drops the unused zeros behind the text.
std::string Text(int id, int limit) {
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, '\0');
    GetDlgItemTextA(gEditor->dialog, id, buffer.data(), limit + 1);
    return buffer.data();
}

void SetText(int id, const std::string &text) {
    SetDlgItemTextA(gEditor->dialog, id, text.c_str());
}

void Enable(int id, bool on) {
    EnableWindow(Item(id), on ? TRUE : FALSE);
}

void Warn(const char *text) {
    Prompts().Message(nullptr, text, kCaption, kWarning);
}

void FocusInstruction() {
    SetFocus(Item(IDC_MENUED_INSTRUCTION));
}

// Both ends of the selection lie past the longest text a field accepts. The edit control clamps
// them to the text length, which leaves an empty selection behind the last character.
void CaretToEnd(int id) {
    SendMessageA(Item(id), EM_SETSEL, 0x7FFF, 0x7FFF);
}

// An index without an entry, such as the -1 of an empty selection, gives an empty string.
std::string ComboText(int id, LRESULT index) {
    HWND combo = Item(id);
    LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR)
        return {};
    // The reported length leaves out the terminator that CB_GETLBTEXT writes, so the buffer is one
    // longer and is trimmed afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The shortcut name the accelerator combo shows, empty for "(None)" or none.
std::string ChosenAccelerator() {
    // Entry 0 is "(None)" and CB_ERR is -1, so just an index above 0 names a shortcut.
    LRESULT index = SendMessageA(Item(IDC_MENUED_ACCEL), CB_GETCURSEL, 0, 0);
    return index > 0 ? ComboText(IDC_MENUED_ACCEL, index) : std::string();
}

// Gives the text of the line that stands before the user's items. Build and Tools take it from
// RememberedLastEntry; Addins and Help read it from the live menu by command id, and it stays
// empty when that menu is not found.
std::string AnchorText(int menu) {
    if (menu == kBuildMenu || menu == kToolsMenu)
        return RememberedLastEntry(menu);
    char text[64] = {};
    if (HMENU handle = FindUserMenu(Editor().mainWindow, menu))
        GetMenuStringA(handle, menu == kAddinsMenu ? IDM_ADDINS_USER_DLLS : IDM_HELP_WIN32, text, sizeof text,
                       MF_BYCOMMAND);
    return text;
}

// Both lists show the model's lines; the chosen line stays selected.
void RefillLists() {
    // Rebuilds both lists from the model instead of patching them, so the screen cannot drift from
    // the data after an insert, move or delete.
    const MenuEditorModel &model = gEditor->model;
    HWND list = Item(IDC_MENUED_LIST);
    // Redrawing is off while the rows are replaced, to avoid flicker, and the list is invalidated
    // once at the end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(gEditor->storage, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < model.Count(); ++i) {
        // The list must keep insertion order: OnLineChosen and DrawLine use a row's index as the
        // index of the model's line.
        LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(model.DisplayText(i).c_str()));
        SendMessageA(list, LB_SETITEMDATA, at, model.lines()[i].id);
        SendMessageA(gEditor->storage, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(model.StorageLine(i).c_str()));
    }
    // LB_RESETCONTENT dropped the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so restoring it
    // does not start an edit through OnLineChosen.
    if (model.chosen() >= 0)
        SendMessageA(list, LB_SETCURSEL, model.chosen(), 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Counts through the control ids, so the text fields from IDC_MENUED_NAME to IDC_MENUED_PARAMS
// must keep consecutive ids with no other control among them.
void EmptyFields() {
    for (int id = IDC_MENUED_NAME; id <= IDC_MENUED_PARAMS; ++id)
        SetText(id, "");
}

// Labels and fields that depend on the menu being edited.
void ApplyMenuForm(int menu) {
    // The general labels are set first and replaced below where a menu needs its own, so Help and
    // "no menu" keep kCommandLabel.
    SetText(IDC_MENUED_NAME_LABEL, kNameLabel);
    SetText(IDC_MENUED_COMMAND_LABEL, kCommandLabel);
    SendMessageA(Item(IDC_MENUED_ACCEL), CB_SETCURSEL, 0, 0);
    EmptyFields();
    const bool addins = menu == kAddinsMenu;
    Enable(IDC_MENUED_FUNCTION, addins);
    Enable(IDC_MENUED_PARAMS, addins);
    Enable(IDC_MENUED_NOTE, addins);
    // The note is hidden by blanking its text; the wording itself stays in the state for the next
    // time Addins is chosen.
    SetText(IDC_MENUED_NOTE, addins ? gEditor->note : std::string());
    if (addins)
        SetText(IDC_MENUED_COMMAND_LABEL, kAddinCommandLabel);
    else if (menu == kBuildMenu || menu == kToolsMenu)
        SetText(IDC_MENUED_COMMAND_LABEL, kProgramCommandLabel);
}

// The empty form an action starts from.
void ResetForm() {
    // Must run before ShowHeaderForm or ShowItemFields. It enables again what an earlier header
    // form disabled and clears the old values, so those two set only what differs.
    const MenuEditorModel &model = gEditor->model;
    const int chosen = model.chosen();
    Enable(IDC_MENUED_ACCEL, true);
    Enable(IDC_MENUED_STATE, true);
    Enable(IDC_MENUED_COMMAND, true);
    ApplyMenuForm(model.menu());
    SendMessageA(Item(IDC_MENUED_STATE), CB_SETCURSEL, 0, 0);
    bool submenu = false;
    // A line carrying the submenu mark ticks the box and changes the name label; a submenu header,
    // tested below, ticks the box but keeps the plain label. OnUpdate and OnSeparator later hand
    // the tick to the model.
    if (chosen >= 0 && model.EndsInSubmenuMark(static_cast<std::size_t>(chosen))) {
        submenu = true;
        SetText(IDC_MENUED_NAME_LABEL, kSubmenuItemLabel);
    }
    if (chosen >= 0 && model.KindOf(static_cast<std::size_t>(chosen)) == LineKind::Submenu)
        submenu = true;
    CheckDlgButton(gEditor->dialog, IDC_MENUED_SUBMENU, submenu ? BST_CHECKED : BST_UNCHECKED);
}

// Reduces the form to a name, since a submenu header has no command, shortcut or state.
void ShowHeaderForm(const std::string &title) {
    CheckDlgButton(gEditor->dialog, IDC_MENUED_SUBMENU, BST_CHECKED);
    SetText(IDC_MENUED_NAME_LABEL, kSubmenuNameLabel);
    // Index -1 clears both combos. If Update follows, ChosenAccelerator gives an empty name and
    // the state is read as -1, the form's value for no selection.
    SendMessageA(Item(IDC_MENUED_ACCEL), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(Item(IDC_MENUED_STATE), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Enable(IDC_MENUED_ACCEL, false);
    Enable(IDC_MENUED_STATE, false);
    for (int id : {IDC_MENUED_COMMAND, IDC_MENUED_FUNCTION, IDC_MENUED_PARAMS, IDC_MENUED_NOTE})
        Enable(id, false);
    SetText(IDC_MENUED_NOTE, "");
    SetText(IDC_MENUED_NAME, title);
}

// Uses the chosen line as an index without a check, so it may run only for BeginStep::Item. It
// relies on ResetForm having emptied the fields it skips.
void ShowItemFields(const LineFields &f) {
    const MenuEditorModel &model = gEditor->model;
    SetText(IDC_MENUED_ID, std::to_string(model.lines()[static_cast<std::size_t>(model.chosen())].id));
    SetText(IDC_MENUED_NAME, f.name);
    SetText(IDC_MENUED_COMMAND, f.commandLine);
    CaretToEnd(IDC_MENUED_COMMAND);
    if (!f.accelerator.empty()) {
        LRESULT at = SendMessageA(Item(IDC_MENUED_ACCEL), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(f.accelerator.c_str()));
        // CB_FINDSTRINGEXACT ignores case, so the text is compared once more. A name that differs
        // in case or is not in the combo leaves "(None)" selected.
        if (at != CB_ERR && ComboText(IDC_MENUED_ACCEL, at) == f.accelerator)
            SendMessageA(Item(IDC_MENUED_ACCEL), CB_SETCURSEL, at, 0);
    }
    // ResetForm has already selected ENABLED, so only a grayed item needs a change here.
    if (f.grayed)
        SendMessageA(Item(IDC_MENUED_STATE), CB_SETCURSEL, 1, 0);
    if (model.menu() == kAddinsMenu && !f.program) {
        SetText(IDC_MENUED_FUNCTION, f.function);
        SetText(IDC_MENUED_PARAMS, f.parameters);
    }
}

// The model starts the action first, because the form functions below read the action and the
// chosen line from it. BeginStep::Reset stops at the empty form.
void BeginAction(EditAction action) {
    LineFields fields;
    const BeginStep step = gEditor->model.Begin(action, &fields);
    FocusInstruction();
    if (step == BeginStep::Skip)
        return;
    if (step == BeginStep::NoSelection) {
        Warn(kNoItemSelected);
        return;
    }
    ResetForm();
    // Starting an edit on a header turns the action into EditHeader, and then the fields hold its
    // title. A new submenu starts with an empty name.
    if (step == BeginStep::Header)
        ShowHeaderForm(gEditor->model.action() == EditAction::EditHeader ? fields.name : std::string());
    else if (step == BeginStep::Item)
        ShowItemFields(fields);
}

// After the model's lines changed: show them, store them and rebuild the menu.
void Changed(bool inserted) {
    // Call this only after the model accepted a change, since it rewrites the stored menu at once.
    const MenuEditorModel &model = gEditor->model;
    // After an insertion the id field shows the id of the line that is now chosen.
    if (inserted && model.chosen() >= 0)
        SetText(IDC_MENUED_ID, std::to_string(model.lines()[static_cast<std::size_t>(model.chosen())].id));
    RefillLists();
    SaveEditedMenu();
    // Windows does not repaint the menu bar by itself when a menu of it changes.
    if (Editor().mainWindow)
        DrawMenuBar(Editor().mainWindow);
}

// True only for Done, so callers save and redraw just when the lines changed. Nothing passes
// silently, while the refusals warn or beep.
bool Report(EditResult result) {
    switch (result) {
    case EditResult::Done:
        return true;
    case EditResult::NoSelection:
        Warn(kNoItemSelected);
        break;
    case EditResult::Missing:
        Warn(kMissingEntries);
        break;
    case EditResult::TooLong:
    case EditResult::Full:
        MessageBeep(MB_ICONWARNING); // refused: the stored menu could not hold it
        break;
    case EditResult::Nothing:
        break;
    }
    return false;
}

void OnMenuChosen() {
    MenuEditorModel &model = gEditor->model;
    model.ClearRefusal();
    const LRESULT index = SendMessageA(Item(IDC_MENUED_MENUS), CB_GETCURSEL, 0, 0);
    // The combo index is the menu number: "&Tools" is entry 3 and loads menu 3. Entry 0, or no
    // selection, empties the editor instead.
    if (index >= kBuildMenu && index <= kHelpMenu) {
        LoadMenuIntoEditor(static_cast<int>(index));
    } else {
        model.Clear();
        RefillLists();
    }
    // Comes after the load or clear so that it sees the new menu; after a clear that is 0, which
    // disables the add-in fields.
    ApplyMenuForm(model.menu());
}

void OnLineChosen() {
    MenuEditorModel &model = gEditor->model;
    const int index = static_cast<int>(SendMessageA(Item(IDC_MENUED_LIST), LB_GETCURSEL, 0, 0));
    // Without a selection the index is LB_ERR, -1, which the model takes as no line chosen.
    model.Choose(index);
    BeginAction(EditAction::EditItem);
}

void OnAcceleratorChosen() {
    // The model checks the choice and keeps the refusal, so nothing is stored here; an accepted
    // shortcut takes effect with Update.
    if (gEditor->model.ChooseAccelerator(ChosenAccelerator()))
        return;
    Warn(kAcceleratorInUse);
    // The combo goes back to the item's own shortcut, which Update then keeps.
    const std::string old = gEditor->model.OldAcceleratorName();
    LRESULT index = old.empty() ? 0 : SendMessageA(Item(IDC_MENUED_ACCEL), CB_FINDSTRINGEXACT, 0,
                                                   reinterpret_cast<LPARAM>(old.c_str()));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so going back does not call this handler again. A name
    // the combo does not hold falls back to "(None)".
    SendMessageA(Item(IDC_MENUED_ACCEL), CB_SETCURSEL, index == CB_ERR ? 0 : index, 0);
}

void OnUpdate() {
    MenuEditorModel &model = gEditor->model;
    ItemForm form;
    form.name = Text(IDC_MENUED_NAME, kTextLimit);
    form.commandLine = Text(IDC_MENUED_COMMAND, kTextLimit);
    form.function = Text(IDC_MENUED_FUNCTION, kFieldLimit);
    form.parameters = Text(IDC_MENUED_PARAMS, kFieldLimit);
    form.accelerator = ChosenAccelerator();
    // With no selection CB_GETCURSEL gives -1, which is also the form's value for no state;
    // otherwise 0 is ENABLED and 1 is GRAYED.
    form.state = static_cast<int>(SendMessageA(Item(IDC_MENUED_STATE), CB_GETCURSEL, 0, 0));
    form.submenuChecked = IsDlgButtonChecked(gEditor->dialog, IDC_MENUED_SUBMENU) == BST_CHECKED;
    // Read before Update runs, so the answer does not depend on what Update does to the pending
    // action.
    const bool inserting = model.action() == EditAction::AddItem || model.action() == EditAction::AddSubmenu;
    if (Report(model.Update(form)))
        Changed(inserting);
}

// Needs no form: the separator is added at once, and only the submenu box is read.
void OnSeparator() {
    const bool submenu = IsDlgButtonChecked(gEditor->dialog, IDC_MENUED_SUBMENU) == BST_CHECKED;
    if (Report(gEditor->model.AddSeparator(submenu)))
        Changed(true);
}

void OnDelete() {
    if (!Report(gEditor->model.Delete()))
        return;
    Changed(false);
    // Clears the form after a delete, so the removed item's text cannot be taken for that of
    // another line.
    CheckDlgButton(gEditor->dialog, IDC_MENUED_SUBMENU, BST_UNCHECKED);
    SendMessageA(Item(IDC_MENUED_ACCEL), CB_SETCURSEL, 0, 0);
    EmptyFields();
}

void OnMove(bool up) {
    MenuEditorModel &model = gEditor->model;
    // A move the model turns down returns false, and then nothing is redrawn or stored.
    if (up ? model.MoveUp() : model.MoveDown()) {
        RefillLists();
        SaveEditedMenu();
    }
}

void OnBrowse() {
    // The buffer is input and output at once: it starts the dialog with this pattern and receives
    // the chosen path. On cancel the command field keeps its text.
    char file[256] = "*.*";
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = kBrowseTitle;
    ofn.Flags = OFN_NOVALIDATE;
    if (Prompts().OpenFile(ofn)) {
        SetText(IDC_MENUED_COMMAND, file);
        CaretToEnd(IDC_MENUED_COMMAND);
    } else {
        FocusInstruction();
    }
}

void OnView() {
    const int menu = gEditor->model.menu();
    // With no menu chosen the handle stays null and the button does nothing.
    HMENU handle = menu ? FindUserMenu(Editor().mainWindow, menu) : nullptr;
    if (!handle)
        return;
    RECT r = {};
    GetWindowRect(Item(IDC_MENUED_LIST), &r);
    // Only a look at the menu: the choice is returned here and dropped.
    TrackPopupMenu(handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.top, 0,
                   gEditor->dialog, nullptr);
}

void InitMenuEditor(HWND dialog) {
    MenuEditorState &st = *gEditor;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    st.listFont = CreateFontA(FontHeightForDpi(-9), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    HWND list = Item(IDC_MENUED_LIST);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(st.listFont), FALSE);
    // EditorProc does not answer WM_MEASUREITEM, so the row height of the owner-drawn list is set
    // here.
    SendMessageA(list, LB_SETITEMHEIGHT, 0, kListItemHeight);

    HWND menus = Item(IDC_MENUED_MENUS);
    // Runs to kUserMenuCount inclusive because entry 0 comes before the menus; kMenuNames must
    // hold one more entry than there are menus.
    for (int i = 0; i <= kUserMenuCount; ++i) {
        LRESULT at = SendMessageA(menus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kMenuNames[i]));
        LPARAM data = i == 0 ? kNoMenuData : reinterpret_cast<LPARAM>(FindUserMenu(Editor().mainWindow, i));
        SendMessageA(menus, CB_SETITEMDATA, at, data);
    }
    SendMessageA(menus, CB_SETCURSEL, 0, 0);

    HWND accel = Item(IDC_MENUED_ACCEL);
    // Must be entry 0, since ChosenAccelerator treats index 0 as no shortcut.
    SendMessageA(accel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("(None)"));
    for (const std::string &name : AcceleratorNames()) {
        LRESULT at = SendMessageA(accel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageA(accel, CB_SETITEMDATA, at, static_cast<LPARAM>(AcceleratorCode(name)));
    }
    SendMessageA(accel, CB_SETCURSEL, 0, 0);

    HWND state = Item(IDC_MENUED_STATE);
    // The order gives the indices that ItemForm::state expects: 0 for ENABLED, 1 for GRAYED.
    SendMessageA(state, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ENABLED"));
    SendMessageA(state, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("GRAYED"));
    SendMessageA(state, CB_SETCURSEL, 0, 0);

    for (int id : {IDC_MENUED_NAME, IDC_MENUED_COMMAND})
        SendMessageA(Item(id), EM_LIMITTEXT, kTextLimit, 0);
    for (int id : {IDC_MENUED_FUNCTION, IDC_MENUED_PARAMS})
        SendMessageA(Item(id), EM_LIMITTEXT, kFieldLimit, 0);

    // The note's wording comes from the dialog template. It must be read before ApplyMenuForm(0)
    // below, which blanks the control.
    st.note = Text(IDC_MENUED_NOTE, 255);
    st.up = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(IDB_MENU_UP), IMAGE_BITMAP, 14, 15,
                                            LR_LOADMAP3DCOLORS));
    st.down = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(IDB_MENU_DOWN), IMAGE_BITMAP, 14, 15,
                                              LR_LOADMAP3DCOLORS));
    // BM_SETIMAGE does not hand over ownership, so the bitmaps stay in the state and ReleaseEditor
    // deletes them.
    SendMessageA(Item(IDC_MENUED_UP), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(st.up));
    SendMessageA(Item(IDC_MENUED_DOWN), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(st.down));
    // A child of the main window, not of the dialog, so closing the dialog does not destroy it;
    // ReleaseEditor has to. It has no WS_VISIBLE and no sort style, so it stays hidden and keeps
    // the model's order.
    st.storage = CreateWindowExA(WS_EX_TOPMOST, "LISTBOX", "", WS_CHILD, 0, 0, 400, 400, Editor().mainWindow,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MENUED_STORAGE)), instance, nullptr);
    ApplyMenuForm(0);
    (void)dialog;
}

void DrawLine(const DRAWITEMSTRUCT &di) {
    // An owner-drawn list without rows can still ask for drawing, with item -1, and there is no
    // line to look up then.
    if (di.itemID == static_cast<UINT>(-1))
        return;
    const MenuEditorModel &model = gEditor->model;
    const std::size_t index = di.itemID;
    // The kinds keep their own colours; plain lines and the list follow the scheme's fields.
    COLORREF back = ChromeColour(kChromeFieldBack), fore = ChromeColour(kChromeFieldText);
    if (di.itemState & ODS_SELECTED) {
        back = ChromeColour(kChromePropSelBack);
        fore = ChromeColour(kChromePropSelText);
    } else {
        // Lines inside a submenu get a colour of their own within their kind. A selected row skips
        // this and uses the scheme's selection colours.
        const bool inSub = model.EndsInSubmenuMark(index);
        switch (model.KindOf(index)) {
        case LineKind::Anchor:
            fore = RGB(255, 0, 0);
            break;
        case LineKind::Submenu:
            fore = RGB(0, 255, 0);
            break;
        case LineKind::Separator:
            fore = inSub ? RGB(255, 128, 64) : RGB(255, 255, 128);
            break;
        default:
            if (model.Grayed(index))
                fore = inSub ? RGB(146, 146, 146) : RGB(201, 201, 201);
            else
                fore = inSub ? RGB(0, 191, 191) : ChromeColour(kChromeFieldText);
            break;
        }
    }
    HBRUSH fill = CreateSolidBrush(back);
    FillRect(di.hDC, &di.rcItem, fill);
    DeleteObject(fill);
    RECT r = di.rcItem;
    // Indented only after the fill, so the background still reaches the left edge of the row.
    r.left += 3;
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, fore);
    const std::string text = model.DisplayText(index);
    // DT_NOPREFIX shows an ampersand as a character instead of underlining the letter after it.
    DrawTextA(di.hDC, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// ---- user code names ----

std::string CodeNameLine(int number, const std::string &name) {
    // Number 7 gives "1u07". Up to 99 the prefix is four characters long, and OnCodeNameChosen
    // cuts it at that length.
    char id[8];
    wsprintfA(id, "1u%02d", number);
    return std::string(id) + ": " + name;
}

void InitCodeNames() {
    SettingsSubkey key(gEditor->keyPath + kUserNamesSubkey);
    HWND list = Item(IDC_MENUED_LIST);
    for (int n = 1; n <= kUserCodeNames; ++n) {
        // A new string for each number, so text read for one name cannot carry over to the next.
        std::string name;
        // As long as a name the update below can store, so no stored name shows empty.
        key.ReadString(UserCodeNameValue(n).c_str(), kTextLimit, &name);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CodeNameLine(n, name).c_str()));
    }
    SendMessageA(Item(IDC_MENUED_NAME), EM_LIMITTEXT, kTextLimit, 0);
}

// The list box counterpart of ComboText: an index without a row gives an empty string.
std::string ListText(HWND list, LRESULT index) {
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void OnCodeNameChosen() {
    HWND list = Item(IDC_MENUED_LIST);
    const std::string line = ListText(list, SendMessageA(list, LB_GETCURSEL, 0, 0));
    // The prefix holds no ": ", so the first one found is the separator and a name may contain the
    // same characters: "1u07: a: b" gives "a: b". With no row chosen both fields become empty.
    const std::size_t colon = line.find(": ");
    SetText(IDC_MENUED_ID, line.substr(0, 4));
    SetText(IDC_MENUED_NAME, colon == std::string::npos ? std::string() : line.substr(colon + 2));
}

void OnCodeNameUpdate() {
    HWND list = Item(IDC_MENUED_LIST);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return;
    const std::string name = Text(IDC_MENUED_NAME, kTextLimit);
    if (name.empty()) {
        Warn(kMissingEntries);
        return;
    }
    // Rows were added from number 1 upwards, so row 0 is number 1.
    const int number = static_cast<int>(index) + 1;
    // A list box cannot change a row's text in place, so the row is deleted and inserted again at
    // the same index. That loses the selection, which is set again afterwards.
    SendMessageA(list, LB_DELETESTRING, index, 0);
    SendMessageA(list, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(CodeNameLine(number, name).c_str()));
    SendMessageA(list, LB_SETCURSEL, index, 0);
    SettingsSubkey(gEditor->keyPath + kUserNamesSubkey).WriteString(UserCodeNameValue(number).c_str(), name);
}

// ---- shared ----

void ReleaseEditor() {
    if (!gEditor)
        return;
    MenuEditorState &st = *gEditor;
    // Cleared only if it still names this dialog, so a tool opened later keeps its keys.
    if (Editor().modelessTool == st.dialog)
        Editor().modelessTool = nullptr;
    // The tool dialog that was open underneath gets its keys again.
    if (st.previousTool && IsWindow(st.previousTool) && !Editor().modelessTool)
        Editor().modelessTool = st.previousTool;
    // If the main window went first, its child list may already be gone.
    if (st.storage && IsWindow(st.storage))
        DestroyWindow(st.storage);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(st.brush), static_cast<HGDIOBJ>(st.listFont),
                           static_cast<HGDIOBJ>(st.up), static_cast<HGDIOBJ>(st.down)})
        if (object)
            DeleteObject(object);
    gEditor.reset();
}

// keep is true for the Close button and WM_CLOSE, false for Cancel and Escape. Accepted changes
// were stored as they were made, so Cancel does not undo them; it skips the last save and rebuild.
void CloseEditor(HWND dialog, bool keep) {
    if (gEditor && gEditor->mode == EditorMode::Menus && keep) {
        // Close rebuilds the shortcut table from all four menus, also when no menu is chosen now.
        SetMenuEditorClosing(true);
        if (gEditor->model.menu())
            SaveEditedMenu();
        else
            RebuildUserMenu(kBuildMenu);
        SetMenuEditorClosing(false);
    }
    // The state goes before the window: messages sent during DestroyWindow then find no gEditor,
    // and EditorProc ignores them.
    ReleaseEditor();
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

// Edit fields and lists take the field colours, and so do the four listed statics; other labels
// take the panel's. A disabled edit field sends WM_CTLCOLORSTATIC, so it is painted like the
// panel.
INT_PTR OnColour(UINT msg, HWND control, HDC dc) {
    const int id = GetDlgCtrlID(control);
    const bool dark = msg != WM_CTLCOLORSTATIC || id == IDC_MENUED_INSTRUCTION || id == IDC_MENUED_NOTE ||
                      id == IDC_MENUED_DEPTH_NOTE || id == IDC_MENUED_ID;
    if (dark)
        return reinterpret_cast<INT_PTR>(PaintField(dc));
    return reinterpret_cast<INT_PTR>(PaintOnPanel(dc));
}

// Returns whether the id belongs to this mode. The list and the combos count as handled for every
// notification, though only a selection change does something.
bool OnMenuEditorCommand(int id, int code) {
    switch (id) {
    case IDC_MENUED_MENUS:
        if (code == CBN_SELCHANGE)
            OnMenuChosen();
        return true;
    case IDC_MENUED_LIST:
        if (code == LBN_SELCHANGE)
            OnLineChosen();
        return true;
    case IDC_MENUED_ACCEL:
        if (code == CBN_SELCHANGE)
            OnAcceleratorChosen();
        return true;
    default:
        break;
    }
    // What is left are buttons, and only a click counts.
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDC_MENUED_ADD:
        BeginAction(EditAction::AddItem);
        return true;
    case IDC_MENUED_ADD_SUBMENU:
        BeginAction(EditAction::AddSubmenu);
        return true;
    case IDC_MENUED_DELETE:
        OnDelete();
        return true;
    case IDC_MENUED_SEPARATOR:
        OnSeparator();
        return true;
    case IDC_MENUED_BROWSE:
        OnBrowse();
        return true;
    case IDC_MENUED_VIEW:
        OnView();
        return true;
    case IDC_MENUED_UPDATE:
        OnUpdate();
        return true;
    case IDC_MENUED_UP:
    case IDC_MENUED_DOWN:
        OnMove(id == IDC_MENUED_UP);
        return true;
    default:
        return false;
    }
}

bool OnCodeNamesCommand(int id, int code) {
    if (id == IDC_MENUED_LIST) {
        if (code == LBN_SELCHANGE)
            OnCodeNameChosen();
        return true;
    }
    if (id == IDC_MENUED_UPDATE && code == BN_CLICKED) {
        OnCodeNameUpdate();
        return true;
    }
    return false;
}

INT_PTR CALLBACK EditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The dialog handle is null until WM_INITDIALOG, so messages sent before it pass this test as
    // well. Later, messages for a different window are turned away.
    if (!gEditor || (gEditor->dialog && gEditor->dialog != dialog))
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        // Must come first, since Item, Text and SetText find their controls through this handle.
        gEditor->dialog = dialog;
        gEditor->keyPath = reinterpret_cast<const char *>(lParam);
        gEditor->brush = CreateSolidBrush(ChromeColour(kChromePanelBack));
        // Saved before it is overwritten, so that ReleaseEditor can give the keys back.
        gEditor->previousTool = Editor().modelessTool;
        Editor().modelessTool = dialog;
        if (gEditor->mode == EditorMode::Menus)
            InitMenuEditor(dialog);
        else
            InitCodeNames();
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(SchemeBrush(ChromeColour(kChromePanelBack)));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return OnColour(msg, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM:
        if (gEditor->mode == EditorMode::Menus && wParam == IDC_MENUED_LIST) {
            DrawLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // Tested before the split by mode, so closing works the same in both. IDCANCEL is what
        // Escape sends.
        if (id == IDC_MENUED_CLOSE || id == IDC_MENUED_CANCEL || id == IDCANCEL) {
            CloseEditor(dialog, id == IDC_MENUED_CLOSE);
            return TRUE;
        }
        const bool handled =
            gEditor->mode == EditorMode::Menus ? OnMenuEditorCommand(id, code) : OnCodeNamesCommand(id, code);
        return handled ? TRUE : FALSE;
    }
    case WM_CLOSE:
        // Closing from the title bar counts as Close. Left unhandled, the default dialog procedure
        // would turn it into IDCANCEL, which skips the final save.
        CloseEditor(dialog, true);
        return TRUE;
    case WM_DESTROY:
        ReleaseEditor(); // also when the main window goes first
        return FALSE;
    default:
        return FALSE;
    }
}

void ShowEditor(EditorMode mode, int templateId) {
    EditorState &ed = Editor();
    // An open editor is only brought forward, even when the other mode was asked for.
    if (gEditor) {
        SetActiveWindow(gEditor->dialog);
        return;
    }
    // It may open over another tool dialog, which gets the loop's keys back when it closes.
    gEditor = std::make_unique<MenuEditorState>();
    // Set before the dialog is created, because WM_INITDIALOG arrives during that call and already
    // reads the mode.
    gEditor->mode = mode;
    gEditor->model.ReserveCodes(MnemonicCodes(MenuBarTitles(ed.mainWindow)));
    HWND owner = CurrentEdit() ? CurrentEdit() : ed.mainWindow;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), owner, vantor::GuardedDialogProc<EditorProc>,
                                     reinterpret_cast<LPARAM>(kRegistryKey));
    // Dropping the state lets a later call try again; otherwise it would look like an open editor.
    if (!dialog) {
        gEditor.reset();
        return;
    }
    ShowWindow(dialog, SW_SHOW);
}

} // namespace

void ShowMenuEditor() {
    ShowEditor(EditorMode::Menus, IDD_MENU_EDITOR);
}

void ShowUserCodeNamesEditor() {
    ShowEditor(EditorMode::CodeNames, IDD_USER_CODE_NAMES);
}

HWND MenuEditorWindow() {
    return gEditor ? gEditor->dialog : nullptr;
}

// Does nothing without an editor or for a number outside 1 to kUserMenuCount. It leaves the form
// fields alone; OnMenuChosen resets them afterwards.
void LoadMenuIntoEditor(int menu) {
    if (!gEditor || menu < 1 || menu > kUserMenuCount)
        return;
    SetWindowTextA(gEditor->dialog, kMenuCaptions[menu - 1]);
    const UserMenuInfo &info = UserMenu(menu);
    SettingsSubkey key(gEditor->keyPath + info.subkey);
    DWORD count = 0;
    // Despite its name, the stored count is the highest id in use, idBase plus the number of
    // items. When it is missing, 0 lies below the first id and no item is read.
    if (!key.ReadDword(kMenuCountValue, &count))
        count = 0;
    std::vector<StoredItem> items;
    // Ids past the menu's range belong to other commands: they are not read.
    const int last = static_cast<int>(count) < info.idBase + kMaxUserMenuItems ? static_cast<int>(count)
                                                                               : info.idBase + kMaxUserMenuItems;
    // A missing value is skipped and the others keep their ids, so the loaded items can have gaps
    // until the next save.
    for (int id = info.idBase + 1; id <= last; ++id) {
        std::string text;
        if (key.ReadString(ItemValueName(id).c_str(), static_cast<DWORD>(kItemBufferSize), &text))
            items.push_back({id, text});
    }
    gEditor->model.Load(menu, AnchorText(menu), items, last);
    RefillLists();
}

void SaveEditedMenu() {
    if (!gEditor || gEditor->model.menu() == 0)
        return;
    const int menu = gEditor->model.menu();
    const UserMenuInfo &info = UserMenu(menu);
    const std::string path = gEditor->keyPath + info.subkey;
    // Rewritten whole: the items are numbered again without gaps in list order.
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    {
        SettingsSubkey key(path);
        const std::vector<std::string> items = gEditor->model.ItemsToStore();
        // With three items the ids run from idBase + 1 to idBase + 3 and the count is idBase + 3,
        // the last id LoadMenuIntoEditor reads. The model's lines keep the ids they had, so after
        // a move these can differ from the stored ones.
        for (std::size_t k = 0; k < items.size(); ++k)
            key.WriteString(ItemValueName(info.idBase + 1 + static_cast<int>(k)).c_str(), items[k]);
        key.WriteDword(kMenuCountValue, static_cast<DWORD>(info.idBase + items.size()));
    }
    // The ids were renumbered: the shortcut table follows at once, so each key runs the
    // item whose text shows it.
    SetMenuEditorClosing(true);
    RebuildUserMenu(menu);
    SetMenuEditorClosing(false);
}

} // namespace vantor
