// The features the editor is made of, taken in through their entry points.
#pragma once

namespace vantor {

class CommandTable;

// The frame's own commands (platform-neutral).
void DeclareFrameCommands(CommandTable& table);
// Every command of the editor: the frame's, then each feature's (platform-neutral).
void DeclareEditorCommands(CommandTable& table);
// The editor's table, declared on first use; in the program the features bind it too.
CommandTable& EditorCommands();

// Binds every feature's handlers and frame events, once per process (Win32).
void RegisterFeatures();

} // namespace vantor
