#include "project/project_tree.h"

#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "sessions/session_win.h"
#include "project/pointer_file.h"
#include "project/project_links.h"
#include "project/project_list.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr const char kDeleteProjectQuestion[] =
    "This will delete the complete seleted Project.\r\nOr just the Project name from the list.\r\n\r\n"
    "Do you wish to continue?";
constexpr int kTreeX = 0, kTreeY = 23, kTreeW = 143, kTreeH = 159;
constexpr int kListX = 0, kListY = 183, kListW = 143, kListH = 208;
constexpr int kFileColumnWidth = 129;
constexpr const char kFileColumnText[] = "Filename";
constexpr const char kFolderTooLong[] = "The project folder named in this pointer file is longer than a path can be:\r\n";

struct TreeState {
    HWND tree = nullptr;
    HWND list = nullptr;
    HIMAGELIST images = nullptr;
    HTREEITEM root = nullptr;
    HTREEITEM current = nullptr;
};

TreeState gTree;

std::string ItemText(HTREEITEM item) {
    char text[MAX_PATH + 1] = {}; // any name a pointer file can have
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    if (!TreeView_GetItem(gTree.tree, &tvi))
        return {};
    return text;
}

HTREEITEM InsertItem(HTREEITEM parent, const std::string& text) {
    TVINSERTSTRUCTA tvis{};
    tvis.hParent = parent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvis.item.pszText = const_cast<char*>(text.c_str());
    tvis.item.iImage = kImageProject;
    tvis.item.iSelectedImage = kImageProjectSelected;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(gTree.tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tvis)));
}

// Lists the names of root folder + "Pointers\*.ptr" without their extension.
std::vector<std::string> PointerFileProjects() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    std::string pattern = AppSettings().rootFolder + kPointersFolder + "*" + kPointerExtension;
    HANDLE find = FindFirstFileA(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name.size() < 4 || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!EqualsNoCase(name.substr(name.size() - 4), kPointerExtension))
            continue; // the short-name match lets ".ptrx" through
        names.push_back(name.substr(0, name.size() - 4));
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

