/*
 * Connects code intelligence to the host: commands are bound to handlers in the table, and
 * callbacks are added to the feature hooks. The properties panel is driven from here too. Its
 * visibility lives in the shared EditorState, which the toggle flips and the refresh on each state
 * update reads before refilling the list.
 */
#include "code_intelligence/code_intelligence_feature.h"

#include "code_intelligence/code_assist_win.h"
#include "code_intelligence/code_commands_win.h"
#include "code_intelligence/goto_dialog.h"
#include "code_intelligence/outline_cache_win.h"
#include "code_intelligence/outline_win.h"
#include "code_intelligence/procedure_map_win.h"
#include "core/settings.h"
#include "host/command_states_win.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "host/tabs.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

void ToggleProperties() {
    EditorState& ed = Editor();
    ed.propertiesShown = !ed.propertiesShown;
    // Changes made while the panel was hidden did not refill the list, so it is filled again on
    // showing.
    if (ed.propertiesShown && !ed.docPath.empty())
        RefillPropertiesList();
    RefreshLayout();
    int show = ed.propertiesShown ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(ed.mainWindow, IDC_PROPERTIES_SELECTOR), show);
    ShowWindow(GetDlgItem(ed.mainWindow, IDC_PROPERTIES_LIST), show);
    UpdateCommandStates();
}

// The properties selector and list tell their selection changes through WM_COMMAND.
bool OnPropertiesControl(int id, int code, HWND control) {
    if (id != IDC_PROPERTIES_SELECTOR && id != IDC_PROPERTIES_LIST)
        return false;
    // Code 1 is the selection change of list boxes and combo boxes alike. Other codes from these
    // two controls do nothing but still count as handled.
    if (code == 1 && id == IDC_PROPERTIES_SELECTOR)
        PropertiesKindChanged();
    else if (code == 1)
        JumpToPropertiesEntry(control);
    return true;
}

// The properties list follows the line count while it is shown and refreshes by itself.
void RefreshPropertiesOnLineCount() {
    EditorState& ed = Editor();
    if (ed.propertiesShown && AppSettings().autoRefOn && !ed.docPath.empty() && CurrentEdit() &&
        !PropertiesRefreshPaused()) {
        int lines = static_cast<int>(SendMessageA(CurrentEdit(), EM_GETLINECOUNT, 0, 0));
        // Compares counts, not text: going from 120 to 121 lines refills the list, while an edit
        // within a line does not.
        if (lines != ed.lastLineCount) {
            ed.lastLineCount = lines;
            RefillPropertiesList();
        }
    }
}

} // namespace

void RegisterCodeIntelligenceFeature(CommandTable& t, FeatureHooks& hooks) {
    t.Bind(IDM_EDIT_GOTO, [](int) { ShowGotoDialog(); });
    for (int id : {IDM_CODE_GOTO_DEFINITION, IDM_CODE_FIND_REFERENCES, IDM_CODE_NAVIGATE_BACK, IDM_CODE_COMPLETE,
                   IDM_CODE_PARAMETER_INFO, IDM_VIEW_FOLD_ALL, IDM_VIEW_UNFOLD_ALL})
        t.Bind(id, [](int id) { RunCodeCommand(id); });
    t.Bind(IDM_VIEW_PROPERTIES, [](int) { ToggleProperties(); });
    hooks.controlCommand.push_back(
        [](HWND, int id, int code, HWND control) { return OnPropertiesControl(id, code, control); });
    hooks.statesUpdated.push_back(RefreshPropertiesOnLineCount);
    hooks.refillProperties = RefillPropertiesList;
    hooks.clearPropertiesSelection = ClearPropertiesSelection;
    hooks.linesChanged.push_back([](const codeedit::LinesChangedInfo& info) {
        OnEditLinesChanged(info);
        OnOutlineLinesChanged(info);
    });
    // frame: creation, layout, messages, close
    hooks.propertiesCreated.push_back([](HWND selector, HWND) { FillOutlineSelector(selector); });
    hooks.caretMoved.push_back(CodeAssistCaretMoved);
}

} // namespace vantor
