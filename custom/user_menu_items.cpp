#include "custom/user_menu_items.h"

#include <cstdio>

#include "core/text_helpers.h"

namespace vantor {

const char kMenuCountValue[] = "Menu Cnt";
const char kSeparatorItem[] = "---- (Separator) ----";
const char kSubmenuPrefix[] = "SUBMENU: ";
const char kUserNamesSubkey[] = "User Defined Names";

namespace {

// The length of kSubmenuPrefix including its final blank; the two must change together.
constexpr std::size_t kSubmenuPrefixLength = 9;
// The most characters kept of text, command line, function, parameters and state, in the order of
// the array in SplitItemFields.
constexpr std::size_t kFieldLimits[5] = {63, 255, 63, 63, 9};
constexpr std::uint16_t kKeyF1 = 112;

// Row n - 1 belongs to menu number n, so the order is fixed. Item ids start one above the base:
// the first Build item is 2101.
const UserMenuInfo kMenus[kUserMenuCount] = {
    {"Build Menu Items", 2100},
    {"User Addin Items", 3100},
    {"Tools Menu Items", 4100},
    {"Help Menu Items", 7100},
};

bool EndsInMark(const std::string &s) {
    return !s.empty() && s.back() == '^';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The state stands last: ";" and one character, before a final "^" when there is one.
bool EndsInState(const std::string &s, char state) {
    // In "Run:a.exe;1^" the mark is left out of the length first, so the last two characters
    // looked at are ";1".
    std::size_t n = s.size();
    if (EndsInMark(s))
        --n;
    return n >= 2 && s[n - 2] == ';' && s[n - 1] == state;
}

} // namespace

const UserMenuInfo &UserMenu(int menu) {
    // A number outside the range gives the Build row, so the returned reference is valid for
    // whatever menu is passed.
    return kMenus[(menu >= 1 && menu <= kUserMenuCount ? menu : 1) - 1];
}

// Returns 0 for an id in none of the ranges. The base itself is not an item: 2100 gives 0 and 2101
// gives 1.
int UserMenuOfId(int id) {
    for (int menu = 1; menu <= kUserMenuCount; ++menu) {
        int base = kMenus[menu - 1].idBase;
        if (id > base && id <= base + kMaxUserMenuItems)
            return menu;
    }
    return 0;
}

std::string ItemValueName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "Menu %04u", static_cast<unsigned>(id));
    return name;
}

std::string NormalizeSeparator(const std::string &item) {
    // The older form starts with "*" and has its "S" at index 3 or 5, as in "** Separator" and
    // "**** Separator". The size tests come first so that short strings are not read past their
    // end.
    bool old =
        !item.empty() && item[0] == '*' && ((item.size() > 3 && item[3] == 'S') || (item.size() > 5 && item[5] == 'S'));
    if (!old)
        return item;
    return SeparatorString(EndsInMark(item));
}

MenuEntry ParseMenuEntry(const std::string &rawItem) {
    const std::string item = NormalizeSeparator(rawItem);
    MenuEntry entry;
    const std::size_t n = item.size();
    std::size_t afterTab = std::string::npos;
    // The first pattern met from the left settles the kind. "SUBMENU: X" is recognised at its "S",
    // before the colon at index 7 could make it a command. A string that matches nothing leaves
    // the entry at its defaults.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = item[i];
        if (c == '\t')
            afterTab = i + 1;
        if (c == ':') {
            entry.kind = EntryKind::Command;
            // The text keeps the tab and the accelerator for display: "Open\tCtrl+O:a.exe" gives
            // the text "Open\tCtrl+O" and the accelerator "Ctrl+O".
            entry.text = item.substr(0, i);
            if (afterTab != std::string::npos)
                entry.accelerator = item.substr(afterTab, i - afterTab);
            entry.grayed = EndsInState(item, '1');
            entry.inSubmenu = EndsInMark(item);
            return entry;
        }
        // In "---- (Separator) ----" the "S" stands at index 6, so the very first dash matches.
        if (c == '-' && i + 6 < n && item[i + 6] == 'S') {
            entry.kind = EntryKind::Separator;
            entry.inSubmenu = EndsInMark(item);
            return entry;
        }
        if (c == 'S' && i + 7 < n && item[i + 2] == 'B' && item[i + 7] == ':') {
            entry.kind = EntryKind::Submenu;
            // The prefix test ends at the colon, so "SUBMENU:" without the blank gets this far
            // with 8 characters; substr from 9 would throw, hence the length check and the empty
            // title.
            entry.text = i + kSubmenuPrefixLength <= n ? item.substr(i + kSubmenuPrefixLength) : std::string();
            // Submenus are one level deep: a header always opens on the menu's own level.
            if (EndsInMark(entry.text))
                entry.text.pop_back();
            return entry;
        }
    }
    return entry;
}

