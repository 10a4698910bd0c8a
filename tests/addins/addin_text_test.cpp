/*
 * Checks the plain text logic behind the add-ins without opening a window: mapping a menu item's
 * two numbers to an action, changing letter case, building the registry path, grouping digits and
 * laying out the project report. Most tests hold a table of inputs with expected results and run
 * one function over it, while the report tests fill a ProjectFacts by hand, so no real project
 * folder is needed. The last test, built where VANTOR_DATA_DIR is defined, reads the shipped error
 * code table from disk and checks its format row by row.
 */
#include "tools/addins/addin_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace vantor::addins;

TEST(SundryPlan, EachDefaultItemPicksItsJob) {
    struct Case {
        unsigned wParam;
        long lParam;
        SundryAction action;
        int command;
    };
    // The first number picks the item and the second separates variants of it: 2 with 0 gives
    // command 6002, 2 with 1 gives 6008, and 2 with 2 matches neither. Command is expected to be 0
    // wherever the action is not Command.
    const Case cases[] = {
        {22, 0, SundryAction::Command, 6121},
        {1, 0, SundryAction::Command, 6001},
        {2, 0, SundryAction::Command, 6002},
        {2, 1, SundryAction::Command, 6008},
        {3, 0, SundryAction::Command, 6005},
        {4, 0, SundryAction::Command, 6011},
        {5, 0, SundryAction::RegistryPath, 0},
        {41, 0, SundryAction::InvertCase, 0},
        {42, 0, SundryAction::LowerCase, 0},
        {43, 0, SundryAction::UpperCase, 0},
        // numbers no item uses do nothing
        {2, 2, SundryAction::Nothing, 0},
        {0, 0, SundryAction::Nothing, 0},
        {6, 0, SundryAction::Nothing, 0},
        {44, 0, SundryAction::Nothing, 0},
    };
    for (const Case &c : cases) {
        SundryPlan plan = PlanSundry(c.wParam, c.lParam);
        EXPECT_EQ(plan.action, c.action) << c.wParam << "," << c.lParam;
        EXPECT_EQ(plan.command, c.command) << c.wParam << "," << c.lParam;
    }
}

TEST(ChangeCase, OnlyAsciiLettersChangeAndTheLengthStays) {
    struct Case {
        CaseChange how;
        const char *from, *to;
    };
    // Invert flips each letter by itself, so "Offset" becomes "oFFSET" while blanks, commas and
    // the carriage return keep their places. The characters @ [ ` { sit directly outside A-Z and
    // a-z in ASCII, which catches a range check that is off by one.
    const Case cases[] = {
        {CaseChange::Invert, "mov EAX, Offset szText\r", "MOV eax, oFFSET SZtEXT\r"},
        {CaseChange::Lower, "INVOKE MessageBox, 0\r@@:", "invoke messagebox, 0\r@@:"},
        {CaseChange::Upper, "invoke wsprintf [x]{y} `~", "INVOKE WSPRINTF [X]{Y} `~"},
        // the characters next to the letter ranges, and 8-bit ones, are left alone
        {CaseChange::Invert, "@[`{\xC4\xE4\x80\xFF", "@[`{\xC4\xE4\x80\xFF"},
        {CaseChange::Upper, "", ""},
    };
    for (const Case &c : cases) {
        std::string text = c.from;
        ChangeCase(text, c.how);
        EXPECT_EQ(text, c.to) << c.from;
    }
}

TEST(RegistryPathText, NamesTheHiveBeforeTheKey) {
    EXPECT_EQ(RegistryPath("Software\\Brenk Software\\Vantor V5\\"),
              "HKEY_CURRENT_USER\\Software\\Brenk Software\\Vantor V5\\");
}

TEST(GroupDigitsText, CommasGoAfterEveryThirdDigitFromTheRight) {
    // The last value does not fit in 32 bits, so it fails if the size is narrowed on the way.
    const std::pair<std::uint64_t, const char *> cases[] = {{0, "0"},
                                                            {999, "999"},
                                                            {1000, "1,000"},
                                                            {123456, "123,456"},
                                                            {1234567, "1,234,567"},
                                                            {5000000000ull, "5,000,000,000"}};
    for (const auto &c : cases)
        EXPECT_EQ(GroupDigits(c.first), c.second);
}

