#include "custom/colour_schemes_win.h"

#include <commctrl.h>

#include <algorithm>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "custom/colour_changer_win.h"
#include "custom/keyword_groups_win.h"
#include "core/safe_write.h"
#include "building/build_window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr char kSchemesFolderName[] = "Schemes\\";
constexpr char kSchemeFilter[] = "Color schemes (*.ini)\0*.ini\0All files (*.*)\0*.*\0";
constexpr char kSaveSchemeTitle[] = "Save Scheme As";
constexpr int kUserSchemeSlots = IDM_SCHEME_USER_LAST - IDM_SCHEME_USER_FIRST + 1;

bool ReadSmallFile(const std::string& path, std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(h, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size < (1u << 20); // a scheme is a few kilobytes
    if (ok) {
        bytes.assign(size, '\0');
        DWORD got = 0;
        ok = size == 0 || (ReadFile(h, &bytes[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(h);
    return ok;
}

BOOL CALLBACK RecolourChild(HWND child, LPARAM) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "CodeEdit44") != 0)
        return TRUE;
    const Settings& s = AppSettings();
    if (child != BuildOutput())
        SendMessageA(child, codeedit::CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(s.colorsMisc.data()));
    SendMessageA(child, codeedit::CEM_SETMARKCOLORS, 0, reinterpret_cast<LPARAM>(&s.colorsChrome[kChromeCurrentLine]));
    return TRUE;
}

BOOL CALLBACK RecolourTopLevel(HWND window, LPARAM) {
    RecolourChild(window, 0);
    EnumChildWindows(window, RecolourChild, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

bool StatusIsClassic() {
    const ChromeColors& c = AppSettings().colorsChrome;
    return c[kChromeStatusText] == kDefaultChromeColors[kChromeStatusText] &&
           c[kChromeStatusBack] == kDefaultChromeColors[kChromeStatusBack];
}

void PaintStatus(HWND bar, HDC dc) {
    const ChromeColors& c = AppSettings().colorsChrome;
    RECT client = {};
    GetClientRect(bar, &client);
    HBRUSH back = CreateSolidBrush(c[kChromeStatusBack] & 0xFFFFFF);
    FillRect(dc, &client, back);
    DeleteObject(back);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(bar, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c[kChromeStatusText] & 0xFFFFFF);
    int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
    for (int i = 0; i < parts; ++i) {
        RECT r = {};
        SendMessageA(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
        int length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, i, 0));
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessageA(bar, SB_GETTEXTA, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<std::size_t>(length));
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        r.left += 3;
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

WNDPROC gStatusProc = nullptr;

LRESULT CALLBACK StatusProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
    if ((msg == WM_PAINT || msg == WM_PRINTCLIENT) && !StatusIsClassic()) {
        PAINTSTRUCT ps;
        HDC dc = msg == WM_PAINT ? BeginPaint(bar, &ps) : reinterpret_cast<HDC>(wParam);
        PaintStatus(bar, dc);
        if (msg == WM_PAINT)
            EndPaint(bar, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND && !StatusIsClassic())
        return 1;
    return CallWindowProcA(gStatusProc, bar, msg, wParam, lParam);
}

void SaveSchemeAs() {
    std::string folder = SchemesFolder();
    CreateDirectoryA(folder.c_str(), nullptr); // an existing folder is no error
    char file[MAX_PATH + 1] = {};
    std::string initial = SchemeFileName(AppSettings().schemeName);
    initial.copy(file, MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Editor().mainWindow;
    ofn.lpstrFilter = kSchemeFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = kSaveSchemeTitle;
    ofn.lpstrDefExt = "ini";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!Prompts().SaveFile(ofn) || !file[0])
        return;
    std::string path = file;
    WriteOutcome written = SafeWriteFile(path, WriteSchemeText(ColoursOf(AppSettings())));
    if (!written.ok()) {
        Prompts().Message(Editor().mainWindow, WriteFailureMessage(path, written), kCaption,
                          MB_OK | MB_ICONWARNING);
        return;
    }
    std::string base = path.substr(path.find_last_of("\\/") + 1);
    std::string name = SchemeNameFromFile(base);
    if (!name.empty())
        AppSettings().schemeName = name;
}

} // namespace

std::string SchemesFolder() { return AppSettings().rootFolder + kSchemesFolderName; }

std::vector<std::string> UserSchemeNames() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((SchemesFolder() + "*.ini").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string name = SchemeNameFromFile(fd.cFileName);
        // A user file may not hide a built-in scheme of the same name.
        if (!name.empty() && FindBuiltInScheme(name) < 0)
            names.push_back(name);
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    if (names.size() > static_cast<std::size_t>(kUserSchemeSlots))
        names.resize(kUserSchemeSlots);
    return names;
}

void OnSchemeMenuPopup(HMENU menu) {
    if (!menu || GetMenuState(menu, IDM_SCHEME_CLASSIC, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return;
    for (int id = IDM_SCHEME_USER_FIRST; id <= IDM_SCHEME_USER_LAST; ++id)
        DeleteMenu(menu, id, MF_BYCOMMAND);
    // User schemes go between the built-in ones and the separator before "Save Scheme As...".
    int position = kBuiltInSchemes;
    std::vector<std::string> names = UserSchemeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, IDM_SCHEME_USER_FIRST + i, names[i].c_str());
    const std::string& current = AppSettings().schemeName;
    int checked = 0;
    int builtIn = FindBuiltInScheme(current);
    if (builtIn >= 0) {
        checked = IDM_SCHEME_CLASSIC + builtIn;
    } else {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (lstrcmpiA(names[i].c_str(), current.c_str()) == 0)
                checked = IDM_SCHEME_USER_FIRST + static_cast<int>(i);
    }
    for (int id = IDM_SCHEME_CLASSIC; id < IDM_SCHEME_CLASSIC + kBuiltInSchemes; ++id)
        CheckMenuItem(menu, id, MF_BYCOMMAND | (id == checked ? MF_CHECKED : MF_UNCHECKED));
    for (std::size_t i = 0; i < names.size(); ++i) {
        int id = IDM_SCHEME_USER_FIRST + static_cast<int>(i);
        CheckMenuItem(menu, id, MF_BYCOMMAND | (id == checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

bool RunSchemeCommand(int id) {
    if (id >= IDM_SCHEME_CLASSIC && id < IDM_SCHEME_CLASSIC + kBuiltInSchemes) {
        ApplyScheme(BuiltInScheme(id - IDM_SCHEME_CLASSIC), BuiltInSchemeName(id - IDM_SCHEME_CLASSIC));
        return true;
    }
    if (id == IDM_SCHEME_SAVE_AS) {
        SaveSchemeAs();
        return true;
    }
    if (id >= IDM_SCHEME_USER_FIRST && id <= IDM_SCHEME_USER_LAST) {
        std::vector<std::string> names = UserSchemeNames();
        std::size_t index = static_cast<std::size_t>(id - IDM_SCHEME_USER_FIRST);
        if (index >= names.size())
            return true;
        SchemeColours c;
        if (LoadSchemeFile(SchemesFolder() + SchemeFileName(names[index]), c))
            ApplyScheme(c, names[index]);
        return true;
    }
    return false;
}

void ApplyScheme(const SchemeColours& c, const std::string& name) {
    PutColours(c, AppSettings());
    AppSettings().schemeName = name;
    ApplyColoursEverywhere();
}

void ApplyColoursEverywhere() {
    ApplyColours();
    if (HWND edit = CurrentEdit())
        SendKeywordGroups(edit, kSyntaxColors);
    EnumThreadWindows(GetCurrentThreadId(), RecolourTopLevel, 0);
    RecolourBuildWindow();
    if (HWND changer = ColourChangerWindow())
        SendMessageA(changer, WM_COMMAND, IDC_COLOUR_REFRESH, 0);
    if (HWND status = Editor().statusBar)
        InvalidateRect(status, nullptr, TRUE);
}

bool LoadSchemeFile(const std::string& path, SchemeColours& c) {
    std::string text;
    if (!ReadSmallFile(path, text))
        return false;
    c = SchemeColours{};
    ReadSchemeText(text, c);
    return true;
}

void ColourStatusBar(HWND statusBar) {
    // One status bar per run; tests that make the main window again get a new one.
    if (!statusBar || reinterpret_cast<WNDPROC>(GetWindowLongPtrA(statusBar, GWLP_WNDPROC)) == vantor::GuardedWindowProc<StatusProc>)
        return;
    gStatusProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(statusBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(vantor::GuardedWindowProc<StatusProc>)));
}

} // namespace vantor
