#include "tools/programs/builder_window.h"

#include "tools/programs/program_win.h"
#include "core/exception_barrier.h"

namespace vantor::programs {

namespace {

constexpr int kRow = 28, kLabelWidth = 130, kFieldWidth = 420, kMargin = 10;

// Lives on RunBuilder's stack and is only pointed to by the window, so it must outlast the message
// loop. The font is made in OnCreate and deleted in WM_DESTROY.
struct BuilderState {
    BuilderForm form;
    HFONT fixed = nullptr;
};

void Generate(HWND hwnd, BuilderState &st) {
    std::vector<std::string> values;
    // values[i] belongs to fields[i], the order the callback relies on. A form can have at most 50
    // fields, since field 50 would get id 150, which is kIdCheck.
    for (std::size_t i = 0; i < st.form.fields.size(); ++i)
        values.push_back(WindowText(GetDlgItem(hwnd, kIdFirstField + static_cast<int>(i))));
    bool checked = IsDlgButtonChecked(hwnd, kIdCheck) == BST_CHECKED;
    BuildResult r = st.form.generate(values, checked);
    // An error is shown as an assembler comment. The temporary string lives until the call
    // returns, so its c_str() stays valid.
    SetDlgItemTextA(hwnd, kIdOutput, r.ok ? r.text.c_str() : ("; " + r.error).c_str());
    EnableWindow(GetDlgItem(hwnd, kIdCopy), r.ok);
}

void OnCreate(HWND hwnd, BuilderState &st) {
    int y = kMargin;
    for (std::size_t i = 0; i < st.form.fields.size(); ++i, y += kRow) {
        MakeControl(hwnd, "STATIC", st.form.fields[i].label, SS_RIGHT, kMargin, y + 3, kLabelWidth, 20, -1);
        MakeControl(hwnd, "EDIT", st.form.fields[i].initial.c_str(), WS_TABSTOP | ES_AUTOHSCROLL,
                    kMargin * 2 + kLabelWidth, y, kFieldWidth, 22, kIdFirstField + static_cast<int>(i),
                    WS_EX_CLIENTEDGE);
    }
    if (st.form.checkLabel) {
        MakeControl(hwnd, "BUTTON", st.form.checkLabel, WS_TABSTOP | BS_AUTOCHECKBOX, kMargin * 2 + kLabelWidth, y,
                    kFieldWidth, 22, kIdCheck);
        y += kRow;
    }
    MakeControl(hwnd, "BUTTON", "&Generate", WS_TABSTOP | BS_DEFPUSHBUTTON, kMargin * 2 + kLabelWidth, y, 100, 26,
                kIdGenerate);
    MakeControl(hwnd, "BUTTON", "&Copy", WS_TABSTOP | BS_PUSHBUTTON, kMargin * 3 + kLabelWidth + 100, y, 100, 26,
                kIdCopy);
    y += kRow + 8;
    // The 100 by 100 size is provisional: OnSize sets the real one but keeps this y. Three fields
    // and a check box put it at 10 + 4 * 28 + 36 = 158.
    HWND out = MakeControl(hwnd, "EDIT", "", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                                 ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                           kMargin, y, 100, 100, kIdOutput, WS_EX_CLIENTEDGE);
    st.fixed = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                           "Courier New");
    SendMessageA(out, WM_SETFONT, reinterpret_cast<WPARAM>(st.fixed), FALSE);
    // Must come last, as it reads the fields and writes to the output box made above.
    Generate(hwnd, st);
}

void OnSize(HWND hwnd, int width, int height) {
    HWND out = GetDlgItem(hwnd, kIdOutput);
    RECT r;
    GetWindowRect(out, &r);
    // GetWindowRect gives screen coordinates, while MoveWindow wants the parent's client
    // coordinates. The RECT is converted as two points.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&r), 2);
    MoveWindow(out, kMargin, r.top, width > 2 * kMargin ? width - 2 * kMargin : 1,
               height > r.top + kMargin ? height - r.top - kMargin : 1, TRUE);
}

LRESULT CALLBACK BuilderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto *st = reinterpret_cast<BuilderState *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_CREATE:
        st = static_cast<BuilderState *>(reinterpret_cast<CREATESTRUCTA *>(lParam)->lpCreateParams);
        // Stored before OnCreate, because edit controls can already send WM_COMMAND here while
        // they are being made.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(st));
        OnCreate(hwnd, *st);
        return 0;
    case WM_SIZE:
        OnSize(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        if (!st)
            break;
        switch (LOWORD(wParam)) {
        case IDOK: // Enter in a field
        case kIdGenerate:
            Generate(hwnd, *st);
            return 0;
        case kIdCopy:
            PutOnClipboard(hwnd, WindowText(GetDlgItem(hwnd, kIdOutput)));
            return 0;
        case IDCANCEL:
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (st && st->fixed)
            DeleteObject(st->fixed);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int RunBuilder(HINSTANCE instance, int show, BuilderForm form) {
    BuilderState st{std::move(form)};
    WNDCLASSA wc{};
    wc.lpfnWndProc = vantor::GuardedWindowProc<BuilderProc>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = st.form.windowClass;
    if (!RegisterClassA(&wc))
        return 1;
    // WM_CREATE runs inside this call, so the first source is generated before it returns.
    HWND hwnd = CreateWindowExA(0, st.form.windowClass, st.form.caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, 720, 620, nullptr, nullptr, instance, &st);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return RunMessageLoop(hwnd);
}

} // namespace vantor::programs