TEST(ProjectReportText, ListsFoldersFirstThenFilesWithTotals) {
    ProjectFacts facts;
    facts.name = "Demo";
    facts.folder = "C:\\Vantor\\Projects\\Demo\\";
    facts.currentFile = "C:\\Vantor\\Projects\\Demo\\demo.asm";
    facts.folderRead = true;
    // The folder is given second but must be listed first. demo.asm before Demo.inc rules out a
    // plain byte-wise sort, which would put the capital D ahead.
    facts.entries = {{"demo.asm", false, 12345, "2026-12-01 10:00"},
                     {"BackUp", true, 0, "2026-12-02 11:00"},
                     {"Demo.inc", false, 7, "2026-12-03 12:00"},
                     {"rsrc.rc", false, 1000000, ""}};
    const std::string report = ProjectReport(facts);
    // Sizes are right-aligned to end at column 24, as is the word <folder>. An entry with no time
    // ends right after its size, without trailing blanks. The total is 12345 + 7 + 1000000 =
    // 1,012,352, and the folder adds to its own count but not to the files.
    const std::string expected = "Project probe\r\n"
                                 "\r\n"
                                 "Project:       Demo\r\n"
                                 "Folder:        C:\\Vantor\\Projects\\Demo\\\r\n"
                                 "Current file:  C:\\Vantor\\Projects\\Demo\\demo.asm\r\n"
                                 "\r\n"
                                 "Name                Size  Written\r\n"
                                 "BackUp\\         <folder>  2026-12-02 11:00\r\n"
                                 "demo.asm          12,345  2026-12-01 10:00\r\n"
                                 "Demo.inc               7  2026-12-03 12:00\r\n"
                                 "rsrc.rc        1,000,000\r\n"
                                 "\r\n"
                                 "3 files, 1,012,352 bytes, 1 folder\r\n";
    EXPECT_EQ(report, expected);
}

TEST(ProjectReportText, SaysWhenThereIsNoFolderOrItCannotBeRead) {
    ProjectFacts none;
    std::string report = ProjectReport(none);
    EXPECT_NE(report.find("Project:       (none)\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Select the project in the project tree first."), std::string::npos) << report;

    // Name and folder are set but folderRead keeps its default, which selects the message about an
    // unreadable folder instead of an empty list.
    ProjectFacts unread;
    unread.name = "Gone";
    unread.folder = "C:\\Nowhere\\";
    report = ProjectReport(unread);
    EXPECT_NE(report.find("Folder:        C:\\Nowhere\\\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("The folder cannot be read."), std::string::npos) << report;
    EXPECT_EQ(report.find("Current file"), std::string::npos) << "no document, no line";

    // A folder that was read but holds nothing still gets its totals line, and zero takes the
    // plural form.
    ProjectFacts empty;
    empty.name = "Empty";
    empty.folder = "C:\\Empty\\";
    empty.folderRead = true;
    report = ProjectReport(empty);
    EXPECT_NE(report.find("0 files, 0 bytes, 0 folders\r\n"), std::string::npos) << report;
}

#ifdef VANTOR_DATA_DIR
// The Help menu's "Error Codes" file: a table whose lines start with the code, its hex
// form and its name, in ascending order, so a whole-word find of a code lands on its line.
TEST(ShippedHelpFiles, WinErrorCodesIsAnOrderedTable) {
    // Binary mode keeps the carriage returns, which the line end check below needs.
    std::ifstream in(std::string(VANTOR_DATA_DIR) + "/HelpFiles/WinErrorCodes.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The first line feed must directly follow a carriage return. With no line feed in the file,
    // the right side wraps round to 0 and the check fails as well.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "CRLF line ends";

    std::istringstream lines(text);
    std::string line;
    long last = -1;
    std::set<std::string> names;
    int rows = 0;
    while (std::getline(lines, line)) {
        // Headings and blank lines do not start with a digit and are passed over.
        if (line.empty() || line[0] < '0' || line[0] > '9')
            continue;
        std::istringstream fields(line);
        long code = -1;
        std::string hex, name;
        fields >> code >> hex >> name;
        char expectedHex[16];
        // The hex form is rebuilt from the decimal code with at least four digits, so 126 must be
        // paired with 0x007E.
        std::snprintf(expectedHex, sizeof expectedHex, "0x%04lX", code);
        EXPECT_EQ(hex, expectedHex) << line;
        // Strictly greater also rules out a repeated code; starting from -1 lets code 0 be the
        // first row.
        EXPECT_GT(code, last) << line;
        EXPECT_TRUE(names.insert(name).second) << line;
        std::string meaning;
        std::getline(fields, meaning);
        EXPECT_GT(meaning.size(), 5u) << line;
        last = code;
        ++rows;
    }
    // Without a minimum, a file in which no line counts as a row would pass the loop unchecked.
    EXPECT_GT(rows, 200);
    // The leading line feed ties each match to the start of a line, and the blanks in the samples
    // fix the column positions.
    for (const char *known : {"2      0x0002  ERROR_FILE_NOT_FOUND", "5      0x0005  ERROR_ACCESS_DENIED",
                              "126    0x007E  ERROR_MOD_NOT_FOUND", "1400   0x0578  ERROR_INVALID_WINDOW_HANDLE"})
        EXPECT_NE(text.find(std::string("\n") + known), std::string::npos) << known;
}
#endif
