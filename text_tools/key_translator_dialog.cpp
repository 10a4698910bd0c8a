// The key translator: KEY and Value are hooked to see each key message before the
// field acts on it; the Alt field collects an Alt + keypad entry.
#include "text_tools/key_translator_dialog.h"

#include <richedit.h>

#include <map>
#include <string>

#include "host/dpi_win.h"
#include "host/editor_state.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "text_tools/key_translator.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr const char kFieldFace[] = "MS Sans Serif";
constexpr int kFieldFontHeight = 12;
constexpr int kFieldFontWeight = 600;
// Enough for FF and 255; a decimal entry such as 256 also fits and is turned down by EnterValue.
constexpr int kHexLimit = 2, kDecimalLimit = 3;

// None means that a change of text is not to be answered; OnCommand tests for that value only and
// treats the other two alike.
enum class KeyKind { None, Char, KeyDown };

// One per open translator, made in OnInit and erased in OnDestroy, which also deletes the brush
// and the font.
struct TranslatorState {
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    KeyKind kind = KeyKind::None;
    int source = 0; // the field that saw the remembered key message
    std::uint32_t code = 0;
    std::uint32_t scanWord = 0;
    std::uint32_t keyScanWord = 0; // of the last key pressed in KEY: names the special rows of a value
    int base = 16;
    std::string dec, hex;
    AltEntry alt;
    bool ownChange = false; // the dialog itself is setting a field's text
};

// References into a std::map stay valid when other dialogs are added or removed, which lets
// handlers hold on to a TranslatorState& while they work.
std::map<HWND, TranslatorState>& Translators() {
    static std::map<HWND, TranslatorState> translators;
    return translators;
}
std::map<HWND, WNDPROC>& HookedFields() {
    static std::map<HWND, WNDPROC> fields;
    return fields;
}

// Null before WM_INITDIALOG and after WM_DESTROY, when messages still arrive, so callers must
// check.
TranslatorState* StateOf(HWND dialog) {
    auto it = Translators().find(dialog);
    return it == Translators().end() ? nullptr : &it->second;
}

// The edit control reports EN_CHANGE while SetDlgItemText is still running, so the flag covers
// that notification. Without it, OnValueChanged would be entered again when it corrects Value.
void SetOwnText(HWND dialog, TranslatorState& st, int id, const std::string& text) {
    st.ownChange = true;
    SetDlgItemTextA(dialog, id, text.c_str());
    st.ownChange = false;
}

// One extra character for the terminator, which GetDlgItemText counts in its size. An empty field
// or a failure gives an empty string.
std::string FieldText(HWND dialog, int id, std::size_t limit) {
    std::string text(limit + 1, '\0');
    int n = GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// A key shown in KEY: its codes into DEC and HEX, Value emptied.
void ShowKeyCodes(HWND dialog, TranslatorState& st) {
    SetOwnText(dialog, st, IDC_KEYS_DEC, st.dec);
    SetOwnText(dialog, st, IDC_KEYS_HEXTEXT, st.hex);
    SetOwnText(dialog, st, IDC_KEYS_VALUE, "");
}

void OnValueChanged(HWND dialog, TranslatorState& st) {
    std::string text = FieldText(dialog, IDC_KEYS_VALUE, kValueTextMax);
    ValueEntry e = EnterValue(text, st.base, st.keyScanWord);
    bool rejected = false;
    // Ends at the latest with an empty text, which counts as blank, so pop_back never meets one.
    // In base 10 "256" loses its 6 and "25" is accepted.
    while (!e.blank && !e.accepted) { // drop what made it wrong
        rejected = true;
        text.pop_back();
        e = EnterValue(text, st.base, st.keyScanWord);
    }
    if (rejected) {
        HWND value = GetDlgItem(dialog, IDC_KEYS_VALUE);
        SetOwnText(dialog, st, IDC_KEYS_VALUE, text);
        SendMessageA(value, EM_SETSEL, text.size(), text.size());
        MessageBeep(MB_OK);
    }
    // A blank Value leaves DEC, HEX and KEY showing what they had.
    if (e.blank)
        return;
    SetOwnText(dialog, st, IDC_KEYS_HEXTEXT, e.hex);
    SetOwnText(dialog, st, IDC_KEYS_DEC, e.dec);
    SetOwnText(dialog, st, IDC_KEYS_KEY, e.key);
}

// KEY or Value sees a key message before acting on it.
void OnFieldKey(HWND field, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND dialog = GetParent(field);
    TranslatorState* st = StateOf(dialog);
    if (!st)
        return;
    const int id = GetDlgCtrlID(field);
    st->kind = msg == WM_CHAR ? KeyKind::Char : KeyKind::KeyDown;
    st->source = id;
    st->code = static_cast<std::uint32_t>(wParam);
    st->scanWord = HIWORD(lParam);
    st->dec = DecimalText(st->code);
    st->hex = HexText(st->code);
    HWND key = GetDlgItem(dialog, IDC_KEYS_KEY);
    if (id != IDC_KEYS_KEY) {
        SendMessageA(key, EM_SETSEL, 0, -1);
        return;
    }
    // Kept apart from scanWord, which keys typed in Value overwrite: EnterValue needs the one from
    // KEY to name the special rows.
    st->keyScanWord = st->scanWord;
    // Character codes and key codes overlap: "%" and the left arrow are both 37. The scan word
    // tells them apart, so "%" typed on the digit row is not shown as "LLT".
    std::string name = ScanWordIsNamed(st->scanWord) ? KeyName(st->code, st->scanWord) : std::string();
    if (name.empty()) {
        SendMessageA(key, EM_SETSEL, 0, -1); // the typed character replaces what is shown
        return;
    }
    // The key then acts on its own name: Delete takes the spare "D" of "DDEL".
    SetOwnText(dialog, *st, IDC_KEYS_KEY, name);
    ShowKeyCodes(dialog, *st);
    // The codes are already shown, so the EN_CHANGE that the key itself may cause next, as when
    // Delete takes the "D", is to be ignored.
    st->kind = KeyKind::None;
}

void ShowAltTexts(HWND dialog, TranslatorState& st) {
    SetOwnText(dialog, st, IDC_KEYS_ALT_CODE, st.alt.code);
    SetOwnText(dialog, st, IDC_KEYS_ALT_UNICODE, st.alt.unicode);
}

void OnAltKey(HWND field, WPARAM vk) {
    HWND dialog = GetParent(field);
    TranslatorState* st = StateOf(dialog);
    if (!st)
        return;
    // Pressing Alt starts a new entry. The keypad digits that follow while it is held are added: 6
    // then 5 give Code "6665" and U+ "65".
    if (vk == VK_MENU) {
        st->alt.Reset();
        ShowAltTexts(dialog, *st);
        SendMessageA(field, EM_SETSEL, 0, -1); // the composed character replaces the last one
    } else if (st->alt.AddKeypadKey(static_cast<std::uint32_t>(vk))) {
        ShowAltTexts(dialog, *st);
    }
}

void ShowAltMenu(HWND field, LPARAM lParam) {
    HMENU menu = LoadMenuA(Editor().instance ? Editor().instance : GetModuleHandleA(nullptr),
                           MAKEINTRESOURCEA(IDM_WORK_POPUP));
    if (!menu)
        return;
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(field, &pt);
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, GetParent(field), nullptr);
    DestroyMenu(menu);
}

