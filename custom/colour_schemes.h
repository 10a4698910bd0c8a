// Colour schemes: every colour block of the settings as one set, the built-in
// "Classic", "Dark" and "Light" sets, and scheme files (initialisation-file text,
// one key a colour) that users save and edit by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"

namespace vantor {

struct SchemeColours {
    MiscColors misc = kDefaultMiscColors;
    SyntaxColors syntax = kDefaultSyntaxColors;
    ChromeColors chrome = kDefaultChromeColors;
};
bool operator==(const SchemeColours& a, const SchemeColours& b);

SchemeColours ColoursOf(const Settings& s);
void PutColours(const SchemeColours& c, Settings& s);

constexpr int kBuiltInSchemes = 3;
// "Classic" (the default blocks), "Dark", "Light", in menu order.
const char* BuiltInSchemeName(int index);
SchemeColours BuiltInScheme(int index);
// The built-in scheme of that name (any case), or -1.
int FindBuiltInScheme(const std::string& name);

// Where a scheme key puts its colour.
enum class SchemeBlock { Misc, Syntax, Chrome };
struct SchemeKey {
    const char* section;
    const char* key;
    SchemeBlock block;
    int index;
};
// Every colour of the three blocks once, in file order.
const std::vector<SchemeKey>& SchemeKeys();

// Colours are written "#RRGGBB", followed by "bold", "italic" or "flags HH" for the
// edit control's style bits in the high byte.
std::string FormatSchemeColour(std::uint32_t colour);
bool ParseSchemeColour(const std::string& text, std::uint32_t* colour);

std::string WriteSchemeText(const SchemeColours& c);
// Takes every key that names a readable colour; missing and unreadable keys keep what c
// held (so a file from before a colour existed still loads). Returns the keys taken.
int ReadSchemeText(const std::string& text, SchemeColours& c);

// A user scheme's file name ("Night" -> "Night.ini") and back; empty when the name
// cannot be a plain file name in the schemes folder.
std::string SchemeFileName(const std::string& name);
std::string SchemeNameFromFile(const std::string& fileName);

// WCAG contrast ratio of two colours (1 to 21), style bits ignored.
double ContrastRatio(std::uint32_t a, std::uint32_t b);
// Every place where text of one colour is drawn on a background of another.
struct TextOnBack {
    std::string role;
    std::uint32_t text;
    std::uint32_t back;
};
std::vector<TextOnBack> TextRoles(const SchemeColours& c);

} // namespace vantor
