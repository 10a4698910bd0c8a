/*
 * Turns the text of a resource script into a list of entries with line ranges, and writes the text
 * of new resources. The text is cut into lines and a line into words; the first two words decide
 * whether a resource starts there, and a block is then followed to its closing END. Free names and
 * string ids are worked out from such a list, so a caller scans first and passes the list on with
 * the same script. Nothing is kept between calls.
 */
#include "tools/rescraft/rc_script.h"

#include <algorithm>
#include <cctype>

namespace vantor::rescraft {
namespace {

std::string Upper(std::string s) {
    // toupper accepts no negative values other than EOF, so bytes above 127 go through unsigned
    // char first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Words of a line outside quoted strings and "//" comments; quoted strings become "\"".
std::vector<std::string> Words(const std::string& line, bool& hasQuote) {
    // For IDI_APP ICON "app.ico" the result is IDI_APP, ICON and a lone quote mark, with hasQuote
    // true: callers learn that a string stood there, but not its text.
    std::vector<std::string> words;
    hasQuote = false;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (IsBlank(c) || c == ',') {
            ++i;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '"') {
            hasQuote = true;
            words.push_back("\"");
            // A string without a closing quote is taken to run to the end of the line.
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') { // "" is a quote inside the string
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
            }
        } else {
            std::size_t start = i;
            // The first character is already known to be no blank, comma or quote, so at least one
            // is taken and the outer loop moves on.
            while (i < line.size() && !IsBlank(line[i]) && line[i] != ',' && line[i] != '"')
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The comparison is exact, here and in IsFileType, so the type has to be in upper case already.
bool IsBlockType(const std::string& type) {
    static const char* const kBlocks[] = {"DIALOG", "DIALOGEX", "MENU",    "MENUEX",  "STRINGTABLE",
                                          "ACCELERATORS", "VERSIONINFO", "TOOLBAR", "DLGINIT"};
    for (const char* b : kBlocks)
        if (type == b)
            return true;
    return false;
}

bool IsFileType(const std::string& type) {
    static const char* const kFiles[] = {"ICON", "BITMAP", "CURSOR", "FONT", "MESSAGETABLE", "HTML", "RCDATA", "AVI"};
    for (const char* f : kFiles)
        if (type == f)
            return true;
    return !type.empty() && std::isdigit(static_cast<unsigned char>(type[0])); // numbered types such as 24
}

// A newline at the very end adds no empty last line: "a\r\nb\r\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    return lines;
}

// The line of the END that closes the block whose header (skip words) is on line first.
int BlockEnd(const std::vector<std::string>& lines, int first, std::size_t skip) {
    // For a menu with one popup the depth goes 1, 2, 1, 0, and the line of the second END is
    // returned. An END met at depth 0 is ignored.
    int depth = 0;
    bool opened = false;
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
        bool quote = false;
        std::vector<std::string> words = Words(lines[i], quote);
        // The header's own words are passed over, so a resource that happens to be named BEGIN or
        // END does not change the depth.
        for (std::size_t w = i == first ? skip : 0; w < words.size(); ++w) {
            std::string u = Upper(words[w]);
            if (u == "BEGIN" || u == "{") {
                ++depth;
                opened = true;
            } else if ((u == "END" || u == "}") && depth > 0) {
                if (--depth == 0 && opened)
                    return i;
            }
        }
    }
    // A block that is never closed reaches to the last line.
    return static_cast<int>(lines.size()) - 1;
}

} // namespace

std::vector<std::size_t> LineStarts(const std::string& text) {
    // "a\nb\n" gives 0, 2 and 4: after a closing newline the last start equals the size of the
    // text.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    return starts;
}

std::vector<RcEntry> ScanResourceScript(const std::string& text) {
    std::vector<RcEntry> entries;
    std::vector<std::string> lines = SplitLines(text);
    bool inComment = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // A copy, because the comment cuts below must not alter the lines that BlockEnd reads.
        std::string line = lines[i];
        if (inComment) {
            std::size_t close = line.find("*/");
            if (close == std::string::npos)
                continue;
            line.erase(0, close + 2);
            inComment = false;
        }
        std::size_t open = line.find("/*");
        if (open != std::string::npos) {
            std::size_t close = line.find("*/", open + 2);
            if (close == std::string::npos) {
                inComment = true;
                line.erase(open);
            } else {
                line.erase(open, close + 2 - open);
            }
        }
        std::size_t lead = line.find_first_not_of(" \t");
        if (lead == std::string::npos || line[lead] == '#')
            continue;
        bool quote = false;
        std::vector<std::string> words = Words(line, quote);
        if (words.empty())
            continue;
        RcEntry entry;
        std::string first = Upper(words[0]);
        // Script-wide statements look like "name type" lines but are not resources.
        if (first == "LANGUAGE" || first == "VERSION" || first == "CHARACTERISTICS")
            continue;
        // A string table has no name, so its type is the first word and the name stays empty.
        if (first == "STRINGTABLE") {
            entry.type = first;
        } else if (words.size() >= 2 && words[1] != "\"") {
            entry.type = Upper(words[1]);
            entry.name = words[0];
            if (!IsBlockType(entry.type) && !IsFileType(entry.type))
                continue;
        } else {
            continue;
        }
        entry.firstLine = entry.lastLine = i;
        // A resource from a file is one line; RCDATA and numbered types may also be blocks.
        bool block = IsBlockType(entry.type) || (!quote && entry.type != "ICON" && entry.type != "BITMAP" &&
                                                 entry.type != "CURSOR");
        // "1 RCDATA" with no quoted file name is treated as a block, while "1 RCDATA" followed by
        // a quoted name stays a single line.
        if (block) {
            // The empty name of a string table means one header word to pass over; other entries
            // have two.
            entry.lastLine = BlockEnd(lines, i, entry.name.empty() ? 1 : 2);
            // Lines inside the block are not headers of their own.
            int end = entry.lastLine;
            entries.push_back(entry);
            // The loop goes on after the END. Without the jump, the line FONT 8, "MS Sans Serif"
            // inside a dialog would be listed as a resource named FONT of type 8.
            i = end;
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::string EntryLabel(const RcEntry& entry) {
    std::string label = entry.type;
    if (!entry.name.empty())
        label += "  " + entry.name;
    return label + "  (" + std::to_string(entry.firstLine + 1) + ")";
}

std::string UniqueName(const std::vector<RcEntry>& existing, const std::string& prefix) {
    // Names are compared without regard to case: with IDD_DIALOG1 and idd_dialog2 present, the
    // result is IDD_DIALOG3. The list is finite, so a free number is reached after at most one try
    // more than it has entries.
    for (int n = 1;; ++n) {
        std::string name = prefix + std::to_string(n);
        bool used = false;
        for (const RcEntry& e : existing)
            used = used || Upper(e.name) == Upper(name);
        if (!used)
            return name;
    }
}

namespace {

// A number as a script writes it (decimal or 0x hex), or -1.
long ScriptNumber(const std::string& word) {
    if (word.empty())
        return -1;
    // At least one digit must follow the prefix; a bare "0x" is read as decimal and fails at the
    // x.
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    std::size_t i = hex ? 2 : 0;
    long value = 0;
    for (; i < word.size(); ++i) {
        int digit = std::isdigit(static_cast<unsigned char>(word[i])) ? word[i] - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(word[i]))
                        ? std::toupper(static_cast<unsigned char>(word[i])) - 'A' + 10
                        : -1;
        // Tested before the multiplication, so at most 0xFFFF is multiplied and the result stays
        // well inside a long. "0x1F" goes 1, then 1 * 16 + 15 = 31. Any other character gives -1.
        if (digit < 0 || value > 0xFFFF)
            return -1;
        value = value * (hex ? 16 : 10) + digit;
    }
    return value;
}

} // namespace

std::vector<long> StringIds(const std::string& script, const std::vector<RcEntry>& entries) {
    std::vector<std::size_t> starts = LineStarts(script);
    auto line = [&](int i) {
        // Entry line numbers can index the starts because both count lines by "\n"; the last line
        // runs to the end of the script.
        std::size_t end = i + 1 < static_cast<int>(starts.size()) ? starts[i + 1] : script.size();
        return script.substr(starts[i], end - starts[i]);
    };
    // Ids named by #define: resolved so a named string counts too.
    std::vector<std::pair<std::string, long>> defines;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        bool quote = false;
        std::vector<std::string> words = Words(line(i), quote);
        if (words.size() >= 3 && words[0] == "#define")
            defines.emplace_back(words[1], ScriptNumber(words[2]));
    }
    std::vector<long> ids;
    for (const RcEntry& e : entries) {
        if (e.type != "STRINGTABLE")
            continue;
        // The header line and the END line are left out, as the strings stand between them.
        for (int i = e.firstLine + 1; i < e.lastLine && i < static_cast<int>(starts.size()); ++i) {
            bool quote = false;
            std::vector<std::string> words = Words(line(i), quote);
            // A string line has an id first and a quoted text after it, so BEGIN and blank lines
            // drop out here.
            if (words.empty() || !quote || words[0] == "\"")
                continue;
            long id = ScriptNumber(words[0]);
            // Names are looked up only when the word is no number. The first definition with a
            // usable value wins, since id is then no longer negative; one that is not a number
            // holds -1 and the search goes on.
            for (const auto& [name, value] : defines)
                if (id < 0 && name == words[0])
                    id = value;
            if (id >= 0)
                ids.push_back(id);
        }
    }
    return ids;
}

std::string NewResourceText(NewResource kind, const std::vector<RcEntry>& existing, const std::string& script) {
    switch (kind) {
    case NewResource::Dialog:
        return UniqueName(existing, "IDD_DIALOG") +
               " DIALOGEX 0, 0, 200, 120\r\n"
               "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\r\n"
               "CAPTION \"Dialog\"\r\n"
               "FONT 8, \"MS Sans Serif\"\r\n"
               "BEGIN\r\n"
               "    DEFPUSHBUTTON \"OK\", IDOK, 140, 100, 50, 14\r\n"
               "END\r\n";
    case NewResource::Menu:
        return UniqueName(existing, "IDM_MENU") + " MENU\r\n"
                                                  "BEGIN\r\n"
                                                  "    POPUP \"&File\"\r\n"
                                                  "    BEGIN\r\n"
                                                  "        MENUITEM \"E&xit\", 1001\r\n"
                                                  "    END\r\n"
                                                  "END\r\n";
    case NewResource::Strings: {
        std::vector<long> used = StringIds(script, existing);
        // With 1, 2 and 4 in use the new string gets 3. Ids given through #define count as used
        // too.
        long id = 1;
        while (std::find(used.begin(), used.end(), id) != used.end())
            ++id;
        return "STRINGTABLE\r\n"
               "BEGIN\r\n"
               "    " +
               std::to_string(id) +
               ", \"Text\"\r\n"
               "END\r\n";
    }
    case NewResource::Accelerators:
        return UniqueName(existing, "IDA_ACCEL") +
               " ACCELERATORS\r\n"
               "BEGIN\r\n"
               "    \"N\", 1001, VIRTKEY, CONTROL\r\n"
               "END\r\n";
    }
    // The four kinds return above; this covers a value outside the enumeration.
    return {};
}

} // namespace vantor::rescraft
