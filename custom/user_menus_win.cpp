#include "custom/user_menus_win.h"

#include <algorithm>
#include <array>

#include "host/editor_state.h"
#include "core/settings.h"
#include "core/settings_subkey_win.h"
#include "core/settings_key_win.h"
#include "core/strings.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr int kHelpTailEntries = 4; // separator, "&Version number", separator, "System Info"
constexpr DWORD kUserCodeNameSize = 63;

// A menu's subkey of the settings key.
class MenuKey : public SettingsSubkey {
public:
    MenuKey(const std::string &keyPath, const char *subkey) : SettingsSubkey(keyPath + subkey) {}
};

struct MenuRecord {
    HMENU menu = nullptr;
    int builtIn = 0; // entries the menu had before any user item went in
};

struct UserMenusState {
    std::string keyPath = kRegistryKey;
    std::array<MenuRecord, kUserMenuCount> menus{};
    std::string lastBuildEntry, lastToolsEntry;
    std::vector<AccelEntry> workBuffer;
    HACCEL table = nullptr; // the one this module created
    bool editorClosing = false;
};

UserMenusState &State() {
    static UserMenusState state;
    return state;
}

std::string EntryText(HMENU menu, int position) {
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

void FindAllUserMenus(HWND mainWindow, std::array<HMENU, kUserMenuCount> &found) {
    found.fill(nullptr);
    HMENU bar = mainWindow ? GetMenu(mainWindow) : nullptr;
    if (!bar)
        return;
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        if (lstrcmpiA(EntryText(bar, i).c_str(), "&Build") != 0)
            continue;
        for (int k = 0; k < kUserMenuCount && i + k < count; ++k)
            found[k] = GetSubMenu(bar, i + k);
        return;
    }
}

// Where user entries start and how many built-in ones follow them.
int UserStart(int menu, const MenuRecord &r) {
    return menu == kHelpMenu ? r.builtIn - kHelpTailEntries : r.builtIn;
}
int UserTail(int menu) {
    return menu == kHelpMenu ? kHelpTailEntries : 0;
}

void RemoveUserEntries(int menu, const MenuRecord &r) {
    const int start = UserStart(menu, r);
    while (GetMenuItemCount(r.menu) - UserTail(menu) > start && start >= 0) {
        if (!DeleteMenu(r.menu, start, MF_BYPOSITION)) // destroys a submenu with its entry
            break;
    }
}

// Reads the stored items of one menu in id order; storedCount gets "Menu Cnt" minus the base.
std::vector<StoredItem> ReadStoredItems(const MenuKey &key, int menu, int *storedCount) {
    std::vector<StoredItem> items;
    *storedCount = 0;
    const int base = UserMenu(menu).idBase;
    DWORD count = 0;
    if (!key.ReadDword(kMenuCountValue, &count) || static_cast<int>(count) <= base)
        return items;
    // Ids past the menu's range would reach other commands: such items are left out.
    const int last = std::min(static_cast<int>(count), base + kMaxUserMenuItems);
    *storedCount = last - base;
    for (int id = base + 1; id <= last; ++id) {
        std::string text;
        if (key.ReadString(ItemValueName(id).c_str(), kItemBufferSize, &text))
            items.push_back({id, text});
    }
    return items;
}

void InsertPlan(int menu, const MenuRecord &r, const MenuPlan &plan) {
    std::vector<HMENU> submenus(plan.entries.size(), nullptr);
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const PlannedEntry &e = plan.entries[i];
        HMENU target = e.submenu >= 0 ? submenus[e.submenu] : r.menu;
        if (!target)
            continue;
        UINT position = static_cast<UINT>(-1); // the end
        if (target == r.menu && menu == kHelpMenu)
            position = static_cast<UINT>(GetMenuItemCount(r.menu) - kHelpTailEntries);
        switch (e.kind) {
        case EntryKind::Separator:
            InsertMenuA(target, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            break;
        case EntryKind::Submenu:
            submenus[i] = CreatePopupMenu();
            if (submenus[i] && !InsertMenuA(target, position, MF_BYPOSITION | MF_POPUP | MF_STRING,
                                            reinterpret_cast<UINT_PTR>(submenus[i]), e.text.c_str())) {
                DestroyMenu(submenus[i]);
                submenus[i] = nullptr;
            }
            break;
        case EntryKind::Command:
            InsertMenuA(target, position, MF_BYPOSITION | MF_STRING | (e.grayed ? MF_GRAYED : MF_ENABLED),
                        static_cast<UINT_PTR>(e.id), e.text.c_str());
            break;
        case EntryKind::Ignored:
            break;
        }
    }
}

