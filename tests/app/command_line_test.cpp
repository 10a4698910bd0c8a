// The command line gives the program folder and, when it names a full path, the first document.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"

using vantor::CommandLine;
using vantor::ParseCommandLine;

namespace {

struct ParseCase {
    const char* line;
    const char* folder;
    bool hasFile;
    const char* path;
    const char* title;
    const char* ext;
};

const ParseCase kCases[] = {
    // Quoted program path and one trailing blank: no file.
    {"\"C:\\E\\Vantor.exe\" ", "C:\\E\\", false, "", "", ""},
    // Quoted program path alone (no trailing character): still no file.
    {"\"C:\\E\\Vantor.exe\"", "C:\\E\\", false, "", "", ""},
    // Two trailing blanks take the quote-removal path and find no colon.
    {"\"C:\\E\\Vantor.exe\"  ", "C:\\E\\", false, "", "", ""},
    // Both quoted: quotes removed everywhere.
    {"\"C:\\E\\Vantor.exe\" \"D:\\src\\prog.asm\"", "C:\\E\\", true, "D:\\src\\prog.asm", "prog.asm", "asm"},
    // A relative name is not a file argument.
    {"\"C:\\E\\Vantor.exe\" prog.asm", "C:\\E\\", false, "", "", ""},
    // Neither quoted.
    {"C:\\E\\Vantor.exe D:\\src\\prog.asm", "C:\\E\\", true, "D:\\src\\prog.asm", "prog.asm", "asm"},
    // Only the file quoted: its closing quote is dropped from path and extension.
    {"C:\\E\\Vantor.exe \"D:\\src\\prog.inc\"", "C:\\E\\", true, "D:\\src\\prog.inc", "prog.inc", "inc"},
    // Blanks inside quoted paths.
    {"\"C:\\Program Files\\E\\Vantor.exe\" \"D:\\my src\\a.rc\"", "C:\\Program Files\\E\\", true, "D:\\my src\\a.rc",
     "a.rc", "rc"},
    // Extension: first three folded, cut to four characters.
    {"C:\\E\\V.exe D:\\SRC\\PROG.ASM", "C:\\E\\", true, "D:\\SRC\\PROG.ASM", "PROG.ASM", "asm"},
    {"C:\\E\\V.exe D:\\x\\a.ASMXY", "C:\\E\\", true, "D:\\x\\a.ASMXY", "a.ASMXY", "asmX"},
    {"C:\\E\\V.exe D:\\x\\a.R_1", "C:\\E\\", true, "D:\\x\\a.R_1", "a.R_1", "r_1"},
    // No dot in the name: no extension; a dot in a folder is not the name's extension.
    {"C:\\E\\V.exe D:\\x\\makefile", "C:\\E\\", true, "D:\\x\\makefile", "makefile", ""},
    {"C:\\E\\V.exe D:\\my.dir\\prog.Inc", "C:\\E\\", true, "D:\\my.dir\\prog.Inc", "prog.Inc", "inc"},
    // The program folder stops before the file argument's backslashes.
    {"C:\\E\\F\\V.exe D:\\a\\b\\c.asm", "C:\\E\\F\\", true, "D:\\a\\b\\c.asm", "c.asm", "asm"},
    // Degenerate lines.
    {"", "", false, "", "", ""},
    {"\"", "", false, "", "", ""},
    {"Vantor.exe", "", false, "", "", ""},
    {"C:", "", false, "", "", ""},
};

TEST(CommandLine, ParsesProgramFolderAndFileArgument) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.line);
        CommandLine r = ParseCommandLine(c.line);
        EXPECT_EQ(r.programFolder, c.folder);
        EXPECT_EQ(r.hasFile, c.hasFile);
        EXPECT_EQ(r.docPath, c.path);
        EXPECT_EQ(r.docTitle, c.title);
        EXPECT_EQ(r.docExt, c.ext);
    }
}

// Lines beyond the editor's path limits: nothing is cut into a different name.
TEST(CommandLine, OverLongPartsAreIgnoredNotCut) {
    const std::string program = "\"C:\\E\\Vantor.exe\" ";
    auto fileOf = [](std::size_t folderChars, std::size_t nameChars) {
        return "D:\\" + std::string(folderChars, 'f') + "\\" + std::string(nameChars - 4, 'n') + ".asm";
    };
    struct LongCase {
        std::string file;
        bool accepted;
    };
    const LongCase cases[] = {
        {fileOf(255 - 4 - 63, 63), true},  // path 255, name 63: both at their limits
        {fileOf(255 - 4 - 63 + 1, 63), false}, // path 256
        {fileOf(10, 64), false},           // name 64
        {fileOf(2000, 20), false},         // far beyond any buffer
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.file.size());
        CommandLine r = ParseCommandLine(program + "\"" + c.file + "\"");
        EXPECT_EQ(r.programFolder, "C:\\E\\");
        EXPECT_EQ(r.hasFile, c.accepted);
        EXPECT_EQ(r.docPath, c.accepted ? c.file : "");
        EXPECT_EQ(r.docExt, c.accepted ? "asm" : "");
    }

    // A program folder beyond the limit is dropped; one at the limit is kept.
    std::string atLimit = "C:\\" + std::string(251, 'p') + "\\"; // 255 characters
    EXPECT_EQ(ParseCommandLine("\"" + atLimit + "V.exe\" ").programFolder, atLimit);
    std::string beyond = "C:\\" + std::string(252, 'p') + "\\";
    CommandLine r = ParseCommandLine("\"" + beyond + "V.exe\" \"D:\\a.asm\"");
    EXPECT_EQ(r.programFolder, "");
    EXPECT_EQ(r.docPath, "D:\\a.asm");
    // A huge line without a file argument.
    EXPECT_EQ(ParseCommandLine("C:\\E\\V.exe " + std::string(100000, 'x')).programFolder, "C:\\E\\");
}

} // namespace
