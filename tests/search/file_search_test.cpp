/*
 * Tests the search in files without touching a real disk: mask matching, the history list, the
 * search of one text and the walk through a folder tree. FakeDisk stands in for the file system by
 * deriving folders from a map of full paths, and it can refuse chosen paths with a reason. The
 * folder tests share a fixture whose Run passes this disk, a prepared matcher and a stop flag to
 * SearchFolder and gathers the reported files in results, in the order they arrive. Lines and
 * columns of hits count from zero.
 */
#include "search/file_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vantor {
namespace {

// A folder tree in memory: paths with a trailing backslash are folders.
class FakeDisk : public FileSource {
public:
    // Full path to content. A folder exists because some path runs through it; a key ending in a
    // backslash makes an empty one.
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> unreadable; // path -> reason
    // Each folder asked for, in call order, refused ones included, so a test can see where the
    // walk went.
    std::vector<std::string> listed;

    // The folder must end with a backslash: it is cut off the front of each path as it stands, and
    // unreadable is looked up with the same spelling.
    bool List(const std::string &folder, std::vector<FolderEntry> &entries, std::string &reason) override {
        listed.push_back(folder);
        if (unreadable.count(folder)) {
            reason = unreadable[folder];
            return false;
        }
        // Keyed by name, so several files below one folder give a single entry, and the entries
        // come out sorted by name.
        std::map<std::string, bool> seen;
        for (const auto &f : files) {
            // Passes over paths outside the folder and the folder's own key, which would leave an
            // empty name.
            if (f.first.compare(0, folder.size(), folder) != 0 || f.first.size() == folder.size())
                continue;
            std::string rest = f.first.substr(folder.size());
            std::size_t slash = rest.find('\\');
            // A backslash in the rest marks a folder. For "C:\p\", the path "C:\p\sub\deep\e.asm"
            // leaves "sub\deep\e.asm" and is entered as the folder "sub".
            seen[slash == std::string::npos ? rest : rest.substr(0, slash)] = slash != std::string::npos;
        }
        for (const auto &s : seen)
            entries.push_back({s.first, s.second});
        return true;
    }
    bool Read(const std::string &path, std::string &bytes, std::string &reason) override {
        if (unreadable.count(path)) {
            reason = unreadable[path];
            return false;
        }
        // at() throws for a path not in the map, so a search that makes up a path fails the test
        // instead of reading an empty file.
        bytes = files.at(path);
        return true;
    }
};

TEST(Masks, SplitAndMatchWithoutRegardToCase) {
    // Both separators count, spaces around a mask are trimmed and empty masks are dropped.
    EXPECT_EQ(SplitMasks(" *.asm ; *.inc;;*.rc,"), (std::vector<std::string>{"*.asm", "*.inc", "*.rc"}));
    // A mask must cover the whole name, so "*.asm" refuses "demo.asmx", and a question mark needs
    // a character to stand for. "a.b.c" against "*.c" makes the star try again after the first dot
    // has failed.
    struct Case {
        const char *name, *mask;
        bool match;
    } cases[] = {
        {"Demo.ASM", "*.asm", true},  {"demo.asmx", "*.asm", false}, {"x.asm", "*.as?", true},
        {"x.as", "*.as?", false},     {"abxbc", "a*b*c", true},      {"abxbd", "a*b*c", false},
        {"rsrc.rc", "rsrc.*", true},  {"makeit.bat", "*", true},     {"a.b.c", "*.c", true},
        {"windows.inc", "w*s.inc", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(History, NewestFirstWithoutRepeatsAndAtMostFifteen) {
    std::vector<std::string> list;
    // Twenty texts go in and fifteen stay: text19 down to text5.
    for (int i = 0; i < 20; ++i)
        PushHistory(list, "text" + std::to_string(i));
    ASSERT_EQ(list.size(), kHistoryLength);
    EXPECT_EQ(list.front(), "text19");
    EXPECT_EQ(list.back(), "text5");
    // Differs from an entry in case alone: the old spelling goes and the new one moves to the
    // front, so the length stays the same.
    PushHistory(list, "TEXT10");
    EXPECT_EQ(list.size(), kHistoryLength);
    EXPECT_EQ(list[0], "TEXT10");
    EXPECT_EQ(std::count(list.begin(), list.end(), "text10"), 0);
    // An empty text is not stored.
    PushHistory(list, "");
    EXPECT_EQ(list[0], "TEXT10");
}

TEST(SearchText, LinesColumnsAndShownText) {
    TextMatcher m;
    ASSERT_TRUE(m.Prepare({"proc", false, false, false}, nullptr));
    // CR LF, a lone LF and a lone CR each end one line. The second line starts at offset 5, after
    // "one" and its CR LF; PROC is at offset 12, so its column is 12 - 5 = 7, with both tabs
    // counted although the shown text drops them.
    const std::string text = "one\r\n\t\tMain PROC\nthree\rproc proc" + std::string("\r\n");
    std::vector<SearchHit> hits;
    ASSERT_TRUE(SearchText(m, text, hits, 100));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].line, 1);
    EXPECT_EQ(hits[0].column, 7u);
    EXPECT_EQ(hits[0].offset, 12u);
    EXPECT_EQ(hits[0].text, "Main PROC"); // leading tabs dropped
    EXPECT_EQ(hits[0].text.substr(hits[0].shownStart, hits[0].shownLength), "PROC");
    EXPECT_EQ(hits[1].line, 3); // after the lone CR
    EXPECT_EQ(hits[1].column, 0u);
    EXPECT_EQ(hits[2].line, 3);
    EXPECT_EQ(hits[2].column, 5u);
    EXPECT_EQ(hits[2].text, "proc proc");

    // A long line is shown around its match, cut before and after.
    hits.clear();
    std::string longLine = std::string(5000, 'x') + "proc" + std::string(5000, 'y');
    ASSERT_TRUE(SearchText(m, longLine, hits, 100));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(hits[0].text.size(), 300u);
    EXPECT_EQ(hits[0].text.substr(hits[0].shownStart, hits[0].shownLength), "proc");

    // A match over a line break counts each CR LF once, as the editor does.
    TextMatcher nl;
    ASSERT_TRUE(nl.Prepare({"a\\r\\nb", true, false, true}, nullptr));
    hits.clear();
    // The match takes four bytes, a, CR, LF and b, but the shown text ends with the first line, so
    // just the "a" is marked.
    ASSERT_TRUE(SearchText(nl, "xa\r\nb", hits, 100));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].length, 4u);
    EXPECT_EQ(hits[0].lineBreaks, 1u);
    EXPECT_EQ(hits[0].text.substr(hits[0].shownStart, hits[0].shownLength), "a");
}

