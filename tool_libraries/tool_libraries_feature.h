// The tool libraries (resource editor, control builder, step-by-step program): its entry point, the one header of it the frame includes.
#pragma once

namespace vantor {

class CommandTable;
struct FeatureHooks;

// Declares the feature's commands with the rules for their look (platform-neutral).
void DeclareToolLibrariesCommands(CommandTable& table);
// Binds their handlers and the frame events the feature takes part in (Win32).
void RegisterToolLibrariesFeature(CommandTable& table, FeatureHooks& hooks);

} // namespace vantor