// Builds the menu in stored order. Ignored strings are skipped, so positions in the plan can
// differ from those in items; that is why every planned entry carries its stored id.
MenuPlan PlanUserMenu(const std::vector<StoredItem> &items, int storedCount, bool hideLoneSeparator) {
    MenuPlan plan;
    if (storedCount <= 0)
        return plan;
    if (hideLoneSeparator && storedCount == 1 && items.size() == 1 &&
        ParseMenuEntry(items[0].text).kind == EntryKind::Separator)
        return plan;
    // Index in plan.entries of the latest submenu header, -1 before the first. An index stays
    // valid when the vector grows, which a pointer would not.
    int current = -1;
    for (const StoredItem &stored : items) {
        MenuEntry e = ParseMenuEntry(stored.text);
        if (e.kind == EntryKind::Ignored)
            continue;
        PlannedEntry planned;
        planned.kind = e.kind;
        planned.id = stored.id;
        planned.text = e.text;
        planned.grayed = e.grayed;
        if (e.kind == EntryKind::Submenu) {
            plan.entries.push_back(planned);
            current = static_cast<int>(plan.entries.size()) - 1;
            continue;
        }
        // An item marked for a submenu before any header stays on the menu's own level.
        planned.submenu = e.inSubmenu ? current : -1;
        if (e.kind == EntryKind::Command && !e.accelerator.empty())
            plan.accelerators.push_back({e.accelerator, stored.id});
        plan.entries.push_back(planned);
    }
    return plan;
}

// Cuts a stored item into its five fields. The text field still holds the tab and accelerator.
// "Edit:C:\x.exe:F:1,2;0" gives "Edit", "C:\x.exe", "F", "1,2" and "0": the colon after the drive
// letter is followed by a backslash and so does not separate.
UserMenuItem SplitItemFields(const std::string &stored) {
    std::string item = stored;
    // The mark must go first, because the state's ";" is recognised by being second from the end.
    if (EndsInMark(item))
        item.pop_back();
    std::string *fields[5];
    UserMenuItem result;
    fields[0] = &result.text;
    fields[1] = &result.commandLine;
    fields[2] = &result.function;
    fields[3] = &result.parameters;
    fields[4] = &result.state;
    const std::size_t n = item.size();
    std::size_t f = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = item[i];
        // ";" is a legal file-name character: only the one that introduces the final state
        // separates, so a path holding ";" is run whole rather than cut short.
        bool separates = (c == ':' && !(i + 1 < n && item[i + 1] == '\\')) || (c == ';' && i + 2 == n);
        if (separates) {
            // A fifth separator would lead past the last field, so the rest of the string is
            // dropped.
            if (++f == 5)
                break;
            continue;
        }
        // Characters over the limit are dropped but the scan goes on, so the later fields still
        // land in their places.
        if (fields[f]->size() < kFieldLimits[f])
            fields[f]->push_back(c);
    }
    return result;
}

std::string SeparatorString(bool inSubmenu) {
    return std::string(kSeparatorItem) + (inSubmenu ? "^" : "");
}

std::string SubmenuHeaderString(const std::string &title) {
    return kSubmenuPrefix + title;
}

// Text "Run", accelerator "Alt+R", command line "a.exe" and state 0 give "Run\tAlt+R:a.exe;0".
std::string ComposeItemString(const ItemParts &parts) {
    std::string s = parts.text;
    if (!parts.accelerator.empty())
        s += "\t" + parts.accelerator;
    s += ":" + parts.commandLine;
    // Both are written as soon as one is present, so that parameters without a function keep their
    // position.
    if (!parts.function.empty() || !parts.parameters.empty())
        s += ":" + parts.function + ":" + parts.parameters;
    // A state other than 0 or 1 means that none is written.
    if (parts.state == 0 || parts.state == 1)
        s += parts.state ? ";1" : ";0";
    // The mark has to be last, since EndsInMark looks only at the final character.
    if (parts.inSubmenu)
        s += "^";
    return s;
}

