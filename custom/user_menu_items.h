// The stored item strings of the Build, Addins, Tools and Help menus: their kinds and
// fields, the accelerator names, the defaults written on first run, and what choosing
// an item does. Plain data only; the registry and the menus are user_menus_win.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// Menu numbers as the command router passes them.
enum UserMenuNumber : int { kBuildMenu = 1, kAddinsMenu = 2, kToolsMenu = 3, kHelpMenu = 4 };
constexpr int kUserMenuCount = 4;
constexpr int kMaxUserMenuItems = 399;
// A stored item is read into a buffer of this size; a value that does not fit counts as missing.
constexpr std::size_t kItemBufferSize = 250;

struct UserMenuInfo {
    const char *subkey; // under the settings key
    int idBase;         // the n-th item has the id base + n
};
// menu is 1 to 4.
const UserMenuInfo &UserMenu(int menu);
// The menu number of a user item's command id, or 0.
int UserMenuOfId(int id);

extern const char kMenuCountValue[];  // "Menu Cnt"
extern const char kSeparatorItem[];   // "---- (Separator) ----"
extern const char kSubmenuPrefix[];   // "SUBMENU: "
extern const char kUserNamesSubkey[]; // "User Defined Names"

// "Menu " and the id in four digits.
std::string ItemValueName(int id);

// The older "**** Separator ****" form (optionally with "^") becomes the current one.
std::string NormalizeSeparator(const std::string &item);

// How one stored string shows in its menu.
enum class EntryKind { Ignored, Command, Submenu, Separator };
struct MenuEntry {
    EntryKind kind = EntryKind::Ignored;
    std::string text;        // menu text (command item: before the first ':', tab and key name included)
    std::string accelerator; // the key name after the last tab of a command item's text
    bool grayed = false;     // state 1
    bool inSubmenu = false;  // ends in "^"
};
MenuEntry ParseMenuEntry(const std::string &item);

// One stored item as read, in id order; missing ids are simply absent.
struct StoredItem {
    int id = 0;
    std::string text;
};
// An entry placed in the menu: submenu is the index (into entries) of the header it
// belongs to, or -1 for the menu's own level.
struct PlannedEntry {
    EntryKind kind = EntryKind::Ignored;
    int id = 0;
    std::string text;
    bool grayed = false;
    int submenu = -1;
};
struct AcceleratorUse {
    std::string name;
    int id = 0;
};
struct MenuPlan {
    std::vector<PlannedEntry> entries;
    std::vector<AcceleratorUse> accelerators;
};
// storedCount is "Menu Cnt" minus the id base. At start-up a menu whose only item is a
// separator shows nothing (hideLoneSeparator); a rebuild shows it.
MenuPlan PlanUserMenu(const std::vector<StoredItem> &items, int storedCount, bool hideLoneSeparator);

// The five fields of an item read for running it.
struct UserMenuItem {
    std::string text;        // up to 63 characters
    std::string commandLine; // up to 255
    std::string function;    // up to 63
    std::string parameters;  // up to 63
    std::string state;       // up to 9
};
UserMenuItem SplitItemFields(const std::string &item);

// Composes an item string as the menu editor writes it. state is 0 or 1, or -1 for none.
struct ItemParts {
    std::string text;
    std::string accelerator; // empty for none
    std::string commandLine;
    std::string function;   // add-in DLL items only
    std::string parameters; // add-in DLL items only, "wParam,lParam"
    int state = -1;
    bool inSubmenu = false;
};
std::string ComposeItemString(const ItemParts &parts);
std::string SeparatorString(bool inSubmenu);
std::string SubmenuHeaderString(const std::string &title);

// Accelerator table entries: modifier byte (1 virtual key, 4 Shift, 8 Ctrl, 16 Alt), key, command.
struct AccelEntry {
    std::uint8_t modifiers = 0;
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};
// Derives modifiers and key from a key name such as "Alt+Shift+F12"; false when no key results.
bool ParseAcceleratorName(const std::string &name, AccelEntry *entry);
// The 136 key names the menu editor offers, in its order.
std::vector<std::string> AcceleratorNames();

// The items written on first run; root is the editor's root folder (trailing backslash).
std::vector<std::string> DefaultMenuItems(int menu, const std::string &root);
// Whether the defaults are (re)written: a subkey created just now, or an Addins or Help
// menu that holds fewer items than its defaults need.
bool ShouldWriteDefaults(int menu, bool subkeyCreated, bool haveCount, std::uint32_t count);

// User code names: "1c01".."1c40" and their defaults "User Defined Code 1u01"...
constexpr int kUserCodeNames = 40;
std::string UserCodeNameValue(int number);
std::string DefaultUserCodeName(int number);
// The first name number to write with its default (then every later one), or 0 for none.
int FirstUserCodeNameToWrite(bool have01, bool have31);

// What choosing an item does.
enum class ItemAction { Nothing, Start, HelpContents, OpenDocument, CallAddin };
struct ItemPlan {
    ItemAction action = ItemAction::Nothing;
    std::string path; // the command line, whole: never split into a program and arguments
    std::string function;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};
// The three letters an item's command line is judged by, folded to lower case.
std::string CommandLineExtension(const std::string &commandLine);
ItemPlan PlanUserMenuItem(int menu, const UserMenuItem &item);

} // namespace vantor