MenuPlan LoadMenuPlan(const std::string &keyPath, int menu, bool hideLoneSeparator) {
    MenuKey key(keyPath, UserMenu(menu).subkey);
    int storedCount = 0;
    std::vector<StoredItem> items = ReadStoredItems(key, menu, &storedCount);
    return PlanUserMenu(items, storedCount, hideLoneSeparator);
}

void BuildAcceleratorTable(const std::vector<AcceleratorUse> &uses) {
    UserMenusState &st = State();
    EditorState &ed = Editor();
    st.workBuffer.clear();
    HACCEL builtIn = LoadAcceleratorsA(ed.instance, MAKEINTRESOURCEA(IDA_MAIN));
    if (builtIn) {
        int count = CopyAcceleratorTableA(builtIn, nullptr, 0);
        std::vector<ACCEL> entries(count > 0 ? count : 0);
        if (count > 0)
            CopyAcceleratorTableA(builtIn, entries.data(), count);
        for (const ACCEL &a : entries)
            st.workBuffer.push_back({a.fVirt, a.key, a.cmd});
    }
    for (const AcceleratorUse &use : uses) {
        AccelEntry entry;
        if (!ParseAcceleratorName(use.name, &entry))
            continue; // a name that gives no key adds nothing
        entry.command = static_cast<std::uint16_t>(use.id);
        st.workBuffer.push_back(entry);
    }
    std::vector<ACCEL> table;
    for (const AccelEntry &e : st.workBuffer)
        table.push_back({e.modifiers, e.key, e.command});
    HACCEL created = table.empty() ? nullptr : CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
    if (!created)
        return; // the previous table stays
    if (st.table && ed.accelerators == st.table)
        ed.accelerators = nullptr;
    if (st.table)
        DestroyAcceleratorTable(st.table);
    st.table = created;
    ed.accelerators = created;
    if (ed.currentEdit)
        SetFocus(ed.currentEdit);
}

void WriteUserCodeNames(const std::string &keyPath) {
    MenuKey key(keyPath, kUserNamesSubkey);
    if (!key.ok())
        return;
    std::string ignored;
    const bool have01 = key.ReadString(UserCodeNameValue(1).c_str(), kUserCodeNameSize, &ignored);
    const bool have31 = key.ReadString(UserCodeNameValue(31).c_str(), kUserCodeNameSize, &ignored);
    const int first = FirstUserCodeNameToWrite(have01, have31);
    if (first == 0)
        return;
    for (int n = first; n <= kUserCodeNames; ++n)
        key.WriteString(UserCodeNameValue(n).c_str(), DefaultUserCodeName(n));
}

void WriteDefaultItems(const std::string &keyPath, const std::string &root) {
    for (int menu = 1; menu <= kUserMenuCount; ++menu) {
        MenuKey key(keyPath, UserMenu(menu).subkey);
        if (!key.ok())
            continue;
        DWORD count = 0;
        const bool haveCount = key.ReadDword(kMenuCountValue, &count);
        if (!ShouldWriteDefaults(menu, key.created(), haveCount, count))
            continue;
        int id = UserMenu(menu).idBase;
        key.WriteDword(kMenuCountValue, static_cast<DWORD>(id));
        for (const std::string &item : DefaultMenuItems(menu, root))
            key.WriteString(ItemValueName(++id).c_str(), item);
        key.WriteDword(kMenuCountValue, static_cast<DWORD>(id));
    }
}