LRESULT CALLBACK FieldHook(HWND field, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = HookedFields().find(field);
    if (it == HookedFields().end())
        return DefWindowProcA(field, msg, wParam, lParam);
    // Copied now because WM_NCDESTROY erases the entry and makes the iterator invalid, yet the
    // call at the end still needs the procedure.
    WNDPROC previous = it->second;
    const int id = GetDlgCtrlID(field);
    switch (msg) {
    case WM_CHAR:
    case WM_KEYDOWN:
        if (id != IDC_KEYS_ALT)
            OnFieldKey(field, msg, wParam, lParam);
        break;
    // With Alt held, Windows sends keys as WM_SYSKEYDOWN and not as WM_KEYDOWN.
    case WM_SYSKEYDOWN:
        if (id == IDC_KEYS_ALT)
            OnAltKey(field, wParam);
        break;
    case WM_RBUTTONUP:
        if (id == IDC_KEYS_ALT) {
            ShowAltMenu(field, lParam);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        HookedFields().erase(field);
        SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        break;
    default:
        break;
    }
    return CallWindowProcA(previous, field, msg, wParam, lParam);
}

void Hook(HWND dialog, int id) {
    HWND field = GetDlgItem(dialog, id);
    // A field already hooked is left alone: hooking it twice would store the hook as its own
    // previous procedure, and messages would go round without end.
    if (!field || HookedFields().count(field))
        return;
    HookedFields()[field] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(vantor::GuardedWindowProc<FieldHook>)));
}

void SetValueStyle(HWND dialog, int base) {
    HWND value = GetDlgItem(dialog, IDC_KEYS_VALUE);
    LONG style = GetWindowLongA(value, GWL_STYLE) | ES_CENTER | ES_UPPERCASE;
    // ES_NUMBER stops letters at the keyboard in base 10 but not pasted ones, so OnValueChanged
    // still checks the text.
    style = base == 16 ? (style & ~ES_NUMBER) : (style | ES_NUMBER);
    SetWindowLongA(value, GWL_STYLE, style);
    SendMessageA(value, EM_LIMITTEXT, base == 16 ? kHexLimit : kDecimalLimit, 0);
}

void OnBaseChosen(HWND dialog, TranslatorState& st, int base) {
    st.base = base;
    SetValueStyle(dialog, base);
    // The number is carried over in the new base: with FF shown, choosing decimal puts DEC's "255"
    // into Value. The base and the limit are switched first, so typing goes on under the new
    // rules.
    std::string text = FieldText(dialog, base == 16 ? IDC_KEYS_HEXTEXT : IDC_KEYS_DEC, kValueTextMax);
    HWND value = GetDlgItem(dialog, IDC_KEYS_VALUE);
    SetOwnText(dialog, st, IDC_KEYS_VALUE, text);
    SendMessageA(value, EM_SETSEL, text.size(), text.size());
    SetFocus(value);
}

