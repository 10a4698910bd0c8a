#include "project/bookmarks.h"

#include "core/text_helpers.h"
#include "documents/document_rules.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr std::uint32_t kLargestStoredLine = 99999999; // what eight digits hold

bool ValidNumber(int number) { return number >= 1 && number <= kBookmarkCount; }

// Line of number in the table's first ten pairs; -1 when it is not set.
std::int32_t LineOf(const BookmarkPairs &table, int number) {
    for (int pair = 0; pair < kBookmarkCount; ++pair)
        if (table[2 * pair] == number)
            return table[2 * pair + 1];
    return -1;
}

std::string Digits(std::uint32_t value) { return FormatNumber(value, static_cast<int>(kBookmarkDigits), 10, false, true); }

} // namespace

std::string ComposeBookmarkEntry(const BookmarkPairs &table) {
    std::string value;
    value.reserve(kBookmarkEntryLength);
    for (int number = 1; number <= kBookmarkCount; ++number) {
        std::int32_t line = LineOf(table, number);
        // A line that eight digits cannot hold would shift every later field.
        bool fits = line >= 0 && static_cast<std::uint32_t>(line) <= kLargestStoredLine;
        value += Digits(fits ? static_cast<std::uint32_t>(line) : 0);
        value += ',';
    }
    int current = table[2 * kBookmarkCount];
    value += Digits(ValidNumber(current) ? static_cast<std::uint32_t>(current) : 0);
    return value;
}

std::vector<BookmarkPlacement> PlanBookmarkLoad(const std::string &stored, int lineCount) {
    // The value ends where a C string would: the platform's profile reader stops there.
    const std::string value = stored.substr(0, stored.find('\0'));
    auto field = [&](std::size_t offset, std::uint32_t &out) {
        if (value.size() < offset + kBookmarkDigits)
            return false;
        out = ParseNumber(value.substr(offset, kBookmarkDigits), 10);
        return true;
    };
    std::uint32_t current = 0;
    field(kBookmarkCount * kBookmarkFieldWidth, current);

    std::vector<BookmarkPlacement> plan;
    int currentLine = -1;
    for (int number = 1; number <= kBookmarkCount; ++number) {
        std::uint32_t line = 0;
        if (!field(static_cast<std::size_t>(number - 1) * kBookmarkFieldWidth, line) || line == 0)
            continue;
        if (lineCount <= 0 || line >= static_cast<std::uint32_t>(lineCount))
            continue; // the file has become shorter since the bookmark was stored
        plan.push_back({static_cast<int>(line), number});
        if (static_cast<std::uint32_t>(number) == current)
            currentLine = static_cast<int>(line);
    }
    if (currentLine >= 0)
        plan.push_back({currentLine, static_cast<int>(current)});
    return plan;
}

BookmarkMarks MarksFromTable(const BookmarkPairs &table, int currentNumber) {
    BookmarkMarks marks{};
    marks.fill(BookmarkMark::None);
    for (int pair = 0; pair < kBookmarkCount; ++pair) {
        int number = table[2 * pair];
        if (number == 0)
            break;
        if (ValidNumber(number))
            marks[number - 1] = number == currentNumber ? BookmarkMark::Check : BookmarkMark::Radio;
    }
    return marks;
}

BookmarkMarks MarkAsCurrent(const BookmarkMarks &shown, int number) {
    if (!ValidNumber(number))
        return shown;
    BookmarkMarks marks = shown;
    for (int i = 0; i < kBookmarkCount; ++i) {
        if (i == number - 1)
            marks[i] = BookmarkMark::Check;
        else if (marks[i] != BookmarkMark::None)
            marks[i] = BookmarkMark::Radio;
    }
    return marks;
}

int BookmarkNumberOfCommand(int id) {
    if (id >= IDM_BM_SAVE_FIRST && id <= IDM_BM_SAVE_LAST)
        return id - IDM_BM_SAVE_FIRST + 1;
    if (id >= IDM_BM_RETURN_FIRST && id <= IDM_BM_RETURN_LAST)
        return id - IDM_BM_RETURN_FIRST + 1;
    return 0;
}

bool DocumentInProject(const std::string &docPath, const std::string &projectName) {
    std::string folderName = ProjectNameFromPath(docPath);
    return !folderName.empty() && EqualsNoCase(folderName, projectName);
}

bool StoresBookmarks(const std::string &docTitle, const std::string &docExt) {
    if (docTitle.empty() || docTitle[0] == '(' || docTitle[0] == ' ')
        return false;
    return IsSourceDocument(docExt);
}

} // namespace vantor
