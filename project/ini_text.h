// Initialisation-file text ("[Section]" lines, key=value entries) read and
// written in memory. Sections and keys match without regard to case; blanks
// around keys and values are dropped when read. Writing keeps every other line
// byte for byte, so text before the first section (the pointer file's header
// line) survives.
#pragma once
#include <string>
#include <vector>

namespace vantor {

// The value of key in section, or "" when the section or key is missing.
std::string IniRead(const std::string &text, const std::string &section, const std::string &key);

// Whether the section (or the key in it) is present.
bool IniHasSection(const std::string &text, const std::string &section);
bool IniHasKey(const std::string &text, const std::string &section, const std::string &key);

// Sets key=value in section: replaces the key's line, else appends the entry
// after the section's last entry, else appends the section at the end.
void IniWrite(std::string &text, const std::string &section, const std::string &key, const std::string &value);

// The keys of a section in file order (duplicates once, first wins).
std::vector<std::string> IniKeys(const std::string &text, const std::string &section);

// The section's own lines, from its "[...]" line to the line before the next
// section, with their line ends; "" when missing.
std::string IniSectionText(const std::string &text, const std::string &section);

} // namespace vantor
