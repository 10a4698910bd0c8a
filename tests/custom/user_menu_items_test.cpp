/*
 * Checks the rules that turn stored user-menu strings into menu entries, shortcuts and actions,
 * using plain strings and numbers without a window or registry. A stored string is read in two
 * ways: as an entry to display, with its kind, grayed state and submenu mark, or as separate
 * fields that decide what choosing it does. Planning takes a menu's numbered strings together,
 * because a submenu header governs items stored after it. Several tests walk a table of cases and
 * print the input on a mismatch, so a failing row can be found by its string. The tests share
 * nothing but the constant root folder.
 */
#include "custom/user_menu_items.h"

#include <gtest/gtest.h>

#include <set>

using namespace vantor;

namespace {

// Given with its closing backslash; the expected default paths have a single one between the root
// and folders such as HelpFiles.
const std::string kRoot = "C:\\Vantor\\";

// Gives the texts consecutive ids from base + 1, as a menu without gaps is stored: with base 2100
// the first text becomes 2101. The base itself is no item's id; as a count it means an empty menu.
std::vector<StoredItem> Numbered(int base, const std::vector<std::string> &texts) {
    std::vector<StoredItem> items;
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({base + 1 + static_cast<int>(i), texts[i]});
    return items;
}

} // namespace

// Each string is parsed alone here, so a closing ^ can only mark an entry as meant for a submenu;
// finding the header it belongs to is left to PlanUserMenu. The mark does not hide the state
// before it: "Tool:C:\t.exe;1^" is both grayed and in a submenu.
TEST(UserMenuItems, EntriesAreClassifiedFromTheirStrings) {
    struct Case {
        const char *item;
        EntryKind kind;
        const char *text;
        // Taken from behind the last tab, while text keeps the tabs: "a\tb\tCtrl+K" gives "Ctrl+K"
        // here and stays whole in text.
        const char *accelerator;
        bool grayed, inSubmenu;
    };
    // Neighbouring rows differ in one mark at a time, so a failure points to the rule that broke.
    // A string with no colon that is neither separator nor header is ignored.
    const Case cases[] = {
        {"---- (Separator) ----", EntryKind::Separator, "", "", false, false},
        {"---- (Separator) ----^", EntryKind::Separator, "", "", false, true},
        {"**** Separator ****", EntryKind::Separator, "", "", false, false},
        {"**** Separator ****^", EntryKind::Separator, "", "", false, true},
        {"***S", EntryKind::Separator, "", "", false, false}, // fourth character S
        {"SUBMENU: Projects", EntryKind::Submenu, "Projects", "", false, false},
        {"Tool:C:\\t.exe;1", EntryKind::Command, "Tool", "", true, false},
        {"Tool:C:\\t.exe;1^", EntryKind::Command, "Tool", "", true, true},
        {"Tool:C:\\t.exe;0", EntryKind::Command, "Tool", "", false, false},
        {"Tool:C:\\t.exe", EntryKind::Command, "Tool", "", false, false},
        {"Tool:C:\\t1.exe", EntryKind::Command, "Tool", "", false, false}, // a 1 without ";" is no state
        {"Calc\tAlt+F12:C:\\calc.exe", EntryKind::Command, "Calc\tAlt+F12", "Alt+F12", false, false},
        {"a\tb\tCtrl+K:x.exe", EntryKind::Command, "a\tb\tCtrl+K", "Ctrl+K", false, false},
        {"no separator here", EntryKind::Ignored, "", "", false, false},
        {"", EntryKind::Ignored, "", "", false, false},
    };
    for (const Case &c : cases) {
        MenuEntry e = ParseMenuEntry(c.item);
        EXPECT_EQ(e.kind, c.kind) << c.item;
        EXPECT_EQ(e.text, c.text) << c.item;
        EXPECT_EQ(e.accelerator, c.accelerator) << c.item;
        EXPECT_EQ(e.grayed, c.grayed) << c.item;
        EXPECT_EQ(e.inSubmenu, c.inSubmenu) << c.item;
    }
    // The older asterisk form is rewritten to the dashed one, and the submenu mark has to survive
    // that, or the line would move to the menu's own level.
    EXPECT_EQ(NormalizeSeparator("**** Separator ****^"), "---- (Separator) ----^");
    // Text that merely begins with an asterisk comes back unchanged.
    EXPECT_EQ(NormalizeSeparator("*abc"), "*abc");
}