void OnSelectionChanged(HTREEITEM item) {
    if (!item)
        return;
    if (item == gTree.root) {
        TreeView_SelectItem(gTree.tree, nullptr);
        return;
    }
    gTree.current = item;
    Settings& settings = AppSettings();
    settings.projectName = ItemText(item);
    std::string text;
    const std::string pointerFile = PointerFilePath(settings.rootFolder, settings.projectName);
    if (!ReadPointerFileText(pointerFile, text))
        return;
    auto folder = ProjectFolderFromHeader(text);
    if (!folder)
        return;
    // Longer than any path can be: no folder, and never a value to store at close.
    if (folder->size() >= MAX_PATH) {
        Prompts().Message(nullptr, kFolderTooLong + pointerFile, kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    settings.projectFolder = *folder;
    ScanProjectFolder(settings.projectFolder, ScanMode::List);
    RestoreProjectSession(settings.projectName);
}

void OnRightClick(HWND main) {
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(gTree.tree, &hit.pt);
    HTREEITEM item = TreeView_HitTest(gTree.tree, &hit);
    if (!item || !(hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return;
    if (item == gTree.root)
        return; // the root holds every project; it is not one
    std::string name = ItemText(item);
    if (Prompts().Message(main, kDeleteProjectQuestion, name, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!DeleteProject(name))
        return;
    if (item == gTree.current) {
        ListView_DeleteAllItems(gTree.list);
        gTree.current = nullptr;
        AppSettings().projectName.clear();
    }
    TreeView_DeleteItem(gTree.tree, item);
    ForgetProjectTreeItem(item);
    const ProjectLink* link = FindProjectLink(CurrentEdit());
    if (link && link->inProject && link->treeItem) {
        LockWindowUpdate(main);
        TreeView_SelectItem(gTree.tree, link->treeItem);
        LockWindowUpdate(nullptr);
    }
}

} // namespace

bool CreateProjectWindows(HWND main) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE));
    gTree.tree = CreateWindowExA(WS_EX_STATICEDGE, WC_TREEVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                     TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                 kTreeX, kTreeY, kTreeW, kTreeH, main, reinterpret_cast<HMENU>(kProjectTreeId),
                                 instance, nullptr);
    gTree.list = CreateWindowExA(WS_EX_STATICEDGE, WC_LISTVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT |
                                     LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_SHAREIMAGELISTS,
                                 kListX, kListY, kListW, kListH, main, reinterpret_cast<HMENU>(kProjectListId),
                                 instance, nullptr);
    if (!gTree.tree || !gTree.list)
        return false;
    gTree.images = ImageList_Create(16, 16, ILC_COLOR16, 8, 2);
    if (HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_TREE_IMAGES))) {
        ImageList_Add(gTree.images, bitmap, nullptr);
        DeleteObject(bitmap);
    }
    TreeView_SetImageList(gTree.tree, gTree.images, TVSIL_NORMAL);
    ListView_SetImageList(gTree.list, gTree.images, LVSIL_SMALL);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kFileColumnWidth;
    column.pszText = const_cast<char*>(kFileColumnText);
    SendMessageA(gTree.list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    if (HFONT font = Editor().treeFont) {
        SendMessageA(gTree.tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SendMessageA(gTree.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    const Settings& settings = AppSettings();
    COLORREF text = settings.colorsMisc[10], back = settings.colorsMisc[5];
    TreeView_SetTextColor(gTree.tree, text);
    TreeView_SetBkColor(gTree.tree, back);
    ListView_SetTextColor(gTree.list, text);
    ListView_SetTextBkColor(gTree.list, back);
    ListView_SetBkColor(gTree.list, back);
    return true;
}

void DestroyProjectWindows() {
    if (gTree.images)
        ImageList_Destroy(gTree.images);
    gTree = TreeState{};
}

HWND ProjectTree() { return gTree.tree; }
HWND ProjectList() { return gTree.list; }
HTREEITEM CurrentProjectItem() { return gTree.current; }
void SetCurrentProjectItem(HTREEITEM item) { gTree.current = item; }

void FillProjectTree() {
    if (!gTree.tree)
        return;
    HWND main = Editor().mainWindow;
    LockWindowUpdate(main);
    TreeView_DeleteAllItems(gTree.tree);
    gTree.current = nullptr;
    gTree.root = InsertItem(TVI_ROOT, kProjectsRootText);
    std::vector<std::string> names = PointerFileProjects();
    if (!names.empty()) {
        for (const std::string& name : names) {
            HTREEITEM item = AddProjectItem(name);
            if (!gTree.current && item && EqualsNoCase(name, AppSettings().projectName))
                gTree.current = item;
        }
        SelectCurrentProject();
    }
    LockWindowUpdate(nullptr);
}

HTREEITEM AddProjectItem(const std::string& name) {
    if (!gTree.tree || !gTree.root)
        return nullptr;
    return InsertItem(gTree.root, name);
}

HTREEITEM FindProjectItem(const std::string& name) {
    if (!gTree.tree || !gTree.root)
        return nullptr;
    for (HTREEITEM item = TreeView_GetChild(gTree.tree, gTree.root); item;
         item = TreeView_GetNextSibling(gTree.tree, item))
        if (EqualsNoCase(ItemText(item), name))
            return item;
    return nullptr;
}

void SelectCurrentProject() {
    if (!gTree.tree || !gTree.root)
        return;
    TreeView_Expand(gTree.tree, gTree.root, TVE_EXPAND);
    TreeView_SortChildren(gTree.tree, gTree.root, FALSE);
    if (gTree.current) {
        TreeView_SelectItem(gTree.tree, gTree.current);
        TreeView_EnsureVisible(gTree.tree, gTree.current);
    }
    if (!Editor().docTitle.empty())
        SelectListFile(Editor().docTitle);
}

void SelectProjectOfTab(HTREEITEM item, const std::string& docTitle) {
    if (!gTree.tree || !item)
        return;
    TreeView_SelectItem(gTree.tree, item);
    SelectListFile(docTitle);
    RECT rect{};
    if (!TreeView_GetItemRect(gTree.tree, item, &rect, TRUE))
        return;
    int half = static_cast<int>(TreeView_GetVisibleCount(gTree.tree)) * TreeView_GetItemHeight(gTree.tree) / 2;
    int lines = rect.top < half ? -((half - rect.top) / 16) : (rect.top - half) / 16 + 1;
    int position = GetScrollPos(gTree.tree, SB_VERT) + lines;
    if (position < 0)
        position = 0;
    SendMessageA(gTree.tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
}

LRESULT OnProjectTreeNotify(HWND main, NMHDR* header) {
    try {
        switch (header->code) {
        case TVN_SELCHANGEDA:
        case TVN_SELCHANGEDW:
            OnSelectionChanged(reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem);
            break;
        case NM_RCLICK:
            OnRightClick(main);
            return 1; // no context menu of the tree's own
        default:
            break;
        }
    } catch (...) {
        // a failed notification leaves the tree as it was
    }
    return 0;
}

} // namespace vantor