class FolderSearchTest : public ::testing::Test {
protected:
    FakeDisk disk;
    TextMatcher matcher;
    // Handed to SearchFolder by reference; a test that sets it must clear it before searching
    // again.
    std::atomic<bool> stop{false};
    std::vector<FileResult> results;
    void SetUp() override {
        // The length given for bin.asm keeps its zero bytes, where a plain literal would end at
        // the first. The .obj and .log files contain the word too and show that the default masks
        // leave them out.
        disk.files = {
            {"C:\\p\\b.asm", "start:\r\ncall Main\r\n"},
            {"C:\\p\\A.inc", "Main PROTO\r\n"},
            {"C:\\p\\c.obj", "Main"},
            {"C:\\p\\notes.log", "Main"},
            {"C:\\p\\bin.asm", std::string("MZ\0\0Main", 8)},
            {"C:\\p\\locked.asm", ""},
            {"C:\\p\\sub\\d.asm", "Main proc\r\nMain endp\r\n"},
            {"C:\\p\\sub\\deep\\e.asm", "; Main\r\n"},
            {"C:\\p\\z\\f.asm", "nothing\r\n"},
            {"C:\\p\\Backup\\b[0].asm", "call Main\r\n"}, // the editor's own copies
        };
        // It stays in files as well, so it is listed and fails when it is read.
        disk.unreadable["C:\\p\\locked.asm"] = "in use by another program";
        ASSERT_TRUE(matcher.Prepare({"main", false, false, false}, nullptr));
    }
    SearchTotals Run(bool subFolders, const OpenTextLookup &open = nullptr) {
        FolderQuery query;
        query.folder = "C:\\p\\";
        query.subFolders = subFolders;
        // Needed for the hash check on the first result.
        query.hashTexts = true;
        return SearchFolder(query, matcher, disk, open, stop,
                            [&](FileResult &&r) { results.push_back(std::move(r)); });
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const FileResult &r : results)
            out.push_back(r.path);
        return out;
    }
};

