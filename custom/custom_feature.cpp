#include "custom/custom_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareCustomCommands(CommandTable& t) {
    const char* owner = "customising";
    for (int id : {IDM_FORMAT_EDIT_FONT, IDM_FORMAT_LINE_FONT, IDM_FORMAT_TREE_FONT, IDM_FORMAT_PRINT_FONT,
                   IDM_FORMAT_COLORS, IDM_OPT_PREFERENCES, IDM_OPT_EDIT_MENUS, IDM_OPT_USER_CODE_NAMES,
                   IDM_TOOLS_SNIPPETS, IDM_HELP_SYSTEM_INFO, IDM_TOOLS_CALCULATOR})
        t.Declare(id, owner);
    // The Addins menu's own entry: the user's add-ins follow it, it has no action.
    t.DeclareInert(IDM_ADDINS_USER_DLLS, owner);
    t.DeclareRange(IDM_SCHEME_CLASSIC, IDM_SCHEME_USER_LAST, owner);
    // The user's own Build, Addins, Tools and Help items.
    t.DeclareRange(IDM_USER_BUILD_FIRST, IDM_USER_BUILD_LAST, owner);
    t.DeclareRange(IDM_USER_ADDINS_FIRST, IDM_USER_ADDINS_LAST, owner);
    t.DeclareRange(IDM_USER_TOOLS_FIRST, IDM_USER_TOOLS_LAST, owner);
    t.DeclareRange(IDM_USER_HELP_FIRST, IDM_USER_HELP_LAST, owner);
    // The builder programs and samples insert through the code-insertion path too.
    t.DeclareRange(IDM_TOOLS_BUTTON_BUILDER, IDM_TOOLS_MDI_PLAIN_SAMPLE, owner);
    t.DeclareRange(IDM_CODE_INSERT_FIRST, IDM_CODE_INSERT_LAST, owner);
}

} // namespace vantor
