/*
 * Feeds small resource scripts to ReadMenuCommands and ReadAcceleratorCommands and compares what
 * they return with expected lines of text, then does the same job on the editor's own menus.rc.
 * Commands are turned into strings by Line and Lines, so a failed comparison prints something
 * readable instead of raw structures. The fixture scripts resolve names through a fixed table,
 * while the test on the real script takes its names from ReadEditorDefines. That last test has no
 * list of expected commands; it checks a few known ones and compares the totals with CountByLines,
 * which counts lines without using the parser.
 */
#include "tests/support/rc_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

// The names the fixture scripts may use. The last two name resources, not commands: a table headed
// IDA_MAIN is expected back as "7001", and a menu headed IDM_WORK_POPUP as "7002".
const RcDefines kFixtureDefines = {
    {"IDM_FILE_NEW", 6001}, {"IDM_EDIT_CUT", 6021}, {"IDA_MAIN", 7001}, {"IDM_WORK_POPUP", 7002}};

// Puts the separator before a part once the text has something in it, so nothing trails at the end
// and an empty list gives an empty string. An empty first part gets no separator after it: {"",
// "A"} gives "A".
std::string Joined(const std::vector<std::string> &parts, const char *between) {
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// One command as a line: resource [popups] text-or-key idText=id flags.
std::string Line(const RcCommand &command) {
    // Text and key are joined with nothing between them, because a menu item is expected to fill
    // the one and an accelerator the other. An item outside any popup shows "[]". The source line
    // number is left out, so expectations do not shift when a script gains a line.
    std::string line = command.resource + " [" + Joined(command.popups, " > ") + "] " + command.text + command.key +
                       " " + command.idText + "=" + std::to_string(command.id);
    for (const std::string &flag : command.flags)
        line += " " + flag;
    return line;
}

// Keeps the order of the commands, so the comparisons also check that the parser returns them in
// script order.
std::vector<std::string> Lines(const std::vector<RcCommand> &commands) {
    std::vector<std::string> lines;
    for (const RcCommand &command : commands)
        lines.push_back(Line(command));
    return lines;
}

// The form describes the case and is printed when it fails; expected holds one string per command
// in the format of Line.
struct ScriptCase {
    const char *form;
    const char *script;
    std::vector<std::string> expected;
};

TEST(RcMenuCommands, ReadsEveryFormOfMenuItem) {
    // The scripts are C++ literals, so escapes are undone twice: \\t reaches the parser as a
    // backslash and a t and must come back as a real tab, and four quotes in a row are a string
    // holding one quote. Numbers are checked beside their spelling: 0x1771 is 6001, and
    // (IDM_FILE_NEW + 2) loses its spaces and gives 6001 + 2 = 6003. A popup's own id and flags
    // must not show up as a command.
    const ScriptCase cases[] = {
        {"nested popups, BEGIN/END and braces",
         "MainMenu MENU\n"
         "BEGIN\n"
         "    POPUP \"&File\"\n"
         "    {\n"
         "        MENUITEM \"&New\", 6001\n"
         "        POPUP \"Re&cent\"\n"
         "        BEGIN\n"
         "            MENUITEM \"One\", 6301\n"
         "        END\n"
         "        MENUITEM \"Back in File\", 6003\n"
         "    }\n"
         "    MENUITEM \"&Top\", 6004\n"
         "END\n",
         {"MainMenu [&File] &New 6001=6001", "MainMenu [&File > Re&cent] One 6301=6301",
          "MainMenu [&File] Back in File 6003=6003", "MainMenu [] &Top 6004=6004"}},
        {"separators of both forms left out",
         "M MENU\nBEGIN\n    MENUITEM \"A\", 1\n    MENUITEM SEPARATOR\n    MENUITEM \"B\", 2\nEND\n"
         "X MENUEX\nBEGIN\n    MENUITEM \"C\", 3\n    MENUITEM \"\", 0, MFT_SEPARATOR\nEND\n",
         {"M [] A 1=1", "M [] B 2=2", "X [] C 3=3"}},
        {"comments hide items, comment marks inside strings do not",
         "// Hidden MENU\n"
         "M MENU /* BEGIN\n"
         "MENUITEM \"In a comment\", 9\n"
         "*/ BEGIN\n"
         "    // MENUITEM \"Commented\", 8\n"
         "    MENUITEM \"Path // kept\", 1 // trailing\n"
         "    MENUITEM \"Not /* a comment */\", 2 /* trailing */\n"
         "END\n",
         {"M [] Path // kept 1=1", "M [] Not /* a comment */ 2=2"}},
        {"doubled quotes, tabs and backslashes in texts",
         "M MENU\nBEGIN\n"
         "    MENUITEM \"Say \"\"Hi\"\"\", 1\n"
         "    MENUITEM \"&New\\tCtrl+N\", 2\n"
         "    MENUITEM \"Ctrl\\\\Shift+0\", 3\n"
         "    MENUITEM \"\"\"\", 4\n"
         "END\n",
         {"M [] Say \"Hi\" 1=1", "M [] &New\tCtrl+N 2=2", "M [] Ctrl\\Shift+0 3=3", "M [] \" 4=4"}},
        {"ids as numbers, hex, names and sums; an unknown name gives 0",
         "M MENU\nBEGIN\n"
         "    MENUITEM \"Hex\", 0x1771\n"
         "    MENUITEM \"Named\", IDM_FILE_NEW\n"
         "    MENUITEM \"Long\", 6002L\n"
         "    MENUITEM \"Sum\", (IDM_FILE_NEW + 2)\n"
         "    MENUITEM \"Unknown\", IDM_NOT_THERE\n"
         "END\n",
         {"M [] Hex 0x1771=6001", "M [] Named IDM_FILE_NEW=6001", "M [] Long 6002L=6002",
          "M [] Sum (IDM_FILE_NEW+2)=6003", "M [] Unknown IDM_NOT_THERE=0"}},
        {"flags after commas, spaces or bars; two items on a line; MENUEX popups with ids",
         "M MENU DISCARDABLE\nBEGIN\n"
         "    MENUITEM \"A\", 1, GRAYED, CHECKED\n"
         "    MENUITEM \"B\", 2 INACTIVE MENUITEM \"C\", 3\n"
         "END\n"
         "E MENUEX\nBEGIN\n"
         "    POPUP \"&Edit\", 100, MFT_STRING, MFS_ENABLED\n"
         "    BEGIN\n"
         "        MENUITEM \"Cu&t\", IDM_EDIT_CUT, MFT_STRING | MFT_RIGHTJUSTIFY, MFS_GRAYED\n"
         "    END\n"
         "END\n",
         {"M [] A 1=1 GRAYED CHECKED", "M [] B 2=2 INACTIVE", "M [] C 3=3",
          "E [&Edit] Cu&t IDM_EDIT_CUT=6021 MFT_STRING MFT_RIGHTJUSTIFY MFS_GRAYED"}},
        {"resource names plain, quoted, numeric, #defined and in lower case",
         "\"Quoted\" MENU { MENUITEM \"A\", 1 }\n"
         "7003 MENU { MENUITEM \"B\", 2 }\n"
         "IDM_WORK_POPUP MENU { MENUITEM \"C\", 3 }\n"
         "lower menu\nbegin\n    menuitem \"D\", 4\nend\n",
         {"Quoted [] A 1=1", "7003 [] B 2=2", "7002 [] C 3=3", "lower [] D 4=4"}},
        {"other resources and preprocessor lines passed over",
         "#include \"command_ids.h\"\n"
         "#define IDM_LOCAL \\\n    9\n"
         "IDD_ABOUT DIALOG 0, 0, 100, 50\n"
         "STYLE WS_POPUP | WS_SYSMENU\n"
         "MENU MainMenu\n"
         "BEGIN\n    PUSHBUTTON \"MENUITEM\", 1, 0, 0, 10, 10\nEND\n"
         "STRINGTABLE\nBEGIN\n    1 \"MENUITEM\"\nEND\n"
         "M MENU\nLANGUAGE 9, 1\nBEGIN\n    MENUITEM \"Only\", 1\nEND\n"
         "IDA_MAIN ACCELERATORS { \"N\", 6001, VIRTKEY }\n",
         {"M [] Only 1=1"}},
    };
    // EXPECT rather than ASSERT, so one failing form does not hide the results of those after it.
    for (const ScriptCase &c : cases)
        EXPECT_EQ(Lines(ReadMenuCommands(c.script, kFixtureDefines)), c.expected) << c.form;
}

TEST(RcAcceleratorCommands, ReadsEveryFormOfEntry) {
    // Keys come back as written: "^C" stays two characters, 65 is not turned into a letter and
    // VK_F5 keeps its name. How a key is to be read is left to flags such as VIRTKEY and ASCII,
    // which are kept in script order.
    const ScriptCase cases[] = {
        {"keys as strings, control letters, virtual keys and codes",
         "IDA_MAIN ACCELERATORS\nBEGIN\n"
         "    \"N\", IDM_FILE_NEW, VIRTKEY, CONTROL\n"
         "    \"^C\", 6022\n"
         "    VK_F5, 6033, VIRTKEY\n"
         "    65, 6037, ASCII, ALT\n"
         "    \"\"\"\", 6100, ASCII\n"
         "    \"F\", 6038, VIRTKEY, CONTROL, SHIFT\n"
         "END\n",
         {"7001 [] N IDM_FILE_NEW=6001 VIRTKEY CONTROL", "7001 [] ^C 6022=6022", "7001 [] VK_F5 6033=6033 VIRTKEY",
          "7001 [] 65 6037=6037 ASCII ALT", "7001 [] \" 6100=6100 ASCII", "7001 [] F 6038=6038 VIRTKEY CONTROL SHIFT"}},
        {"comments, braces and optional statements; menus passed over",
         "// Keys MENU\n"
         "Keys ACCELERATORS\nLANGUAGE 9, 1\nCHARACTERISTICS 3\n{\n"
         "    // \"X\", 1\n"
         "    \"A\", 1, VIRTKEY /* trailing */\n"
         "    /* \"Y\", 2, VIRTKEY */\n"
         "    VK_TAB, 2, VIRTKEY, CONTROL // trailing\n"
         "}\n"
         "M MENU { MENUITEM \"Not a key\", 3 }\n",
         {"Keys [] A 1=1 VIRTKEY", "Keys [] VK_TAB 2=2 VIRTKEY CONTROL"}},
    };
    for (const ScriptCase &c : cases)
        EXPECT_EQ(Lines(ReadAcceleratorCommands(c.script, kFixtureDefines)), c.expected) << c.form;
}

TEST(RcDefines, TakesNumericDefinesOnly) {
    // Besides plain numbers this covers a CR LF ending, spaces around the hash sign, a suffix,
    // parentheses and trailing comments. IDM_E has a name as its value and takes the 6001 of
    // IDM_A, defined above it.
    const RcDefines defines = ParseDefines("#pragma once\n"
                                           "// #define COMMENTED 5\n"
                                           "#define IDM_A 6001\r\n"
                                           "#define IDM_B 0x10 // sixteen\n"
                                           "  #  define IDM_C (7)\n"
                                           "#define IDM_D 7001L\n"
                                           "#define IDM_E IDM_A\n"
                                           "#define IDM_F(x) (x)\n"
                                           "#define IDM_G \"text\"\n"
                                           "#define IDM_H\n"
                                           "#define IDM_I\t12 /* twelve */\n"
                                           "#defineIDM_J 3\n");
    // The whole table is compared, so a wrongly accepted name fails as surely as a missing one.
    // Left out are the commented define, the macro with a parameter, the text, the empty define
    // and the one with no space after #define.
    const RcDefines expected = {{"IDM_A", 6001}, {"IDM_B", 16},   {"IDM_C", 7},
                                {"IDM_D", 7001}, {"IDM_E", 6001}, {"IDM_I", 12}};
    EXPECT_EQ(defines, expected);
}

std::string ReadText(const fs::path &path) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty string rather than an error, so the caller has to check for that.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at any white space, which also drops the CR that getline leaves at the end of a CR LF
// line; otherwise "END\r" would not equal "END". A blank line gives no words.
std::vector<std::string> Words(const std::string &line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Counted line by line, without the parser: MENUITEM lines that are not separators, and the lines between an
// ACCELERATORS table's BEGIN and END that hold an entry.
void CountByLines(const std::string &text, int &menuItems, int &accelerators) {
    // The count relies on the layout of the script: upper-case keywords, one item per line, and
    // BEGIN and END as the first words of their own lines.
    menuItems = accelerators = 0;
    bool inTable = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        // Blank lines must go first, since the tests below read words[0].
        if (words.empty() || words[0].rfind("//", 0) == 0)
            continue;
        if (words[0] == "MENUITEM" && (words.size() < 2 || words[1] != "SEPARATOR"))
            ++menuItems;
        // The order of the branches keeps the table's frame out of the count: the heading switches
        // counting on, END switches it off and BEGIN is passed over. A heading, BEGIN, two entries
        // and END therefore add 2.
        if (words.size() >= 2 && words[1] == "ACCELERATORS")
            inTable = true;
        else if (inTable && words[0] == "END")
            inTable = false;
        else if (inTable && words[0] != "BEGIN")
            ++accelerators;
    }
}

TEST(RcCommandsOfTheEditor, ReadsMenusRcWhole) {
    const fs::path resources = fs::path(VANTOR_SOURCE_DIR) / "resources";
    const RcDefines defines = ReadEditorDefines(resources);
    // Asserted before the lookup below, because at() throws when the name is missing.
    ASSERT_EQ(defines.count("IDM_FILE_NEW"), 1u);
    EXPECT_EQ(defines.at("IDM_FILE_NEW"), 6001);
    // An empty text means the script was not found or not read, and the test ends there instead of
    // failing in every later check.
    const std::string text = ReadText(resources / "menus.rc");
    ASSERT_FALSE(text.empty());

    const std::vector<RcCommand> items = ReadMenuCommands(text, defines);
    const std::vector<RcCommand> keys = ReadAcceleratorCommands(text, defines);

    // The popup path must be exactly one level deep. The text is compared by its beginning alone,
    // so a shortcut shown after the name does not matter.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const RcCommand &c) {
        return c.resource == "MainMenu" && c.popups == std::vector<std::string>{"&File"} && c.id == 6001 &&
               c.text.rfind("&New", 0) == 0;
    }));
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const RcCommand &c) {
        return c.resource == "7001" && c.key == "N" && c.id == 6001 &&
               std::count(c.flags.begin(), c.flags.end(), "CONTROL") == 1;
    }));

    // A set, since each item repeats the name of its menu. Comparing it whole catches a menu that
    // was missed as well as another resource taken for a menu.
    std::set<std::string> menus;
    for (const RcCommand &item : items)
        menus.insert(item.resource);
    EXPECT_EQ(menus, (std::set<std::string>{"MainMenu", "PopupMenu", "7002"}));

    // An id name that is not among the defines comes back as 0, so a zero here points to an
    // unresolved name; the message gives its line in the script.
    for (const std::vector<RcCommand> *found : {&items, &keys})
        for (const RcCommand &command : *found)
            EXPECT_NE(command.id, 0) << "menus.rc:" << command.line << ": " << Line(command);

    int menuItems = 0, accelerators = 0;
    CountByLines(text, menuItems, accelerators);
    EXPECT_EQ(static_cast<int>(items.size()), menuItems);
    EXPECT_EQ(static_cast<int>(keys.size()), accelerators);
    // Two totals of zero would also be equal, so this makes sure the line count really found a
    // table.
    EXPECT_GT(accelerators, 0);
}

} // namespace
} // namespace vantor::test
