#include "project/project_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareProjectCommands(CommandTable& t) {
    const char* owner = "projects";
    for (int id : {IDM_PROJ_NEW_TEMPLATES, IDM_PROJ_NEW_PLAIN, IDM_PROJ_CREATE_POINTER, IDM_PROJ_ADDIN_TEMPLATE,
                   IDM_COPY_FILE, IDM_REFRESH_PROJECT_LIST, IDM_TB_RUN_APP})
        t.Declare(id, owner);
    // The list's filter buttons: one of the pair stays pressed.
    t.Declare(IDC_FILTER_ON, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.SetButton(id, s.filterOn); });
    t.Declare(IDC_FILTER_OFF, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.SetButton(id, !s.filterOn); });
    t.DeclareRange(IDM_BM_SAVE_FIRST, IDM_BM_CLEAR_ALL, owner);
}

} // namespace vantor
