// The text tools (the Edit menu, shift, tab stops, key translator): its entry point, the one header of it the frame includes.
#pragma once

namespace vantor {

class CommandTable;
struct FeatureHooks;

// Declares the feature's commands with the rules for their look (platform-neutral).
void DeclareTextToolsCommands(CommandTable& table);
// Binds their handlers and the frame events the feature takes part in (Win32).
void RegisterTextToolsFeature(CommandTable& table, FeatureHooks& hooks);

} // namespace vantor
