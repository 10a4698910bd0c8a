#include "host/command_states_win.h"

#include <commctrl.h>
#include <richedit.h>

#include "host/editor_state.h"
#include "core/settings.h"
#include "app/state_changes.h"
#include "host/tabs.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"

namespace vantor {
namespace {

void ApplyToMenu(HMENU menu, const CommandStates& states) {
    if (!menu)
        return;
    for (const MenuItemState& item : states.items) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        if (!GetMenuItemInfoA(menu, item.id, FALSE, &info))
            continue; // this menu has no such item
        info.fState = (item.enabled ? MFS_ENABLED : MFS_GRAYED) | (item.checked ? MFS_CHECKED : MFS_UNCHECKED);
        if (!item.text.empty()) {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = const_cast<char*>(item.text.c_str());
        }
        SetMenuItemInfoA(menu, item.id, FALSE, &info);
    }
}

BOOL CALLBACK ApplyToToolbar(HWND child, LPARAM param) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, TOOLBARCLASSNAMEA) != 0)
        return TRUE;
    const CommandStates& states = *reinterpret_cast<const CommandStates*>(param);
    for (const ButtonState& b : states.buttons) {
        if (SendMessageA(child, TB_COMMANDTOINDEX, b.id, 0) < 0)
            continue;
        SendMessageA(child, TB_ENABLEBUTTON, b.id, MAKELPARAM(b.enabled, 0));
        SendMessageA(child, TB_CHECKBUTTON, b.id, MAKELPARAM(b.checked, 0));
        SendMessageA(child, TB_INDETERMINATE, b.id, MAKELPARAM(b.indeterminate, 0));
        if (b.image >= 0)
            SendMessageA(child, TB_CHANGEBITMAP, b.id, MAKELPARAM(b.image, 0));
    }
    return TRUE;
}

// What the menus and toolbars show now, as far as this module set it.
struct Applied {
    CommandStates states;
    bool valid = false;
    // The windows and menus the states were applied to: others start from nothing.
    HWND main = nullptr;
    HMENU menu = nullptr;
    HMENU context = nullptr;
    int redrawnTab = -1; // the tab whose label was last drawn, and its modified state
    bool redrawnModified = false;
};

// The one other menu that shows command states (the edit control's context menu).
HMENU StateMenu() {
    const auto& menu = Hooks().stateMenu;
    return menu ? menu() : nullptr;
}

Applied &A() {
    static Applied applied;
    return applied;
}

} // namespace

CommandSnapshot TakeCommandSnapshot() {
    const Settings& s = AppSettings();
    const EditorState& ed = Editor();
    CommandSnapshot snap;
    if (HWND edit = CurrentEdit()) {
        snap.canUndo = SendMessageA(edit, EM_CANUNDO, 0, 0) != 0;
        snap.canRedo = SendMessageA(edit, EM_CANREDO, 0, 0) != 0;
        CHARRANGE range = {};
        SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        snap.selectionLength = range.cpMax - range.cpMin;
        snap.modified = SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
    }
    snap.clipboardHasText = IsClipboardFormatAvailable(CF_TEXT) != 0;
    snap.syntaxOn = ed.syntaxEffective;
    snap.filterOn = s.filterOn != 0;
    snap.closeBuildOn = s.closeOn != 0;
    snap.autoIndentOn = s.indentOn != 0;
    snap.leadingZerosOn = s.leadingOn != 0;
    snap.constrainCursorOn = ed.constrainCursor;
    snap.projectTreeShown = s.projectOn != 0;
    snap.quickCodeShown = s.quickCOn != 0;
    snap.userCodeShown = s.userCOn != 0;
    snap.propertiesShown = ed.propertiesShown;
    snap.autoRefreshOn = s.autoRefOn != 0;
    snap.docKind = TabKind(CurrentTab());
    Raise(Hooks().snapshot, snap);
    return snap;
}

void ApplyCommandStates(const CommandStates& states) {
    HWND main = Editor().mainWindow;
    if (!main)
        return;
    if (!states.items.empty()) {
        ApplyToMenu(GetMenu(main), states);
        ApplyToMenu(StateMenu(), states);
    }
    if (!states.buttons.empty())
        EnumChildWindows(main, ApplyToToolbar, reinterpret_cast<LPARAM>(&states));
    if (A().valid)
        RecordAppliedStates(A().states, states);
}

void ApplyStatesToPopup(HMENU popup) {
    // A menu that opens shows every state it holds, whatever was set on it before.
    ApplyToMenu(popup, ComputeCommandStates(TakeCommandSnapshot()));
}

void UpdateCommandStates() {
    const CommandSnapshot snap = TakeCommandSnapshot();
    const CommandStates now = ComputeCommandStates(snap);
    Applied& a = A();
    if (HWND main = Editor().mainWindow) {
        HMENU menu = GetMenu(main), context = StateMenu();
        if (main != a.main || menu != a.menu || context != a.context) {
            a = Applied();
            a.main = main;
            a.menu = menu;
            a.context = context;
        }
        ApplyCommandStates(ChangedCommandStates(a.valid ? &a.states : nullptr, now));
        a.states = now;
        a.valid = true;
    }
    // The tab's label shows whether its document is modified.
    if (CurrentTab() != a.redrawnTab || snap.modified != a.redrawnModified) {
        a.redrawnTab = CurrentTab();
        a.redrawnModified = snap.modified;
        RedrawCurrentTab();
    }
    Raise(Hooks().statesUpdated);
}

} // namespace vantor
