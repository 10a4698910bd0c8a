/*
 * Pins down what to do when a file differs from what was last seen on disk, by comparing two
 * stamps and the modified flag. It also covers whether a save must ask first, and which caret line
 * and bookmarks survive a reload into a shorter text.
 */
#include "documents/disk_changes.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

const FileStamp kLoaded{true, 100, 5000};
// A stamp whose first field is false means the file is absent; its size and time then carry no
// meaning, as the case with 7 and 7 proves.
const FileStamp kGone{false, 0, 0};

TEST(DiskChanges, DecisionTable) {
    struct Case {
        const char* what;
        FileStamp known, now;
        bool modified;
        DiskAction want;
    };
    const Case cases[] = {
        {"unchanged", kLoaded, kLoaded, false, DiskAction::None},
        {"unchanged, edited here", kLoaded, kLoaded, true, DiskAction::None},
        {"rewritten, same size", kLoaded, {true, 100, 5001}, false, DiskAction::Reload},
        {"grown, same time", kLoaded, {true, 120, 5000}, false, DiskAction::Reload},
        {"time went back (restored copy)", kLoaded, {true, 100, 4000}, false, DiskAction::Reload},
        {"changed and edited here", kLoaded, {true, 90, 6000}, true, DiskAction::AskReload},
        {"deleted", kLoaded, kGone, false, DiskAction::AskKeepOrClose},
        {"deleted, edited here", kLoaded, kGone, true, DiskAction::AskKeepOrClose},
        {"still gone after keeping it", kGone, kGone, true, DiskAction::None},
        {"gone stamps ignore stale fields", kGone, {false, 7, 7}, true, DiskAction::None},
        {"back again while kept as modified", kGone, kLoaded, true, DiskAction::AskReload},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideDiskAction(c.known, c.now, c.modified), c.want) << c.what;
}

TEST(DiskChanges, SaveAsksOnlyOverAChangedFile) {
    EXPECT_FALSE(SaveMustAsk(kLoaded, kLoaded));
    EXPECT_TRUE(SaveMustAsk(kLoaded, {true, 100, 5001}));
    EXPECT_TRUE(SaveMustAsk(kLoaded, {true, 1, 5000}));
    EXPECT_FALSE(SaveMustAsk(kLoaded, kGone)); // nothing left to overwrite
    EXPECT_FALSE(SaveMustAsk(kGone, kLoaded)); // a new file, or one never read
}

TEST(DiskChanges, CaretAndBookmarksKeepLinesThatStillExist) {
    EXPECT_EQ(KeptCaretLine(5, 10), 5);
    EXPECT_EQ(KeptCaretLine(12, 10), 9);
    EXPECT_EQ(KeptCaretLine(3, 0), 0);
    EXPECT_EQ(KeptCaretLine(-1, 4), 0);
    std::vector<LineBookmark> kept = KeptBookmarks({{1, 0}, {2, 4}, {3, 9}, {4, 10}, {5, 30}}, 10);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].number, 3);
    EXPECT_EQ(kept[2].line, 9);
    EXPECT_TRUE(KeptBookmarks({{1, 2}}, 0).empty());
}

} // namespace
} // namespace vantor
