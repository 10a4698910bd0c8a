// The user menus in the real main window: defaults on a fresh registry, stored items
// with their states, submenus and shortcuts, and what choosing an item starts.
#include "tests/app/editor_fixture.h"

#include <fstream>

#include "host/shell_calls.h"
#include "app/startup.h"
#include "core/strings.h"
#include "custom/run_user_item_win.h"
#include "custom/user_menus_win.h"
#include "resources/command_ids.h"
#include "tests/support/scripted_prompter.h"
#include "tests/tools/addin_probe.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Entries of the editor's own accelerator table, before any user item's.
constexpr std::size_t kBuiltInKeys = 66;

// Takes the place of the shell for as long as it lives, so choosing an item leaves a record
// instead of starting a program. The order of calls is kept, which lets a test match them against
// the commands it sent.
class RecordingShell : public ShellCalls {
public:
    struct Call {
        std::string kind, file, parameters, folder;
        UINT command;
    };
    // Registers its own address, so the object must stay where it is until the destructor
    // withdraws it.
    RecordingShell() { SetShellCalls(this); }
    ~RecordingShell() override { SetShellCalls(nullptr); }
    INT_PTR Open(HWND, const std::string &file, const std::string &parameters, const std::string &folder) override {
        calls.push_back({"open", file, parameters, folder, 0});
        // ShellExecute reports success with values above 32, so 33 makes the caller believe the
        // program started.
        return 33;
    }
    bool Help(HWND, const std::string &helpFile, UINT command, ULONG_PTR) override {
        calls.push_back({"help", helpFile, "", "", command});
        return true;
    }
    void About(HWND, const std::string &, const std::string &, HICON) override {}
    std::vector<Call> calls;
};

// Raw access to a menu subkey, as stored items are found there.
class Subkey {
public:
    // Opens the key or creates it when absent. Merely naming a subkey before LoadUserMenus
    // therefore makes it exist already, which matters for menus that get defaults on creation. The
    // name is joined straight onto kRegistryKey.
    explicit Subkey(const char *name) {
        RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kRegistryKey) + name).c_str(), 0, nullptr, 0,
                        KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    }
    ~Subkey() {
        if (key_)
            RegCloseKey(key_);
    }
    void Put(const std::string &value, const std::string &text) {
        RegSetValueExA(key_, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(text.data()),
                       static_cast<DWORD>(text.size()));
    }
    void Count(DWORD count) {
        RegSetValueExA(key_, kMenuCountValue, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&count), sizeof count);
    }
    // A missing value reads as 0, which no menu stores as its count, since even an empty one
    // stores its base.
    DWORD Count() const {
        DWORD value = 0, size = sizeof value;
        return RegQueryValueExA(key_, kMenuCountValue, nullptr, nullptr, reinterpret_cast<BYTE *>(&value), &size) ==
                       ERROR_SUCCESS
                   ? value
                   : 0;
    }
    std::string Get(const std::string &value) const {
        // The buffer starts zeroed and one byte is held back from the read, so the text is
        // terminated whatever was stored. A value longer than 299 bytes fails the read and is
        // reported as missing.
        char buffer[300] = {};
        DWORD size = sizeof buffer - 1;
        if (RegQueryValueExA(key_, value.c_str(), nullptr, nullptr, reinterpret_cast<BYTE *>(buffer), &size) !=
            ERROR_SUCCESS)
            return "(missing)";
        return std::string(buffer); // the ANSI read may add a terminating zero to the count
    }
    // Items stored from base + 1 on, and "Menu Cnt" after them.
    void Items(int base, const std::vector<std::string> &items) {
        // Old values above the new last id are not deleted. They drop out because the count stops
        // short of them: one item written over three Help defaults leaves "Menu 7102" stored but
        // unread.
        for (std::size_t i = 0; i < items.size(); ++i)
            Put(ItemValueName(base + 1 + static_cast<int>(i)), items[i]);
        // The count is the id of the last item, not the number of items: eight items from base
        // 2100 store 2108, and none would store 2100.
        Count(static_cast<DWORD>(base + items.size()));
    }

