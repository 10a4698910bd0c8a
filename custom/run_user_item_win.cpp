#include "custom/run_user_item_win.h"

#include <algorithm>
#include <cstring>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/shell_calls.h"
#include "core/strings.h"
#include "core/text_helpers.h"
#include "custom/user_menus_win.h"
#include "documents/documents.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr const char kDllMissing[] = "Could not find the above DLL.";
constexpr std::size_t kTextSlot = 260;

using AddinProc = LRESULT(WINAPI *)(HWND, UINT, WPARAM, LPARAM);

// The blocks handed to add-ins. They live as long as the process; each query refreshes them.
DWORD_PTR gHandles[7] = {};
DWORD_PTR gRoutines[3] = {};
DWORD_PTR gTexts[6] = {};
char gTextSlots[6][kTextSlot] = {};

// The editor's conversion routines in the add-ins' calling convention (callee pops).
DWORD WINAPI AddinFormatNumber(DWORD value, char *buffer, DWORD width, DWORD radix, DWORD group, DWORD pad,
                               DWORD terminate) {
    if (!buffer || radix < 2 || radix > 36)
        return 0;
    // The caller's buffer has no size: allow exactly what the number and its field can need.
    const std::size_t room = std::max<std::size_t>(width, 32 + 10) + 1;
    return static_cast<DWORD>(
        FormatNumber(value, buffer, room, static_cast<int>(width), static_cast<int>(radix), group, pad, terminate));
}

DWORD WINAPI AddinParseNumber(char *text, DWORD *result, DWORD radix) {
    DWORD value = text ? ParseNumber(text, static_cast<int>(radix)) : 0;
    if (result)
        *result = value;
    return value;
}

void WINAPI AddinRefreshStates() {
    UpdateCommandStates();
}

void FillSlot(int index, const std::string &text) {
    const std::size_t n = std::min(text.size(), kTextSlot - 1);
    std::memcpy(gTextSlots[index], text.data(), n);
    gTextSlots[index][n] = '\0';
    gTexts[index] = reinterpret_cast<DWORD_PTR>(gTextSlots[index]);
}

void CallAddin(int id, const ItemPlan &plan) {
    gHandles[6] = static_cast<DWORD_PTR>(id);
    HMODULE lib = LoadLibraryA(plan.path.c_str());
    if (!lib) {
        Prompts().Message(nullptr, kDllMissing, plan.path, MB_ICONERROR);
        return;
    }
    FARPROC proc = plan.function.empty() ? nullptr : GetProcAddress(lib, plan.function.c_str());
    if (proc)
        reinterpret_cast<AddinProc>(reinterpret_cast<void *>(proc))(Editor().mainWindow, WM_COMMAND, plan.wParam,
                                                                    static_cast<LPARAM>(plan.lParam));
    FreeLibrary(lib);
}

} // namespace

void RunUserMenuItem(int id, int menu) {
    const UserMenuItem item = ReadUserMenuItem(kRegistryKey, id, menu);
    const ItemPlan plan = PlanUserMenuItem(menu, item);
    HWND main = Editor().mainWindow;
    // The command line goes to the shell whole, as the file to open, never as parameters:
    // a path with blanks or odd characters names one file and cannot add arguments.
    switch (plan.action) {
    case ItemAction::Start:
        Shell().Open(main, plan.path, std::string(), std::string());
        break;
    case ItemAction::HelpContents:
        Shell().Help(main, plan.path, HELP_CONTENTS, 0);
        break;
    case ItemAction::OpenDocument:
        OpenNamedDocument(plan.path); // puts the previous document path back when it fails
        break;
    case ItemAction::CallAddin:
        CallAddin(id, plan);
        break;
    case ItemAction::Nothing:
        break;
    }
}

LRESULT AnswerAddinQuery(UINT msg) {
    const EditorState &ed = Editor();
    switch (msg) {
    case kAddinHandlesQuery: {
        HWND main = ed.mainWindow;
        gHandles[0] = reinterpret_cast<DWORD_PTR>(main);
        gHandles[1] = reinterpret_cast<DWORD_PTR>(main ? GetMenu(main) : nullptr);
        gHandles[2] = reinterpret_cast<DWORD_PTR>(LoadIconA(ed.instance, MAKEINTRESOURCEA(IDI_VANTOR)));
        gHandles[3] = reinterpret_cast<DWORD_PTR>(ed.mainToolbar);
        gHandles[4] = reinterpret_cast<DWORD_PTR>(ed.statusBar);
        gHandles[5] = reinterpret_cast<DWORD_PTR>(ed.currentEdit);
        return reinterpret_cast<LRESULT>(gHandles);
    }
    case kAddinRoutinesQuery:
        gRoutines[0] = reinterpret_cast<DWORD_PTR>(&AddinFormatNumber);
        gRoutines[1] = reinterpret_cast<DWORD_PTR>(&AddinParseNumber);
        gRoutines[2] = reinterpret_cast<DWORD_PTR>(&AddinRefreshStates);
        return reinterpret_cast<LRESULT>(gRoutines);
    case kAddinTextsQuery: {
        const Settings &s = AppSettings();
        FillSlot(0, ed.programFolder);
        FillSlot(1, ed.docPath);
        FillSlot(2, ed.docTitle);
        FillSlot(3, s.projectName);
        FillSlot(4, s.projectFolder);
        FillSlot(5, kRegistryKey);
        return reinterpret_cast<LRESULT>(gTexts);
    }
    default:
        return 0;
    }
}

} // namespace vantor
