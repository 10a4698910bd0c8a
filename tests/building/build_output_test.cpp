/*
 * Checks the exact text that opens a build's output and which chunks count as the linker's
 * import-library notice; the cases turn on length and letter case, and an empty chunk is refused.
 */
#include "building/build_output.h"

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