TEST(UserMenuItems, DefaultAddinsPlanHasTwoSubmenus) {
    // 17 is the number of stored positions, ids 3101 to 3117, and true asks for the plan as made
    // at start-up.
    MenuPlan plan = PlanUserMenu(Numbered(3100, DefaultMenuItems(kAddinsMenu, kRoot)), 17, true);
    ASSERT_EQ(plan.entries.size(), 17u);
    int topLevel = 0;
    std::vector<int> submenus;
    // The loop must bind by reference: the index of a header is worked out from the address of e
    // within the vector, which a copy would not have.
    for (const PlannedEntry &e : plan.entries) {
        // submenu holds the index of the owning header in this same list, and is negative for an
        // entry on the menu's own level.
        if (e.submenu < 0)
            ++topLevel;
        if (e.kind == EntryKind::Submenu)
            submenus.push_back(static_cast<int>(&e - plan.entries.data()));
    }
    EXPECT_EQ(topLevel, 4); // separator, Projects, separator, Sundry
    ASSERT_EQ(submenus.size(), 2u);
    EXPECT_EQ(plan.entries[submenus[0]].text, "Projects");
    EXPECT_EQ(plan.entries[submenus[1]].text, "Sundry");
    int inProjects = 0, inSundry = 0, separatorsInSundry = 0;
    // Each comparison adds 0 or 1, so the sums count the entries that name either header as their
    // owner.
    for (const PlannedEntry &e : plan.entries) {
        inProjects += e.submenu == submenus[0];
        inSundry += e.submenu == submenus[1];
        separatorsInSundry += e.submenu == submenus[1] && e.kind == EntryKind::Separator;
    }
    // The groups add up to the whole plan: 4 on the top level, 2 in Projects and 11 in Sundry make
    // 17.
    EXPECT_EQ(inProjects, 2);
    EXPECT_EQ(inSundry - separatorsInSundry, 9); // nine items and two separators
    EXPECT_EQ(separatorsInSundry, 2);
    EXPECT_EQ(plan.entries[2].text, "NewProject");
    // Headers and separators use up ids too: index 2 is the third stored string, so its id is 3100
    // + 3.
    EXPECT_EQ(plan.entries[2].id, 3103);
    ASSERT_EQ(plan.accelerators.size(), 3u);
    EXPECT_EQ(plan.accelerators[0].name, "Alt+I");
    EXPECT_EQ(plan.accelerators[0].id, 3115);
    EXPECT_EQ(plan.accelerators[2].name, "Alt+U");
    EXPECT_EQ(plan.accelerators[2].id, 3117);
}

TEST(UserMenuItems, PlanEdgeCases) {
    // A lone separator shows nothing at start-up, but does on a rebuild.
    EXPECT_TRUE(PlanUserMenu(Numbered(2100, {kSeparatorItem}), 1, true).entries.empty());
    // The same input with the last argument false, as for a rebuild, keeps the separator.
    EXPECT_EQ(PlanUserMenu(Numbered(2100, {kSeparatorItem}), 1, false).entries.size(), 1u);
    // A lone command item is shown either way.
    EXPECT_EQ(PlanUserMenu(Numbered(2100, {"Run:C:\\run.exe;0"}), 1, true).entries.size(), 1u);
    // Missing ids keep the numbers of the ones after them.
    std::vector<StoredItem> gapped = {{4101, "A:a.exe"}, {4103, "C:c.exe"}};
    // The count is 3 although two items are given, because it spans ids 4101 to 4103 and 4102 is
    // absent. Passing 2 would describe a range that ends before 4103.
    MenuPlan plan = PlanUserMenu(gapped, 3, true);
    ASSERT_EQ(plan.entries.size(), 2u);
    EXPECT_EQ(plan.entries[1].id, 4103);
    EXPECT_EQ(plan.entries[1].text, "C");
    // An item marked for a submenu before any header stays on the menu's own level.
    plan = PlanUserMenu(Numbered(2100, {"Orphan:o.exe^", "SUBMENU: S", "In:i.exe^", "Out:o.exe"}), 4, true);
    ASSERT_EQ(plan.entries.size(), 4u);
    // The header comes at index 1, too late for this entry; its mark is not remembered for a later
    // submenu.
    EXPECT_EQ(plan.entries[0].submenu, -1);
    EXPECT_EQ(plan.entries[2].submenu, 1);
    // "Out" has no mark, so it returns to the menu's own level although a submenu was open just
    // before it.
    EXPECT_EQ(plan.entries[3].submenu, -1);
    // A submenu of six keeps stored order.
    plan = PlanUserMenu(
        Numbered(7100, {"SUBMENU: Six", "1:a.txt^", "2:b.txt^", "3:c.txt^", "4:d.txt^", "5:e.txt^", "6:f.txt^"}), 7,
        true);
    ASSERT_EQ(plan.entries.size(), 7u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(plan.entries[i].text, std::to_string(i));
        // The header is entry 0, so 0 means inside the submenu; the top level would be -1.
        EXPECT_EQ(plan.entries[i].submenu, 0);
    }
    EXPECT_TRUE(PlanUserMenu({}, 0, true).entries.empty());
}

