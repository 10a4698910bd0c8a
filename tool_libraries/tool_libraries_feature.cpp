/*
 * Declares the tool commands one by one and the work-area menu commands as a range, so the ids
 * from IDM_WORK_CUT to IDM_WORK_CLEAR must stay together.
 */
#include "tool_libraries/tool_libraries_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareToolLibrariesCommands(CommandTable& t) {
    const char* owner = "tool libraries";
    for (int id : {IDM_TOOLS_OPEN_RES_EDITOR, IDM_TOOLS_CLOSE_RES_EDITOR, IDM_TOOLS_OPEN_CTRL_BUILDER,
                   IDM_TOOLS_CLOSE_CTRL_BUILDER, IDM_TB_WORK_AREA, IDM_STEPWISE})
        t.Declare(id, owner);
    t.DeclareRange(IDM_WORK_CUT, IDM_WORK_CLEAR, owner);
}

} // namespace vantor
