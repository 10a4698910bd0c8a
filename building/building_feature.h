// The building feature (build commands, runner, build window, error jumps): its entry point, the one header of it the frame includes.
#pragma once

namespace vantor {

class CommandTable;
struct FeatureHooks;

// Declares the feature's commands with the rules for their look (platform-neutral).
void DeclareBuildingCommands(CommandTable& table);
// Binds their handlers and the frame events the feature takes part in (Win32).
void RegisterBuildingFeature(CommandTable& table, FeatureHooks& hooks);

} // namespace vantor
