#include "documents/backup_win.h"

#include "core/safe_write.h"
#include "documents/backup_names.h"

namespace vantor {

namespace {

std::uint64_t Ticks(const FILETIME &t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

BackupListing ListSlots(const std::string &folder, const std::string &title, const std::string &ext) {
    BackupListing slots{};
    for (int i = 0; i < kBackupSlots; ++i) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (GetFileAttributesExA(BackupSlotPath(folder, title, ext, i).c_str(), GetFileExInfoStandard, &data))
            slots[i] = {true, Ticks(data.ftLastWriteTime)};
    }
    return slots;
}

void RotateSlots(const std::string &folder, const std::string &title, const std::string &ext) {
    // Failures are ignored: a slot that stays simply keeps its copy.
    for (int k = 1; k < kBackupSlots; ++k) {
        std::string older = BackupSlotPath(folder, title, ext, k - 1);
        DeleteFileA(older.c_str());
        MoveFileA(BackupSlotPath(folder, title, ext, k).c_str(), older.c_str());
    }
    DeleteFileA(BackupSlotPath(folder, title, ext, kBackupSlots - 1).c_str());
}

} // namespace

BackupResult WriteBackup(const std::string &sourcePath, const std::string &title, const std::string &ext,
                         const std::string &bytes, const FILETIME &lastWrite) {
    std::string folder = BackupFolder(sourcePath);
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return BackupResult::GivenUp;
    // Another editor may take a slot between the listing and the create: look again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        BackupPlan plan = PlanBackup(ListSlots(folder, title, ext), Ticks(lastWrite));
        if (plan.action == BackupAction::AlreadySaved)
            return BackupResult::AlreadySaved;
        if (plan.action == BackupAction::Rotate)
            RotateSlots(folder, title, ext);
        std::string path = BackupSlotPath(folder, title, ext, plan.slot);
        // Another editor may have taken the slot since the listing: look again.
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (!SafeWriteFile(path, bytes).ok())
            return BackupResult::GivenUp;
        // The copy carries the source's time: that is how the same version is recognised next time.
        HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            SetFileTime(h, nullptr, nullptr, &lastWrite);
            CloseHandle(h);
        }
        return BackupResult::Written;
    }
    return BackupResult::GivenUp;
}

} // namespace vantor
