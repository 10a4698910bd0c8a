// The settings key in the current user's registry and the live settings' load and save.
#pragma once
#include <windows.h>

#include <string>

#include "app/settings.h"

namespace vantor {

// Each primitive opens the key (creating it when missing) and closes it again.
// Reads at most size bytes; returns the registry status.
LONG ReadSetting(const char* name, void* buffer, DWORD size);
// A missing value leaves *variable unchanged.
void ReadDwordSetting(const char* name, DWORD* variable);
// REG_SZ of length bytes, no terminating zero.
LONG WriteStringSetting(const char* name, const char* text, DWORD length);
LONG WriteDwordSetting(const char* name, const DWORD* variable);
// Removes a value; a missing one is no error.
LONG DeleteSetting(const char* name);

// Reads a string value into a zero-filled buffer of size bytes; empty when missing.
std::string ReadStringSetting(const char* name, DWORD size = 256);
// One of the nine folder values by index (FolderIndex).
std::string ReadFolderSetting(int index);

// SettingsStore over the key; name may name a subkey value ("Sub\\Value" is not supported: one key).
class RegistrySettingsStore final : public SettingsStore {
public:
    long Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) override;
    long Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) override;
};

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
