// What Setup keeps of the files it changes: a copy of each in one dated folder under
// the root (the folder tree below the root mirrored), and a log of the run.
#pragma once
#include <string>
#include <vector>

namespace vantor {

// "Backup\Setup 2026-12-25 09.15.00\" for the time given as its parts.
std::string SetupBackupFolder(int year, int month, int day, int hour, int minute, int second);
// Where the copy of path goes: its place below root mirrored under the backup folder;
// a file outside root keeps only its name.
std::string SetupBackupPath(const std::string &root, const std::string &backupFolder, const std::string &path);

struct SetupChangeLog {
    std::string started;                // the run's date and time as the log shows it
    std::string backupFolder;           // full path, empty when nothing needed a copy
    std::vector<std::string> changed;   // full paths
    std::vector<std::string> failures;  // "path: reason"
};
// The run's entry in the log file, appended to what the file already holds.
std::string SetupLogEntry(const SetupChangeLog &log);

} // namespace vantor