TEST_F(FolderSearchTest, WalksByMasksIntoSubFoldersInNameOrder) {
    // The five hits are one each in A.inc, b.asm and e.asm and two in d.asm. z\f.asm is searched
    // without a match, so it counts in filesSearched but gives no result, and the copy under
    // Backup appears nowhere.
    SearchTotals t = Run(true);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\p\\A.inc", "C:\\p\\b.asm", "C:\\p\\bin.asm", "C:\\p\\locked.asm",
                                                 "C:\\p\\sub\\d.asm", "C:\\p\\sub\\deep\\e.asm"}));
    EXPECT_EQ(t.filesMatched, 4);
    EXPECT_EQ(t.hits, 5);
    EXPECT_EQ(t.binarySkipped, 1);
    EXPECT_EQ(t.unreadable, 1);
    EXPECT_EQ(t.filesSearched, 6); // every readable .asm and .inc, the binary one among them
    EXPECT_TRUE(results[2].binary);
    EXPECT_TRUE(results[2].hits.empty());
    EXPECT_EQ(results[3].error, "in use by another program");
    EXPECT_EQ(results[4].hits.size(), 2u);
    EXPECT_EQ(results[4].hits[1].line, 1);
    EXPECT_EQ(results[0].hash, ContentHash(disk.files["C:\\p\\A.inc"]));
    EXPECT_FALSE(t.stopped);
}

TEST_F(FolderSearchTest, WithoutSubFoldersStaysInTheFolder) {
    Run(false);
    // Subfolders are not even listed, which the results alone would not show.
    EXPECT_EQ(disk.listed, (std::vector<std::string>{"C:\\p\\"}));
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(FolderSearchTest, AnOpenDocumentIsSearchedInsteadOfItsFile) {
    // Must outlive the search, since the lookup hands out its address. Its lines end in a lone CR.
    const std::string tab = "Main\rMain\r";
    SearchTotals t = Run(true, [&](const std::string &path) -> const std::string * {
        return path == "C:\\p\\sub\\deep\\e.asm" ? &tab : nullptr;
    });
    ASSERT_EQ(results.back().path, "C:\\p\\sub\\deep\\e.asm");
    EXPECT_TRUE(results.back().fromTab);
    ASSERT_EQ(results.back().hits.size(), 2u);
    EXPECT_EQ(results.back().hits[1].line, 1);
    // The tab's two hits replace the one in the file: 5 - 1 + 2.
    EXPECT_EQ(t.hits, 6);
}

TEST_F(FolderSearchTest, AFolderThatCannotBeListedIsReported) {
    disk.unreadable["C:\\p\\sub\\"] = "access denied";
    SearchTotals t = Run(true);
    EXPECT_EQ(results.back().path, "C:\\p\\sub\\");
    EXPECT_EQ(results.back().error, "access denied");
    // The folder counts here along with locked.asm.
    EXPECT_EQ(t.unreadable, 2);
}

TEST_F(FolderSearchTest, StopsWhenAskedAndAtTheResultLimit) {
    stop = true;
    SearchTotals t = Run(true);
    EXPECT_TRUE(t.stopped);
    EXPECT_TRUE(results.empty());

    // The first search left results empty, so the second starts from a clean list.
    stop = false;
    FolderQuery query;
    query.folder = "C:\\p\\";
    // A.inc and b.asm have one match each and already fill this limit.
    query.maxHits = 2;
    t = SearchFolder(query, matcher, disk, nullptr, stop, [&](FileResult &&r) { results.push_back(std::move(r)); });
    EXPECT_TRUE(t.truncated);
    EXPECT_EQ(t.hits, 2);
}

} // namespace
} // namespace vantor
