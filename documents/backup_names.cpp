#include "documents/backup_names.h"

namespace vantor {

std::string BackupFolder(const std::string &sourcePath) {
    std::size_t slash = sourcePath.find_last_of('\\');
    std::string folder = slash == std::string::npos ? std::string() : sourcePath.substr(0, slash + 1);
    return folder + kBackupFolderName;
}

std::string BackupSlotPath(const std::string &backupFolder, const std::string &title, const std::string &ext,
                           int slot) {
    // The base ends at the first dot, where the extension begins, so a name
    // such as "Prog.asm.old" keeps its whole extension after the number.
    std::string base = title.substr(0, title.find('.'));
    std::string path = backupFolder + base + "[" + static_cast<char>('0' + slot) + "]";
    if (!ext.empty())
        path += "." + ext;
    return path;
}

BackupPlan PlanBackup(const BackupListing &slots, std::uint64_t sourceLastWrite) {
    for (int i = 0; i < kBackupSlots; ++i) {
        if (!slots[i].exists)
            return {BackupAction::Write, i};
        if (slots[i].lastWrite == sourceLastWrite)
            return {BackupAction::AlreadySaved, i};
    }
    return {BackupAction::Rotate, kBackupSlots - 1};
}

} // namespace vantor
