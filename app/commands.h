// The frame's own commands: toggles, highlights, settings, help, the about box and the
// programs the toolbar starts.
#pragma once
#include <windows.h>

#include <string>

#include "core/strings.h"

namespace vantor {

inline constexpr const char kAboutText[] = "Vantor Assembler Editor version 5.0.0.1";
inline constexpr const char kSetupProgramName[] = "Setup.exe";
inline constexpr const char kEditorProgramName[] = "Vantor.exe";
inline constexpr const char kConsoleName[] = "\\COMMAND.COM";
// The editor's own help: an HTML page the shell opens in the browser.
inline constexpr const char kEditorHelpName[] = "HelpFiles\\Vantor.htm";
inline constexpr const char kEditorHelpMissing[] = "The Vantor help could not be opened:\r\n";
inline constexpr const char kIndentMark[] = "Ind";
inline constexpr const char kConstrainMark[] = "Cur";
inline constexpr const char kRefreshMark[] = "Ref";
inline constexpr int kIndentMarkField = 4;
inline constexpr int kConstrainMarkField = 5;
inline constexpr int kRefreshMarkField = 6;
inline constexpr std::size_t kHelpKeywordMax = 63;

class CommandTable;

// Binds the handlers of the frame's own commands.
void RegisterFrameCommands(CommandTable& table);

// Highlight kind 0-4 (0 removes) on every line the selection touches.
void HighlightSelectedLines(HWND edit, int kind);

} // namespace vantor
