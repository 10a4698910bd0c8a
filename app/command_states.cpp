#include "host/command_states.h"

#include "resources/command_ids.h"

namespace vantor {

const MenuItemState* CommandStates::Item(int id) const {
    for (const MenuItemState& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

const ButtonState* CommandStates::Button(int id) const {
    for (const ButtonState& button : buttons)
        if (button.id == id)
            return &button;
    return nullptr;
}

namespace {

void Enable(CommandStates& out, int id, bool enabled, bool hasButton) {
    out.items.push_back({id, enabled, false, {}});
    if (hasButton)
        out.buttons.push_back({id, enabled, false, false, -1});
}

void Text(CommandStates& out, int id, bool on, const char* onText, const char* offText, bool checked = false) {
    out.items.push_back({id, true, checked, on ? onText : offText});
}

} // namespace

CommandStates ComputeCommandStates(const CommandSnapshot& s) {
    CommandStates out;

    Enable(out, IDM_EDIT_CLEAR_UNDO, s.canUndo || s.canRedo, false);
    Enable(out, IDM_EDIT_UNDO, s.canUndo, true);
    Enable(out, IDM_EDIT_REDO, s.canRedo, true);

    Enable(out, IDM_EDIT_PASTE, s.clipboardHasText, true);
    Enable(out, IDM_EDIT_EMPTY_CLIPBOARD, s.clipboardHasText, false);

    const bool hasSelection = s.selectionLength != 0;
    for (int id : {IDM_EDIT_CUT, IDM_EDIT_COPY, IDM_EDIT_DELETE, IDM_EDIT_FIND_NEXT, IDM_EDIT_FIND_PREV})
        Enable(out, id, hasSelection, true);

    out.buttons.push_back({IDM_TB_SYNTAX, true, s.syntaxOn, false, s.syntaxOn ? kImageSyntaxOn : kImageSyntaxOff});

    out.buttons.push_back({IDC_FILTER_ON, true, s.filterOn, false, -1});
    out.buttons.push_back({IDC_FILTER_OFF, true, !s.filterOn, false, -1});
    out.items.push_back({IDM_BUILD_CLOSE_ON_SUCCESS, true, s.closeBuildOn, {}});
    // One build at a time; Stop only while one runs.
    for (int id : {IDM_BUILD_RC, IDM_BUILD_ASSEMBLE, IDM_BUILD_LINK})
        Enable(out, id, !s.buildRunning, false);
    Enable(out, IDM_BUILD_COMPLETE, !s.buildRunning, true);
    Enable(out, IDM_BUILD_STOP, s.buildRunning, false);
    Enable(out, IDM_BUILD_NEXT_ERROR, s.buildHasMessages, false);
    Enable(out, IDM_BUILD_PREVIOUS_ERROR, s.buildHasMessages, false);

    Text(out, IDM_FORMAT_AUTO_INDENT, s.autoIndentOn, kAutoIndentOnText, kAutoIndentOffText);
    Text(out, IDM_OPT_LEADING_ZEROS, s.leadingZerosOn, kLeadingZerosOnText, kLeadingZerosOffText);
    Text(out, IDM_FORMAT_CONSTRAIN_CURSOR, s.constrainCursorOn, kConstrainOnText, kConstrainOffText);
    out.items.push_back({IDM_FORMAT_COLUMN_SELECT, true, false, kColumnSelectText});
    Text(out, IDM_VIEW_QUICK_CODE, s.quickCodeShown, kHideQuickCodeText, kShowQuickCodeText);
    out.buttons.push_back({IDM_VIEW_QUICK_CODE, true, s.quickCodeShown, false,
                           s.quickCodeShown ? kImageQuickCodeShown : kImageQuickCodeHidden});
    Text(out, IDM_VIEW_USER_CODE, s.userCodeShown, kHideUserCodeText, kShowUserCodeText);
    out.buttons.push_back({IDM_VIEW_USER_CODE, true, s.userCodeShown, false,
                           s.userCodeShown ? kImageUserCodeShown : kImageUserCodeHidden});
    Text(out, IDM_VIEW_PROJECT_TREE, s.projectTreeShown, kHideProjectTreeText, kShowProjectTreeText);
    out.buttons.push_back({IDM_VIEW_PROJECT_TREE, true, false, !s.projectTreeShown, -1});
    Text(out, IDM_VIEW_PROPERTIES, s.propertiesShown, kHidePropertiesText, kShowPropertiesText);
    out.items.push_back({IDM_VIEW_AUTO_REFRESH, true, s.autoRefreshOn, {}});

    if (s.docKind == 2) {
        Enable(out, IDM_FILE_SAVE, false, true);
        Enable(out, IDM_FILE_SAVE_AS, false, false);
        Enable(out, IDM_FILE_SAVE_ALL, false, true);
        Enable(out, IDM_FILE_SAVE_HEX_AS, s.modified, false);
    } else {
        Enable(out, IDM_FILE_SAVE_HEX_AS, false, false);
        Enable(out, IDM_FILE_SAVE_AS, true, false);
        Enable(out, IDM_FILE_SAVE_ALL, true, true);
        Enable(out, IDM_FILE_SAVE, s.modified, true);
    }
    return out;
}

} // namespace vantor
