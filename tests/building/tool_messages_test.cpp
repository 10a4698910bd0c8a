/*
 * Checks how lines printed by an assembler, resource compiler or linker are classified, how a
 * build log turns raw tool output into display text plus messages tied to shown lines, and how
 * command lines yield folders to look in for included files. The line parser is tested alone
 * first, then through BuildLog, where BeginTool and EndTool enclose the output of one tool. That
 * output may arrive in pieces cut at awkward places. TakeShown and TakeMessages hand over what has
 * gathered and leave nothing behind, so a test that needs the result twice keeps it in a variable.
 */
#include "building/tool_messages.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Gives a failed comparison a readable word instead of an enum value. A kind not listed here also
// becomes "none", so a new enumerator needs its own case or it would compare equal to kNone.
const char* KindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::kError:
        return "error";
    case MessageKind::kWarning:
        return "warning";
    case MessageKind::kFollowUp:
        return "follow-up";
    default:
        return "none";
    }
}

// The shown text with each CR made visible as '|', for readable expectations.
std::string Bars(std::string text) {
    // The text was passed by value, so changing it through the reference leaves the caller's
    // string alone.
    for (char& c : text)
        if (c == '\r')
            c = '|';
    return text;
}

} // namespace

TEST(ToolMessages, LineForms) {
    struct Case {
        const char* line;
        MessageKind kind;
        const char* file;
        int number;
    };
    const Case cases[] = {
        {"Demo.asm(12) : error A2008: syntax error : x", MessageKind::kError, "Demo.asm", 12},
        {"Demo.asm(12): error A2008: syntax error : x", MessageKind::kError, "Demo.asm", 12},
        {"Demo.asm(8) : Error A2209: Syntax error: bogus", MessageKind::kError, "Demo.asm", 8},
        {"Demo.asm(5) : Warning A4095: Multiple .MODEL directives, .MODEL ignored", MessageKind::kWarning, "Demo.asm",
         5},
        {"Demo.asm(5) : warning A4011: multiple .MODEL directives found : .MODEL ignored", MessageKind::kWarning,
         "Demo.asm", 5},
        {" macros.inc(3): Included by", MessageKind::kFollowUp, "macros.inc", 3},
        {"  Demo.asm(6): Main line code", MessageKind::kFollowUp, "Demo.asm", 6},
        {"  Demo.asm(6): Main Line Code", MessageKind::kFollowUp, "Demo.asm", 6},
        {" mymac(1)[Demo.asm]: Macro called from", MessageKind::kFollowUp, "mymac", 1},
        {" Demo.asm(9): Macro Called From", MessageKind::kFollowUp, "Demo.asm", 9},
        {"C:\\My Projects\\x\\sub\\m2.asm(44) : error A2006: undefined symbol : y", MessageKind::kError,
         "C:\\My Projects\\x\\sub\\m2.asm", 44},
        {"C:\\Work (2)\\m2.asm(4) : error A2006: x", MessageKind::kError, "C:\\Work (2)\\m2.asm", 4},
        {"macros.inc(3) : fatal error A1000: cannot open file : x.inc", MessageKind::kError, "macros.inc", 3},
        {"rsrc.rc (7): error RC2104 : undefined keyword or key name: X", MessageKind::kError, "rsrc.rc", 7},
        {"rsrc.rc(22) : error RC2104 : undefined keyword or key name: X", MessageKind::kError, "rsrc.rc", 22},
        // No position: marked, no jump.
        {"Demo.obj : error LNK2001: unresolved external symbol _Foo@4", MessageKind::kError, "", 0},
        {"LINK : fatal error LNK1104: cannot open file 'x.lib'", MessageKind::kError, "", 0},
        {"Demo.exe : fatal error LNK1120: 1 unresolved externals", MessageKind::kError, "", 0},
        {"C:\\P\\Demo.obj : error LNK2001: unresolved external symbol _Foo@4", MessageKind::kError, "", 0},
        {"Fatal error A1106: Cannot open file: \"x.asm\" [ENOENT]", MessageKind::kError, "", 0},
        {"RC : fatal error RC1110 : could not open rsrc.rc", MessageKind::kError, "", 0},
        {"LINK : warning LNK4089: all references to \"x.dll\" discarded", MessageKind::kWarning, "", 0},
        // Not messages at all.
        {"Error.asm: 12 lines, 2 passes, 0 ms, 0 warnings, 0 errors", MessageKind::kNone, "", 0},
        {"Demo.asm: 10 lines, 1 passes, 0 ms, 160 warnings, 1 errors", MessageKind::kNone, "", 0},
        {" Assembling: error.asm", MessageKind::kNone, "", 0},
        {" Assembling: Error.asm", MessageKind::kNone, "", 0},
        {"P R O J E C T  error", MessageKind::kNone, "", 0},
        {" 1 error(s)", MessageKind::kNone, "", 0},
        {"terror_code: x", MessageKind::kNone, "", 0},
        {"Microsoft (R) Macro Assembler Version 6.14.8444", MessageKind::kNone, "", 0},
        {"Copyright (C) Microsoft Corp 1981-1997.  All rights reserved.", MessageKind::kNone, "", 0},
        {"Demo.asm(0) : error A2008: x", MessageKind::kError, "", 0}, // no line to go to: marked only
        {"(12) : error A2008: x", MessageKind::kError, "", 0},
        {"Demo.asm(12) : Included by", MessageKind::kFollowUp, "Demo.asm", 12},
        {"Included by", MessageKind::kNone, "", 0},
        {"", MessageKind::kNone, "", 0},
    };
    for (const Case& c : cases) {
        ToolMessage m = ParseToolLine(c.line);
        // The words are compared by content. The source line is added to each check because all
        // rows share this one loop.
        EXPECT_STREQ(KindName(m.kind), KindName(c.kind)) << c.line;
        EXPECT_EQ(m.file, c.file) << c.line;
        EXPECT_EQ(m.line, c.number) << c.line;
    }
}