private:
    HKEY key_ = nullptr;
};

// A snapshot of one menu position, taken so that tests can compare plain values after the menu has
// changed.
struct Entry {
    std::string text;
    UINT id;
    bool separator, popup, grayed;
};

// Reads the menu by position and does not descend; the contents of a popup need a second call with
// its GetSubMenu handle.
std::vector<Entry> Entries(HMENU menu) {
    std::vector<Entry> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
        info.dwTypeData = text;
        // The size has to be set again for each position because GetMenuItemInfoA overwrites it
        // with the length of the text it found.
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        // A popup is given id 0, so it cannot be taken for a command in a comparison.
        entries.push_back({text, info.hSubMenu ? 0u : info.wID, (info.fType & MFT_SEPARATOR) != 0,
                           info.hSubMenu != nullptr, (info.fState & MFS_GRAYED) != 0});
    }
    return entries;
}

std::vector<ACCEL> TableEntries() {
    std::vector<ACCEL> entries(200);
    // Without a table the count is 0 and the list comes back empty. At most 200 entries are
    // copied, which has to stay above the built-in keys plus those a test adds.
    int n = Editor().accelerators ? CopyAcceleratorTableA(Editor().accelerators, entries.data(), 200) : 0;
    entries.resize(n);
    return entries;
}

// Starts from the editor fixture's window and registry and fixes the root folder, so the default
// paths are the same on any machine.
class UserMenus : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        AppSettings().rootFolder = "C:\\Vantor\\";
        SetValue("[Default Root Dir]", REG_SZ, "C:\\Vantor\\", 10);
    }
    void TearDown() override {
        // The flag is not part of the fixture, so a test that sets it would otherwise change how
        // rebuilds behave in the next one.
        SetMenuEditorClosing(false);
        EditorWindowTest::TearDown();
    }
    HMENU Menu(int menu) const { return FindUserMenu(main_, menu); }
};

