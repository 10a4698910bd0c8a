#include "app/editor_keys.h"

#include <commctrl.h>
#include <windowsx.h>

#include "host/tabs.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

WNDPROC gTabProc = nullptr;

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        if (msg == WM_MBUTTONUP) {
            TCHITTESTINFO hit = {};
            hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int index = static_cast<int>(SendMessageA(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            if (index > 0) { // "Lines" is no document
                SelectTabAt(index);
                CloseTab();
            }
            return 0;
        }
    } catch (...) {
        return 0;
    }
    return CallWindowProcA(gTabProc, hwnd, msg, wParam, lParam);
}

} // namespace

int CycledTab(int current, int count, int step) {
    const int documents = count - 1;
    if (documents <= 0)
        return current;
    int at = current < 1 ? 0 : current - 1;
    at = ((at + step) % documents + documents) % documents;
    return at + 1;
}

void InstallTabMiddleClick(HWND tabControl) {
    if (!tabControl)
        return;
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tabControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GuardedWindowProc<TabControlProc>)));
    if (previous != &GuardedWindowProc<TabControlProc>)
        gTabProc = previous;
}

} // namespace vantor
