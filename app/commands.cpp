// Command routing: every menu item, accelerator and button id reaches the handler its
// feature bound in the command table; notifications go to the features that own the child.
#include "app/main_window_parts.h"

#include <commctrl.h>

#include "app/chrome.h"
#include "app/features.h"
#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "host/tabs.h"

namespace vantor {

LRESULT RouteCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<short>(LOWORD(wParam)); // ids above 32767 come out negative and match nothing
    const int code = HIWORD(wParam);
    if (Taken(Hooks().controlCommand, hwnd, id, code, reinterpret_cast<HWND>(lParam)))
        return 0;
    EditorCommands().Run(id);
    return 0;
}

LRESULT RouteNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return 0;
    LRESULT result = 0;
    if (Taken(Hooks().notify, hwnd, header, &result))
        return result;
    switch (header->code) {
    case TTN_NEEDTEXTA:
    case TTN_NEEDTEXTW:
        OnToolTipText(hwnd, header);
        break;
    case TCN_SELCHANGE:
        if (header->hwndFrom == TabControl())
            SelectTab();
        break;
    case EN_SELCHANGE:
        OnEditSelChange(hwnd, *reinterpret_cast<const codeedit::SelChangeInfo*>(header));
        break;
    case codeedit::kNotifyLinesChanged:
        Raise(Hooks().linesChanged, *reinterpret_cast<const codeedit::LinesChangedInfo*>(header));
        break;
    default:
        break;
    }
    return 0;
}

} // namespace vantor
