// The "User Defined Templates" dialog: a list of the user's template folders.
#include "project/user_templates.h"

#include <vector>

#include "host/chrome.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tool_dialog.h"
#include "project/new_project.h"
#include "project/pointer_file.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr char kNeedSelection[] = "You Must Make A Selection To Use Return.";
constexpr char kTemplatesDialogCaption[] = "Vantor V5.0";

struct TemplatesState {
    HWND dialog = nullptr;
    UserTemplateResult result;
};

TemplatesState gTemplates;

// Names in a folder (dot names left out); listed is false when it cannot be listed.
std::vector<std::string> FolderNames(const std::string &folder, bool &listed) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    listed = find != INVALID_HANDLE_VALUE;
    if (!listed)
        return names;
    do {
        if (found.cFileName[0] != '.')
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

std::string UserFolder() { return AppSettings().rootFolder + kUserTemplatesFolder; }

void FillList(HWND list) {
    bool listed = false;
    for (const std::string &entry : FolderNames(UserFolder(), listed)) {
        bool isFolder = false;
        std::vector<std::string> files = FolderNames(UserFolder() + entry + "\\", isFolder);
        if (isFolder && HoldsAsmFile(files))
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
}

BOOL OnInit(HWND dialog) {
    gTemplates.dialog = dialog;
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_SORT | LBS_HASSTRINGS |
                                    LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                                18, 18, 150, 100, dialog, reinterpret_cast<HMENU>(IDC_UT_LIST),
                                GetModuleHandleA(nullptr), nullptr);
    if (list)
        SendMessageA(list, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
    FillList(list);
    MakeColoredButton(dialog, IDC_UT_RETURN, ButtonScheme::Green);
    MakeColoredButton(dialog, IDCANCEL, ButtonScheme::Close);
    return TRUE;
}

void OnReturn(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_UT_LIST);
    LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        Prompts().Message(nullptr, kNeedSelection, kTemplatesDialogCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
        return;
    }
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    std::string name(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&name[0]));
    name.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    if (name.size() > kMaxProjectName)
        name.resize(kMaxProjectName);
    UserTemplateResult &result = gTemplates.result;
    result = UserTemplateResult{};
    result.name = name;
    bool listed = false;
    TemplateContents contents = InspectTemplate(FolderNames(UserFolder() + name + "\\", listed));
    result.chosen = contents.mainModule;
    result.dll = contents.definition;
    result.resource = contents.resource;
    EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
    gTemplates.result.chosen = false;
    EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK UserTemplatesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_UT_RETURN:
            if (HIWORD(wParam) == BN_CLICKED)
                OnReturn(dialog);
            return TRUE;
        case IDCANCEL:
            OnCancel(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        OnCancel(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        return reinterpret_cast<INT_PTR>(PaintOnDialog(reinterpret_cast<HDC>(wParam)));
    }
    case WM_CTLCOLORLISTBOX: {
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    }
    case WM_DESTROY:
        gTemplates.dialog = nullptr;
        return TRUE;
    default:
        (void)lParam;
        return FALSE;
    }
}

} // namespace

const UserTemplateResult &UserTemplateChoice() { return gTemplates.result; }

void ShowUserTemplates(HWND owner) {
    if (gTemplates.dialog)
        return;
    gTemplates.result.chosen = false;
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_USER_TEMPLATES), owner, vantor::GuardedDialogProc<UserTemplatesProc>, 0);
}

HWND UserTemplatesDialog() { return gTemplates.dialog; }

} // namespace vantor
