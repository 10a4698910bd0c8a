// Scrolling the edit control under Wine: one line down and a full repaint, over an 8 MB
// source of 10,000 procedures, with every block unfolded and then with every block
// folded. Prints milliseconds per step; a Windows program, run with wine.
#include <windows.h>

#include <cstdio>
#include <string>

#include "codeedit/codeedit_messages.h"
#include "tests/code_intelligence/include_fixture.h"

namespace {

std::string Source() {
    std::string s = ".386\r\n.model flat, stdcall\r\n.code\r\n";
    const unsigned procedures = 10000;
    const std::size_t perProcedure = 8000000 / procedures;
    for (unsigned n = 0; n < procedures; ++n) {
        const std::size_t start = s.size();
        s += fixture::Format("; -----\r\n; Proc%u\r\n; -----\r\nProc%u PROC uses ebx hWnd:DWORD\r\n", n, n);
        s += "    .if eax == 1\r\n        inc ebx\r\n    .endif\r\n";
        while (s.size() - start < perProcedure - 40)
            s += "    mov eax, [ebx+4]    ; next field\r\n";
        s += fixture::Format("    ret\r\nProc%u ENDP\r\n", n);
    }
    return s;
}

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Milliseconds per step of `steps` one-line scrolls, each painted before the next.
double ScrollSteps(HWND edit, int steps) {
    SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
    UpdateWindow(edit);
    double start = Now();
    for (int i = 0; i < steps; ++i) {
        SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
        UpdateWindow(edit);
    }
    return (Now() - start) / steps;
}

// A full repaint of the view, as after a page down.
double Repaints(HWND edit, int times) {
    double start = Now();
    for (int i = 0; i < times; ++i) {
        SendMessageA(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
        InvalidateRect(edit, nullptr, FALSE);
        UpdateWindow(edit);
    }
    return (Now() - start) / times;
}

} // namespace

int main() {
    if (!LoadLibraryA("CodeEdit44.dll")) {
        std::printf("CodeEdit44.dll not found\n");
        return 1;
    }
    HWND edit = CreateWindowExA(0, "CodeEdit44", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!edit)
        return 1;
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 8000000);
    std::string text = Source();
    double t0 = Now();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    double loaded = Now() - t0;
    t0 = Now();
    SendMessageA(edit, codeedit::CEM_SETFOLDING, 1, 0);
    double foldMap = Now() - t0;
    Pump();
    const int steps = 300, pages = 60;
    double lineUnfolded = ScrollSteps(edit, steps);
    double pageUnfolded = Repaints(edit, pages);
    t0 = Now();
    SendMessageA(edit, codeedit::CEM_FOLDALL, 1, 0);
    double foldAll = Now() - t0;
    Pump();
    double lineFolded = ScrollSteps(edit, steps);
    double pageFolded = Repaints(edit, pages);
    std::printf("text %zu bytes, load %.1f ms, fold map (folding on) %.1f ms, fold all %.1f ms\n", text.size(), loaded,
                foldMap, foldAll);
    std::printf("line scroll + paint: unfolded %.3f ms, folded %.3f ms per step (%d steps)\n", lineUnfolded,
                lineFolded, steps);
    std::printf("page down + full repaint: unfolded %.3f ms, folded %.3f ms per step (%d steps)\n", pageUnfolded,
                pageFolded, pages);
    DestroyWindow(edit);
    return 0;
}
