// Word boundaries for double-click selection and Ctrl+arrow movement.
#pragma once
#include "codeedit/document.h"

namespace codeedit {

enum class CharClass { Word, Space, LineBreak, Punctuation };

// Letters, digits, '_', '@', '$', '?' and characters above 127 make up words.
bool IsWordChar(char c);
CharClass ClassOf(char c);

struct TextRange {
    Pos start;
    Pos end;
};

// The run of characters of one class around pos (a line break alone is its own run);
// at the end of a line the run before pos is taken.
TextRange WordAt(const Document& doc, Pos pos);
// Ctrl+Right: past the run at pos and the blanks after it; a line break stops it.
Pos NextWordStart(const Document& doc, Pos pos);
// Ctrl+Left: back over blanks, then to the start of the run before.
Pos PreviousWordStart(const Document& doc, Pos pos);

} // namespace codeedit