TEST(ToolMessages, LogShowsToolOutputWithTheControlsLineNumbers) {
    // The limit is far above the length of this text, so no line is hidden and shown line numbers
    // can be counted straight from the input.
    BuildLog log(1000);
    log.AddNote("P R O J E C T  Demo\r\n\r\n");
    log.BeginTool();
    // A CR LF split between two reads is one line break, as a lone LF or CR is.
    log.AddToolOutput(" Assembling: Demo.asm\r");
    // The leading LF completes the CR of the piece before. The piece then stops inside the word
    // "warning", so a line can be classified only once its end has arrived.
    log.AddToolOutput("\nDemo.asm(3) : error A2008: x\nDemo.asm(4) : warn");
    // CR CR LF is two breaks, a lone CR and then a CR LF, which leaves an empty line after the
    // warning.
    log.AddToolOutput("ing A4011: y\r\r\n");
    log.AddToolOutput("Demo.asm(5) : error A2008: last line without a break");
    // The last line has no break of its own, yet its error is counted below, and just one break
    // separates it from the note that starts with CR LF.
    log.EndTool();
    log.AddNote("\r\n Output: Demo.obj\r\n");
    EXPECT_EQ(Bars(log.TakeShown()), "P R O J E C T  Demo|| Assembling: Demo.asm|Demo.asm(3) : error A2008: x|"
                                     "Demo.asm(4) : warning A4011: y||Demo.asm(5) : error A2008: last line without "
                                     "a break| Output: Demo.obj|");
    EXPECT_EQ(log.TakeShown(), "");
    EXPECT_EQ(log.ToolErrors(), 2);
    EXPECT_EQ(log.ToolWarnings(), 1);
    std::vector<LoggedMessage> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].shownLine, 3);
    EXPECT_EQ(messages[0].message.line, 3);
    EXPECT_EQ(messages[1].shownLine, 4);
    EXPECT_EQ(messages[1].message.kind, MessageKind::kWarning);
    // The empty line made by CR CR LF takes number 5, so the last error is on 6.
    EXPECT_EQ(messages[2].shownLine, 6);
    EXPECT_TRUE(log.TakeMessages().empty());

    // A new tool starts its error count at zero, even on the same log.
    log.BeginTool();
    EXPECT_EQ(log.ToolErrors(), 0);
    // A message ending in "(" does not hide the error line after it.
    log.AddToolOutput("Demo.asm(8) : error A2008: syntax error : (\r\nDemo.asm(9) : error A2008: y\r\n");
    EXPECT_EQ(log.ToolErrors(), 2);
    messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].message.line, 9);
}

