// Command routing: every menu item, accelerator and button id reaches its handler here.
#include "app/main_window_parts.h"

#include <commctrl.h>

#include "project/build/build_window.h"
#include "project/project_list.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"

namespace vantor {

LRESULT RouteCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    int id = static_cast<short>(LOWORD(wParam));
    switch (id) {
    case IDM_BUILD_RC:
    case IDM_BUILD_ASSEMBLE:
    case IDM_BUILD_LINK:
    case IDM_BUILD_COMPLETE:
    case IDM_BUILD_CLOSE_ON_SUCCESS:
        HandleBuildCommand(hwnd, id);
        break;
    case IDM_REFRESH_PROJECT_LIST:
        RefreshProjectList();
        break;
    case IDC_FILTER_ON:
    case IDC_FILTER_OFF:
        ToggleProjectFilter();
        break;
    case IDM_TB_RUN_APP:
        RunApplication();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT RouteNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return 0;
    if (header->idFrom == static_cast<UINT_PTR>(kProjectTreeId))
        return OnProjectTreeNotify(hwnd, header);
    if (header->idFrom == static_cast<UINT_PTR>(kProjectListId))
        return OnProjectListNotify(hwnd, header);
    return 0;
}

} // namespace vantor
