#include "project/project_list.h"

#include <shellapi.h>

#include <vector>

#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/text_helpers.h"
#include "project/pointer_file.h"
#include "project/project_links.h"
#include "project/project_tree.h"

namespace vantor {
namespace {

constexpr const char kDeleteFileQuestion[] = "This will delete the seleted file\r\nDo you wish to continue?";
constexpr const char kToRecycleBin[] = "\r\n(it goes to the Recycle Bin)";

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        entries.push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return entries;
}

void InsertListItem(const std::string& name, int image, int index) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(ProjectList());
    item.pszText = const_cast<char*>(name.c_str());
    item.iImage = image;
    item.lParam = index;
    SendMessageA(ProjectList(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

std::string ListItemText(int index) {
    char text[MAX_PATH + 1] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(ProjectList(), LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool IsPointerFileName(const std::string& name) {
    return name.size() >= 3 && name[name.size() - 3] == 'p' && name.back() == 'r';
}

// The folder that holds a list item's file.
std::string FolderOfListFile(const std::string& name) {
    if (IsPointerFileName(name))
        return Editor().programFolder + kPointersFolder;
    return AppSettings().projectFolder;
}

std::string SelectedTreeText() {
    HWND tree = ProjectTree();
    HTREEITEM item = TreeView_GetSelection(tree);
    if (!item)
        return {};
    char text[MAX_PATH + 1] = {};
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &tvi);
    return text;
}

void OnListClick() {
    int focused = ListView_GetNextItem(ProjectList(), -1, LVNI_FOCUSED);
    if (focused < 0)
        return;
    std::string name = ListItemText(focused);
    if (TreeView_GetSelection(ProjectTree()))
        AppSettings().projectName = SelectedTreeText();
    EditorState& editor = Editor();
    std::string previousPath = editor.docPath;
    std::string previousTitle = editor.docTitle;
    editor.docPath = FolderOfListFile(name) + name;
    editor.docTitle = name;
    if (!OpenDocumentNamed()) {
        editor.docPath = previousPath;
        editor.docTitle = previousTitle;
    }
}

void OnListRightClick() {
    int focused = ListView_GetNextItem(ProjectList(), -1, LVNI_FOCUSED);
    if (focused < 0)
        return;
    std::string name = ListItemText(focused);
    std::string path = FolderOfListFile(name) + name;
    // The question names the file that goes, and where it goes.
    std::string question = std::string(kDeleteFileQuestion) + "\r\n\r\n" + path + kToRecycleBin;
    if (Prompts().Message(nullptr, question, name, MB_YESNO | MB_ICONWARNING | MB_TASKMODAL) != IDYES)
        return;
    std::string from = path;
    from.push_back('\0');
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_ALLOWUNDO;
    if (SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted)
        ListView_DeleteItem(ProjectList(), focused);
}

} // namespace

OutputCounts ScanProjectFolder(std::string& folder, ScanMode mode) {
    const Settings& settings = AppSettings();
    bool pointerExists = false;
    if (mode == ScanMode::List) {
        if (ProjectList())
            ListView_DeleteAllItems(ProjectList());
        pointerExists = PathExists(PointerFilePath(Editor().programFolder, settings.projectName));
        if (folder.empty())
            return {}; // no project folder: "*.*" alone would list the current folder
    }
    ScanResult result =
        ScanEntries(ListFolder(folder), mode, settings.filterOn != 0, settings.projectName, Editor().docTitle);
    if (mode == ScanMode::List) {
        if (!ProjectList())
            return {};
        for (const ListedFile& file : result.files)
            InsertListItem(file.name, file.image, file.index);
        if (pointerExists)
            InsertListItem(settings.projectName + kPointerExtension, kImagePointer,
                           static_cast<int>(result.files.size()));
        return {};
    }
    if (mode == ScanMode::FindProgram)
        folder += result.program;
    if (result.warnNothingFound)
        Prompts().Message(nullptr, kNoProgramWarning, settings.projectName, MB_OK | MB_ICONWARNING);
    return result.counts;
}

void RefreshProjectList() {
    std::string folder = AppSettings().projectFolder;
    ScanProjectFolder(folder, ScanMode::List);
}

bool SelectListFile(const std::string& name) {
    HWND list = ProjectList();
    if (!list)
        return false;
    int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        if (ListItemText(i) != name)
            continue;
        ListView_SetItemState(list, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return true;
    }
    return false;
}

LRESULT OnProjectListNotify(HWND main, NMHDR* header) {
    try {
        if (header->code == NM_CLICK)
            OnListClick();
        else if (header->code == NM_RCLICK)
            OnListRightClick();
    } catch (...) {
        // a failed click leaves the list as it was
    }
    return 0;
}

} // namespace vantor
