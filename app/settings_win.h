// The live settings' load and save, export and import.
#pragma once
#include <windows.h>

#include <string>

#include "core/settings.h"
#include "core/settings_key_win.h"

namespace vantor {

// Loads AppSettings() from the key; on a fresh account also creates "Registry\" in the root folder.
void LoadSettings();
// Writes AppSettings() back, taking the main window's rectangle for "Pos Window".
void SaveSettings(HWND mainWindow);
// Starts the registry editor (hidden, not waited for); a start failure shows its command line.
void ExportSettings(ExportMode mode, HWND owner = nullptr);
// Posted to the owner once an import by the registry editor has finished.
constexpr UINT kSettingsImportedMessage = WM_APP + 40;
constexpr const char kSettingsImportedNotice[] =
    "The settings are imported. Fonts, colours and the window layout show them fully at the next start.";
// Reloads the settings after an import and brings the open documents in line.
void OnSettingsImported(HWND mainWindow);
// Reads "Pos Window"; false when the key holds none.
bool ReadWindowPos(WindowPos* pos);

} // namespace vantor