TEST_F(UserMenus, FreshRegistryGetsTheDefaultItems) {
    // Measured before loading, so the checks below do not depend on how many built-in entries
    // these menus have.
    const int buildBefore = GetMenuItemCount(Menu(kBuildMenu));
    const int toolsBefore = GetMenuItemCount(Menu(kToolsMenu));
    LoadUserMenus(kRegistryKey);

    // Build and Tools show nothing of their lone default separator.
    EXPECT_EQ(GetMenuItemCount(Menu(kBuildMenu)), buildBefore);
    EXPECT_EQ(GetMenuItemCount(Menu(kToolsMenu)), toolsBefore);
    EXPECT_EQ(RememberedLastEntry(kBuildMenu), "Use Dos Linker");
    EXPECT_EQ(RememberedLastEntry(kToolsMenu), "&Calculator TB\tAlt+F2");

    std::vector<Entry> addins = Entries(Menu(kAddinsMenu));
    // One built-in entry and the four top-level entries of the default plan; the other 13 of its
    // 17 entries sit in the two submenus.
    ASSERT_EQ(addins.size(), 5u);
    EXPECT_EQ(addins[0].id, static_cast<UINT>(IDM_ADDINS_USER_DLLS));
    EXPECT_TRUE(addins[1].separator);
    EXPECT_TRUE(addins[2].popup);
    EXPECT_EQ(addins[2].text, "Projects");
    EXPECT_TRUE(addins[3].separator);
    EXPECT_EQ(addins[4].text, "Sundry");
    std::vector<Entry> projects = Entries(GetSubMenu(Menu(kAddinsMenu), 2));
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].text, "NewProject");
    EXPECT_EQ(projects[0].id, 3103u);
    EXPECT_EQ(projects[1].text, "ProjProbe");
    std::vector<Entry> sundry = Entries(GetSubMenu(Menu(kAddinsMenu), 4));
    ASSERT_EQ(sundry.size(), 11u);
    EXPECT_TRUE(sundry[5].separator);
    EXPECT_TRUE(sundry[7].separator);
    EXPECT_EQ(sundry[8].text, "InvertCase\tAlt+I");
    // Sundry's first item has id 3107, since its header is 3106, and position 8 is then 3115. The
    // separators in between count.
    EXPECT_EQ(sundry[8].id, 3115u);

    std::vector<Entry> help = Entries(Menu(kHelpMenu));
    // Three built-in entries, the three default items, then the four built-in ones that stay at
    // the bottom.
    ASSERT_EQ(help.size(), 10u);
    EXPECT_EQ(help[2].text, "&Win32 Help...");
    EXPECT_TRUE(help[3].separator);
    EXPECT_EQ(help[4].text, "Error Codes");
    EXPECT_EQ(help[4].id, 7102u);
    EXPECT_EQ(help[5].text, "Lang - Page Code");
    EXPECT_TRUE(help[6].separator);
    EXPECT_EQ(help[7].text, "&Version number");
    EXPECT_EQ(help[9].text, "System Info");

    // What went into the registry.
    EXPECT_EQ(Subkey("Build Menu Items").Count(), 2101u);
    // One default item from base 4100. The separator is stored and counted although the menu does
    // not show it.
    EXPECT_EQ(Subkey("Tools Menu Items").Count(), 4101u);
    EXPECT_EQ(Subkey("Help Menu Items").Count(), 7103u);
    EXPECT_EQ(Subkey("Help Menu Items").Get("Menu 7102"), "Error Codes:C:\\Vantor\\HelpFiles\\WinErrorCodes.txt");
    EXPECT_EQ(Subkey("User Addin Items").Count(), 3117u);
    EXPECT_EQ(Subkey("User Addin Items").Get("Menu 3103"),
              "NewProject:C:\\Vantor\\Addins\\Sundry\\Sundry.dll:DllProc:22,0;0^");
    Subkey names("User Defined Names");
    EXPECT_EQ(names.Get("1c01"), "User Defined Code 1u01");
    EXPECT_EQ(names.Get("1c40"), "User Defined Code 1u40");

    // The built-in keys come first, then Alt+I, Alt+L and Alt+U.
    std::vector<ACCEL> table = TableEntries();
    // Stops the test here if entries are missing, as the checks below index past the built-in
    // keys.
    ASSERT_EQ(table.size(), kBuiltInKeys + 3);
    EXPECT_EQ(table[0].cmd, IDM_FILE_NEW);
    EXPECT_EQ(table[kBuiltInKeys].fVirt, FVIRTKEY | FALT);
    EXPECT_EQ(table[kBuiltInKeys].key, 'I');
    EXPECT_EQ(table[kBuiltInKeys].cmd, 3115);
    EXPECT_EQ(table[kBuiltInKeys + 2].key, 'U');
    EXPECT_EQ(AcceleratorWorkBuffer().size(), kBuiltInKeys + 3);
}