// The stored root folder; while Setup has not been run the program folder stands in for it,
// so the default items name real files rather than paths relative to wherever we are.
std::string DefaultsRoot() {
    std::string root = ReadFolderSetting(kRootDir);
    if (!FolderIsSet(root))
        root = AppSettings().rootFolder;
    return root;
}

} // namespace

HMENU FindUserMenu(HWND mainWindow, int menu) {
    std::array<HMENU, kUserMenuCount> found;
    FindAllUserMenus(mainWindow, found);
    return menu >= 1 && menu <= kUserMenuCount ? found[menu - 1] : nullptr;
}

void LoadUserMenus(const std::string &keyPath) {
    UserMenusState &st = State();
    st.keyPath = keyPath;
    HWND main = Editor().mainWindow;
    WriteUserCodeNames(keyPath);
    WriteDefaultItems(keyPath, DefaultsRoot());

    std::array<HMENU, kUserMenuCount> found;
    FindAllUserMenus(main, found);
    std::vector<AcceleratorUse> uses;
    for (int menu = 1; menu <= kUserMenuCount; ++menu) {
        MenuRecord &r = st.menus[menu - 1];
        HMENU handle = found[menu - 1];
        if (!handle) {
            r = MenuRecord();
            continue;
        }
        if (r.menu == handle)
            RemoveUserEntries(menu, r); // loaded before: start again from the built-in entries
        else
            r = {handle, GetMenuItemCount(handle)};
        if (menu == kBuildMenu)
            st.lastBuildEntry = EntryText(handle, r.builtIn - 1);
        if (menu == kToolsMenu)
            st.lastToolsEntry = EntryText(handle, r.builtIn - 1);
        MenuPlan plan = LoadMenuPlan(keyPath, menu, true);
        InsertPlan(menu, r, plan);
        uses.insert(uses.end(), plan.accelerators.begin(), plan.accelerators.end());
    }
    if (main)
        DrawMenuBar(main);
    BuildAcceleratorTable(uses);
}

void RebuildUserMenu(int menu) {
    UserMenusState &st = State();
    HWND main = Editor().mainWindow;
    if (menu < 1 || menu > kUserMenuCount)
        return;
    MenuRecord &r = st.menus[menu - 1];
    HMENU handle = FindUserMenu(main, menu);
    if (handle && r.menu == handle) {
        RemoveUserEntries(menu, r);
        InsertPlan(menu, r, LoadMenuPlan(st.keyPath, menu, false));
        DrawMenuBar(main);
    }
    if (!st.editorClosing)
        return;
    std::vector<AcceleratorUse> uses;
    for (int m = 1; m <= kUserMenuCount; ++m) {
        MenuPlan plan = LoadMenuPlan(st.keyPath, m, m != menu);
        uses.insert(uses.end(), plan.accelerators.begin(), plan.accelerators.end());
    }
    BuildAcceleratorTable(uses);
}

void SetMenuEditorClosing(bool closing) {
    State().editorClosing = closing;
}

UserMenuItem ReadUserMenuItem(const std::string &keyPath, int id, int menu) {
    if (menu < 1 || menu > kUserMenuCount)
        return {};
    MenuKey key(keyPath, UserMenu(menu).subkey);
    std::string text;
    if (!key.ReadString(ItemValueName(id).c_str(), kItemBufferSize, &text))
        return {};
    return SplitItemFields(text);
}

std::vector<AccelEntry> &AcceleratorWorkBuffer() {
    return State().workBuffer;
}

std::string RememberedLastEntry(int menu) {
    if (menu == kBuildMenu)
        return State().lastBuildEntry;
    if (menu == kToolsMenu)
        return State().lastToolsEntry;
    return {};
}

void DestroyUserAccelerators() {
    UserMenusState &st = State();
    EditorState &ed = Editor();
    if (!st.table)
        return;
    if (ed.accelerators == st.table)
        ed.accelerators = nullptr;
    DestroyAcceleratorTable(st.table);
    st.table = nullptr;
}

} // namespace vantor
