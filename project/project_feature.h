// The projects feature (pointer files, tree and list, new projects, bookmarks): its entry point, the one header of it the frame includes.
#pragma once

namespace vantor {

class CommandTable;
struct FeatureHooks;

// Declares the feature's commands with the rules for their look (platform-neutral).
void DeclareProjectCommands(CommandTable& table);
// Binds their handlers and the frame events the feature takes part in (Win32).
void RegisterProjectFeature(CommandTable& table, FeatureHooks& hooks);

} // namespace vantor
