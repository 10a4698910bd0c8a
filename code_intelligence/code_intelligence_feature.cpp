/*
 * Enters the command ids of this feature in the command table under one owner name, without
 * binding handlers to them.
 */
#include "code_intelligence/code_intelligence_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareCodeIntelligenceCommands(CommandTable& t) {
    const char* owner = "code intelligence";
    for (int id : {IDM_EDIT_GOTO, IDM_CODE_GOTO_DEFINITION, IDM_CODE_FIND_REFERENCES, IDM_CODE_NAVIGATE_BACK,
                   IDM_CODE_COMPLETE, IDM_CODE_PARAMETER_INFO, IDM_VIEW_FOLD_ALL, IDM_VIEW_UNFOLD_ALL})
        t.Declare(id, owner);
    // Needs a state callback because its text switches between hide and show with propertiesShown.
    t.Declare(IDM_VIEW_PROPERTIES, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.propertiesShown, kHidePropertiesText, kShowPropertiesText);
    });
}

} // namespace vantor
