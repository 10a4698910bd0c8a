#include "app/tool_dialog.h"


#include "app/editor_state.h"
#include "app/settings.h"
#include "app/tabs.h"

namespace vantor {

namespace {
constexpr int kDialogsColorEntry = 6;
}

COLORREF DialogBackground() { return AppSettings().colorsMisc[kDialogsColorEntry] & 0xFFFFFF; }

HBRUSH PaintOnDialog(HDC dc, HBRUSH dialogBrush) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, DialogBackground());
    return dialogBrush;
}

HBRUSH PaintCyanOnBlack(HDC dc) {
    SetTextColor(dc, kToolFieldText);
    SetBkColor(dc, RGB(0, 0, 0));
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

bool IsEditControl(HWND control) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    return lstrcmpiA(name, "Edit") == 0;
}

void CloseToolDialog(HWND dialog) {
    EditorState& ed = Editor();
    if (ed.modelessTool == dialog)
        ed.modelessTool = nullptr;
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

} // namespace vantor
