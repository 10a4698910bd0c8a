// Bookmarks as plain data: the 98-character value a pointer file's BookMarks
// entry holds, the bookmarks a stored value restores, the check marks their
// menu items show, and which documents keep their bookmarks in a pointer file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codeedit/codeedit_messages.h"

namespace vantor {

inline constexpr int kBookmarkCount = 10;
inline constexpr std::size_t kBookmarkDigits = 8;
inline constexpr std::size_t kBookmarkFieldWidth = kBookmarkDigits + 1; // digits and a comma
inline constexpr std::size_t kBookmarkEntryLength = kBookmarkCount * kBookmarkFieldWidth + kBookmarkDigits; // 98

// As CEM_GETBOOKMARKS fills it: (number, line) pairs of the set bookmarks in number
// order, unused pairs zero; the eleventh pair starts with the current number.
using BookmarkPairs = std::array<std::int32_t, 2 * codeedit::kBookmarkPairs>;

// The stored value: for numbers 1 to 10 the line in eight digits and a comma
// ("00000000," when not set), then the current number in eight digits. Line 0 reads
// as not set, so a bookmark on the first line is not kept.
std::string ComposeBookmarkEntry(const BookmarkPairs &table);

// One CEM_SETBOOKMARK: a line and the number set there.
struct BookmarkPlacement {
    int line = 0;
    int number = 0;
    bool operator==(const BookmarkPlacement &o) const { return line == o.line && number == o.number; }
};

// What loading a stored value sends, in order: every stored bookmark whose line is
// not 0 and lies in the document (lines 0 to lineCount - 1), then the stored current
// one again so that it becomes the control's current bookmark. Fields are read digit
// by digit without validation; fields the value is too short to hold are not set.
std::vector<BookmarkPlacement> PlanBookmarkLoad(const std::string &value, int lineCount);

// The check mark of one number's Save and Return items.
enum class BookmarkMark { None, Radio, Check };
using BookmarkMarks = std::array<BookmarkMark, kBookmarkCount>; // index number - 1

// Set bookmarks get the radio mark, the current one the ordinary check mark.
BookmarkMarks MarksFromTable(const BookmarkPairs &table, int currentNumber);
// After a set or go to: number gets the check mark, every other marked item the
// radio mark, unmarked items stay unmarked.
BookmarkMarks MarkAsCurrent(const BookmarkMarks &shown, int number);

// The number a Save (22001-22010) or Return (22011-22020) command names; 0 for others.
int BookmarkNumberOfCommand(int id);

// Whether the document sits in the current project's folder: the name of the
// folder holding it equals the project name, without regard to case.
bool DocumentInProject(const std::string &docPath, const std::string &projectName);
// Whether a document of that title and extension stores its bookmarks: a source
// ("asm", "inc", "rc" or ".rc") with a title that is not untitled ("(" or blank first).
bool StoresBookmarks(const std::string &docTitle, const std::string &docExt);

} // namespace vantor
