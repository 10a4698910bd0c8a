/*
 * Declares the build commands with the rules that decide whether their menu entries are enabled or
 * checked. The rules read a CommandSnapshot and write to CommandStates, without touching a window
 * or the build itself.
 */
#include "building/building_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareBuildingCommands(CommandTable& t) {
    const char* owner = "building";
    // Shows the closeOn setting as a check mark; HandleBuildCommand flips it.
    t.Declare(IDM_BUILD_CLOSE_ON_SUCCESS, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Check(id, s.closeBuildOn); });
    // One build at a time; Stop only while one runs.
    for (int id : {IDM_BUILD_RC, IDM_BUILD_ASSEMBLE, IDM_BUILD_LINK})
        t.Declare(id, owner,
                  [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, !s.buildRunning, false); });
    t.Declare(IDM_BUILD_COMPLETE, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, !s.buildRunning, true); });
    t.Declare(IDM_BUILD_STOP, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.buildRunning, false); });
    for (int id : {IDM_BUILD_NEXT_ERROR, IDM_BUILD_PREVIOUS_ERROR})
        t.Declare(id, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
            // Stepping needs at least one message; RegisterBuildingFeature fills this flag from
            // HasBuildMessages.
            out.Enable(id, s.buildHasMessages, false);
        });
    // Greyed in the menu for good: these builds are not offered.
    for (int id : {IDM_BUILD_RESET, IDM_BUILD_USE_TASM, IDM_BUILD_DOS_LINKER})
        t.DeclareInert(id, owner);
}

} // namespace vantor
