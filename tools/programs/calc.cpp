// BrenkCalc: a 32-bit calculator for assembly work. Values go in decimal, hex or binary
// and are shown in all of them at once; the arithmetic is in calc_core.
#include <windows.h>

#include "tools/programs/calc_ids.h"
#include "tools/programs/calc_core.h"
#include "tools/programs/program_win.h"
#include "core/exception_barrier.h"

using namespace vantor::programs;

namespace {

// One row drives three things: the button that OnCreate makes, the command that OnCommand
// recognises, and the name that Step puts in the status line.
struct OpButton {
    const char *text;
    int id;
    CalcOp op;
};

// The order is also the layout. OnCreate puts five buttons in a row, so these ten fill two rows
// exactly and the buttons after them start on a fresh one.
const OpButton kOps[] = {
    {"+", kCalcAdd, CalcOp::Add}, {"-", kCalcSub, CalcOp::Sub},     {"*", kCalcMul, CalcOp::Mul},
    {"/", kCalcDiv, CalcOp::Div}, {"mod", kCalcMod, CalcOp::Mod},   {"and", kCalcAnd, CalcOp::And},
    {"or", kCalcOr, CalcOp::Or},  {"xor", kCalcXor, CalcOp::Xor},   {"shl", kCalcShl, CalcOp::Shl},
    {"shr", kCalcShr, CalcOp::Shr},
};

const char *OpText(CalcOp op) {
    for (const OpButton &b : kOps)
        if (b.op == op)
            return b.text;
    // CalcOp::None has no row in the table and ends up here.
    return "";
}

struct CalcWindow {
    Calculator calc;
    std::uint32_t shown = 0; // the value in the display lines
    Radix radix = Radix::Dec;
};
CalcWindow gCalc;

void Status(HWND hwnd, const std::string &text) { SetDlgItemTextA(hwnd, kCalcStatus, text.c_str()); }

// Keeps the value as well as displaying it: ReadEntry falls back on it when the entry is blank,
// and Copy takes it from here rather than from the text.
void Show(HWND hwnd, std::uint32_t value) {
    gCalc.shown = value;
    SetDlgItemTextA(hwnd, kCalcShowDec, FormatValue(value, Radix::Dec).c_str());
    SetDlgItemTextA(hwnd, kCalcShowSigned, FormatSigned(value).c_str());
    SetDlgItemTextA(hwnd, kCalcShowHex, FormatValue(value, Radix::Hex).c_str());
    SetDlgItemTextA(hwnd, kCalcShowBin, FormatValue(value, Radix::Bin).c_str());
}

const char *RadixName(Radix r) { return r == Radix::Dec ? "decimal" : r == Radix::Hex ? "hex" : "binary"; }

// The entry as a value; an empty entry stands for the value shown.
bool ReadEntry(HWND hwnd, std::uint32_t &value) {
    std::string text = WindowText(GetDlgItem(hwnd, kCalcEntry));
    if (text.find_first_not_of(" \t") == std::string::npos) {
        // After 5 and +, the entry is cleared and 5 is shown, so pressing = at once adds 5 to 5
        // and gives 10.
        value = gCalc.shown;
        return true;
    }
    if (ParseValue(text, gCalc.radix, value))
        return true;
    Status(hwnd, std::string("Not a 32-bit ") + RadixName(gCalc.radix) + " number");
    return false;
}

// The path of the operator buttons and of "=", which arrives as CalcOp::None. Nothing reaches the
// calculator unless the entry can be read, so a typing error leaves the running calculation
// intact.
void Step(HWND hwnd, CalcOp op) {
    std::uint32_t entry = 0;
    if (!ReadEntry(hwnd, entry))
        return;
    CalcResult r = gCalc.calc.Press(op, entry);
    // The display and the entry stay as they were, but Press has already dropped the accumulator
    // and the waiting operator, so the next press starts a new calculation.
    if (!r.ok) {
        Status(hwnd, r.error);
        return;
    }
    Show(hwnd, r.value);
    SetDlgItemTextA(hwnd, kCalcEntry, "");
    Status(hwnd, op == CalcOp::None ? "" : std::string("then ") + OpText(op));
    SetFocus(GetDlgItem(hwnd, kCalcEntry));
}

// Works on the entry alone and leaves the waiting operator untouched. The result goes back into
// the entry in a form ParseValue accepts, so the next operator picks it up: in hex, FF becomes
// 0FFFFFF00h.
void Not(HWND hwnd) {
    std::uint32_t entry = 0;
    if (!ReadEntry(hwnd, entry))
        return;
    SetDlgItemTextA(hwnd, kCalcEntry, FormatMasm(~entry, gCalc.radix).c_str());
    SetFocus(GetDlgItem(hwnd, kCalcEntry));
}

void SetRadix(HWND hwnd, Radix radix) {
    std::uint32_t entry = 0;
    std::string text = WindowText(GetDlgItem(hwnd, kCalcEntry));
    // The text must be read in the old radix before the new one is stored. Decimal 255 then
    // becomes 0FFh in hex; text that does not parse is left as typed.
    bool convert = !text.empty() && ParseValue(text, gCalc.radix, entry);
    gCalc.radix = radix;
    if (convert)
        SetDlgItemTextA(hwnd, kCalcEntry, FormatMasm(entry, radix).c_str());
    // Clears every id from the first to the last given, so the three radix ids must stay
    // consecutive with Dec first and Bin last.
    CheckRadioButton(hwnd, kCalcRadixDec, kCalcRadixBin,
                     radix == Radix::Dec ? kCalcRadixDec : radix == Radix::Hex ? kCalcRadixHex : kCalcRadixBin);
}

void OnCreate(HWND hwnd) {
    const int x = 10;
    MakeControl(hwnd, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, x, 10, 330, 24, kCalcEntry, WS_EX_CLIENTEDGE);
    // WS_GROUP opens the radio group here; the two buttons after it join the group by lacking that
    // style.
    MakeControl(hwnd, "BUTTON", "&Dec", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, x, 40, 70, 20, kCalcRadixDec);
    MakeControl(hwnd, "BUTTON", "&Hex", BS_AUTORADIOBUTTON, x + 80, 40, 70, 20, kCalcRadixHex);
    MakeControl(hwnd, "BUTTON", "&Bin", BS_AUTORADIOBUTTON, x + 160, 40, 70, 20, kCalcRadixBin);
    CheckRadioButton(hwnd, kCalcRadixDec, kCalcRadixBin, kCalcRadixDec);
    const struct {
        const char *label;
        int id;
    } lines[] = {{"Unsigned", kCalcShowDec}, {"Signed", kCalcShowSigned}, {"Hex", kCalcShowHex}, {"Binary", kCalcShowBin}};
    int y = 68;
    for (const auto &l : lines) {
        MakeControl(hwnd, "STATIC", l.label, 0, x, y + 3, 60, 20, -1);
        MakeControl(hwnd, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL, x + 64, y, 266, 22, l.id, WS_EX_CLIENTEDGE);
        y += 26;
    }
    y += 6;
    int col = 0;
    for (const OpButton &b : kOps) {
        MakeControl(hwnd, "BUTTON", b.text, WS_TABSTOP, x + col * 66, y, 60, 26, b.id);
        // Starts a new row after the fifth button. Column 4 begins at 10 + 4 * 66 = 274 and ends
        // at 334, inside the 350 wide client area.
        if (++col == 5) {
            col = 0;
            y += 30;
        }
    }
    MakeControl(hwnd, "BUTTON", "not", WS_TABSTOP, x, y, 60, 26, kCalcNot);
    MakeControl(hwnd, "BUTTON", "=", WS_TABSTOP | BS_DEFPUSHBUTTON, x + 66, y, 60, 26, kCalcEquals);
    MakeControl(hwnd, "BUTTON", "C", WS_TABSTOP, x + 132, y, 60, 26, kCalcClear);
    MakeControl(hwnd, "BUTTON", "C&opy", WS_TABSTOP, x + 198, y, 126, 26, kCalcCopy);
    MakeControl(hwnd, "STATIC", "", 0, x, y + 34, 330, 20, kCalcStatus);
    // Comes last because the display boxes have to exist before they can be filled.
    Show(hwnd, 0);
}

void OnCommand(HWND hwnd, int id) {
    // Operators are looked up in the table first, so adding one there needs no new case in the
    // switch.
    for (const OpButton &b : kOps)
        if (b.id == id)
            return Step(hwnd, b.op);
    switch (id) {
    case IDOK: // Enter
    case kCalcEquals:
        Step(hwnd, CalcOp::None);
        break;
    case kCalcNot:
        Not(hwnd);
        break;
    case kCalcClear:
        // Drops the waiting operator too, not just the number on display.
        gCalc.calc.Clear();
        SetDlgItemTextA(hwnd, kCalcEntry, "");
        Show(hwnd, 0);
        Status(hwnd, "");
        break;
    case kCalcCopy:
        // Copied as a MASM constant in the current radix, without the leading zeros and digit
        // groups of the display: 255 in hex goes out as 0FFh.
        PutOnClipboard(hwnd, FormatMasm(gCalc.shown, gCalc.radix));
        Status(hwnd, "Copied " + FormatMasm(gCalc.shown, gCalc.radix));
        break;
    case kCalcRadixDec:
        SetRadix(hwnd, Radix::Dec);
        break;
    case kCalcRadixHex:
        SetRadix(hwnd, Radix::Hex);
        break;
    case kCalcRadixBin:
        SetRadix(hwnd, Radix::Bin);
        break;
    case IDCANCEL:
        DestroyWindow(hwnd);
        break;
    }
}

LRESULT CALLBACK CalcProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_COMMAND:
        // The notification code is not looked at. Messages from the edit boxes pass through
        // harmlessly because their ids match no operator and no case.
        OnCommand(hwnd, LOWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        // Puts the caret back in the entry on each activation; the default handling would give the
        // focus to the main window itself.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(GetDlgItem(hwnd, kCalcEntry));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = vantor::GuardedWindowProc<CalcProc>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VantorBrenkCalc";
    if (!RegisterClassA(&wc))
        return 1;
    RECT r{0, 0, 350, 340};
    // Grows the wanted client size to the outer window size. The left and top edges move too, so
    // the size is taken as a difference, and the style must match the one passed to
    // CreateWindowExA.
    AdjustWindowRect(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, kCalcCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop(hwnd);
}
