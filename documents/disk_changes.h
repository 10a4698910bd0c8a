// Noticing that an open document's file changed on disk: what the file looked like when it
// was loaded or saved, and what to do when it looks different now.
#pragma once
#include <cstdint>
#include <vector>

namespace vantor {

// Size and last-write time of a file, or that it is not there.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;
};
bool operator==(const FileStamp& a, const FileStamp& b);
bool operator!=(const FileStamp& a, const FileStamp& b);

enum class DiskAction {
    None,          // unchanged, or a change the user has already answered
    Reload,        // changed, no edits in the tab: reload without asking
    AskReload,     // changed and edited: "Reload and lose your changes, or keep yours?"
    AskKeepOrClose // gone: keep the tab (marked modified) or close it
};

// known is the stamp at load or save (or after the user's last answer); modified is the tab's flag.
DiskAction DecideDiskAction(const FileStamp& known, const FileStamp& now, bool modified);

// Whether a save must ask before it replaces the file: it changed since it was loaded. A file
// that was never loaded from disk (known.exists false) or that is gone now is written freely.
bool SaveMustAsk(const FileStamp& known, const FileStamp& now);

// After a reload with lineCount lines: the caret line and bookmarks that still exist (the
// caret moves to the last line, bookmarks past the end are dropped).
struct LineBookmark {
    int number; // 1 to 10
    int line;
};
int KeptCaretLine(int line, int lineCount);
std::vector<LineBookmark> KeptBookmarks(const std::vector<LineBookmark>& marks, int lineCount);

} // namespace vantor