// Colons part the fields, but the one after a drive letter stays in the command line. With
// function and parameters present, "22,0;0^" splits into parameters "22,0" and state "0", and the
// submenu mark belongs to neither.
TEST(UserMenuItems, FieldsAreSplitAtTheirSeparators) {
    struct Case {
        const char *item;
        const char *text;
        const char *commandLine;
        const char *function;
        const char *parameters;
        const char *state;
    };
    const Case cases[] = {
        {"NewProject:C:\\V\\Addins\\Sundry\\Sundry.dll:DllProc:22,0;0^", "NewProject",
         "C:\\V\\Addins\\Sundry\\Sundry.dll", "DllProc", "22,0", "0"},
        {"Error Codes:C:\\V\\HelpFiles\\WinErrorCodes.txt", "Error Codes", "C:\\V\\HelpFiles\\WinErrorCodes.txt", "",
         "", ""},
        // Text, command line and a state: the state lands in the third field.
        {"Tool:C:\\t.exe;1", "Tool", "C:\\t.exe", "1", "", ""},
        {"Calc\tAlt+F12:calc.exe;0^", "Calc\tAlt+F12", "calc.exe", "0", "", ""},
        // ";" inside a file name does not cut the path.
        {"Run:C:\\My;Tools\\run.exe;0", "Run", "C:\\My;Tools\\run.exe", "0", "", ""},
        {"Run:C:\\a;b.exe", "Run", "C:\\a;b.exe", "", "", ""},
        // A fifth separator ends the read.
        {"a:b:c:d:e:f:g", "a", "b", "c", "d", "e"},
        {"", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        UserMenuItem item = SplitItemFields(c.item);
        EXPECT_EQ(item.text, c.text) << c.item;
        EXPECT_EQ(item.commandLine, c.commandLine) << c.item;
        EXPECT_EQ(item.function, c.function) << c.item;
        EXPECT_EQ(item.parameters, c.parameters) << c.item;
        EXPECT_EQ(item.state, c.state) << c.item;
    }
    // Fields never grow past their limits.
    UserMenuItem longText =
        SplitItemFields(std::string(100, 'x') + ":" + std::string(200, 'p') + ":" + std::string(80, 'f'));
    // Text and function keep 63 of their 100 and 80 characters. The command line has a larger
    // limit, so its 200 characters come through whole, and cutting the text does not shift the
    // later fields.
    EXPECT_EQ(longText.text.size(), 63u);
    EXPECT_EQ(longText.commandLine.size(), 200u);
    EXPECT_EQ(longText.function.size(), 63u);
}

// Composing and both ways of reading have to agree on the format, so each composed string is
// checked literally and then fed to ParseMenuEntry and SplitItemFields. A change to one of the
// three must be matched in the others.
TEST(UserMenuItems, ComposedStringsReadBackAsTheirParts) {
    struct Case {
        // State -1 writes no state at all, 0 writes ";0" and 1 writes ";1", which reads back as
        // grayed.
        ItemParts parts;
        const char *expected;
    };
    const Case cases[] = {
        {{"Run", "", "C:\\Tools\\run.exe", "", "", 0, false}, "Run:C:\\Tools\\run.exe;0"},
        {{"Calc", "Alt+F12", "calc.exe", "", "", 1, true}, "Calc\tAlt+F12:calc.exe;1^"},
        {{"New Tab", "", "C:\\S.dll", "DllProc", "1,0", 0, true}, "New Tab:C:\\S.dll:DllProc:1,0;0^"},
        {{"Doc", "", "C:\\a.txt", "", "", -1, false}, "Doc:C:\\a.txt"},
    };
    for (const Case &c : cases) {
        const std::string s = ComposeItemString(c.parts);
        EXPECT_EQ(s, c.expected);
        MenuEntry e = ParseMenuEntry(s);
        EXPECT_EQ(e.kind, EntryKind::Command) << s;
        EXPECT_EQ(e.accelerator, c.parts.accelerator) << s;
        EXPECT_EQ(e.grayed, c.parts.state == 1) << s;
        EXPECT_EQ(e.inSubmenu, c.parts.inSubmenu) << s;
        UserMenuItem item = SplitItemFields(s);
        EXPECT_EQ(item.commandLine, c.parts.commandLine) << s;
        // Without a function the state takes the third field, so "Run:C:\Tools\run.exe;0" reads
        // back with function "0". Comparing it with the empty part would fail for a correct
        // string.
        if (!c.parts.function.empty()) {
            EXPECT_EQ(item.function, c.parts.function) << s;
            EXPECT_EQ(item.parameters, c.parts.parameters) << s;
        }
    }
    EXPECT_EQ(SeparatorString(true), "---- (Separator) ----^");
    EXPECT_EQ(SubmenuHeaderString("Tools"), "SUBMENU: Tools");
    EXPECT_EQ(ItemValueName(3101), "Menu 3101");
    // The number is padded to four digits, so the value names of small ids keep the same width.
    EXPECT_EQ(ItemValueName(7), "Menu 0007");
}

// The modifiers are the Windows accelerator flags added up: 1 for a virtual key, 4 Shift, 8 Ctrl
// and 16 Alt. "Shift+Ctrl+F5" is therefore 1 + 4 + 8 = 13, with key 116, and the order of the
// names does not matter.
TEST(UserMenuItems, AcceleratorNamesGiveModifiersAndKeys) {
    struct Case {
        const char *name;
        bool ok;
        int modifiers, key;
    };
    const Case cases[] = {
        {"Alt+Shift+F12", true, 1 + 16 + 4, 123},
        {"Alt+F12", true, 17, 123},
        {"Ctrl+F", true, 9, 'F'},
        {"Ctrl+F1", true, 9, 112},
        {"Shift+Ctrl+F5", true, 13, 116},
        {"Alt+Ctrl+F10", true, 25, 121},
        {"F1", true, 1, 112},
        {"F12", true, 1, 123},
        {"Alt+I", true, 17, 'I'},
        {"Ctrl+z", true, 9, 'Z'}, // folded: a lower-case code would be a keypad key
        {"Ctrl+", false, 0, 0},
        {"F0", false, 0, 0},
        {"Whatever", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case &c : cases) {
        AccelEntry e;
        EXPECT_EQ(ParseAcceleratorName(c.name, &e), c.ok) << c.name;
        // A rejected name promises nothing about the contents of e, so they are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(e.modifiers, c.modifiers) << c.name;
        EXPECT_EQ(e.key, c.key) << c.name;
    }
    // Every offered name gives a key of its own.
    std::vector<std::string> names = AcceleratorNames();
    ASSERT_EQ(names.size(), 136u);
    EXPECT_EQ(names.front(), "Ctrl+A");
    // The Ctrl letters fill positions 0 to 25 and the plain function keys 26 to 37, which puts
    // "Ctrl+F1" at 38.
    EXPECT_EQ(names[26], "F1");
    EXPECT_EQ(names[38], "Ctrl+F1");
    EXPECT_EQ(names.back(), "Alt+Z");
    std::set<int> combos;
    for (const std::string &name : names) {
        AccelEntry e;
        ASSERT_TRUE(ParseAcceleratorName(name, &e)) << name;
        // Key codes fit in the low 16 bits, so shifting the modifiers above them gives two
        // different combinations different numbers. Two names for one shortcut would leave the set
        // smaller than the list.
        combos.insert(e.modifiers << 16 | e.key);
    }
    EXPECT_EQ(combos.size(), 136u);
}

TEST(UserMenuItems, DefaultsAndWhenTheyAreWritten) {
    EXPECT_EQ(DefaultMenuItems(kBuildMenu, kRoot), std::vector<std::string>{kSeparatorItem});
    EXPECT_EQ(DefaultMenuItems(kToolsMenu, kRoot), std::vector<std::string>{kSeparatorItem});
    std::vector<std::string> help = DefaultMenuItems(kHelpMenu, kRoot);
    ASSERT_EQ(help.size(), 3u);
    EXPECT_EQ(help[1], "Error Codes:C:\\Vantor\\HelpFiles\\WinErrorCodes.txt");
    EXPECT_EQ(help[2], "Lang - Page Code:C:\\Vantor\\HelpFiles\\LangCode.txt");
    std::vector<std::string> addins = DefaultMenuItems(kAddinsMenu, kRoot);
    ASSERT_EQ(addins.size(), 17u);
    EXPECT_EQ(addins[2], "NewProject:C:\\Vantor\\Addins\\Sundry\\Sundry.dll:DllProc:22,0;0^");
    EXPECT_EQ(addins[3], "ProjProbe:C:\\Vantor\\Addins\\ProjProbe\\ProjProbe.dll:DllProc:1,0;0^");
    EXPECT_EQ(addins[11], "---- (Separator) ----^");
    EXPECT_EQ(addins[14], "InvertCase\tAlt+I:C:\\Vantor\\Addins\\Sundry\\Sundry.dll:DllProc:41,0;0^");

    // Build and Tools get defaults just when their key was newly created. Addins and Help also get
    // them when the count is missing or lies outside the menu's own range, such as 17 for a menu
    // based at 3100. A count equal to the base is a valid empty menu and must not be refilled.
    struct Case {
        int menu;
        bool created, haveCount;
        std::uint32_t count;
        bool write;
    };
    const Case cases[] = {
        {kBuildMenu, true, false, 0, true},      {kBuildMenu, false, false, 0, false},
        {kToolsMenu, false, true, 4100, false},  {kAddinsMenu, false, true, 3101, false}, // one item of the user's
        {kAddinsMenu, false, true, 3102, false}, {kAddinsMenu, false, false, 0, true},
        {kAddinsMenu, false, true, 3100, false}, // emptied by the user
        {kAddinsMenu, false, true, 17, true},    // not a count of this menu
        {kHelpMenu, false, true, 7101, false},   {kHelpMenu, false, true, 7102, false},
        {kHelpMenu, false, false, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShouldWriteDefaults(c.menu, c.created, c.haveCount, c.count), c.write) << c.menu << " " << c.count;

    EXPECT_EQ(UserCodeNameValue(7), "1c07");
    EXPECT_EQ(DefaultUserCodeName(7), "User Defined Code 1u07");
    EXPECT_EQ(DefaultUserCodeName(40), "User Defined Code 1u40");
    // The arguments tell whether the first name and name 31 are present. The result is the number
    // to start writing from, and 0 means nothing is to be written.
    EXPECT_EQ(FirstUserCodeNameToWrite(false, false), 1);
    EXPECT_EQ(FirstUserCodeNameToWrite(false, true), 1);
    EXPECT_EQ(FirstUserCodeNameToWrite(true, false), 31);
    EXPECT_EQ(FirstUserCodeNameToWrite(true, true), 0);
    EXPECT_EQ(UserMenuOfId(2101), kBuildMenu);
    EXPECT_EQ(UserMenuOfId(7499), kHelpMenu);
    // Help ids end at 7499, and 0 stands for an id of no user menu.
    EXPECT_EQ(UserMenuOfId(7500), 0);
    // The base of a menu is not an item, so the lowest Addins id is 3101.
    EXPECT_EQ(UserMenuOfId(3100), 0);
}

// The menu matters as much as the extension: an .html file is opened from Help but does nothing
// from Tools. For Addins the lower-case exe is matched exactly, so "P.EXE" is called as a DLL,
// while Build starts "RUN.EXE" as a program.
TEST(UserMenuItems, ChosenItemsPlanTheirAction) {
    struct Case {
        int menu;
        const char *item;
        ItemAction action;
        const char *function;
        // Read from the parameters field: "22,0" gives 22 and 0, and "7" alone leaves lParam at 0.
        std::uint32_t wParam, lParam;
    };
    const Case cases[] = {
        {kBuildMenu, "Run:C:\\Tools\\run.exe;0", ItemAction::Start, "", 0, 0},
        {kBuildMenu, "Run:C:\\Tools\\RUN.EXE", ItemAction::Start, "", 0, 0}, // extension folded
        {kToolsMenu, "Batch:C:\\Tools\\go.bat", ItemAction::Start, "", 0, 0},
        {kToolsMenu, "Com:C:\\Tools\\go.com", ItemAction::Start, "", 0, 0},
        {kToolsMenu, "Page:C:\\Docs\\page.html", ItemAction::Nothing, "", 0, 0},
        {kToolsMenu, "Empty:", ItemAction::Nothing, "", 0, 0},
        {kHelpMenu, "Page:C:\\Docs\\page.html", ItemAction::OpenDocument, "", 0, 0},
        {kHelpMenu, "Codes:C:\\V\\HelpFiles\\WinErrorCodes.txt", ItemAction::OpenDocument, "", 0, 0},
        {kHelpMenu, "Api:C:\\Help\\WIN32.HLP", ItemAction::HelpContents, "", 0, 0},
        {kHelpMenu, "Viewer:C:\\Help\\view.exe", ItemAction::Start, "", 0, 0},
        {kHelpMenu, "Nothing:", ItemAction::Nothing, "", 0, 0},
        {kAddinsMenu, "New:C:\\S.dll:DllProc:22,0;0^", ItemAction::CallAddin, "DllProc", 22, 0},
        {kAddinsMenu, "Close:C:\\S.dll:DllProc:2,1;0", ItemAction::CallAddin, "DllProc", 2, 1},
        {kAddinsMenu, "Prog:C:\\p.exe:DllProc:1,0;0", ItemAction::Start, "", 0, 0},
        {kAddinsMenu, "Caps:C:\\P.EXE:DllProc:1,0;0", ItemAction::CallAddin, "DllProc", 1, 0},
        {kAddinsMenu, "Bare:Sundry.dll:Fn:7", ItemAction::CallAddin, "Fn", 7, 0},
        {kAddinsMenu, "Empty:", ItemAction::Nothing, "", 0, 0},
    };
    for (const Case &c : cases) {
        UserMenuItem item = SplitItemFields(c.item);
        ItemPlan plan = PlanUserMenuItem(c.menu, item);
        EXPECT_EQ(plan.action, c.action) << c.item;
        // When nothing is to be done the path is left open, so it is not compared.
        if (c.action != ItemAction::Nothing) {
            EXPECT_EQ(plan.path, item.commandLine) << c.item;
        }
        // Empty unless an add-in is called, even where the split item holds something in that
        // field, such as the state "0" of the first row.
        EXPECT_EQ(plan.function, c.function) << c.item;
        EXPECT_EQ(plan.wParam, c.wParam) << c.item;
        EXPECT_EQ(plan.lParam, c.lParam) << c.item;
    }
    struct ExtCase {
        const char *line;
        const char *ext;
    };
    const ExtCase exts[] = {
        {"a.exe", "exe"}, {"a.HTML", "htm"}, {"a.Hlp", "hlp"}, {"ab", "ab"}, {"", ""}, {"run.exec", "exe"},
    };
    // The extension is folded to lower case and cut to three characters, which is why "a.HTML"
    // gives "htm" and "run.exec" counts as "exe". A short line without a dot is returned as it is.
    for (const ExtCase &e : exts)
        EXPECT_EQ(CommandLineExtension(e.line), e.ext) << e.line;
}