// Reads names such as those from AcceleratorNames into an accelerator entry; on false the entry is
// untouched. "Ctrl+Shift+F5" gives modifiers 1 + 8 + 4 = 13 and key 112 + 5 - 1 = 116.
bool ParseAcceleratorName(const std::string &name, AccelEntry *entry) {
    // The bits are those of the Windows accelerator table: 1 virtual key, 4 Shift, 8 Ctrl, 16 Alt.
    std::uint8_t modifiers = 1;
    const std::size_t n = name.size();
    auto functionKey = [&](std::size_t digitsAt, std::size_t count) -> bool {
        // The digits must reach the end of the name, so "F1x" fails, and for any one name only one
        // of the two digit counts can fit.
        if (digitsAt + count != n)
            return false;
        for (std::size_t k = 0; k < count; ++k)
            if (!IsDigit(name[digitsAt + k]))
                return false;
        int number = name[digitsAt] - '0';
        if (count == 2)
            number = number * 10 + (name[digitsAt + 1] - '0');
        if (number < 1 || number > 24)
            return false;
        entry->modifiers = modifiers;
        entry->key = static_cast<std::uint16_t>(kKeyF1 + number - 1);
        return true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n) {
            const char a = name[i], b = name[i + 1];
            if (a == 'S' && b == 'h') {
                modifiers += 4;
                continue;
            }
            if (a == 'C' && b == 't') {
                modifiers += 8;
                continue;
            }
            if (a == 'A' && b == 'l') {
                modifiers += 16;
                continue;
            }
        }
        // A single character after the last "+" is the key itself: "Ctrl+a" gives 65 with
        // modifiers 9. This comes before the function keys, so "Alt+F" means the letter F.
        if (name[i] == '+' && i + 2 == n) {
            char key = name[i + 1];
            if (key >= 'a' && key <= 'z')
                key = static_cast<char>(key - 'a' + 'A'); // a lower-case letter would name a keypad key
            entry->modifiers = modifiers;
            // Going through eight unsigned bits keeps a character above 127 from being
            // sign-extended into the 16-bit key.
            entry->key = static_cast<std::uint8_t>(key);
            return true;
        }
        const bool plusF = name[i] == '+' && i + 1 < n && name[i + 1] == 'F';
        // Without a "+", the "F" counts only as the first character of the name, which puts its
        // digits at index 1.
        const bool bareF = i == 0 && name[0] == 'F';
        const std::size_t digitsAt = plusF ? i + 2 : 1;
        if ((plusF || bareF) && (functionKey(digitsAt, 1) || functionKey(digitsAt, 2)))
            return true;
    }
    return false;
}

// Gives 26 + 12 + 6 * 12 + 26 = 136 names, each in a form ParseAcceleratorName accepts.
std::vector<std::string> AcceleratorNames() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c)
        names.push_back(std::string("Ctrl+") + c);
    for (int k = 1; k <= 12; ++k)
        names.push_back("F" + std::to_string(k));
    for (const char *prefix : {"Ctrl+F", "Shift+F", "Shift+Ctrl+F", "Alt+F", "Alt+Ctrl+F", "Alt+Shift+F"})
        for (int k = 1; k <= 12; ++k)
            names.push_back(prefix + std::to_string(k));
    for (char c = 'A'; c <= 'Z'; ++c)
        names.push_back(std::string("Alt+") + c);
    return names;
}

// The strings have the stored form, and root must end in a backslash. Order matters for the
// add-ins: an item ending in "^" joins the nearest "SUBMENU: " header above it, while the unmarked
// separator between the two groups stays on the menu's own level.
std::vector<std::string> DefaultMenuItems(int menu, const std::string &root) {
    switch (menu) {
    case kBuildMenu:
    case kToolsMenu:
        return {kSeparatorItem};
    case kHelpMenu:
        return {kSeparatorItem, "Error Codes:" + root + "HelpFiles\\WinErrorCodes.txt",
                "Lang - Page Code:" + root + "HelpFiles\\LangCode.txt"};
    case kAddinsMenu: {
        const std::string sundry = root + "Addins\\Sundry\\Sundry.dll:DllProc:";
        const std::string inSub = SeparatorString(true);
        return {kSeparatorItem,
                "SUBMENU: Projects",
                "NewProject:" + sundry + "22,0;0^",
                "ProjProbe:" + root + "Addins\\ProjProbe\\ProjProbe.dll:DllProc:1,0;0^",
                kSeparatorItem,
                "SUBMENU: Sundry",
                "New Tab:" + sundry + "1,0;0^",
                "Open File:" + sundry + "2,0;0^",
                "Close Tab:" + sundry + "2,1;0^",
                "Save As:" + sundry + "3,0;0^",
                "Print:" + sundry + "4,0;0^",
                inSub,
                "Get a Reg Path:" + sundry + "5,0;0^",
                inSub,
                "InvertCase\tAlt+I:" + sundry + "41,0;0^",
                "LowerCase\tAlt+L:" + sundry + "42,0;0^",
                "UpperCase\tAlt+U:" + sundry + "43,0;0^"};
    }
    default:
        return {};
    }
}

