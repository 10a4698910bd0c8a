// Sundry: small jobs on the editor from the Addins menu. The wParam of each item picks
// the job; most of them are the editor's own commands, the rest work on the current
// edit control.
#include <windows.h>
#include <richedit.h>

#include <string>

#include "tools/addins/addin_host.h"
#include "tools/addins/addin_text.h"

using namespace vantor::addins;

namespace {

constexpr const char kRegPathCaption[] = "Get a Reg Path";
constexpr const char kOnClipboard[] = "\r\n\r\nThe path is on the clipboard.";

void ChangeSelection(const Host &host, CaseChange how) {
    HWND edit = host.EditControl();
    if (!Writable(edit))
        return;
    CHARRANGE sel{};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    if (sel.cpMax <= sel.cpMin)
        return;
    std::string text(static_cast<std::size_t>(sel.cpMax - sel.cpMin) + 1, '\0');
    LRESULT got = SendMessageA(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 && static_cast<std::size_t>(got) < text.size() ? static_cast<std::size_t>(got) : 0);
    std::string changed = text;
    ChangeCase(changed, how);
    if (changed == text)
        return; // no letters to change: no undo step either
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(changed.c_str()));
    // Same length, so the same range: the user can run another change on it.
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    host.RefreshStates();
}

void PutOnClipboard(HWND owner, const std::string &text) {
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void *p = GlobalLock(mem)) {
            CopyMemory(p, text.c_str(), text.size() + 1);
            GlobalUnlock(mem);
            if (!SetClipboardData(CF_TEXT, mem))
                GlobalFree(mem);
        } else {
            GlobalFree(mem);
        }
    }
    CloseClipboard();
}

void ShowRegistryPath(const Host &host) {
    const std::string path = RegistryPath(host.Text(HostText::SettingsKey));
    PutOnClipboard(host.Main(), path);
    MessageBoxA(host.Main(), (path + kOnClipboard).c_str(), kRegPathCaption, MB_OK | MB_ICONINFORMATION);
}

void Run(HWND window, WPARAM wParam, LPARAM lParam) {
    Host host(window);
    const SundryPlan plan = PlanSundry(static_cast<unsigned>(wParam), static_cast<long>(lParam));
    switch (plan.action) {
    case SundryAction::Command:
        host.Command(plan.command);
        break;
    case SundryAction::RegistryPath:
        ShowRegistryPath(host);
        break;
    case SundryAction::InvertCase:
        ChangeSelection(host, CaseChange::Invert);
        break;
    case SundryAction::LowerCase:
        ChangeSelection(host, CaseChange::Lower);
        break;
    case SundryAction::UpperCase:
        ChangeSelection(host, CaseChange::Upper);
        break;
    case SundryAction::Nothing:
        break;
    }
}

} // namespace

extern "C" __declspec(dllexport) LRESULT WINAPI DllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND || !IsWindow(window))
        return 0;
    try {
        Run(window, wParam, lParam);
    } catch (...) {
        // out of memory: the editor's state is unchanged, nothing to report
    }
    return 0;
}
