// The four fonts the Format menu changes, as plain data: which record each command
// edits, and the print font with the rules its dialog result goes through.
#pragma once
#include "core/settings.h"

namespace vantor {

// Commands 6051-6054 in order.
enum class FontKind : int { Edit = 1, Line = 2, Tree = 3, Print = 4 };
inline constexpr int kFontKindCount = 4;
bool IsFontKind(int kind);

// Point sizes the print font dialog offers.
inline constexpr int kPrintFontMinPoints = 6;
inline constexpr int kPrintFontMaxPoints = 32;

// The print font is not stored: each run starts with "Courier New", height value -10, weight 600.
FontImage DefaultPrintFont();
// The live print font record (the printing module reads face, weight and height from it).
FontImage& PrintFont();

// What a chosen print font becomes: bold (700) is printed semibold (600), and a height
// below -9 is raised by one (-12 becomes -11).
void AdjustPrintFont(FontImage& font);

// The record a kind edits: the three stored fonts, or the print font.
FontImage& FontRecord(Settings& s, FontKind kind);

} // namespace vantor