// The stored count is the menu's id base plus the number of items. For Addins, 3099 is broken and
// brings the defaults, while 3100 is an empty menu and is kept. Build and Tools get defaults only
// when their subkey is new.
bool ShouldWriteDefaults(int menu, bool subkeyCreated, bool haveCount, std::uint32_t count) {
    if (subkeyCreated)
        return true;
    // Only a missing or broken count: a menu holding a single item of the user's own
    // (count = base + 1) keeps it.
    if (menu == kAddinsMenu || menu == kHelpMenu)
        return !haveCount || count < static_cast<std::uint32_t>(UserMenu(menu).idBase);
    return false;
}

std::string UserCodeNameValue(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "1c%02d", number);
    return name;
}

std::string DefaultUserCodeName(int number) {
    char name[40];
    std::snprintf(name, sizeof name, "User Defined Code 1u%02d", number);
    return name;
}

// The number to start writing from, or 0 when both are there. A missing first name outranks a
// missing 31st.
int FirstUserCodeNameToWrite(bool have01, bool have31) {
    if (!have01)
        return 1;
    if (!have31)
        return 31;
    return 0;
}

// Returns three lower-case characters. A dot fifth from the end covers a closing quote and
// four-letter extensions: "a.exe" in quotes gives "exe", and a.html gives "htm". Otherwise the
// last three characters are taken, or the whole line if it is shorter.
std::string CommandLineExtension(const std::string &commandLine) {
    const std::size_t n = commandLine.size();
    std::string ext;
    if (n >= 5 && commandLine[n - 5] == '.')
        ext = commandLine.substr(n - 4, 3);
    else
        ext = commandLine.substr(n >= 3 ? n - 3 : 0);
    FoldLower(ext);
    return ext;
}

// Decides what choosing an item does, without doing it. An empty command line returns the default
// plan, and the path is cleared again whenever no action was found, so a filled path goes with a
// real action.
ItemPlan PlanUserMenuItem(int menu, const UserMenuItem &item) {
    ItemPlan plan;
    const std::string &line = item.commandLine;
    if (line.empty())
        return plan;
    plan.path = line;
    const std::string ext = CommandLineExtension(line);
    switch (menu) {
    case kBuildMenu:
    case kToolsMenu:
        // Build and Tools items start programs and batch files only; other extensions leave the
        // plan without an action.
        if (ext == "exe" || ext == "com" || ext == "bat")
            plan.action = ItemAction::Start;
        break;
    case kHelpMenu:
        // Help items have no such limit: whatever is neither "hlp" nor "exe" is opened as a
        // document.
        plan.action = ext == "hlp"   ? ItemAction::HelpContents
                      : ext == "exe" ? ItemAction::Start
                                     : ItemAction::OpenDocument;
        break;
    case kAddinsMenu: {
        // The test is case-sensitive: ".EXE" names a DLL.
        if (line.size() >= 3 && line[line.size() - 3] == 'e') {
            plan.action = ItemAction::Start;
            break;
        }
        plan.action = ItemAction::CallAddin;
        plan.function = item.function;
        const std::size_t comma = item.parameters.find(',');
        // "41,0" gives 41 and 0. Without a comma, substr up to npos takes the whole string as the
        // first number and the second is 0.
        plan.wParam = ParseNumber(item.parameters.substr(0, comma), 10);
        plan.lParam = comma == std::string::npos ? 0 : ParseNumber(item.parameters.substr(comma + 1), 10);
        break;
    }
    default:
        break;
    }
    if (plan.action == ItemAction::Nothing)
        plan.path.clear();
    return plan;
}

} // namespace vantor
