#include <gtest/gtest.h>

#include "tool_libraries/tool_rules.h"

namespace vantor {
namespace {

TEST(StepwiseFolderOf, KeepsTheFolderWithItsBackslash) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Vantor\\Projects\\Demo\\Demo.asm", "C:\\Vantor\\Projects\\Demo\\"},
        {"C:\\a\\b.tar.gz", "C:\\a\\"},
        {"C:\\my.projects\\Demo\\Demo", "C:\\my.projects\\Demo\\"}, // dotted folder, no extension
        {"C:\\Demo\\", "C:\\Demo\\"},
        {"Demo.asm", "Demo"}, // no folder at all: only the extension goes
        {"(Untitled 1)", "(Untitled 1)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepwiseFolderOf(c.path), c.folder) << c.path;
}

TEST(LibraryFileName, IsThePartAfterTheLastSeparator) {
    EXPECT_EQ(LibraryFileName("ResCraft.dll"), "ResCraft.dll");
    EXPECT_EQ(LibraryFileName("Z:\\nowhere\\Stepwise.dll"), "Stepwise.dll");
    EXPECT_EQ(LibraryFileName("sub/CtrlForge.dll"), "CtrlForge.dll");
}

} // namespace
} // namespace vantor
