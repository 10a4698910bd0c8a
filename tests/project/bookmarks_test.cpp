// Bookmark entries of pointer files: composing the 98-character value, what a stored
// value restores (also when it is damaged or the file has changed), the menu marks,
// and which documents keep their bookmarks in the project's pointer file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/bookmarks.h"
#include "project/pointer_file.h"

using namespace vantor;

namespace {

// A table as the control fills it: pairs in number order, then the current number.
BookmarkPairs Table(std::vector<std::pair<int, int>> numberLine, int current) {
    BookmarkPairs t{};
    std::size_t i = 0;
    for (auto [number, line] : numberLine) {
        t[i++] = number;
        t[i++] = line;
    }
    t[2 * kBookmarkCount] = current;
    return t;
}

std::string Field(int line) {
    std::string digits = std::to_string(line);
    return std::string(8 - digits.size(), '0') + digits;
}

// A stored value from ten lines (0 = not set) and the current number.
std::string Entry(std::vector<int> lines, int current) {
    std::string v;
    for (int line : lines)
        v += Field(line) + ",";
    return v + Field(current);
}

const std::string kEmptyFields = "00000000,00000000,00000000,00000000,00000000,"
                                 "00000000,00000000,00000000,00000000,00000000,";

} // namespace

TEST(Bookmarks, ComposeEntry) {
    struct Case {
        const char *name;
        BookmarkPairs table;
        std::string expected;
    };
    const Case cases[] = {
        {"none set", Table({}, 0), kEmptyFields + "00000000"},
        {"Book03 at 40 then Book05 at 7", Table({{3, 40}, {5, 7}}, 5), Entry({0, 0, 40, 0, 7, 0, 0, 0, 0, 0}, 5)},
        {"all ten", Table({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 12345678}}, 10),
         Entry({1, 2, 3, 4, 5, 6, 7, 8, 9, 12345678}, 10)},
        {"first line reads as not set", Table({{1, 0}, {2, 9}}, 1), Entry({0, 9, 0, 0, 0, 0, 0, 0, 0, 0}, 1)},
        // Fields never grow past eight digits, so later fields keep their places.
        {"line too long for eight digits", Table({{1, 100000000}, {2, 4}}, 2), Entry({0, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 2)},
        {"negative line", Table({{4, -3}}, 4), Entry({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4)},
        {"current number out of range", Table({{2, 5}}, 11), Entry({0, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 0)},
        {"pairs out of order still land by number", Table({{9, 90}, {1, 10}}, 0),
         Entry({10, 0, 0, 0, 0, 0, 0, 0, 90, 0}, 0)},
    };
    for (const Case &c : cases) {
        std::string value = ComposeBookmarkEntry(c.table);
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(value.size(), kBookmarkEntryLength) << c.name;
    }
}

TEST(Bookmarks, PlanLoad) {
    using P = std::vector<BookmarkPlacement>;
    struct Case {
        const char *name;
        std::string value;
        int lineCount;
        P expected;
    };
    const std::string book3and5 = Entry({0, 0, 40, 0, 7, 0, 0, 0, 0, 0}, 5);
    const Case cases[] = {
        {"stored Book03 and Book05, Book05 current", book3and5, 100, P{{40, 3}, {7, 5}, {7, 5}}},
        {"nothing set", kEmptyFields + "00000000", 100, P{}},
        {"current not among the set ones", Entry({0, 12, 0, 0, 0, 0, 0, 0, 0, 0}, 4), 100, P{{12, 2}}},
        {"current number beyond ten", Entry({0, 12, 0, 0, 0, 0, 0, 0, 0, 0}, 99), 100, P{{12, 2}}},
        // Lines past the end of a file that has become shorter are dropped; the current
        // one is not sent again when its line is gone.
        {"lines beyond the end of the file", book3and5, 40, P{{7, 5}, {7, 5}}},
        {"current line beyond the end", Entry({0, 0, 40, 0, 7, 0, 0, 0, 0, 0}, 3), 40, P{{7, 5}}},
        {"every line beyond the end", book3and5, 7, P{}},
        {"last line of the file is kept", book3and5, 41, P{{40, 3}, {7, 5}, {7, 5}}},
        // Damaged values: only what the value really holds is read.
        {"empty", "", 100, P{}},
        {"cut in the third field", book3and5.substr(0, 22), 100, P{}},
        {"cut after the fifth field", book3and5.substr(0, 45), 100, P{{40, 3}, {7, 5}}},
        {"current number cut short", book3and5.substr(0, 95), 100, P{{40, 3}, {7, 5}}},
        {"ends at a zero byte", book3and5.substr(0, 20) + std::string(1, '\0') + book3and5.substr(21), 100, P{}},
        // Not numbers: digit by digit ("a" is 10, "A" is 10, "0" to "9" as they are).
        {"letters in a field", "0000000a," + kEmptyFields.substr(9) + "00000001", 100, P{{10, 1}, {10, 1}}},
        {"blank in a field", "0000 001," + kEmptyFields.substr(9) + "00000000", 20000, P{{16001, 1}}},
        {"another separator than a comma", "00000050;" + kEmptyFields.substr(9) + "00000001", 100,
         P{{50, 1}, {50, 1}}},
        // More than ten fields: the eleventh stands where the current number is read.
        {"eleven fields", Entry({5, 0, 0, 0, 0, 0, 0, 0, 8, 0}, 1).substr(0, 90) + "00000001,00000009", 100,
         P{{5, 1}, {8, 9}, {5, 1}}},
        {"trailing text after the current number", book3and5 + "junk", 100, P{{40, 3}, {7, 5}, {7, 5}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlanBookmarkLoad(c.value, c.lineCount), c.expected) << c.name;
}

TEST(Bookmarks, ComposedEntryLoadsBackWithoutTheFirstLine) {
    BookmarkPairs table = Table({{1, 0}, {2, 1}, {6, 300}, {10, 2}}, 6);
    std::vector<BookmarkPlacement> expected{{1, 2}, {300, 6}, {2, 10}, {300, 6}};
    EXPECT_EQ(PlanBookmarkLoad(ComposeBookmarkEntry(table), 301), expected);
}

TEST(Bookmarks, EntryInPointerFileText) {
    // The file as the build leaves it, with entries of other files beside this one's.
    std::string text = "Demo: C:\\P\\Demo\\\r\n\r\n[SaveBuild]\r\nL1=ab\r\n\r\n[BookMarks]\r\nUtil.asm=" +
                       Entry({3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1) + "\r\n";
    EXPECT_EQ(ReadPointerEntry(text, kBookMarksSection, "Demo.asm"), "") << "a file without an entry restores nothing";
    WritePointerEntry(text, kBookMarksSection, "Demo.asm", ComposeBookmarkEntry(Table({{3, 40}, {5, 7}}, 5)));
    EXPECT_EQ(PlanBookmarkLoad(ReadPointerEntry(text, kBookMarksSection, "demo.ASM"), 50),
              (std::vector<BookmarkPlacement>{{40, 3}, {7, 5}, {7, 5}}));
    EXPECT_EQ(PlanBookmarkLoad(ReadPointerEntry(text, kBookMarksSection, "Util.asm"), 50),
              (std::vector<BookmarkPlacement>{{3, 1}, {3, 1}}));
    EXPECT_EQ(text.rfind("Demo: C:\\P\\Demo\\\r\n", 0), 0u) << "header line kept";
    // No section at all.
    EXPECT_EQ(ReadPointerEntry("Demo: C:\\P\\Demo\\", kBookMarksSection, "Demo.asm"), "");
}

TEST(Bookmarks, MenuMarks) {
    using M = BookmarkMark;
    BookmarkMarks none{};
    none.fill(M::None);

    BookmarkMarks marks = MarksFromTable(Table({{3, 40}, {5, 7}}, 5), 5);
    BookmarkMarks expected = none;
    expected[2] = M::Radio;
    expected[4] = M::Check;
    EXPECT_EQ(marks, expected);

    // The table ends at the first empty pair; numbers outside 1 to 10 mark nothing.
    marks = MarksFromTable(Table({{2, 1}, {0, 0}, {7, 3}}, 0), 0);
    expected = none;
    expected[1] = M::Radio;
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(MarksFromTable(Table({{11, 1}, {-1, 2}}, 11), 11), none);

    // Setting Book03 then Book05 from nothing.
    marks = MarkAsCurrent(none, 3);
    expected = none;
    expected[2] = M::Check;
    EXPECT_EQ(marks, expected);
    marks = MarkAsCurrent(marks, 5);
    expected[2] = M::Radio;
    expected[4] = M::Check;
    EXPECT_EQ(marks, expected);
    // Going back to Book03 swaps them; Book01 (not marked) stays unmarked.
    marks = MarkAsCurrent(marks, 3);
    expected[2] = M::Check;
    expected[4] = M::Radio;
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(MarkAsCurrent(marks, 0), marks);
    EXPECT_EQ(MarkAsCurrent(marks, 11), marks);
}

TEST(Bookmarks, CommandNumbers) {
    const std::pair<int, int> cases[] = {{22001, 1}, {22010, 10}, {22011, 1}, {22020, 10},
                                         {22000, 0}, {22021, 0},  {22030, 0}, {22033, 0}};
    for (auto [id, number] : cases)
        EXPECT_EQ(BookmarkNumberOfCommand(id), number) << id;
}

TEST(Bookmarks, WhichDocumentsStoreTheirBookmarks) {
    struct InProject {
        const char *path;
        const char *project;
        bool expected;
    };
    const InProject folders[] = {
        {"C:\\Ed\\Projects\\Demo\\Demo.asm", "Demo", true},
        {"C:\\Ed\\Projects\\DEMO\\util.inc", "demo", true},
        {"C:\\Ed\\Projects\\Other\\Demo.asm", "Demo", false},
        {"C:\\Demo.asm", "", false},
        {"(Untitled 1)", "", false},
        {"", "", false},
    };
    for (const InProject &c : folders)
        EXPECT_EQ(DocumentInProject(c.path, c.project), c.expected) << c.path << " / " << c.project;

    struct Kind {
        const char *title;
        const char *ext;
        bool expected;
    };
    const Kind kinds[] = {
        {"Demo.asm", "asm", true},   {"Demo.inc", "inc", true},     {"rsrc.rc", "rc", true},
        {"rsrc..rc", ".rc", true},   {"Demo.def", "def", false},    {"Demo.txt", "txt", false},
        {"Demo", "", false},         {"(Untitled 1)", "", false},   {"(x).asm", "asm", false},
        {" Demo.asm", "asm", false}, {"", "asm", false},
    };
    for (const Kind &c : kinds)
        EXPECT_EQ(StoresBookmarks(c.title, c.ext), c.expected) << c.title;
}
