/*
 * Maps a command id to a call on the current document's control and tells the caller whether the
 * id was known.
 */
#include "code_intelligence/code_commands_win.h"

#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "code_intelligence/code_assist_win.h"
#include "code_intelligence/code_navigation_win.h"
#include "resources/command_ids.h"

namespace vantor {

bool RunCodeCommand(int id) {
    HWND edit = CurrentEdit();
    switch (id) {
    case IDM_CODE_GOTO_DEFINITION:
        GoToDefinition(edit);
        return true;
    case IDM_CODE_FIND_REFERENCES:
        FindReferences(edit);
        return true;
    case IDM_CODE_NAVIGATE_BACK:
        NavigateBack();
        return true;
    case IDM_CODE_COMPLETE:
        ShowCompletion(edit);
        return true;
    case IDM_CODE_PARAMETER_INFO:
        ShowParameterTip(edit);
        return true;
    case IDM_VIEW_FOLD_ALL:
    case IDM_VIEW_UNFOLD_ALL:
        // Without a document there is nothing to fold, yet the command still counts as handled.
        // wParam 1 folds and 0 unfolds.
        if (edit)
            SendMessageA(edit, codeedit::CEM_FOLDALL, id == IDM_VIEW_FOLD_ALL ? 1 : 0, 0);
        return true;
    default:
        return false;
    }
}

} // namespace vantor