// Fills the registry before the first load, so the keys already exist and the stored items must
// win over the defaults. Each menu covers a different risk: Build mixes states, separators and a
// submenu, Help has a longer submenu, and Addins has a single item.
TEST_F(UserMenus, StoredItemsShowWithStatesSubmenusAndKeys) {
    Subkey("Build Menu Items")
        .Items(2100,
               {"Tool:C:\\t.exe;1", "Plain:C:\\t.exe", "**** Separator ****", "SUBMENU: Sub", "**** Separator ****^",
                "In:C:\\i.exe;0^", std::string(260, 'L') + ":C:\\long.exe", "Calc\tAlt+F12:C:\\calc.exe"});
    Subkey("Help Menu Items")
        .Items(7100, {"SUBMENU: Six", "1:a.txt^", "2:b.txt^", "3:c.txt^", "4:d.txt^", "5:e.txt^", "6:f.txt^"});
    {
        // The inner scope closes the key before the menus are loaded. The count 3101 is that of
        // one item, the smallest menu that is not empty.
        Subkey addins("User Addin Items");
        addins.Count(3101);
        addins.Put("Menu 3101", "Old:old.dll:Fn:1,0");
    }
    // User code names: a key with 1c01 but no 1c31 gets 31 to 40, leaving the rest alone.
    {
        Subkey names("User Defined Names");
        names.Put("1c01", "Mine");
    }
    const int buildBefore = GetMenuItemCount(Menu(kBuildMenu));
    LoadUserMenus(kRegistryKey);

    std::vector<Entry> build = Entries(Menu(kBuildMenu));
    // Eight stored items give five on this level: two go into the submenu and the overlong one is
    // dropped.
    ASSERT_EQ(build.size(), static_cast<std::size_t>(buildBefore + 5));
    const Entry *user = &build[buildBefore];
    EXPECT_EQ(user[0].text, "Tool");
    EXPECT_TRUE(user[0].grayed);
    EXPECT_EQ(user[1].text, "Plain");
    EXPECT_FALSE(user[1].grayed);
    EXPECT_EQ(user[1].id, 2102u);
    EXPECT_TRUE(user[2].separator);
    EXPECT_TRUE(user[3].popup);
    EXPECT_EQ(user[4].text, "Calc\tAlt+F12"); // the 260-character value is skipped
    // The skipped value still uses up id 2107, so the item after it keeps its stored number.
    // Renumbering would make the entry run a different item.
    EXPECT_EQ(user[4].id, 2108u);
    std::vector<Entry> sub = Entries(GetSubMenu(Menu(kBuildMenu), buildBefore + 3));
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_TRUE(sub[0].separator);
    EXPECT_EQ(sub[1].text, "In");
    // Only the Calc item's shortcut is added, after the built-in ones: the Addins menu of a
    // single item is the user's and gets no defaults over it.
    bool calc = false;
    for (const ACCEL &a : TableEntries())
        calc |= a.cmd == 2108 && a.fVirt == (FVIRTKEY | FALT) && a.key == VK_F12;
    EXPECT_TRUE(calc);
    // The three default Addins shortcuts would have made this four more than the built-in keys, so
    // the size also proves they were not added.
    EXPECT_EQ(TableEntries().size(), kBuiltInKeys + 1u);

    // Help: the submenu sits before the last four entries, its items in stored order.
    std::vector<Entry> help = Entries(Menu(kHelpMenu));
    // Three built-in entries, the submenu as one entry, and the bottom four.
    ASSERT_EQ(help.size(), 8u);
    EXPECT_EQ(help[3].text, "Six");
    std::vector<Entry> six = Entries(GetSubMenu(Menu(kHelpMenu), 3));
    ASSERT_EQ(six.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(six[i].text, std::to_string(i + 1));

    EXPECT_EQ(Subkey("User Addin Items").Count(), 3101u);
    EXPECT_EQ(Subkey("User Addin Items").Get("Menu 3101"), "Old:old.dll:Fn:1,0");
    bool old = false;
    // Searched by text and id together, so the entry must carry its stored number wherever it
    // stands in the menu.
    for (const Entry &e : Entries(Menu(kAddinsMenu)))
        old |= e.text == "Old" && e.id == 3101u;
    EXPECT_TRUE(old);
    Subkey names("User Defined Names");
    EXPECT_EQ(names.Get("1c01"), "Mine");
    // Name 2 is still absent after the load, which shows that writing began at 31 and did not fill
    // the gap below it.
    EXPECT_EQ(names.Get("1c02"), "(missing)");
    EXPECT_EQ(names.Get("1c31"), "User Defined Code 1u31");
}

// Entries and shortcuts are renewed at different times: a rebuild changes the menu at once, but
// the accelerator table follows only while the closing flag is set. The steps below rely on that
// order.
TEST_F(UserMenus, RebuildShowsALoneSeparatorAndKeysFollowOnlyOnClose) {
    LoadUserMenus(kRegistryKey);
    // The handle is used again after each rebuild, so a rebuild has to change the entries inside
    // this menu and keep the menu itself.
    HMENU build = Menu(kBuildMenu);
    // Taken after the load, yet it counts built-in entries alone, because the default separator is
    // not shown at start-up.
    const int builtIn = GetMenuItemCount(build);
    const int helpBefore = GetMenuItemCount(Menu(kHelpMenu));

    RebuildUserMenu(kBuildMenu);
    EXPECT_EQ(GetMenuItemCount(build), builtIn + 1) << "the lone separator shows after a rebuild";

    Subkey("Build Menu Items").Items(2100, {"Run\tCtrl+K:C:\\run.exe;0", "SUBMENU: S", "x:C:\\x.exe^"});
    RebuildUserMenu(kBuildMenu);
    std::vector<Entry> entries = Entries(build);
    // Three items are stored, but "x" goes into submenu S, so two are added at this level.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(builtIn + 2));
    EXPECT_EQ(entries[builtIn].text, "Run\tCtrl+K");
    // The table still holds the three default Addins keys from the load; Ctrl+K is already in the
    // menu text but would not work yet.
    EXPECT_EQ(TableEntries().size(), kBuiltInKeys + 3) << "no new shortcut before the editor is closed";

    // The flag must be set before the rebuild, which is what looks at it.
    SetMenuEditorClosing(true);
    RebuildUserMenu(kBuildMenu);
    EXPECT_EQ(GetMenuItemCount(build), builtIn + 2) << "rebuilt, not added twice";
    std::vector<ACCEL> table = TableEntries();
    ASSERT_EQ(table.size(), kBuiltInKeys + 4);
    // The new key comes directly after the built-in ones, ahead of the Addins keys that held this
    // place before. The user part of the table is thus put together again in menu order, not
    // extended at its end.
    EXPECT_EQ(table[kBuiltInKeys].cmd, 2101);
    EXPECT_EQ(table[kBuiltInKeys].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(table[kBuiltInKeys].key, 'K');

    // Help keeps its bottom four entries through a rebuild.
    Subkey("Help Menu Items").Items(7100, {"One:C:\\one.txt"});
    RebuildUserMenu(kHelpMenu);
    std::vector<Entry> help = Entries(Menu(kHelpMenu));
    // The load had inserted three default items and now there is one, hence two fewer. The bottom
    // entries shift up with it, from positions 6 to 9 to positions 4 to 7.
    ASSERT_EQ(help.size(), static_cast<std::size_t>(helpBefore - 2));
    EXPECT_EQ(help[3].text, "One");
    EXPECT_EQ(help[7].text, "System Info");
}

// Adds recorders for shell calls and message boxes to loaded menus. They are members, so they are
// in place before SetUp runs and outlast TearDown.
class RunningItems : public UserMenus {
protected:
    void SetUp() override {
        UserMenus::SetUp();
        LoadUserMenus(kRegistryKey);
    }
    RecordingShell shell;
    ScriptedPrompter prompts;
};

TEST_F(RunningItems, ProgramsHelpFilesAndDocumentsGoWhereTheirExtensionSays) {
    const std::string folder = ScratchFolder("user-menu-docs");
    const std::string page = folder + "page one.html";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before an item opens it.
    std::ofstream(page) << "<p>hello</p>\n";
    // Stored after SetUp has loaded the menus and without a rebuild. The commands still find these
    // strings, so an item is read from the registry when it is chosen, not when its menu is built.
    Subkey("Build Menu Items").Items(2100, {"Run:C:\\Tools\\run it.exe;0", "Page:" + page});
    Subkey("Tools Menu Items").Items(4100, {"Batch:C:\\Tools\\go.BAT", "Semi:C:\\My;Tools\\run.exe;0"});
    Subkey("Help Menu Items").Items(7100, {"Api:C:\\Help\\WIN32.HLP", "Viewer:C:\\Help\\view.exe", "Page:" + page});
    Subkey("User Addin Items").Items(3100, {"Prog:C:\\p.exe:DllProc:1,0;0"});

    Command(2101);
    Command(2102); // .html from the Build menu: nothing
    Command(4101);
    Command(4102);
    Command(7101);
    Command(7102);
    Command(3101);
    // Seven commands were sent and one of them does nothing. The size is settled before the loop,
    // which indexes the expected rows by it.
    ASSERT_EQ(shell.calls.size(), 6u);
    const struct {
        const char *kind;
        const char *file;
    } expected[] = {
        {"open", "C:\\Tools\\run it.exe"}, {"open", "C:\\Tools\\go.BAT"},  {"open", "C:\\My;Tools\\run.exe"},
        {"help", "C:\\Help\\WIN32.HLP"},   {"open", "C:\\Help\\view.exe"}, {"open", "C:\\p.exe"},
    };
    for (std::size_t i = 0; i < shell.calls.size(); ++i) {
        EXPECT_EQ(shell.calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(shell.calls[i].file, expected[i].file) << i;
        EXPECT_EQ(shell.calls[i].parameters, "") << "the whole command line is the file, no arguments";
        EXPECT_EQ(shell.calls[i].folder, "");
    }
    // The fourth call is the .HLP item; the other recorded calls go through Open.
    EXPECT_EQ(shell.calls[3].command, static_cast<UINT>(HELP_CONTENTS));

    // A Help item for another extension opens the file as a document.
    Command(7103);
    EXPECT_EQ(Editor().docPath, page);
    EXPECT_EQ(TabText(CurrentTab()), "page one.html");
    EXPECT_TRUE(prompts.asked.empty());

    // A missing document leaves the document path as it was.
    Subkey("Help Menu Items").Put("Menu 7101", "Gone:" + folder + "missing.txt");
    // Replacing one value leaves the count at 7103, so id 7101 is still within the menu.
    Command(7101);
    EXPECT_EQ(Editor().docPath, page);
}

// Runs a real DLL that records what it is called with and asks the editor for its handles, texts
// and paths. Its record is read through a pointer into the DLL, so the order of loading, commands
// and release matters.
TEST_F(RunningItems, AddinDllsAreCalledAndCanQueryTheEditor) {
    // The probe is looked for beside the test program, and its full path goes into the stored
    // items.
    const std::string probe = ModuleFolder() + "addin_probe.dll";
    Subkey("User Addin Items")
        .Items(3100, {"New:" + probe + ":DllProc:22,0;0^", "Close:" + probe + ":DllProc:2,1",
                      "Caps:" + probe + ":Nowhere:1,0", "Upper:C:\\Missing\\ADDIN.EXE:DllProc:1,0;0"});
    // Set directly, with no such file opened, because the probe only asks for the path.
    Editor().docPath = "C:\\Work\\demo.asm";

    // The test keeps the probe loaded so its record survives the editor's release.
    HMODULE held = LoadLibraryA(probe.c_str());
    // This reference is the one that keeps the record alive: the editor's own release after a call
    // then lowers the load count without unloading the DLL.
    ASSERT_NE(held, nullptr);
    auto recordOf =
        reinterpret_cast<ProbeRecordOfProc>(reinterpret_cast<void *>(GetProcAddress(held, "ProbeRecordOf")));
    ASSERT_NE(recordOf, nullptr);
    const ProbeRecord &record = *recordOf();

    Command(3101);
    ASSERT_EQ(record.calls, 1);
    EXPECT_EQ(record.window, main_);
    EXPECT_EQ(record.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(record.wParam, 22u);
    // The parameters "22,0" arrive as the two message values, next to the main window and
    // WM_COMMAND.
    EXPECT_EQ(record.lParam, 0);
    EXPECT_EQ(record.handles[0], reinterpret_cast<DWORD_PTR>(main_));
    EXPECT_EQ(record.handles[1], reinterpret_cast<DWORD_PTR>(GetMenu(main_)));
    EXPECT_NE(record.handles[2], 0u);
    EXPECT_EQ(record.handles[5], reinterpret_cast<DWORD_PTR>(CurrentEdit()));
    // Slot 6 carries the id of the item being run, so it changes with each command while the
    // window handles stay the same.
    EXPECT_EQ(record.handles[6], 3101u);
    EXPECT_STREQ(record.formatted, "1,234,567");
    EXPECT_EQ(record.parsed, 42u);
    EXPECT_STREQ(record.keyPath, kRegistryKey);
    EXPECT_STREQ(record.filePath, "C:\\Work\\demo.asm");

    Command(3102);
    EXPECT_EQ(record.calls, 2);
    EXPECT_EQ(record.wParam, 2u);
    EXPECT_EQ(record.lParam, 1);
    EXPECT_EQ(record.handles[6], 3102u);

    Command(3103); // an export that does not exist: passed over quietly
    EXPECT_EQ(record.calls, 2);
    EXPECT_TRUE(prompts.asked.empty());
    // record refers to memory inside the DLL and must not be read after this.
    FreeLibrary(held);

    // Without our hold the editor loads and releases the DLL on each call.
    Command(3101);
    // A null handle proves that the editor gave back its reference; one left over from any of the
    // calls above would keep the module loaded.
    EXPECT_EQ(GetModuleHandleA("addin_probe.dll"), nullptr);

    // ".EXE" in capitals names a DLL, and this one cannot be loaded.
    Command(3104);
    // Neither the missing export nor the capital .EXE falls back to starting a program.
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Could not find the above DLL.");
    EXPECT_EQ(prompts.asked[0].caption, "C:\\Missing\\ADDIN.EXE");
    EXPECT_EQ(prompts.asked[0].flags, static_cast<UINT>(MB_ICONERROR));
}

// Keys go through the loop's translation: a user key reaches its item, a built-in key wins.
TEST_F(RunningItems, ShortcutsReachTheirItemsAndBuiltInKeysComeFirst) {
    // F5 is also a built-in key, so the two items show one shortcut that is free and one that is
    // taken.
    Subkey("Build Menu Items").Items(2100, {"Go\tF12:C:\\go.exe", "Mine\tF5:C:\\mine.exe"});
    LoadUserMenus(kRegistryKey); // loaded again over the same menus
    // One built-in entry plus four default ones, the same as after a single load.
    EXPECT_EQ(GetMenuItemCount(Menu(kAddinsMenu)), 5) << "user entries are not inserted twice";

    // The 1 in lParam is the repeat count of a single key press; the last two fields, time and
    // position, are not needed.
    MSG f12 = {main_, WM_KEYDOWN, VK_F12, 1, 0, {}};
    EXPECT_TRUE(PreTranslateEditorMessage(f12));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].file, "C:\\go.exe");

    MSG f5 = {main_, WM_KEYDOWN, VK_F5, 1, 0, {}};
    EXPECT_TRUE(PreTranslateEditorMessage(f5)); // the built-in shift-right key
    // The key was taken, yet nothing new was started, so the item on F5 did not run. This depends
    // on the built-in entries standing before the user's in the table.
    EXPECT_EQ(shell.calls.size(), 1u);

    // Alt+I of the default InvertCase item calls its add-in, which is not installed here.
    // The translation reads Alt from the thread's key state.
    BYTE keys[256] = {};
    // Starts from the current state, so that only Alt is changed for this thread.
    GetKeyboardState(keys);
    // The high bit of a key's byte means that the key is down.
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    // With Alt held a key arrives as WM_SYSKEYDOWN, and bit 29 of lParam, the 0x20000000, says so;
    // the low 1 is the repeat count.
    MSG altI = {main_, WM_SYSKEYDOWN, 'I', 0x20000001, 0, {}};
    const bool taken = PreTranslateEditorMessage(altI);
    // Alt is released before the result is checked: a failed assertion leaves the test at once and
    // would otherwise leave the key down for later tests.
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Could not find the above DLL.");
    EXPECT_EQ(prompts.asked[0].caption, "C:\\Vantor\\Addins\\Sundry\\Sundry.dll");
}

} // namespace
