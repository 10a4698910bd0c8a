// DeleteProject and its "Delete Project" dialog (template "ChkDelProj").
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "project/delete_guard.h"
#include "project/pointer_file.h"
#include "project/project_tree.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr const char kSureQuestion[] = "Are you sure you want to delete the Project.";
constexpr const char kNotInFolderQuestion[] =
    "The Program file(s) are not in the Project Directory.\r\n\r\nAre you sure you want to DELETE the Project?";
constexpr const char kDeleteFilesProblem[] = "There was a problem trying to delete the Project.";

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
    INT_PTR result = DialogBoxParamA(instance, "ChkDelProj", owner, vantor::GuardedDialogProc<DeleteProjectDialogProc>, 0);
    if (result < 0)
        return DeleteChoice::Cancel;
    return static_cast<DeleteChoice>(result);
}

constexpr const char kRecycleNote[] = "\r\n\r\nThis folder and everything in it go to the Recycle Bin:\r\n";
constexpr const char kRefusedOutside[] =
    "This folder is not inside the Projects folder, so it is not deleted:\r\n";
constexpr const char kRefusedName[] =
    "Windows reads this project's folder name as another folder's, so nothing is deleted:\r\n";

// Silent shell delete of one path (folders with their contents) into the Recycle Bin.
bool RecycleDelete(const std::string& path) {
    std::string from = path;
    while (!from.empty() && from.back() == '\\')
        from.pop_back(); // the shell wants a folder without its backslash
    from.push_back('\0'); // the list ends with two zero bytes
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_ALLOWUNDO;
    return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

// A project name that names one folder below "Projects\".
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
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
    if (!headerFolder || !PlainName(name))
        return removePointerOnly();
    // The folder that would go is settled before any question, so the questions can name it.
    const bool inDefault = FolderExists(defaultFolder);
    const std::string folder = inDefault ? defaultFolder : *headerFolder;
    DeleteRefusal refusal = CheckProjectFolderDelete(folder, root + "Projects\\");
    if (refusal == DeleteRefusal::None && NameWindowsWouldChange(name))
        refusal = DeleteRefusal::NameChanged;
    if (refusal != DeleteRefusal::None) {
        std::string why = refusal == DeleteRefusal::NameChanged ? kRefusedName : kRefusedOutside;
        Prompts().Message(main, why + folder, kCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (Ask(main, kSureQuestion + (kRecycleNote + folder), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!inDefault && Ask(main, kNotInFolderQuestion + (kRecycleNote + folder), MB_YESNO | MB_ICONWARNING) != IDYES)
        return true;
    if (FolderExists(folder) && !RecycleDelete(folder)) {
        Ask(main, kDeleteFilesProblem, MB_ICONWARNING);
        return true;
    }
    return removePointerOnly();
}

} // namespace vantor
