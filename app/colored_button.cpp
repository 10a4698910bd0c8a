// Push buttons painted in one of five colour schemes, shared by many dialogs.
#include <map>

#include "app/chrome.h"
#include "core/settings.h"
#include "host/editor_state.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kTextMax = 65;
constexpr COLORREF kDisabledFace = 0xC9C9C9, kDisabledText = 0xFFFFFF;

struct ColoredButton {
    WNDPROC previous = nullptr;
    ButtonScheme scheme = ButtonScheme::Accept;
    bool listFont = false;
};
std::map<HWND, ColoredButton> &Buttons() {
    static std::map<HWND, ColoredButton> buttons;
    return buttons;
}

void Paint(HWND button, const ColoredButton &cb, bool pressed) {
    HDC dc = GetDC(button);
    if (!dc)
        return;
    RECT r = {};
    GetClientRect(button, &r);
    ButtonColors colours = SchemeColors(cb.scheme, IsWindowEnabled(button) != FALSE);
    HBRUSH brush = CreateSolidBrush(pressed ? kPressedFace : colours.face);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (pressed)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_TOPLEFT | BF_BOTTOMRIGHT);
    char text[kTextMax] = {};
    GetWindowTextA(button, text, sizeof text);
    HFONT font = cb.listFont ? Editor().listFont : Editor().buttonFont;
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.text);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(button, dc);
}

LRESULT CALLBACK ColoredButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Buttons().find(button);
    if (it == Buttons().end())
        return DefWindowProcA(button, msg, wParam, lParam);
    ColoredButton cb = it->second;
    switch (msg) {
    case WM_PAINT: {
        LRESULT result = CallWindowProcA(cb.previous, button, msg, wParam, lParam);
        Paint(button, cb, false);
        return result;
    }
    case WM_GETDLGCODE:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Paint(button, cb, true);
        return 0;
    case WM_MOUSEMOVE:
        Paint(button, cb, (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_LBUTTONUP: {
        // The dialog that holds the button hears about it, whichever tool dialog is current.
        HWND owner = GetParent(button);
        int id = GetDlgCtrlID(button);
        if (owner)
            SendMessageA(owner, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        if (IsWindow(button))
            Paint(button, cb, false);
        return 0;
    }
    case WM_ENABLE: {
        LRESULT result = CallWindowProcA(cb.previous, button, msg, wParam, lParam);
        InvalidateRect(button, nullptr, TRUE);
        return result;
    }
    case WM_NCDESTROY: {
        Buttons().erase(button);
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cb.previous));
        return CallWindowProcA(cb.previous, button, msg, wParam, lParam);
    }
    default:
        return CallWindowProcA(cb.previous, button, msg, wParam, lParam);
    }
}

} // namespace

ButtonColors SchemeColors(ButtonScheme scheme, bool enabled) {
    switch (scheme) {
    case ButtonScheme::Accept:
        return enabled ? ButtonColors{0xB0B000, 0x000000} : ButtonColors{kDisabledFace, kDisabledText};
    case ButtonScheme::Close:
        return {0x6464FF, 0x000000};
    case ButtonScheme::Green:
        return {0xC1FFC1, 0x6000};
    case ButtonScheme::Dark: // drawn like the fields beside it
        return {AppSettings().colorsChrome[kChromeFieldBack] & 0xFFFFFF,
                AppSettings().colorsChrome[kChromeFieldText] & 0xFFFFFF};
    case ButtonScheme::Orange:
        return {0x95CAFF, 0x4000};
    }
    return {0xB0B000, 0x000000};
}

void MakeColoredButton(HWND button, ButtonScheme scheme, bool listFont) {
    if (!button)
        return;
    auto &buttons = Buttons();
    auto it = buttons.find(button);
    if (it != buttons.end()) { // a second call only changes the scheme
        it->second.scheme = scheme;
        it->second.listFont = listFont;
        InvalidateRect(button, nullptr, TRUE);
        return;
    }
    ColoredButton cb;
    cb.scheme = scheme;
    cb.listFont = listFont;
    buttons[button] = cb;
    cb.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(vantor::GuardedWindowProc<ColoredButtonProc>)));
    buttons[button].previous = cb.previous;
    InvalidateRect(button, nullptr, TRUE);
}

void MakeColoredButton(HWND dialog, int id, ButtonScheme scheme, bool listFont) {
    MakeColoredButton(GetDlgItem(dialog, id), scheme, listFont);
}

} // namespace vantor