void OnAltMenuCommand(HWND dialog, int id) {
    HWND alt = GetDlgItem(dialog, IDC_KEYS_ALT);
    switch (id) {
    case IDM_WORK_CUT:
        SendMessageA(alt, WM_CUT, 0, 0);
        break;
    case IDM_WORK_COPY: // its character goes to the clipboard only: the document is left alone
        SendMessageA(alt, EM_SETSEL, 0, -1);
        SendMessageA(alt, WM_COPY, 0, 0);
        break;
    case IDM_WORK_PASTE:
        SendMessageA(alt, WM_PASTE, 0, 0);
        break;
    case IDM_WORK_SELECT_ALL:
        SendMessageA(alt, EM_SETSEL, 0, -1);
        break;
    case IDM_WORK_CLEAR:
        SetWindowTextA(alt, "\r");
        break;
    default:
        break;
    }
}

BOOL OnInit(HWND dialog) {
    // Creates the state. Its defaults fit what follows: base 16 matches the button checked below,
    // and kind None keeps changes made during set-up from being answered.
    TranslatorState& st = Translators()[dialog];
    st.brush = CreateSolidBrush(DialogBackground());
    CheckRadioButton(dialog, IDC_KEYS_HEX, IDC_KEYS_ASCII, IDC_KEYS_HEX);
    SetValueStyle(dialog, 16);
    for (int id : {IDC_KEYS_KEY, IDC_KEYS_VALUE, IDC_KEYS_ALT})
        Hook(dialog, id);
    HWND alt = GetDlgItem(dialog, IDC_KEYS_ALT);
    SendMessageA(alt, EM_EXLIMITTEXT, 0, 1);
    SendMessageA(alt, EM_SETBKGNDCOLOR, 0, ChromeColour(kChromeFieldBack));
    CHARFORMATA cf = {};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = ChromeColour(kChromeFieldText);
    SendMessageA(alt, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageA(alt, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    // WM_SETFONT does not hand over ownership, so the state keeps the font for OnDestroy to
    // delete.
    st.font = CreateFontA(FontHeightForDpi(-kFieldFontHeight), 0, 0, 0, kFieldFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFieldFace);
    for (int id : {IDC_KEYS_KEY, IDC_KEYS_VALUE})
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), TRUE);
    SetFocus(GetDlgItem(dialog, IDC_KEYS_KEY));
    // FALSE because the focus was set by hand; TRUE would let the dialog manager move it.
    return FALSE;
}

void OnCommand(HWND dialog, TranslatorState& st, int id, int code) {
    if (code == EN_CHANGE) {
        // Answered only when the last remembered key went to the field that changed; texts set by
        // the dialog are passed over.
        if (st.ownChange || st.kind == KeyKind::None || st.source != id)
            return;
        if (id == IDC_KEYS_KEY)
            ShowKeyCodes(dialog, st);
        else if (id == IDC_KEYS_VALUE)
            OnValueChanged(dialog, st);
        return;
    }
    if ((id == IDC_KEYS_HEX || id == IDC_KEYS_ASCII) && code == BN_CLICKED) {
        OnBaseChosen(dialog, st, id == IDC_KEYS_HEX ? 16 : 10);
        return;
    }
    // Relies on the menu's ids lying in one run from IDM_WORK_CUT to IDM_WORK_CLEAR.
    if (id >= IDM_WORK_CUT && id <= IDM_WORK_CLEAR) {
        OnAltMenuCommand(dialog, id);
        return;
    }
    if (id == IDCANCEL)
        SendMessageA(dialog, WM_CLOSE, 0, 0);
}

void OnDestroy(HWND dialog) {
    auto it = Translators().find(dialog);
    if (it == Translators().end())
        return;
    if (it->second.brush)
        DeleteObject(it->second.brush);
    if (it->second.font)
        DeleteObject(it->second.font);
    Translators().erase(it);
}

INT_PTR CALLBACK KeyTranslatorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    TranslatorState* st = StateOf(dialog);
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_COMMAND:
        if (st)
            OnCommand(dialog, *st, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        CloseToolDialog(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(PaintOnDialog(reinterpret_cast<HDC>(wParam), st ? st->brush : nullptr));
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Read-only and disabled edit fields ask for their colours with the static message, so the
        // control's kind has to be looked at.
        if (IsEditControl(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<INT_PTR>(PaintField(dc));
        return reinterpret_cast<INT_PTR>(PaintOnDialog(dc, st ? st->brush : nullptr));
    }
    case WM_CTLCOLOREDIT:
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        OnDestroy(dialog);
        return TRUE;
    }
    return FALSE;
}

} // namespace

// WM_INITDIALOG is handled inside CreateDialogParam, so the state and the hooks exist before the
// caller gets the window.
HWND ShowKeyTranslator() {
    EditorState& ed = Editor();
    return CreateDialogParamA(ed.instance ? ed.instance : GetModuleHandleA(nullptr),
                              MAKEINTRESOURCEA(IDD_KEY_TRANSLATOR), CurrentEdit(), vantor::GuardedDialogProc<KeyTranslatorProc>, 0);
}

} // namespace vantor
