// Only what changed: the menu and toolbar states that differ from those last applied, so
// a keystroke that changes nothing the menus show costs no menu or toolbar calls at all.
#pragma once
#include "host/command_states.h"

namespace vantor {

// The items and buttons of now whose state differs from applied (all of them without applied).
CommandStates ChangedCommandStates(const CommandStates *applied, const CommandStates &now);

// Folds states just applied (all or some) into the record of what stands.
void RecordAppliedStates(CommandStates &applied, const CommandStates &done);

} // namespace vantor
