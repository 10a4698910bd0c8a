/*
 * Connects the tool libraries and the work area to the frame: commands get their handlers, and the
 * tab, layout, keyboard and shutdown hooks get their functions.
 */
#include "tool_libraries/tool_libraries_feature.h"

#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "resources/command_ids.h"
#include "tool_libraries/tool_libraries.h"

namespace vantor {

void RegisterToolLibrariesFeature(CommandTable& t, FeatureHooks& hooks) {
    hooks.closeToolOfTab = CloseToolOfTab;
    hooks.showToolCompanion = ShowToolCompanion;
    hooks.hideToolCompanion = HideToolCompanion;
    hooks.hideToolCompanions = HideToolCompanions;
    hooks.workAreaWindow = WorkAreaWindow;
    hooks.workAreaEdit = WorkAreaEdit;
    for (int id : {IDM_TOOLS_OPEN_RES_EDITOR, IDM_TOOLS_CLOSE_RES_EDITOR, IDM_TOOLS_OPEN_CTRL_BUILDER,
                   IDM_TOOLS_CLOSE_CTRL_BUILDER, IDM_TB_WORK_AREA, IDM_STEPWISE})
        t.Bind(id, RunToolCommand);
    t.Bind(IDM_WORK_CUT, RunWorkAreaCommand);
    // frame: creation, layout, messages, close
    hooks.createWorkArea = CreateWorkArea;
    // Forgetting the windows and freeing the libraries hang on separate hooks, so the DLLs can
    // stay loaded after their windows are gone.
    hooks.forgetToolWindows = ForgetToolWindows;
    hooks.editorTakesKey.push_back(WorkAreaTakesKey);
    hooks.editorEnded.push_back(FreeToolLibraries);
}

} // namespace vantor
