/*
 * Works out the value names, menu texts and order of the recent-file list without touching
 * registry or menu. The registry code passes in the stored list and writes back what
 * UpdatedRecentList returns.
 */
#include "documents/recent_files.h"

#include "core/text_helpers.h"

namespace vantor {

std::string RecentValueName(int position) {
    return "File " + FormatNumber(static_cast<std::uint32_t>(position), 2, 10, false, true);
}

std::string RecentValueForCommand(int command) {
    if (command < kRecentFirstCommand || command > kRecentLastCommand)
        return {};
    return RecentValueName(command - kRecentFirstCommand + 1);
}

std::string RecentItemText(const std::string &path) {
    constexpr std::size_t kShown = 35, kHead = 3, kTail = 28;
    // A longer path always shows as 3 + 3 + 28 = 34 characters. Shortening comes before the
    // doubling below, so a doubled '&' is never cut in half.
    std::string shown = path.size() <= kShown ? path : path.substr(0, kHead) + "..." + path.substr(path.size() - kTail);
    // A menu reads '&' as the mark of a mnemonic: doubled it shows as itself.
    std::string text;
    for (char c : shown) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

std::vector<std::string> UpdatedRecentList(const std::vector<std::string> &stored, const std::string &path,
                                           bool remove) {
    std::vector<std::string> out;
    if (!remove && !path.empty())
        out.push_back(path);
    for (const std::string &entry : stored) {
        if (out.size() >= static_cast<std::size_t>(kRecentMax))
            break;
        // When adding, path already stands first; when removing, this is what drops it.
        if (entry.empty() || EqualsNoCase(entry, path))
            continue;
        bool seen = false;
        // Of stored names that differ only in case, the first one is kept.
        for (const std::string &kept : out)
            seen = seen || EqualsNoCase(kept, entry);
        if (!seen)
            out.push_back(entry);
    }
    return out;
}

} // namespace vantor
