// The font set every document control is given: "FontEdit" as normal, with bold,
// italic and bold-italic variants, and "FontLine" for the line numbers.
#pragma once
#include <windows.h>

#include <functional>

#include "codeedit/codeedit_messages.h"

namespace vantor {

// Character heights the Ctrl+wheel zoom stays within (as LOGFONT heights: negative).
inline constexpr int kSmallestFontHeight = -6;
inline constexpr int kLargestFontHeight = -40;

// Builds the set from the settings (replacing any earlier one).
void CreateEditFonts();
void DestroyEditFonts();
// Gives "FontEdit" a new height and makes the current set match it. Controls holding the
// previous set keep working: its handles stay valid until DestroyEditFonts.
void ChangeEditFontHeight(int height);
// After a font dialog changed "FontEdit" (edit) or "FontLine" (line): makes the new handles,
// lets handOut give the set to every control that holds the old one, then deletes the old
// handles and every set kept for other zoom heights (they were built from the old fonts).
void ReplaceEditFonts(bool edit, bool line, const std::function<void(const codeedit::FontSet&)>& handOut);
// The current set; its handles are null before CreateEditFonts.
codeedit::FontSet* EditFonts();

// The new "FontEdit" height after one wheel step: away from the user (positive delta) makes the
// text smaller, towards the user larger, within kSmallestFontHeight..kLargestFontHeight.
int ZoomedFontHeight(int height, int wheelDelta);

} // namespace vantor
