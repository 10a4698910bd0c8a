#include "host/tool_dialog.h"

#include <map>


#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"

namespace vantor {

namespace {
constexpr int kDialogsColorEntry = 6;
}

COLORREF DialogBackground() { return AppSettings().colorsMisc[kDialogsColorEntry] & 0xFFFFFF; }

COLORREF ChromeColour(int entry) { return AppSettings().colorsChrome[entry] & 0xFFFFFF; }

HBRUSH SchemeBrush(COLORREF colour) {
    static std::map<COLORREF, HBRUSH> brushes;
    auto it = brushes.find(colour);
    if (it != brushes.end())
        return it->second;
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush)
        brushes[colour] = brush;
    return brush;
}

HBRUSH PaintOnDialog(HDC dc, HBRUSH) {
    SetTextColor(dc, ChromeColour(kChromeDialogText));
    SetBkColor(dc, DialogBackground());
    return SchemeBrush(DialogBackground());
}

HBRUSH PaintField(HDC dc) {
    SetTextColor(dc, ChromeColour(kChromeFieldText));
    SetBkColor(dc, ChromeColour(kChromeFieldBack));
    return SchemeBrush(ChromeColour(kChromeFieldBack));
}

HBRUSH PaintOnPanel(HDC dc) {
    SetTextColor(dc, ChromeColour(kChromeDialogText));
    SetBkColor(dc, ChromeColour(kChromePanelBack));
    return SchemeBrush(ChromeColour(kChromePanelBack));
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
