#include "project/build/build_output.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(BuildOutput, HeaderAndImportLibraryChunk) {
    EXPECT_EQ(BuildHeader("Demo"), "P R O J E C T  Demo\r\n\r\n");
    struct Case {
        const char* chunk;
        bool expected;
    };
    const Case cases[] = {
        {"   Creating library Demo.lib and object Demo.exp\r\n", true},
        {"   Creating", true},
        {"   Crea", false},           // too short to have an 8th character
        {"   creating library", false}, // lower-case c
        {"Microsoft (R) Incremental Linker", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImportLibraryChunk(c.chunk), c.expected) << c.chunk;
}

TEST(BuildOutput, FailureDecision) {
    struct Case {
        const char* output;
        bool failed;
    };
    const Case cases[] = {
        {"P R O J E C T  Demo\r\n\r\n Assembling: Demo.asm\r\n", false},
        {"P R O J E C T  Demo\r\n\r\nDemo.asm(12) : error A2008: syntax error : x\r\n", true},
        {"P R O J E C T  Demo\r\n\r\nLINK : fatal ERROR LNK1104: cannot open file\r\n", true},
        {"P R O J E C T  Demo\r\n\r\n 0 errors\r\n", false},        // not the whole word
        {"P R O J E C T  Demo\r\n\r\n terror_code\r\n", false},     // embedded in a word
        {"P R O J E C T  Demo\r\n\r\n 1 error(s)\r\n", true},
        {"P R O J E C T  error\r\n\r\n Assembling: error.asm\r\n", true}, // the tool names the file
        {"P R O J E C T  error\r\n\r\n Linking: x.obj\r\n", false},       // the header alone does not fail
        {"P R O J E C T  Error", false},
        {"error", true}, // output without a header is searched whole
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildOutputFailed(c.output), c.failed) << c.output;
}

TEST(BuildOutput, ErrorLinesOfTheDocument) {
    struct Case {
        const char* output;
        const char* title;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"Demo.asm(12) : error A2008: syntax error : x\r\n", "Demo.asm", {11}},
        {"Demo.asm(12) : error A2008: syntax error : x\r\n", "DEMO.ASM", {11}}, // case of the title ignored
        {"Demo.inc(12) : error A2008: syntax error : x\r\n", "Demo.asm", {}},   // another file
        {"rsrc.rc (7): error RC2104 : undefined keyword\r\n", "rsrc.rc", {6}},   // blank before "(" dropped
        {"Demo.asm(1) : error A2005: x\r\n", "Demo.asm", {0}},
        {"Demo.asm(0) : error A2005: x\r\n", "Demo.asm", {}}, // no line before the first
        {"x\r\nDemo.asm(3) : error A1\r\nDemo.asm(40) : error A2\r\nUtil.asm(5) : error A3\r\n", "Demo.asm", {2, 39}},
        {"Demo.asm(3) : error A1\rDemo.asm(4) : error A2\r", "Demo.asm", {2, 3}}, // paragraphs end in CR alone
        {"P R O J E C T  error\r\n\r\n", "error", {}},
        {"Demo.asm(12345678901234567890) : error\r\n", "Demo.asm", {}}, // "(" too far before "error"
        {"", "Demo.asm", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindErrorLines(c.output, c.title), c.lines) << c.output;
}

TEST(BuildOutput, ClickSplit) {
    struct Case {
        std::string selection;
        bool found;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"Demo.asm(12) : error A2008: syntax error : x", true, "Demo.asm", 12},
        {"rsrc.rc (7): error RC2104 : undefined keyword", true, "rsrc.rc", 7},
        {"Demo.inc(3) : error A2008: x", true, "Demo.inc", 3},
        {"Demo.asm(12) : warning A4000: x", false, "", 0},
        {"Microsoft (R) Macro Assembler Version 6.14", false, "", 0},
        {" Linking: Demo.obj", false, "", 0},
        {"f(x) (12) : error", false, "", 0}, // number text is "x) (12", no line in it
        {"Demo.asm(12) : error" + std::string(231, ' '), false, "", 0}, // longer than 250 characters
        {"Demo.asm(12) : error" + std::string(230, ' '), true, "Demo.asm", 12},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        auto ref = SplitErrorLine(c.selection);
        ASSERT_EQ(ref.has_value(), c.found) << c.selection;
        if (ref) {
            EXPECT_EQ(ref->file, c.file);
            EXPECT_EQ(ref->line, c.line);
        }
    }
}

TEST(BuildOutput, ParseDecimal) {
    EXPECT_EQ(ParseDecimal("12"), 12);
    EXPECT_EQ(ParseDecimal("7)x"), 7);
    EXPECT_EQ(ParseDecimal("x7"), 0);
    EXPECT_EQ(ParseDecimal(""), 0);
    EXPECT_EQ(ParseDecimal("99999999999"), 0x7FFFFFFF);
}
