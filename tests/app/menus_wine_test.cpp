// The menu and accelerator resources load with the texts, ids and states the commands rely on.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace {

// Finds an item by id anywhere in the menu tree; fills text and state.
bool FindItem(HMENU menu, UINT id, std::string* text, UINT* state) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        char buffer[128] = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = sizeof(buffer);
        if (!GetMenuItemInfoA(menu, i, TRUE, &info))
            continue;
        if (info.hSubMenu) {
            if (FindItem(info.hSubMenu, id, text, state))
                return true;
        } else if (info.wID == id) {
            *text = buffer;
            *state = info.fState;
            return true;
        }
    }
    return false;
}

struct ItemCase {
    UINT id;
    const char* text;
    bool grayed;
};

TEST(Menus, MainMenuItemsHaveTheirTextsAndStates) {
    const ItemCase cases[] = {
        {IDM_FILE_NEW, "&New\tCtrl+n", false},
        {IDM_FILE_EXIT, "E&xit", false},
        {IDM_FORMAT_AUTO_INDENT, "&Auto Indent Off    Ctrl+F1", false},
        {IDM_BM_SAVE_FIRST + 9, "Book10 Ctrl+0", false},
        {IDM_BM_RETURN_FIRST, "Book01 Alt+1", false},
        {IDM_BM_NEXT, "&Next        Ctrl+F5", false},
        {IDM_OPT_HILITE_OFF, "HiLite Color Off\tCtrl\\Shift+0", false},
        {IDM_OPT_CLEAR_ALL_HILITES, "Clear All HiLites\tCtrl\\Shift+9", false},
        {IDM_OPT_DIR_MASM, "Open &Pell's Root Dir...", false},
        {IDM_COPY_FILE, "&Copy File", false},
        {IDM_WINDOW_SPLIT, "&Split Window\tCtrl+F3", false},
        {IDM_BUILD_RC, "Compile the .rc              File(s)", false},
        {IDM_BUILD_RESET, "&Reset", true},
        {IDM_BUILD_USE_TASM, "Use Tasm", true},
        {IDM_BUILD_DOS_LINKER, "Use Dos Linker", true},
        {IDM_TOOLS_CLOSE_RES_EDITOR, "Close Editor", true},
        {IDM_TOOLS_CLOSE_CTRL_BUILDER, "Close Builder", true},
        {IDM_TOOLS_OPEN_RES_EDITOR, "Open Editor", false},
        {IDM_ADDINS_USER_DLLS, "&User Addin DLL's", false},
        {IDM_HELP_SYSTEM_INFO, "System Info", false},
    };
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 13); // twelve popups and the Copy File item
    for (const ItemCase& c : cases) {
        std::string text;
        UINT state = 0;
        ASSERT_TRUE(FindItem(menu, c.id, &text, &state)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
        EXPECT_EQ((state & MFS_GRAYED) != 0, c.grayed) << c.id;
        EXPECT_EQ(state & MFS_CHECKED, 0u) << c.id;
    }
    DestroyMenu(menu);
}

TEST(Menus, PopupMenusHoldTheirEditItems) {
    struct PopupCase {
        const char* name;
        int itemCount; // separators included
        UINT firstId;
        UINT lastId;
    };
    const PopupCase cases[] = {
        {"PopupMenu", 16, IDM_EDIT_CUT, IDM_EDIT_SELECT_ALL},
        {MAKEINTRESOURCEA(IDM_WORK_POPUP), 7, IDM_WORK_CUT, IDM_WORK_CLEAR},
    };
    for (const PopupCase& c : cases) {
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), c.name);
        ASSERT_NE(menu, nullptr);
        HMENU edit = GetSubMenu(menu, 0);
        ASSERT_NE(edit, nullptr);
        char title[32] = {};
        GetMenuStringA(menu, 0, title, sizeof title, MF_BYPOSITION);
        EXPECT_STREQ(title, "&Edit");
        EXPECT_EQ(GetMenuItemCount(edit), c.itemCount);
        EXPECT_EQ(GetMenuItemID(edit, 0), c.firstId);
        EXPECT_EQ(GetMenuItemID(edit, c.itemCount - 1), c.lastId);
        DestroyMenu(menu);
    }
}

TEST(Menus, AcceleratorTableHoldsTheBuiltInKeys) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    ACCEL entries[96] = {};
    int count = CopyAcceleratorTableA(table, entries, 96);
    ASSERT_EQ(count, 66);
    struct KeyCase {
        BYTE modifiers;
        WORD key;
        WORD command;
    };
    const KeyCase cases[] = {
        {FCONTROL, 'N', IDM_FILE_NEW},
        {0, VK_F5, IDM_EDIT_SHIFT_RIGHT},
        {FCONTROL, VK_F5, IDM_BM_NEXT},
        {FCONTROL, VK_F2, IDM_KEY_TOGGLE_LINES},
        {FCONTROL, '0', IDM_BM_SAVE_LAST},
        {FALT, '1', IDM_BM_RETURN_FIRST},
        {FCONTROL | FSHIFT, '9', IDM_KEY_CLEAR_ALL_HILITES},
        {FSHIFT, VK_F2, IDM_FILE_CLOSE_ALL},
        {0, VK_F4, IDM_BUILD_NEXT_ERROR},
        {FSHIFT, VK_F4, IDM_BUILD_PREVIOUS_ERROR},
        {FCONTROL, VK_CANCEL, IDM_BUILD_STOP},
        {0, VK_F11, IDM_HELP_VANTOR},
        {0, VK_F3, IDM_KEY_FIND_NEXT},
        {FSHIFT, VK_F3, IDM_KEY_FIND_PREVIOUS},
        {FCONTROL, VK_F3, IDM_KEY_TOGGLE_SPLIT}, // Ctrl+F3 stays the split view
        {FCONTROL, VK_TAB, IDM_KEY_NEXT_TAB},
        {FCONTROL | FSHIFT, VK_TAB, IDM_KEY_PREVIOUS_TAB},
        {FCONTROL, VK_NEXT, IDM_KEY_NEXT_TAB},
        {FCONTROL, VK_PRIOR, IDM_KEY_PREVIOUS_TAB},
    };
    for (const KeyCase& c : cases) {
        bool found = false;
        for (int i = 0; i < count; ++i) {
            BYTE mods = entries[i].fVirt & (FCONTROL | FSHIFT | FALT);
            if ((entries[i].fVirt & FVIRTKEY) && mods == c.modifiers && entries[i].key == c.key)
                found = entries[i].cmd == c.command;
        }
        EXPECT_TRUE(found) << c.command;
    }
    DestroyAcceleratorTable(table);
}

} // namespace

// Without the supported-OS list Windows 8.1 to 11 report themselves as Windows 8.
TEST(Menus, ManifestDeclaresTheSupportedSystems) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(data, nullptr);
    const std::string manifest(data, SizeofResource(nullptr, found));
    for (const char* id : {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos) << id;
}
