// Find in Files without windows: walking a folder by masks, reading each file through a
// FileSource, skipping binary files, and turning matches into result lines.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/text_matcher.h"

namespace vantor {

struct FolderEntry {
    std::string name;
    bool folder = false;
};

// The disk as the search sees it; the editor reads through Win32, tests through a fake.
class FileSource {
public:
    virtual ~FileSource() = default;
    // Entries of folder (which ends with a separator). False with the reason when it cannot be listed.
    virtual bool List(const std::string &folder, std::vector<FolderEntry> &entries, std::string &reason) = 0;
    virtual bool Read(const std::string &path, std::string &bytes, std::string &reason) = 0;
};

// The dialog's remembered texts, folders and masks: the newest first.
constexpr std::size_t kHistoryLength = 15;
// Puts item first, drops an equal older one (without regard to case; the new spelling
// stays) and keeps kHistoryLength entries. An empty item changes nothing.
void PushHistory(std::vector<std::string> &list, const std::string &item);

// "*.asm;*.inc" into its masks; blanks around each are dropped, and so are empty ones.
std::vector<std::string> SplitMasks(std::string_view masks);
// * and ? wildcards, without regard to case.
bool MatchesMask(std::string_view name, std::string_view mask);
bool MatchesAnyMask(std::string_view name, const std::vector<std::string> &masks);
// A NUL byte in the first 8 KB.
bool LooksBinary(std::string_view bytes);
// FNV-1a over the bytes: how a replace notices a file changed since the search.
std::uint64_t ContentHash(std::string_view bytes);

struct SearchHit {
    int line = 0;           // from 0
    std::size_t column = 0; // byte of the match in its line
    std::size_t offset = 0; // byte of the match in the file
    std::size_t length = 0; // bytes of the match
    std::size_t lineBreaks = 0; // CR LF pairs inside the match (the editor counts each as one)
    std::string text;       // the line as shown: tabs as blanks, leading blanks dropped, long lines cut
    std::size_t shownStart = 0, shownLength = 0; // the match within text
};

struct FileResult {
    std::string path;
    std::vector<SearchHit> hits;
    std::size_t size = 0;
    std::uint64_t hash = 0; // of the bytes searched, when there are hits and hashing was asked for
    bool binary = false;
    bool fromTab = false;   // the text came from an open document, not from the disk
    std::string error;      // why the file could not be read
};

struct SearchTotals {
    int filesSearched = 0;
    int filesMatched = 0;
    int hits = 0;
    int binarySkipped = 0;
    int unreadable = 0;
    bool stopped = false;
    bool truncated = false; // the result limit was reached
};

struct FolderQuery {
    std::string folder; // ends with the separator
    std::string masks = "*.asm;*.inc;*.rc;*.def;*.txt";
    bool subFolders = true;
    char separator = '\\';
    std::size_t maxHits = 1000000;
    bool hashTexts = false; // a replacement follows: remember what each file held
    // Sub-folders of this name are not entered: they hold the editor's numbered backups.
    std::string skipFolder = "BackUp";
};

// The hits of one text (line numbers, shown text) up to maxHits.
// False when a regular expression went over its budget or cancel was set.
bool SearchText(const TextMatcher &matcher, std::string_view text, std::vector<SearchHit> &hits, std::size_t maxHits,
                std::uint64_t budget = 0, const std::atomic<bool> *cancel = nullptr);

// Hands each file that has hits, is binary or cannot be read to onFile, in walk order
// (a folder's files by name, then its sub-folders by name). openText gives the text of a
// file open in the editor, or nullptr to read it from the source. stop is polled between
// files and between folders.
using OpenTextLookup = std::function<const std::string *(const std::string &path)>;
SearchTotals SearchFolder(const FolderQuery &query, const TextMatcher &matcher, FileSource &source,
                          const OpenTextLookup &openText, const std::atomic<bool> &stop,
                          const std::function<void(FileResult &&)> &onFile);

} // namespace vantor
