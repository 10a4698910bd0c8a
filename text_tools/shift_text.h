// The F5/F6/F7 re-indent at the caret as a pure text transform: given the caret's
// line and offset, it says which characters to replace by what. The Win32 side
// applies the result as one undoable replacement.
#pragma once
#include <string>
#include <string_view>

namespace vantor {

enum class ShiftMode { Insert, Remove, Column };

struct ShiftEdit {
    bool changes = false;   // false: leave the text alone
    int start = 0;          // offset in the line of the replaced range
    int length = 0;         // characters replaced
    std::string text;       // what replaces them
};

// line: the caret's line without its line end; caretOffset: the caret's offset in it.
// spaceNum: "Set Space Num"; shiftTo: "Set Shift To" (1-based column).
ShiftEdit ComputeShift(ShiftMode mode, std::string_view line, int caretOffset, int spaceNum, int shiftTo);

// Where the caret goes afterwards: back where it was, moved left by what was removed
// before it, so it stays in front of the same character.
int CaretAfterShift(const ShiftEdit& edit, int caretOffset);

// Applies an edit to a line (for callers and tests that work on plain text).
std::string ApplyShift(std::string_view line, const ShiftEdit& edit);

} // namespace vantor
