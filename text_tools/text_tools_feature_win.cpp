/*
 * Connects the text tools to the frame by filling in its hooks and binding a handler to each
 * command that DeclareTextToolsCommands declares.
 */
#include "text_tools/text_tools_feature.h"

#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "resources/command_ids.h"
#include "text_tools/edit_commands.h"
#include "text_tools/key_translator_dialog.h"
#include "text_tools/tab_stops_win.h"

namespace vantor {

void RegisterTextToolsFeature(CommandTable& t, FeatureHooks& hooks) {
    hooks.stateMenu = EditContextMenu;
    // Appended, unlike the single stateMenu above, so hooks already in the list stay.
    hooks.editCreated.push_back(InstallEditHook);
    // One handler serves them all and tells them apart by the id.
    for (int id : {IDM_EDIT_CUT, IDM_EDIT_COPY, IDM_EDIT_PASTE, IDM_EDIT_DELETE, IDM_EDIT_UNDO, IDM_EDIT_REDO,
                   IDM_EDIT_CLEAR_UNDO, IDM_EDIT_EMPTY_CLIPBOARD, IDM_EDIT_SELECT_ALL, IDM_EDIT_SHIFT_RIGHT,
                   IDM_EDIT_SHIFT_LEFT, IDM_EDIT_SHIFT_COLUMN})
        t.Bind(id, [](int id) { RunEditCommand(id); });
    t.Bind(IDM_FORMAT_TABS_TO_SPACES, [](int) { ConvertTabStops(); });
    t.Bind(IDM_TOOLS_KEY_TRANSLATOR, [](int) { ShowKeyTranslator(); });
}

} // namespace vantor
