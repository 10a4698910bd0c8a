// What the preferences dialog offers and how it turns texts into settings: the
// four value lists, the scroll-speed label, the path rules for "Update" and
// "Browse". Plain data; the dialog itself is custom/preferences_dialog.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// The four one-line lists, in the order of their controls 201, 202, 205, 206.
enum class PrefList { TabWidth, ScrollSpeed, LineWidth, WheelNum };

// The texts a list offers, in list order ("001", "002", ...).
const std::vector<std::string>& PrefListTexts(PrefList list);
// The numbers of the scroll-speed list, in list order (1, 2, 4, ... 300).
const std::vector<std::uint32_t>& ScrollSpeedTable();

// A setting as the lists write it: three digits with leading zeros.
std::string PrefListText(std::uint32_t value);
// Index of the text that equals the value's three-digit text; -1 when the list has none.
int PrefListIndexOf(PrefList list, std::uint32_t value);
// A picked list text as a decimal number.
std::uint32_t ParsePrefListText(const std::string& text);

// Label 702: the first table value not smaller than the control's speed. Past the last
// value no entry reaches it, so the speed itself is shown.
std::string ScrollSpeedLabel(std::uint32_t currentSpeed);

// "Update": a path field shorter than 4 characters is stored as an empty value.
inline constexpr std::size_t kMinStoredPath = 4;
// Path fields and the Browse buffer hold at most this many characters.
inline constexpr std::size_t kPathFieldMax = 256;
std::string PathToStore(const std::string& fieldText);

// The number fields 203 and 204: an unsigned decimal, 0 when the text is not a number.
std::uint32_t ParseNumberField(const std::string& text);

// "Browse": rows 0-6 hold folders, row 7 (field 408) the Win32 help file.
inline constexpr int kHelpFileRow = 7;
bool IsFolderRow(int row);
// The initial file name of the open dialog: the field's text, with "*.*" for folder rows.
std::string BrowseStartName(int row, const std::string& fieldText);
// What the row receives from the chosen file: the full path for the help file row, else
// the path up to and including the last "\" (unchanged when it has none).
std::string BrowseResult(int row, const std::string& chosenPath);

} // namespace vantor
