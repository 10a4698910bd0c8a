#include "text_tools/shift_text.h"

#include <algorithm>

namespace vantor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks from offset on, at most limit of them.
int CountBlanks(std::string_view line, int offset, int limit) {
    int n = 0;
    while (n < limit && offset + n < static_cast<int>(line.size()) && IsBlank(line[offset + n]))
        ++n;
    return n;
}

ShiftEdit Insert(int at, int count) {
    ShiftEdit e;
    if (count <= 0)
        return e;
    e.changes = true;
    e.start = at;
    e.text.assign(static_cast<std::size_t>(count), ' ');
    return e;
}

ShiftEdit Remove(int at, int count) {
    ShiftEdit e;
    if (count <= 0)
        return e;
    e.changes = true;
    e.start = at;
    e.length = count;
    return e;
}

// Pulls the text at column `column` (1-based, the caret's) back to column target.
ShiftEdit PullBack(std::string_view line, int column, int target) {
    int back = column - target;
    int at = target - 1;
    return Remove(at, CountBlanks(line, at, back));
}

} // namespace

ShiftEdit ComputeShift(ShiftMode mode, std::string_view line, int caretOffset, int spaceNum, int shiftTo) {
    const int size = static_cast<int>(line.size());
    int p = std::clamp(caretOffset, 0, size);
    switch (mode) {
    case ShiftMode::Insert:
        return Insert(p, spaceNum);
    case ShiftMode::Remove:
        return Remove(p, CountBlanks(line, p, spaceNum));
    case ShiftMode::Column:
        break;
    }
    const int target = std::max(shiftTo, 1);
    int column = p + 1;
    if (target > column) {
        while (p < size && line[p] == ' ') {
            ++p;
            ++column;
        }
        // Nothing to move when the rest of the line is blank.
        if (CountBlanks(line, p, size) == size - p)
            return {};
        if (target > column)
            return Insert(p, target - column);
        // Skipping the spaces went past the target: bring the text back to it.
        return PullBack(line, column, target);
    }
    return PullBack(line, column, target);
}

int CaretAfterShift(const ShiftEdit& edit, int caretOffset) {
    if (!edit.changes || edit.start >= caretOffset)
        return caretOffset;
    int removedBefore = std::min(edit.start + edit.length, caretOffset) - edit.start;
    return caretOffset - removedBefore;
}

std::string ApplyShift(std::string_view line, const ShiftEdit& edit) {
    std::string out(line);
    if (!edit.changes)
        return out;
    out.replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length), edit.text);
    return out;
}

} // namespace vantor
