// The whole settings key as one initialisation file: every value under its registry name,
// readable and editable by hand, for Options "Export Settings..." and "Import Settings...".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/settings.h"

namespace vantor {

// The folder values live in the key only (Preferences and Setup write them), so they
// travel beside the settings.
using FolderValues = std::array<std::string, kFolderCount>;

struct SettingsFileContents {
    Settings settings;
    FolderValues folders;
};

// "[Vantor V5]" then one "name=value" line per value: numbers in decimal, rectangles as four
// integers, fonts as the LOGFONT fields with the face name last, colour blocks as hex lists.
std::string WriteSettingsFile(const Settings& s, const FolderValues& folders);

struct SettingsFileResult {
    int taken = 0;                       // values read and applied
    std::vector<std::string> unreadable; // names present with a value that does not parse
    std::vector<bool> folderPresent = std::vector<bool>(kFolderCount, false);
};
// Reads every value the text names into c; values missing or unreadable keep what c held.
// Names are matched without regard to case, so a hand-edited file still loads.
SettingsFileResult ReadSettingsFile(const std::string& text, SettingsFileContents& c);

} // namespace vantor
