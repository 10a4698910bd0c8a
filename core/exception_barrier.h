// Keeps C++ exceptions inside the procedures Windows calls: a window or dialog
// procedure, a hook or an export that lets one escape would unwind through
// system code. The command that threw is abandoned and the user told once.
#pragma once
#include <windows.h>

#include <exception>

namespace vantor {

// Shows that a command stopped (at most one message at a time). Never throws.
void ReportStoppedCommand(const char *what) noexcept;

template <WNDPROC Proc> LRESULT CALLBACK GuardedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return Proc(hwnd, msg, wParam, lParam);
    } catch (const std::exception &e) {
        ReportStoppedCommand(e.what());
    } catch (...) {
        ReportStoppedCommand(nullptr);
    }
    return 0;
}

template <DLGPROC Proc> INT_PTR CALLBACK GuardedDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return Proc(dialog, msg, wParam, lParam);
    } catch (const std::exception &e) {
        ReportStoppedCommand(e.what());
    } catch (...) {
        ReportStoppedCommand(nullptr);
    }
    return FALSE;
}

template <HOOKPROC Proc> LRESULT CALLBACK GuardedHookProc(int code, WPARAM wParam, LPARAM lParam) {
    try {
        return Proc(code, wParam, lParam);
    } catch (const std::exception &e) {
        ReportStoppedCommand(e.what());
    } catch (...) {
        ReportStoppedCommand(nullptr);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

template <TIMERPROC Proc> void CALLBACK GuardedTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
    try {
        Proc(hwnd, msg, id, time);
    } catch (const std::exception &e) {
        ReportStoppedCommand(e.what());
    } catch (...) {
        ReportStoppedCommand(nullptr);
    }
}

// For an export: runs body and returns fallback if it throws.
template <typename Result, typename Body> Result Guarded(Result fallback, Body body) noexcept {
    try {
        return body();
    } catch (const std::exception &e) {
        ReportStoppedCommand(e.what());
    } catch (...) {
        ReportStoppedCommand(nullptr);
    }
    return fallback;
}

} // namespace vantor
