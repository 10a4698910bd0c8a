// The resource editor's view of a resource script: which resources it holds and on
// which lines, and the text of new resources to append.
#pragma once
#include <string>
#include <vector>

namespace vantor::rescraft {

struct RcEntry {
    std::string type; // upper case: "DIALOGEX", "MENU", "STRINGTABLE", "ICON", "24"...
    std::string name; // empty for a string table
    int firstLine = 0; // zero-based, inclusive
    int lastLine = 0;
};

// Lists the resources of a script in order. Preprocessor lines and comments are skipped;
// a block resource runs from its header to the END (or "}") that closes it.
std::vector<RcEntry> ScanResourceScript(const std::string& text);

// The text shown for an entry in the list: type, name and first line (counted from 1).
std::string EntryLabel(const RcEntry& entry);

enum class NewResource { Dialog, Menu, Strings, Accelerators };

// A resource block to append, with a name no entry uses yet and, for a string table, the
// smallest string id the script does not use yet; lines end with "\r\n".
std::string NewResourceText(NewResource kind, const std::vector<RcEntry>& existing, const std::string& script);

// The ids of the strings in the script's string tables (numbers, or names #defined as numbers).
std::vector<long> StringIds(const std::string& script, const std::vector<RcEntry>& entries);

// prefix followed by the smallest number from 1 that no entry's name uses.
std::string UniqueName(const std::vector<RcEntry>& existing, const std::string& prefix);

// Offsets of the line starts of text (a line ends with "\n"); the first is 0.
std::vector<std::size_t> LineStarts(const std::string& text);

} // namespace vantor::rescraft
