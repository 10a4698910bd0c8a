// The recent-file list: registry values, the "MRU &Files" submenu and picking entries.
#include "tests/support/main_window_fixture.h"

#include <vector>

#include "core/strings.h"
#include "documents/documents.h"
#include "documents/recent_files.h"
#include "documents/recent_files_win.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

std::string MenuText(HMENU menu, int position) {
    char buffer[128] = {};
    GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

HMENU FileMenu(HWND hwnd) {
    return GetSubMenu(GetMenu(hwnd), 0);
}

} // namespace

class RecentFiles : public EditorFixture {
protected:
    std::vector<std::string> Stored() { return ReadRecentList(kRegistryKey); }
    // The submenu, found by its text; nullptr when there is none.
    HMENU Submenu(int *position = nullptr) {
        HMENU file = FileMenu(hwnd);
        for (int i = 0; i < GetMenuItemCount(file); ++i)
            if (MenuText(file, i) == kRecentMenuText) {
                if (position)
                    *position = i;
                return GetSubMenu(file, i);
            }
        return nullptr;
    }
};

TEST_F(RecentFiles, ListKeepsFifteenNewestFirstInASubmenuBeforeExit) {
    const int itemsBefore = GetMenuItemCount(FileMenu(hwnd));
    EXPECT_EQ(Submenu(), nullptr) << "an empty list gives no submenu";
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i) {
        paths.push_back(Write("file" + std::to_string(i) + ".txt", "text " + std::to_string(i)));
        ASSERT_TRUE(OpenNamedDocument(paths.back()));
    }
    std::vector<std::string> stored = Stored();
    ASSERT_EQ(stored.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(stored[i], paths[15 - i]) << i;

    int position = 0;
    HMENU sub = Submenu(&position);
    ASSERT_NE(sub, nullptr);
    HMENU file = FileMenu(hwnd);
    EXPECT_EQ(GetMenuItemCount(file), itemsBefore + 2) << "the submenu and its separator";
    EXPECT_EQ(MenuText(file, position + 2), "E&xit");
    EXPECT_EQ(GetMenuState(file, position + 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    ASSERT_EQ(GetMenuItemCount(sub), 15);
    EXPECT_EQ(GetMenuItemID(sub, 0), 1401u);
    EXPECT_EQ(GetMenuItemID(sub, 14), 1415u);
    EXPECT_EQ(MenuText(sub, 0), RecentItemText(paths[15]));

    // Reopening a listed file moves it to the top; the others keep their order.
    ASSERT_TRUE(OpenNamedDocument(paths[5]));
    stored = Stored();
    ASSERT_EQ(stored.size(), 15u);
    EXPECT_EQ(stored[0], paths[5]);
    EXPECT_EQ(stored[1], paths[15]);
    EXPECT_EQ(stored[10], paths[6]);
    EXPECT_EQ(stored[11], paths[4]);
    EXPECT_EQ(GetMenuItemCount(FileMenu(hwnd)), itemsBefore + 2) << "rebuilt, not added twice";

    HKEY work = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kRegistryKey) + "Work").c_str(), 0, KEY_READ, &work),
              ERROR_SUCCESS)
        << "the work key is gone after the rewrite";
}

TEST_F(RecentFiles, PickingADeletedFileDropsItAndKeepsTheDocument) {
    std::string kept = Write("kept.txt", "kept");
    std::string gone = Write("gone.txt", "gone");
    ASSERT_TRUE(OpenNamedDocument(gone));
    ASSERT_TRUE(OpenNamedDocument(kept));
    ASSERT_EQ(Stored(), (std::vector<std::string>{kept, gone}));
    DeleteFileA(gone.c_str());
    const int tabs = TabCount();

    Command(1402);
    EXPECT_EQ(Stored(), std::vector<std::string>{kept});
    EXPECT_EQ(Editor().docPath, kept);
    EXPECT_EQ(TabCount(), tabs);
    ASSERT_NE(Submenu(), nullptr);
    EXPECT_EQ(GetMenuItemCount(Submenu()), 1);

    // Picking the one left selects its tab.
    Command(IDM_FILE_NEW);
    Command(1401);
    EXPECT_EQ(Editor().docPath, kept);
}

TEST_F(RecentFiles, LongPathsAreKeptAndShortenedInTheMenu) {
    std::string sub = folder;
    while (sub.size() < 170)
        sub += "long_folder_name\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    std::string built = folder;
    for (std::size_t pos = folder.size(); pos < sub.size();) {
        std::size_t next = sub.find('\\', pos);
        built = sub.substr(0, next + 1);
        CreateDirectoryA(built.c_str(), nullptr);
        pos = next + 1;
    }
    std::string path = sub + "deep.asm";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    ASSERT_GE(path.size(), 150u);
    ASSERT_TRUE(OpenNamedDocument(path));
    EXPECT_EQ(GetRecentFile(1401, kRegistryKey), path);
    EXPECT_EQ(MenuText(Submenu(), 0), path.substr(0, 3) + "..." + path.substr(path.size() - 28));
}
