// Initialisation-file text: lookups without regard to case, trimmed values,
// writes that touch only the line they change.
#include <gtest/gtest.h>

#include "project/ini_text.h"

using namespace vantor;

namespace {

const char kSample[] = "head line = not an entry\r\n"
                       "[SaveBuild]\r\n"
                       "R1 =  rc x.rc  \r\n"
                       "a1=\tml x.asm\r\n"
                       "; L1=commented\r\n"
                       "\r\n"
                       "  [ BookMarks ]  \r\n"
                       "Demo.asm=00000001,\r\n"
                       "demo.asm=second\r\n";

struct ReadCase {
    const char *section;
    const char *key;
    const char *expected;
};

} // namespace

TEST(IniText, ReadsSectionsAndKeysWithoutCaseAndTrimsBlanks) {
    const ReadCase cases[] = {
        {"SaveBuild", "R1", "rc x.rc"},
        {"savebuild", "r1", "rc x.rc"},
        {"SAVEBUILD", "A1", "ml x.asm"},
        {"SaveBuild", "L1", ""},                // commented line is no entry
        {"SaveBuild", "head line", ""},         // text before the first section belongs to none
        {"BookMarks", "DEMO.ASM", "00000001,"}, // first of duplicate keys wins
        {"Missing", "R1", ""},
        {"BookMarks", "R1", ""}, // keys do not leak across sections
    };
    for (const ReadCase &c : cases)
        EXPECT_EQ(IniRead(kSample, c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_TRUE(IniHasSection(kSample, "bookmarks"));
    EXPECT_FALSE(IniHasSection(kSample, "Book"));
    EXPECT_TRUE(IniHasKey(kSample, "SaveBuild", "a1"));
    EXPECT_EQ(IniKeys(kSample, "BookMarks"), std::vector<std::string>{"Demo.asm"});
}

TEST(IniText, WriteReplacesAppendsOrAddsSection) {
    struct Case {
        const char *name;
        const char *before;
        const char *section;
        const char *key;
        const char *value;
        const char *after;
    };
    const Case cases[] = {
        {"replace keeps other lines", "x\r\n[S]\r\nK = old\r\nJ=j\r\n", "s", "k", "new",
         "x\r\n[S]\r\nk=new\r\nJ=j\r\n"},
        {"append after last entry, before blank lines", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "C", "3",
         "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
        {"append to last section without line end", "[S]\r\nA=1", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"append to empty section", "[S]\r\n[T]\r\n", "S", "A", "1", "[S]\r\nA=1\r\n[T]\r\n"},
        {"missing section at end", "[S]\r\nA=1\r\n", "T", "B", "2", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
        {"missing section after text without line end", "head", "T", "B", "2", "head\r\n\r\n[T]\r\nB=2\r\n"},
        {"empty text", "", "T", "B", "2", "[T]\r\nB=2\r\n"},
        {"LF-only file keeps LF", "[S]\nA=1\n", "S", "B", "2", "[S]\nA=1\nB=2\n"},
    };
    for (const Case &c : cases) {
        std::string text = c.before;
        IniWrite(text, c.section, c.key, c.value);
        EXPECT_EQ(text, c.after) << c.name;
        EXPECT_EQ(IniRead(text, c.section, c.key), c.value) << c.name;
    }
}

TEST(IniText, SectionTextRunsToNextSection) {
    EXPECT_EQ(IniSectionText(kSample, "bookmarks"), "  [ BookMarks ]  \r\nDemo.asm=00000001,\r\ndemo.asm=second\r\n");
    EXPECT_EQ(IniSectionText(kSample, "SaveBuild"),
              "[SaveBuild]\r\nR1 =  rc x.rc  \r\na1=\tml x.asm\r\n; L1=commented\r\n\r\n");
    EXPECT_EQ(IniSectionText(kSample, "none"), "");
}
