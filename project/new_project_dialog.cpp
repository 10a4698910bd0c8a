// The wizard dialogs 7023 and 7024: answers, check boxes, Browse and Create.
#include <windows.h>
#include <shellapi.h>

#include "host/chrome.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tool_dialog.h"
#include "core/settings_key_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "building/build_commands.h"
#include "building/build_commands_win.h"
#include "project/new_project.h"
#include "project/new_project_win.h"
#include "project/pointer_file.h"
#include "project/project_links.h"
#include "project/project_tree.h"
#include "project/user_templates.h"
#include "documents/documents.h"
#include "core/safe_write_win.h"
#include "documents/whole_file.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

// The most characters that can be typed into the location edit. EM_LIMITTEXT holds back typing
// only, so text put there by SetDlgItemTextA is not cut to it.
constexpr int kLocationLimit = 255;
constexpr int kStepByStepCommand = 2001;

// One state serves the one wizard that can be open. It outlives the window: OnDestroy clears only
// the dialog handle, and OnInit resets the rest for the next opening.
struct WizardState {
    HWND dialog = nullptr;
    WizardWay opened = WizardWay::WithTemplates; // the dialog's own way
    WizardWay way = WizardWay::WithTemplates;    // changed by the two buttons of 7024
    TemplateAnswers answers;
    std::string userTemplate;
    std::string masmFolder;
};

WizardState gWizard;

// The project folder goes along as the working directory, so relative names inside the batch file
// resolve there.
void StartBatchHidden(const std::string &batchFile, const std::string &folder) {
    ShellExecuteA(nullptr, "open", batchFile.c_str(), nullptr, folder.c_str(), SW_HIDE);
}

// Never null: SetBatchStarter puts StartBatchHidden in place of a null pointer.
BatchStarter gBatchStarter = StartBatchHidden;