TEST(ToolMessages, PastTheShownLimitOnlyMessageLinesAreShownButEveryLineIsRead) {
    BuildLog log(100);
    log.BeginTool();
    std::string flood;
    for (int i = 0; i < 200; ++i)
        flood += "Demo.asm: line of noise " + std::to_string(i) + "\r\n";
    // Each early noise line takes 26 characters with its CR, so three make 78 and the fourth, at
    // 104, crosses the limit of 100.
    log.AddToolOutput(flood);
    log.AddToolOutput("Demo.asm(9) : error A2008: x\r\nmore noise\r\n");
    log.EndTool();
    std::string shown = log.TakeShown();
    // The line that crossed the limit is finished, then only the message line follows.
    EXPECT_LT(shown.size(), 200u);
    // The last 30 characters are the break before the message, its 28 characters and its own
    // break, which proves that no noise stands between or after.
    EXPECT_EQ(shown.substr(shown.size() - 30), "\rDemo.asm(9) : error A2008: x\r") << Bars(shown);
    EXPECT_EQ(log.ToolErrors(), 1);
    std::vector<LoggedMessage> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    int breaks = 0;
    for (char c : shown)
        breaks += c == '\r';
    // Four noise lines and the message give five breaks, so the message, last of the shown lines,
    // has number 4 counted from 0.
    EXPECT_EQ(messages[0].shownLine, breaks - 1);
    // Of 201 noise lines, 200 in the flood and one after the error, the four shown ones are taken
    // off, which leaves 197 hidden.
    EXPECT_EQ(log.HiddenLines(), 201u - static_cast<std::size_t>(breaks - 1));

    // Past twice the limit messages are still counted and kept, but no longer shown.
    BuildLog full(10);
    full.BeginTool();
    for (int i = 0; i < 5; ++i)
        full.AddToolOutput("Demo.asm(1) : warning A4011: x\r\n");
    EXPECT_EQ(full.ToolWarnings(), 5);
    std::vector<LoggedMessage> kept = full.TakeMessages();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0].shownLine, 0);
    // From the second warning on there is no shown line to point at, which -1 marks.
    EXPECT_EQ(kept[1].shownLine, -1);
}

TEST(ToolMessages, CommandLineWordsAndIncludeFolders) {
    // Quotes group words and are then dropped, and runs of blanks produce no empty words.
    EXPECT_EQ(SplitCommandLine("  \"C:\\My masm\\bin\\ml.exe\" /c  a.asm "),
              (std::vector<std::string>{"C:\\My masm\\bin\\ml.exe", "/c", "a.asm"}));
    EXPECT_EQ(SplitCommandLine(""), std::vector<std::string>{});
    // The folder may be a word of its own or joined to the switch, which may start with a slash or
    // a dash and be in either case.
    EXPECT_EQ(IncludeFoldersOf("C:\\masm32\\bin\\ml /c /coff /Cp /I C:\\masm32\\Include -IC:\\x\\inc "
                               "/i \"C:\\My inc\" a.asm"),
              (std::vector<std::string>{"C:\\masm32\\Include", "C:\\x\\inc", "C:\\My inc"}));
    EXPECT_EQ(IncludeFoldersOf("/I"), std::vector<std::string>{}); // the tool's own name is never a switch
    // A switch at the end with no folder after it adds nothing.
    EXPECT_EQ(IncludeFoldersOf("ml /c /I"), std::vector<std::string>{});

    const std::vector<std::string> includes{"C:\\masm32\\Include", "C:\\x\\inc\\"};
    // The source folder comes first, then the include folders in their given order. A backslash is
    // added only where the folder lacks one.
    EXPECT_EQ(CandidatePaths("macros.inc", "C:\\P\\Demo\\", includes),
              (std::vector<std::string>{"C:\\P\\Demo\\macros.inc", "C:\\masm32\\Include\\macros.inc",
                                        "C:\\x\\inc\\macros.inc"}));
    EXPECT_EQ(CandidatePaths("sub\\m2.asm", "C:\\P\\Demo", {}), std::vector<std::string>{"C:\\P\\Demo\\sub\\m2.asm"});
    EXPECT_EQ(CandidatePaths("D:\\lib\\m.inc", "C:\\P\\Demo\\", includes), std::vector<std::string>{"D:\\lib\\m.inc"});
    // An empty name gives no candidates, not the bare folders.
    EXPECT_EQ(CandidatePaths("", "C:\\P\\Demo\\", includes), std::vector<std::string>{});
}
