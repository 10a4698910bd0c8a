#include <gtest/gtest.h>

#include "tools/rescraft/rc_script.h"

namespace vantor::rescraft {
namespace {

constexpr char kScript[] =
    "#include \"resource.h\"\r\n"
    "// the main icon\r\n"
    "500 ICON \"main.ico\"\r\n"
    "1 24 \"app.manifest\"\r\n"
    "/* a note\r\n"
    "   IDD_FAKE DIALOG 0, 0, 1, 1 */\r\n"
    "IDD_MAIN DIALOGEX 0, 0, 200, 100\r\n"
    "STYLE WS_POPUP | WS_CAPTION\r\n"
    "CAPTION \"Main END\"\r\n"
    "BEGIN\r\n"
    "    PUSHBUTTON \"End\", 1, 10, 10, 50, 14\r\n"
    "END\r\n"
    "MainMenu MENU\r\n"
    "BEGIN\r\n"
    "    POPUP \"&File\"\r\n"
    "    BEGIN\r\n"
    "        MENUITEM \"E&xit\", 1001\r\n"
    "    END\r\n"
    "END\r\n"
    "STRINGTABLE\r\n"
    "{\r\n"
    "    1, \"One\"\r\n"
    "}\r\n"
    "IDR_DATA RCDATA\r\n"
    "BEGIN\r\n"
    "    1, 2, 3\r\n"
    "END\r\n";

TEST(ScanResourceScript, ListsEachResourceWithItsLines) {
    std::vector<RcEntry> entries = ScanResourceScript(kScript);
    const struct {
        const char* type;
        const char* name;
        int first, last;
    } expected[] = {
        {"ICON", "500", 2, 2},        {"24", "1", 3, 3},          {"DIALOGEX", "IDD_MAIN", 6, 11},
        {"MENU", "MainMenu", 12, 18}, {"STRINGTABLE", "", 19, 22}, {"RCDATA", "IDR_DATA", 23, 26},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].firstLine, expected[i].first) << i;
        EXPECT_EQ(entries[i].lastLine, expected[i].last) << i;
    }
}

TEST(ScanResourceScript, UnclosedBlockRunsToTheEndAndOddLinesAreSkipped) {
    std::vector<RcEntry> entries = ScanResourceScript("LANGUAGE 9, 1\nX MENU\nBEGIN\n  MENUITEM \"a\", 1\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "X");
    EXPECT_EQ(entries[0].lastLine, 3);
    EXPECT_TRUE(ScanResourceScript("").empty());
    EXPECT_TRUE(ScanResourceScript("#define A 1\n\n  // only comments\n").empty());
}

TEST(NewResourceText, NamesAreUniqueAndTheBlockScansBack) {
    std::vector<RcEntry> existing = ScanResourceScript("IDD_DIALOG1 DIALOG 0,0,1,1\nBEGIN\nEND\n");
    EXPECT_EQ(UniqueName(existing, "IDD_DIALOG"), "IDD_DIALOG2");
    EXPECT_EQ(UniqueName(existing, "IDM_MENU"), "IDM_MENU1");
    for (NewResource kind : {NewResource::Dialog, NewResource::Menu, NewResource::Strings, NewResource::Accelerators}) {
        std::string text = NewResourceText(kind, existing, "");
        std::vector<RcEntry> back = ScanResourceScript(text);
        ASSERT_EQ(back.size(), 1u) << text;
        EXPECT_EQ(back[0].firstLine, 0);
        EXPECT_EQ(back[0].lastLine, static_cast<int>(LineStarts(text).size()) - 2) << text; // text ends with a line end
    }
    EXPECT_EQ(ScanResourceScript(NewResourceText(NewResource::Dialog, existing, ""))[0].name, "IDD_DIALOG2");
}

TEST(NewResourceText, NewStringsTakeTheSmallestIdNotInUse) {
    const struct {
        const char* script;
        const char* firstLine; // of the new table's strings
    } cases[] = {
        {"", "    1, \"Text\""},
        {"STRINGTABLE\r\nBEGIN\r\n    1, \"One\"\r\n    2 \"Two\"\r\nEND\r\n", "    3, \"Text\""},
        // Hex ids, ids named by #define, braces, and a second table all count; a gap is filled.
        {"#define IDS_A 0x3\n#define IDS_B 1\nSTRINGTABLE\n{\n  IDS_A, \"a\"\n  IDS_B, \"b\"\n}\n"
         "STRINGTABLE\nBEGIN\n  0x2, \"c\"\n  5, \"e\"\nEND\n",
         "    4, \"Text\""},
        // A number elsewhere in the script is not a string id.
        {"IDD_X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"1\", 1, 1, 1, 1, 1\nEND\n", "    1, \"Text\""},
    };
    for (const auto& c : cases) {
        std::string text = NewResourceText(NewResource::Strings, ScanResourceScript(c.script), c.script);
        EXPECT_NE(text.find(std::string("BEGIN\r\n") + c.firstLine + "\r\nEND"), std::string::npos) << c.script << text;
    }
}

TEST(EntryLabel, ShowsTypeNameAndLineFromOne) {
    EXPECT_EQ(EntryLabel({"MENU", "MainMenu", 12, 18}), "MENU  MainMenu  (13)");
    EXPECT_EQ(EntryLabel({"STRINGTABLE", "", 0, 3}), "STRINGTABLE  (1)");
}

} // namespace
} // namespace vantor::rescraft
