/*
 * Feeds short in-memory byte strings to the line-end detector, the line-end converter and the
 * binary check, and compares each result with a fixed expected value. No file is opened and the
 * tests share no state.
 */
#include "core/file_format.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(FileFormat, LineEndsOfAFile) {
    struct Case {
        const char *bytes;
        LineEnd dominant;
        bool mixed;
    };
    // Text without a break counts as CR LF and unmixed. In the last row LF and CR each occur
    // twice, so it also settles that LF wins a tie against CR.
    const Case cases[] = {
        {"a\r\nb\r\n", LineEnd::CrLf, false},
        {"a\nb\nc", LineEnd::Lf, false},
        {"a\rb\r", LineEnd::Cr, false},
        {"no break", LineEnd::CrLf, false},
        {"", LineEnd::CrLf, false},
        {"a\nb\nc\r\nd", LineEnd::Lf, true},
        {"a\r\nb\rc\r\nd\n", LineEnd::CrLf, true},
        {"a\nb\rc\r\n", LineEnd::CrLf, true}, // a tie goes to CR LF
        {"a\rb\rc\n", LineEnd::Cr, true},
        {"a\n\rb\n\r", LineEnd::Lf, true}, // LF CR is two breaks, not one
    };
    for (const Case &c : cases) {
        LineEndFacts f = DetectLineEnds(c.bytes);
        EXPECT_EQ(c.dominant, f.dominant) << c.bytes;
        EXPECT_EQ(c.mixed, f.mixed) << c.bytes;
    }
}

TEST(FileFormat, TextWrittenWithTheChosenLineEnds) {
    const std::string saved = "one\r\ntwo\r\n\r\nthree";
    EXPECT_EQ("one\ntwo\n\nthree", WithLineEnds(saved, LineEnd::Lf));
    EXPECT_EQ("one\rtwo\r\rthree", WithLineEnds(saved, LineEnd::Cr));
    EXPECT_EQ(saved, WithLineEnds(saved, LineEnd::CrLf));
    EXPECT_EQ("a\nb\nc\nd\n", WithLineEnds("a\rb\nc\r\nd\r\n", LineEnd::Lf));
}

TEST(FileFormat, BinaryFilesAreRecognised) {
    std::string exe = "MZ\x90";
    // The NUL is added by count because appending it as a plain literal would stop before it.
    exe += std::string(1, '\0') + std::string(3, '\x03');
    // A NUL at offset 9000 must not turn the file binary.
    std::string lateNul = std::string(9000, 'a') + '\0';
    std::string controls(100, '\x01');
    std::string someControls = std::string(60, 'x') + std::string(40, '\x1b');
    for (const std::string &b : {exe, controls})
        EXPECT_TRUE(IsBinaryContent(b)) << b.size();
    for (const std::string &t : {std::string("mov eax, 1\r\n\tret\r\n"), lateNul, someControls, std::string()})
        EXPECT_FALSE(IsBinaryContent(t)) << t.size();
}
