#include "text_tools/shift_text.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

struct Case {
    const char* name;
    ShiftMode mode;
    const char* line;
    int caret;
    const char* expected;
};

// Space count 3 and target column 10 throughout, the defaults users start with.
const Case kCases[] = {
    {"insert at line start", ShiftMode::Insert, "mov eax, 1", 0, "   mov eax, 1"},
    {"insert mid line", ShiftMode::Insert, "mov eax, 1", 3, "mov    eax, 1"},
    {"insert into empty line", ShiftMode::Insert, "", 0, "   "},
    {"remove three", ShiftMode::Remove, "   mov eax, 1", 0, "mov eax, 1"},
    {"remove at most three", ShiftMode::Remove, "      mov", 0, "   mov"},
    {"remove fewer blanks than asked", ShiftMode::Remove, "  mov", 0, "mov"},
    {"remove tabs count as blanks", ShiftMode::Remove, "\t mov", 0, "mov"},
    {"remove nothing at a non-blank", ShiftMode::Remove, "mov   eax", 0, "mov   eax"},
    {"remove after the caret only", ShiftMode::Remove, "mov    eax", 3, "mov eax"},
    {"column from column 1", ShiftMode::Column, "mov eax, 1", 0, "         mov eax, 1"},
    {"column skips leading spaces", ShiftMode::Column, "  mov", 0, "         mov"},
    {"column pulls back from 15", ShiftMode::Column, "label:        mov", 14, "label:   mov"},
    {"column pulls back at most to the text", ShiftMode::Column, "label:   x    mov", 14, "label:   x    mov"},
    {"column stops at blanks end", ShiftMode::Column, "abcdefghi  mov", 11, "abcdefghimov"},
    {"column at target does nothing", ShiftMode::Column, "abcdefghi mov", 9, "abcdefghi mov"},
    {"column over-indented comes back", ShiftMode::Column, "              mov", 0, "         mov"},
    {"column on a blank rest of line", ShiftMode::Column, "mov   ", 3, "mov   "},
    {"column on an empty line", ShiftMode::Column, "", 0, ""},
    {"caret past line end is clamped", ShiftMode::Insert, "ab", 9, "ab   "},
};

TEST(ShiftText, Cases) {
    for (const Case& c : kCases) {
        ShiftEdit edit = ComputeShift(c.mode, c.line, c.caret, 3, 10);
        EXPECT_EQ(ApplyShift(c.line, edit), c.expected) << c.name;
        EXPECT_EQ(edit.changes, std::string(c.line) != c.expected) << c.name;
    }
}

TEST(ShiftText, ColumnPutsFirstCharacterAtTarget) {
    // For every start column left of the target, the text lands exactly on it.
    for (int target = 1; target <= 20; ++target) {
        for (int caret = 0; caret < target - 1; ++caret) {
            std::string line(static_cast<std::size_t>(caret), 'x');
            line += "mov";
            std::string out = ApplyShift(line, ComputeShift(ShiftMode::Column, line, caret, 3, target));
            EXPECT_EQ(out.find("mov"), static_cast<std::size_t>(target - 1)) << target << " " << caret;
        }
    }
}

TEST(ShiftText, CaretStaysInFrontOfTheSameCharacter) {
    struct CaretCase {
        ShiftMode mode;
        const char* line;
        int caret;
        int expected;
    };
    const CaretCase cases[] = {
        {ShiftMode::Insert, "mov", 0, 0},                   // before the new spaces
        {ShiftMode::Remove, "   mov", 0, 0},
        {ShiftMode::Column, "mov", 0, 0},
        {ShiftMode::Column, "label:        mov", 14, 9}, // pulled back with its text
        {ShiftMode::Column, "              mov", 0, 0},
        {ShiftMode::Column, "abcdefghi mov", 9, 9},       // nothing changed
    };
    for (const CaretCase& c : cases) {
        ShiftEdit edit = ComputeShift(c.mode, c.line, c.caret, 3, 10);
        EXPECT_EQ(CaretAfterShift(edit, c.caret), c.expected) << c.line;
    }
}

TEST(ShiftText, ReplacementIsOneRange) {
    ShiftEdit edit = ComputeShift(ShiftMode::Column, "label:        mov", 14, 3, 10);
    ASSERT_TRUE(edit.changes);
    EXPECT_EQ(edit.start, 9);
    EXPECT_EQ(edit.length, 5);
    EXPECT_EQ(edit.text, "");
}

} // namespace
