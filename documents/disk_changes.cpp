/*
 * Compares snapshots of a file and decides what follows, without touching the disk or the tab. The
 * caller takes the stamps and stores the new one once it has acted.
 */
#include "documents/disk_changes.h"

namespace vantor {

bool operator==(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists)
        return false;
    // Two missing files are equal whatever size and time they hold, so a file that stays gone
    // counts as unchanged.
    return !a.exists || (a.size == b.size && a.lastWrite == b.lastWrite);
}

bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }

DiskAction DecideDiskAction(const FileStamp& known, const FileStamp& now, bool modified) {
    if (known == now)
        return DiskAction::None;
    if (!now.exists)
        return DiskAction::AskKeepOrClose;
    // Reappearing after it was kept as deleted counts as a change like any other.
    return modified ? DiskAction::AskReload : DiskAction::Reload;
}

bool SaveMustAsk(const FileStamp& known, const FileStamp& now) {
    return known.exists && now.exists && known != now;
}

int KeptCaretLine(int line, int lineCount) {
    if (lineCount <= 0 || line < 0)
        return 0;
    return line < lineCount ? line : lineCount - 1;
}

std::vector<LineBookmark> KeptBookmarks(const std::vector<LineBookmark>& marks, int lineCount) {
    std::vector<LineBookmark> kept;
    for (const LineBookmark& m : marks)
        if (m.line >= 0 && m.line < lineCount)
            kept.push_back(m);
    return kept;
}

} // namespace vantor
