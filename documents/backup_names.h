// Numbered backup copies: "Name[N].ext" in the folder "BackUp\" beside the
// source, ten slots, a slot per version recognised by its last-write time.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vantor {

inline constexpr int kBackupSlots = 10;
inline constexpr char kBackupFolderName[] = "BackUp\\";

// The folder of sourcePath followed by "BackUp\".
std::string BackupFolder(const std::string &sourcePath);
// folder + base name (the title up to its first '.') + "[slot]" + "." + ext;
// no dot when ext is empty. ext is the document extension (already folded).
std::string BackupSlotPath(const std::string &backupFolder, const std::string &title, const std::string &ext, int slot);

struct BackupSlot {
    bool exists = false;
    std::uint64_t lastWrite = 0;
};
using BackupListing = std::array<BackupSlot, kBackupSlots>;

enum class BackupAction {
    AlreadySaved, // a copy of this version exists
    Write,        // write the copy into a free slot
    Rotate,       // all slots hold other versions: shift them down and write slot 9
};

struct BackupPlan {
    BackupAction action = BackupAction::Write;
    int slot = 0;
};

// Slots are tried in order: one holding this version's time ends the search,
// the first free one takes the copy; with all ten taken the oldest goes.
BackupPlan PlanBackup(const BackupListing &slots, std::uint64_t sourceLastWrite);

} // namespace vantor