void Warn(const char *text, const char *caption = kCaption) {
    Prompts().Message(nullptr, text, caption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

// GetWindowTextA needs room for a closing zero, hence the one extra character. The final size
// comes from the number really copied, because the length asked for beforehand may be larger. A
// control that does not exist gives "".
std::string DialogText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    int n = control ? GetWindowTextLengthA(control) : 0;
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    n = control ? GetWindowTextA(control, &text[0], n + 1) : 0;
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Relies on the NO button's id following its YES id directly. CheckRadioButton clears the whole
// two-button range before setting one, so both can never be left on.
void SetPair(HWND dialog, int yesId, bool yes) { CheckRadioButton(dialog, yesId, yesId + 1, yes ? yesId : yesId + 1); }

// Sets all five pairs, not just the clicked one, because ApplyAnswerClick may have changed other
// answers too. The pointer pair is no part of TemplateAnswers and is left alone.
void ShowAnswers(HWND dialog, const TemplateAnswers &a) {
    SetPair(dialog, IDC_NP_DLL_YES, a.dll);
    SetPair(dialog, IDC_NP_RESOURCE_YES, a.resource);
    SetPair(dialog, IDC_NP_DIALOG_YES, a.dialog);
    SetPair(dialog, IDC_NP_EDIT_YES, a.edit);
    SetPair(dialog, IDC_NP_MDI_YES, a.mdi);
}

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled out
// first or a missing path would count as a folder.
bool IsFolder(const std::string &path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True for a folder as well as for a file of that name.
bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Creates the folder and any missing folder above it; true when it exists afterwards.
bool MakeFolders(const std::string &folder) {
    // Without its trailing backslashes the path ends in the last folder's name, which the loop
    // below never reaches and the step after it creates.
    std::string path = folder;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    // Goes from the top down because CreateDirectoryA makes one level at a time. "C:\Work\Demo\"
    // gives "C:", which is skipped, then "C:\Work"; "C:\Work\Demo" follows after the loop.
    for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
        std::string part = path.substr(0, slash);
        // Parts of up to two characters are a bare drive such as "C:" or the empty text before a
        // leading backslash; neither can be created.
        if (part.size() > 2 && !IsFolder(part))
            CreateDirectoryA(part.c_str(), nullptr);
    }
    if (!IsFolder(path))
        CreateDirectoryA(path.c_str(), nullptr);
    // The results of the single creations are not looked at; this last test decides. A file that
    // already has the folder's name therefore gives false.
    return IsFolder(path);
}

// NotListed means the search itself could not start, as with a missing template folder. A folder
// that is there but holds no files to copy still counts as Copied.
enum class CopyOutcome { Copied, NotListed, WriteFailed };

// Copies every file of the template folder into the project folder with the
// placeholders filled in. A file the project already has is kept as it is.
CopyOutcome CopyTemplateFolder(const std::string &templateFolder, const CreatePlan &plan) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((templateFolder + "\\*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return CopyOutcome::NotListed;
    // The names are gathered first so that the search handle is closed before the copying, which
    // has several early returns.
    std::vector<std::string> files;
    do {
        // The dot test drops "." and ".." and also files whose names begin with a dot. Subfolders
        // are not descended into.
        if (found.cFileName[0] != '.' && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    const std::string &root = AppSettings().rootFolder;
    for (const std::string &file : files) {
        std::string bytes;
        if (!ReadWholeFile(templateFolder + "\\" + file, bytes))
            return CopyOutcome::Copied; // the read has told the user; the files so far stay
        // For project "Demo", a template file "Pgm01.asm" becomes "Demo.asm", while "Notes.txt"
        // keeps its name.
        std::string target = plan.projectFolder + TemplateCopyName(file, plan.name);
        if (Exists(target))
            continue; // never over the user's own work
        if (!SafeWriteAndReport(nullptr, target, ExpandPlaceholders(bytes, plan.name, root, gWizard.masmFolder)))
            return CopyOutcome::WriteFailed;
    }
    return CopyOutcome::Copied;
}

// Step 7: false when the dialog stays open.
bool FillFromTemplates(const CreatePlan &plan) {
    // A chosen user template takes the place of the folder the answers would pick, but the dll
    // answer below still counts for it.
    const std::string templates = AppSettings().rootFolder + kTemplatesFolder;
    std::string folder = gWizard.way == WizardWay::UserTemplate ? AppSettings().rootFolder + kUserTemplatesFolder +
                                                                      gWizard.userTemplate
                                                                : templates + TemplateFolderFor(gWizard.answers);
    MakeFolders(plan.projectFolder);
    const bool dll = gWizard.answers.dll;
    // A DLL project is filled in two passes: first its own template, then the files of
    // kDllCallerTemplate into the same project folder. The other projects take the first pass
    // only.
    for (int pass = 0; pass < (dll ? 2 : 1); ++pass) {
        switch (CopyTemplateFolder(pass == 0 ? folder : templates + kDllCallerTemplate, plan)) {
        case CopyOutcome::NotListed:
            Warn(kTemplatesCorrupted, kTemplatesCaption);
            return false;
        case CopyOutcome::WriteFailed:
            return false; // the write has named the file and the reason
        case CopyOutcome::Copied:
            break;
        }
    }
    // Runs after both passes, since the batch file is expected from the second one. It keeps its
    // name there because TemplateCopyName renames only extensions beginning with a, r, i or d.
    if (dll) {
        std::string batch = plan.projectFolder + kDllCallerBatch;
        if (Exists(batch) && gBatchStarter)
            gBatchStarter(batch, plan.projectFolder);
    }
    return true;
}

// Creates an empty file unless one is there already.
bool CreateEmptyFile(const std::string &path) {
    // An existing file counts as success and keeps its contents, so Create can be used on a folder
    // that already holds work.
    return Exists(path) || SafeWriteAndReport(nullptr, path, std::string());
}

// Step 8: false when the dialog stays open.
bool FillWithEmptyFiles(const CreatePlan &plan, const std::string &pointerPath) {
    // Here the folder is the first thing to secure. A plan with no empty files and no library is
    // finished once it exists.
    if (!MakeFolders(plan.projectFolder)) {
        Warn(kProjectFolderProblem);
        return false;
    }
    for (const std::string &name : plan.emptyFiles) {
        if (!CreateEmptyFile(plan.projectFolder + name))
            return false;
    }
    // OnCreate has already written the pointer file with just its header line; this replaces it by
    // a text that also holds the saved build. An empty resource command makes
    // ComposeLibraryPointerText leave that entry out.
    if (plan.library) {
        std::string masm = CommandLineFolder(gWizard.masmFolder);
        std::string text = ComposeLibraryPointerText(
            plan.name, plan.projectFolder, plan.libraryResource ? LibraryResourceCommand(masm, plan.name) : "",
            LibraryAssembleCommand(masm, plan.name), LibraryLinkCommand(masm, plan.name));
        SafeWriteAndReport(nullptr, pointerPath, text);
    }
    return true;
}

// DestroyWindow sends WM_DESTROY before it returns, so OnDestroy has cleared gWizard.dialog by
// then and a further call does nothing. The dialog is modeless, which is why EndDialog is not
// used.
void CloseWizard() {
    if (!gWizard.dialog)
        return;
    DestroyWindow(gWizard.dialog);
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
}

// Steps 9 and 10: the new project becomes the current one.
void SelectNewProject(const CreatePlan &plan) {
    AppSettings().projectName = plan.name;
    // An item already in the tree is reused, so a project is not listed twice. If none can be
    // added, only the project name in the settings changes.
    HTREEITEM item = FindProjectItem(plan.name);
    if (!item)
        item = AddProjectItem(plan.name);
    if (item) {
        SetCurrentProjectItem(item);
        SelectCurrentProject();
    }
}

// Reads the controls, lets PlanCreate decide, and only then writes: pointer file first, project
// folder and files next. Each refusal returns before the first write and leaves the dialog open.
void OnCreate(HWND dialog) {
    const std::string root = AppSettings().rootFolder;
    CreateRequest request;
    request.way = gWizard.way;
    request.typedName = DialogText(dialog, IDC_NP_NAME);
    request.typedLocation = DialogText(dialog, IDC_NP_LOCATION);
    // Tests the way the dialog was opened, not the current one: the two extra buttons change
    // gWizard.way, but the controls on screen are still those of the template dialog.
    if (gWizard.opened == WizardWay::WithTemplates) {
        request.folderOnly = Checked(dialog, IDC_NP_POINTER_YES);
    } else {
        request.pointerOnlyChecked = Checked(dialog, IDC_NP_POINTER_ONLY);
        request.blanks = BlankChoice{Checked(dialog, IDC_NP_ASM), Checked(dialog, IDC_NP_RC),
                                     Checked(dialog, IDC_NP_INC), Checked(dialog, IDC_NP_DEF),
                                     Checked(dialog, IDC_NP_LIBRARY)};
    }
    // The lambda holds root by reference, which works because root is a local copy that lives
    // until OnCreate returns.
    request.pointerFileExists = [&root](const std::string &name) { return Exists(PointerFilePath(root, name)); };
    CreatePlan plan = PlanCreate(request);
    switch (plan.refusal) {
    case CreateRefusal::None:
        break;
    case CreateRefusal::NoName:
        Warn(kNeedProjectName);
        return;
    case CreateRefusal::InvalidName:
        Warn(kInvalidProjectName);
        return;
    case CreateRefusal::NoLocation:
        Warn(kProjectFolderProblem);
        return;
    case CreateRefusal::PointerExists:
        Warn(kPointerFileExists);
        return;
    case CreateRefusal::NothingChosen:
        return; // the dialog stays open for a choice
    }
    const std::string pointerPath = PointerFilePath(root, plan.name);
    MakeFolders(root + kPointersFolder);
    SafeWriteAndReport(nullptr, pointerPath, plan.pointerText);
    // A pointer-only project ends here, without becoming the current project.
    if (plan.pointerOnly) {
        CloseWizard();
        return;
    }
    bool filled = plan.templateRoute ? FillFromTemplates(plan) : FillWithEmptyFiles(plan, pointerPath);
    if (!filled)
        return;
    const bool stepByStep = gWizard.way == WizardWay::StepByStep;
    SelectNewProject(plan);
    if (stepByStep) {
        // The new main module is opened before the command is sent. SendMessageA waits for the
        // command to be handled, so the wizard closes only after that.
        OpenNamedDocument(plan.projectFolder + plan.name + ".asm");
        SendMessageA(Editor().mainWindow, WM_COMMAND, MAKEWPARAM(kStepByStepCommand, 0), 0);
    }
    CloseWizard();
}

// Uses the file dialog to pick a folder: the file part of the answer is thrown away. Choosing
// "D:\Work\a.asm" puts "D:\Work\" into the location edit.
void OnBrowse(HWND dialog) {
    char file[256] = {};
    std::string start = AppSettings().rootFolder + "*.*";
    // lstrcpynA cuts a long start path to the buffer and still ends it with a zero.
    lstrcpynA(file, start.c_str(), sizeof file);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "All Files\0*.*\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // OFN_NOVALIDATE allows invalid characters in the returned name, such as the stars the dialog
    // starts with.
    ofn.Flags = OFN_NOVALIDATE | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!Prompts().OpenFile(ofn))
        return;
    std::string chosen = file;
    std::size_t slash = chosen.rfind('\\');
    if (slash == std::string::npos)
        return;
    SetDlgItemTextA(dialog, IDC_NP_LOCATION, chosen.substr(0, slash + 1).c_str());
}

// Takes over what the chosen template holds and goes straight on to Create, so the name and
// location must already be filled in. Without a choice nothing changes.
void OnUserTemplates(HWND dialog) {
    ShowUserTemplates(dialog);
    const UserTemplateResult &chosen = UserTemplateChoice();
    if (!chosen.chosen)
        return;
    gWizard.answers.dll = chosen.dll;
    gWizard.answers.resource = chosen.resource;
    ShowAnswers(dialog, gWizard.answers);
    // OnCreate reads this pair as folderOnly. Left at YES, it would ask for a bare folder instead
    // of the template's files.
    SetPair(dialog, IDC_NP_POINTER_YES, false);
    gWizard.way = WizardWay::UserTemplate;
    gWizard.userTemplate = chosen.name;
    OnCreate(dialog);
}

// Keeps "pointer only" and the other boxes from being checked together, whichever is clicked last.
// Unchecking a box changes nothing else. CheckDlgButton sends no BN_CLICKED, so this does not call
// itself again.
void OnCheckBox(HWND dialog, int id) {
    if (!Checked(dialog, id))
        return;
    if (id == IDC_NP_POINTER_ONLY) {
        for (int box = IDC_NP_ASM; box <= IDC_NP_LIBRARY; ++box)
            CheckDlgButton(dialog, box, BST_UNCHECKED);
    } else {
        CheckDlgButton(dialog, IDC_NP_POINTER_ONLY, BST_UNCHECKED);
    }
}

// Clears what an earlier wizard left in the shared state before any control is set from it.
// Returning TRUE leaves the first keyboard focus to the system.
BOOL OnInit(HWND dialog, WizardWay way) {
    gWizard.dialog = dialog;
    gWizard.opened = gWizard.way = way;
    gWizard.answers = TemplateAnswers{};
    gWizard.userTemplate.clear();
    SendDlgItemMessageA(dialog, IDC_NP_NAME, EM_LIMITTEXT, kMaxProjectName, 0);
    SendDlgItemMessageA(dialog, IDC_NP_LOCATION, EM_LIMITTEXT, kLocationLimit, 0);
    if (way == WizardWay::WithTemplates) {
        ShowAnswers(dialog, gWizard.answers); // the last pair starts with neither set
        MakeColoredButton(dialog, IDC_NP_USER_TEMPLATES, ButtonScheme::Green);
        MakeColoredButton(dialog, IDC_NP_STEP_BY_STEP, ButtonScheme::Green);
    } else {
        // The two ways that share this dialog differ at the start only in the box that is checked.
        CheckDlgButton(dialog, way == WizardWay::BlankFiles ? IDC_NP_ASM : IDC_NP_POINTER_ONLY, BST_CHECKED);
    }
    MakeColoredButton(dialog, IDC_NP_CREATE, ButtonScheme::Dark);
    MakeColoredButton(dialog, IDC_NP_BROWSE, ButtonScheme::Orange);
    MakeColoredButton(dialog, IDCANCEL, ButtonScheme::Close);
    gWizard.masmFolder = ReadFolderSetting(kBinDir);
    std::string location = ReadStringSetting(kFolderValueNames[kProjDir], 256);
    if (!FolderIsSet(location))
        location = AppSettings().rootFolder + "Projects\\"; // the usual place until Setup has run
    SetDlgItemTextA(dialog, IDC_NP_LOCATION, location.c_str());
    return TRUE;
}

// The entry is cleared only if it still names this dialog, so that another tool window registered
// meanwhile is kept.
void OnDestroy(HWND dialog) {
    if (Editor().modelessTool == dialog)
        Editor().modelessTool = nullptr;
    gWizard.dialog = nullptr;
}

INT_PTR OnCommand(HWND dialog, int id, int code) {
    // Escape in a dialog arrives as IDCANCEL with a zero code, which equals BN_CLICKED, so it
    // passes this test too.
    if (code != BN_CLICKED)
        return FALSE;
    // The range needs the answer ids to be consecutive. It ends before the pointer pair, whose
    // state OnCreate reads from the control itself.
    if (id >= IDC_NP_DLL_YES && id <= IDC_NP_MDI_NO) {
        ApplyAnswerClick(gWizard.answers, id);
        ShowAnswers(dialog, gWizard.answers);
        return TRUE;
    }
    if (id >= IDC_NP_ASM && id <= IDC_NP_POINTER_ONLY) {
        OnCheckBox(dialog, id);
        return TRUE;
    }
    switch (id) {
    case IDC_NP_CREATE:
        OnCreate(dialog);
        return TRUE;
    case IDC_NP_BROWSE:
        OnBrowse(dialog);
        return TRUE;
    case IDC_NP_USER_TEMPLATES:
        OnUserTemplates(dialog);
        return TRUE;
    case IDC_NP_STEP_BY_STEP:
        gWizard.way = WizardWay::StepByStep;
        OnCreate(dialog);
        return TRUE;
    case IDCANCEL:
        CloseWizard();
        return TRUE;
    default:
        return FALSE;
    }
}

// The colour messages return their brush as the procedure's own result, which is how Windows
// expects them from a dialog procedure.
INT_PTR CALLBACK NewProjectProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog, static_cast<WizardWay>(lParam));
    case WM_COMMAND:
        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_CLOSE:
        CloseWizard();
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(SchemeBrush(DialogBackground()));
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != IDC_NP_HINT)
            return reinterpret_cast<INT_PTR>(PaintOnDialog(dc));
        SetTextColor(dc, ChromeColour(kChromeHintText));
        // The text background must match the brush returned below, or the letters would stand on a
        // strip of another colour.
        SetBkColor(dc, ChromeColour(kChromeHintBack));
        return reinterpret_cast<INT_PTR>(SchemeBrush(ChromeColour(kChromeHintBack)));
    }
    case WM_CTLCOLOREDIT:
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        OnDestroy(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

// Nothing but line ends: a document that an add-in template may fill.
bool IsBlankDocument(HWND edit) {
    // Spares fetching the text of a longer document. One "\r\n" has length 2 and passes; two of
    // them have length 4 and do not count as blank.
    if (editctl::GetTextLength(edit) > 2)
        return false;
    std::string text = editctl::GetText(edit);
    return text.find_first_not_of("\r\n") == std::string::npos;
}

} // namespace

void ShowNewProject(int mode) {
    // The range check also keeps the cast below to the three ways that open a dialog; UserTemplate
    // and StepByStep are reached only through buttons.
    if (gWizard.dialog || mode < 1 || mode > 3)
        return;
    WizardWay way = static_cast<WizardWay>(mode);
    EditorState &ed = Editor();
    HWND owner = CurrentEdit() ? CurrentEdit() : ed.mainWindow;
    int resource = way == WizardWay::WithTemplates ? IDD_NEW_PROJECT_TEMPLATES : IDD_NEW_PROJECT_BLANK;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), owner, vantor::GuardedDialogProc<NewProjectProc>,
                                     static_cast<LPARAM>(way));
    if (!dialog)
        return;
    ed.modelessTool = dialog;
    ShowWindow(dialog, SW_SHOW);
}

HWND NewProjectDialog() { return gWizard.dialog; }

void SetBatchStarter(BatchStarter starter) { gBatchStarter = starter ? starter : StartBatchHidden; }

// Fills the current document if it is blank, else asks the main window for a new one and tests
// again, since that command may not have produced a tab.
void CreateAddinTemplate() {
    EditorState &ed = Editor();
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    if (!IsBlankDocument(edit)) {
        SendMessageA(ed.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_FILE_NEW, 0), 0);
        edit = CurrentEdit();
        if (!edit || !IsBlankDocument(edit))
            return; // no free tab: the document's text is not replaced
    }
    const std::string root = AppSettings().rootFolder;
    std::string bytes;
    if (!ReadWholeFile(root + kAddinSkeletonPath, bytes))
        return;
    // Read afresh, because gWizard.masmFolder is filled only when a wizard dialog opens.
    std::string masm = ReadFolderSetting(kBinDir);
    editctl::SetText(edit, ExpandFolderPlaceholders(bytes, root, masm));
}

} // namespace vantor
