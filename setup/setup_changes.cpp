#include "setup/setup_changes.h"

#include <cstdio>

namespace vantor {

std::string SetupBackupFolder(int year, int month, int day, int hour, int minute, int second) {
    char name[64];
    std::snprintf(name, sizeof name, "Backup\\Setup %04d-%02d-%02d %02d.%02d.%02d\\", year, month, day, hour, minute,
                  second);
    return name;
}

std::string SetupBackupPath(const std::string &root, const std::string &backupFolder, const std::string &path) {
    auto lower = [](std::string s) {
        for (char &c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return s;
    };
    if (path.size() > root.size() && lower(path.substr(0, root.size())) == lower(root))
        return backupFolder + path.substr(root.size());
    return backupFolder + path.substr(path.find_last_of("\\/") + 1);
}

std::string SetupLogEntry(const SetupChangeLog &log) {
    std::string text = "Setup run of " + log.started + "\r\n";
    if (!log.backupFolder.empty())
        text += "  copies of the changed files: " + log.backupFolder + "\r\n";
    for (const std::string &path : log.changed)
        text += "  changed: " + path + "\r\n";
    for (const std::string &failure : log.failures)
        text += "  not changed: " + failure + "\r\n";
    if (log.changed.empty() && log.failures.empty())
        text += "  no file needed a change\r\n";
    return text + "\r\n";
}

} // namespace vantor
