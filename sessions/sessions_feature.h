// The sessions feature (the open documents of each project and the loose ones, stored at
// close and brought back at start): its entry point, the one header of it the frame includes.
#pragma once

namespace vantor {

class CommandTable;
struct FeatureHooks;

// It has no commands of its own; it takes part in closing and starting (Win32).
void RegisterSessionsFeature(CommandTable& table, FeatureHooks& hooks);

} // namespace vantor
