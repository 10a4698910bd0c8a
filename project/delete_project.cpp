// DeleteProject and its "Delete Project" dialog (template "ChkDelProj").
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "app/editor_state.h"
#include "app/prompt.h"
#include "app/settings.h"
#include "project/pointer_file.h"
#include "project/project_tree.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr const char kSureQuestion[] = "Are you sure you want to delete the Project.";
constexpr const char kNotInFolderQuestion[] =
    "The Program file(s) are not in the Project Directory.\r\n\r\nAre you sure you want to DELETE the Project?";
constexpr const char kDeleteFilesProblem[] = "There was a problem trying to delete the Project.";
constexpr const char kDeleteFolderProblem[] = "There was a problem trying to delete the Folder.";

enum class DeleteChoice { Cancel, RemoveName, Complete };

INT_PTR CALLBACK DeleteProjectDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, IDC_DELPROJ_COMPLETE, IDC_DELPROJ_NAME_ONLY, IDC_DELPROJ_NAME_ONLY);
        SetFocus(GetDlgItem(dialog, IDC_DELPROJ_FOCUS));
        return FALSE; // the focus is set
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_DELPROJ_COMPLETE:
        case IDC_DELPROJ_NAME_ONLY:
            SetFocus(GetDlgItem(dialog, IDC_DELPROJ_FOCUS));
            return TRUE;
        case IDC_DELPROJ_OK:
            EndDialog(dialog, static_cast<INT_PTR>(IsDlgButtonChecked(dialog, IDC_DELPROJ_COMPLETE) == BST_CHECKED
                                                       ? DeleteChoice::Complete
                                                       : DeleteChoice::RemoveName));
            return TRUE;
        case IDC_DELPROJ_CANCEL:
        case IDCANCEL:
            EndDialog(dialog, static_cast<INT_PTR>(DeleteChoice::Cancel));
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        EndDialog(dialog, static_cast<INT_PTR>(DeleteChoice::Cancel));
        return TRUE;
    default:
        return FALSE;
    }
}

DeleteChoice ShowDeleteProjectDialog(HWND owner) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    INT_PTR result = DialogBoxParamA(instance, "ChkDelProj", owner, DeleteProjectDialogProc, 0);
    if (result < 0)
        return DeleteChoice::Cancel;
    return static_cast<DeleteChoice>(result);
}

// Silent shell delete of one path (folders with their contents), no undo.
bool ShellDelete(const std::string& path) {
    std::string from = path;
    from.push_back('\0'); // the list ends with two zero bytes
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

// A folder that could be a project's: not a drive, nor a folder directly below one.
bool DeepEnough(const std::string& folder) {
    std::string pattern = folder + "*.*";
    int slashes = 0;
    for (char c : pattern)
        slashes += c == '\\';
    return slashes >= 3;
}

// A project name that names one folder below "Projects\".
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// Deletes the folder's entries; false at the first that fails.
bool DeleteFolderEntries(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    std::vector<std::string> names;
    do {
        if (found.cFileName[0] != '.')
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    for (const std::string& name : names)
        if (!ShellDelete(folder + name))
            return false;
    return true;
}

bool FolderExists(const std::string& folder) {
    DWORD attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool DeleteProject(const std::string& name) {
    HWND main = Editor().mainWindow;
    const std::string root = AppSettings().rootFolder;
    const std::string pointerFile = PointerFilePath(root, name);
    const std::string defaultFolder = root + "Projects\\" + name + "\\";
    auto removePointerOnly = [&] {
        DeleteFileA(pointerFile.c_str());
        return true;
    };
    DeleteChoice choice = ShowDeleteProjectDialog(main);
    if (choice == DeleteChoice::Cancel)
        return false;
    if (choice == DeleteChoice::RemoveName)
        return removePointerOnly();
    std::string text;
    if (!ReadTextFile(pointerFile, text, kDeleteReadLimit))
        return false;
    auto headerFolder = ProjectFolderForDelete(text, root);
    if (!headerFolder)
        return removePointerOnly();
    if (Ask(main, kSureQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!PlainName(name) || !DeepEnough(defaultFolder))
        return removePointerOnly();
    std::string folder = defaultFolder;
    if (!FolderExists(folder)) {
        if (Ask(main, kNotInFolderQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
            return true;
        folder = *headerFolder;
        if (!DeepEnough(folder))
            return removePointerOnly();
    }
    // The files go one by one, so a failure stops before the folder is touched.
    if (!DeleteFolderEntries(folder)) {
        Ask(main, kDeleteFilesProblem, MB_ICONWARNING);
        return true;
    }
    std::string bare = folder.substr(0, folder.size() - 1);
    if (!RemoveDirectoryA(bare.c_str()))
        Ask(main, kDeleteFolderProblem, MB_ICONWARNING);
    return removePointerOnly();
}

} // namespace vantor
