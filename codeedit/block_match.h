// Matching pairs for the caret: brackets within a stretch of text, and the assembler's
// block directives (PROC/ENDP, MACRO/ENDM, STRUCT/ENDS, .IF/.ENDIF, .WHILE/.ENDW,
// .REPEAT/.UNTIL) by line, with nesting.
#pragma once
#include "codeedit/document.h"

namespace codeedit {

struct BracePair {
    Pos open = -1;  // position of the opening bracket, -1 when there is no pair
    Pos close = -1; // position of its partner
};

// Brackets looked at: ( ) [ ] < >. The one just before the caret is taken first, then the
// one at it; its partner is searched at most `reach` characters away. Brackets inside
// comments and quoted strings of the lines crossed do not count.
BracePair MatchBrace(const Document& doc, Pos caret, Pos reach = 20000);

// The line of the block directive that pairs with the one on `line`; -1 when the line holds
// none or its partner is missing. Letter case does not matter.
Pos MatchBlock(const Document& doc, Pos line);

} // namespace codeedit
