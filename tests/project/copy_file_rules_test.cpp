// The copy-file dialog's rules: offered types, the one-box choice, the source path.
#include <gtest/gtest.h>

#include "project/copy_file_rules.h"

using namespace vantor;

TEST(CopyFileRules, OfferedTypesFollowTheCounts) {
    OutputCounts counts;
    counts.dll = 1;
    counts.lib = 1;
    counts.inc = 1;
    EXPECT_EQ(OfferedCopyTypes(counts), (std::array<bool, 4>{true, true, true, false}));
    counts = OutputCounts{};
    counts.exe = 2;
    EXPECT_EQ(OfferedCopyTypes(counts), (std::array<bool, 4>{false, false, false, true}));
}

TEST(CopyFileRules, ExactlyOneBoxChoosesTheFile) {
    struct Case {
        std::array<bool, 4> checked;
        CopyPick pick;
        int index;
    };
    const Case cases[] = {
        {{false, false, false, false}, CopyPick::None, -1},
        {{true, true, true, false}, CopyPick::Several, -1},
        {{false, true, false, true}, CopyPick::Several, -1},
        {{true, false, false, false}, CopyPick::One, 0},
        {{false, false, false, true}, CopyPick::One, 3},
    };
    for (const Case &c : cases) {
        CopyChoice choice = ChooseCopyType(c.checked);
        EXPECT_EQ(choice.pick, c.pick);
        EXPECT_EQ(choice.index, c.index);
    }
}

TEST(CopyFileRules, SourcePaths) {
    std::string base = CopyBasePath("C:\\P\\Demo\\Main.asm", "Demo");
    EXPECT_EQ(base, "C:\\P\\Demo\\Demo");
    EXPECT_EQ(CopySourcePath(base, 0), "C:\\P\\Demo\\Demo.dll");
    EXPECT_EQ(CopySourcePath(base, 3), "C:\\P\\Demo\\Demo.exe");
    EXPECT_EQ(CopySourcePath(base, 4), "");
    EXPECT_EQ(CopyBasePath("NoFolder.asm", "Demo"), "Demo");
}
