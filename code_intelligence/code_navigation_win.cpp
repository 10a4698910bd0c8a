/*
 * Turns the name under the caret into a jump or a list of its uses, and leads back from jumps.
 * GoToDefinition asks the symbol index for a declaration, while FindReferences searches the texts
 * themselves and fills one results window whose selection calls JumpToReference. Both jumps push
 * the starting place before the caret moves; JumpToPlace does not, so its callers must.
 * NavigateBack pops places without pushing any. gResults is the shared state: row i of the list
 * stands for refs[i], so rows and refs are replaced together.
 */
#include "code_intelligence/code_navigation_win.h"

#include <vector>

#include "host/chrome.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "host/tabs.h"
#include "documents/documents.h"
#include "code_intelligence/navigation.h"
#include "code_intelligence/navigation_history.h"
#include "code_intelligence/symbol_service_win.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr char kResultsClass[] = "VantorReferences";
constexpr int kResultsListId = 1;
constexpr DWORD kIndexWaitMs = 3000;

NavigationHistory &History() {
    static NavigationHistory history;
    return history;
}

struct Reference {
    std::string path;
    int line = 0, column = 0;
};

struct Results {
    HWND window = nullptr;
    HWND list = nullptr;
    std::vector<Reference> refs;
};
Results gResults;

// The index of edit, built now when none is there yet.
std::shared_ptr<const IndexSnapshot> IndexNow(HWND edit) {
    auto snapshot = SymbolIndexFor(edit);
    if (snapshot)
        return snapshot;
    // A missing index is requested and waited for, so the calling thread can block here for up to
    // kIndexWaitMs. The result can still be null when the wait ends, and callers must check it.
    ScheduleSymbolIndex(edit, false);
    WaitForSymbolIndex(kIndexWaitMs);
    return SymbolIndexFor(edit);
}

std::string NameAt(HWND edit, int pos, int *line) {
    *line = editctl::LineFromChar(edit, pos);
    // WordAt takes a column, so the document position is made relative to its line: position 130
    // on a line that starts at 120 gives column 10. The line is stored even when no name is found.
    int start = editctl::LineIndex(edit, *line);
    return WordAt(editctl::GetLine(edit, *line), pos - start);
}

void CaretTo(HWND edit, int line, int column) {
    // Stored places can be older than the text. A line that has no start leaves caret and view
    // alone, and a column past the end is held to it: column 50 on a line of 12 characters gives
    // 12.
    int start = editctl::LineIndex(edit, line);
    if (start < 0)
        return;
    int length = editctl::LineLength(edit, start);
    editctl::SetCaret(edit, start + std::min(std::max(column, 0), std::max(length, 0)));
    CenterCaretLine(false);
}

// The text of a project file: from its tab while it is open (it may be unsaved), else the disk.
bool TextOf(const std::string &path, std::string *text) {
    if (int tab = FindTabByPath(path)) {
        *text = editctl::StreamOut(TabEdit(tab));
        return true;
    }
    return ReadFileQuietly(path, text);
}

void OnResultsSize(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // WM_SIZE can arrive while the frame is still being created and the list does not exist yet.
    // OpenResults calls this again once it does.
    if (gResults.list)
        MoveWindow(gResults.list, 0, 0, r.right, r.bottom, TRUE);
}

// An exception must not travel through the system's message dispatch, so it ends here and the
// message goes on to the default handling.
LRESULT CALLBACK ResultsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        case WM_SIZE:
            OnResultsSize(hwnd);
            return 0;
        case WM_COMMAND:
            // Arrow keys raise this notification as well as clicks. LB_GETCURSEL answers with a
            // negative value when no row is selected.
            if (LOWORD(wParam) == kResultsListId && HIWORD(wParam) == LBN_SELCHANGE) {
                LRESULT index = SendMessageA(gResults.list, LB_GETCURSEL, 0, 0);
                if (index >= 0)
                    JumpToReference(static_cast<int>(index));
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            // Drops the handles and the references in one step, so that the next search builds a
            // new window and ReferencesWindow reports null.
            gResults = Results{};
            return 0;
        default:
            break;
        }
    } catch (...) {
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Gives the open window, or builds a hidden one that FindReferences shows once it is filled.
// Returns null when the frame cannot be created.
HWND OpenResults() {
    if (gResults.window)
        return gResults.window;
    EditorState &ed = Editor();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = vantor::GuardedWindowProc<ResultsProc>;
    wc.hInstance = ed.instance ? ed.instance : GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kResultsClass;
    // The class outlives the window. On a later opening this call fails because the name is taken,
    // and the window is created from the class registered first.
    RegisterClassA(&wc);
    // Below the edit area, as wide as the main window.
    RECT main = {100, 100, 700, 500};
    if (ed.mainWindow)
        GetWindowRect(ed.mainWindow, &main);
    const int height = 180;
    // With the default rectangle the top is 500 - 180 - 60 = 260. The maximum keeps the window
    // from starting above a main window that is too low for this. The main window owns it, so both
    // are destroyed together.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kResultsClass, "References",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, main.left,
                                  std::max<LONG>(main.top, main.bottom - height - 60), main.right - main.left, height,
                                  ed.mainWindow, nullptr, wc.hInstance, nullptr);
    if (!window)
        return nullptr;
    gResults.window = window;
    gResults.list = CreateWindowExA(0, "LISTBOX", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                    0, 0, 10, 10, window, reinterpret_cast<HMENU>(kResultsListId), wc.hInstance, nullptr);
    if (ed.listFont)
        SendMessageA(gResults.list, WM_SETFONT, reinterpret_cast<WPARAM>(ed.listFont), FALSE);
    OnResultsSize(window);
    return window;
}

} // namespace

void PushNavigation(HWND edit) {
    // Tab number 0 means that none was found. A place is remembered by its tab's path, so a
    // document without a tab leaves no entry.
    int tab = edit ? FindTabByEdit(edit) : 0;
    if (!tab)
        return;
    History().Push({TabPath(tab), editctl::GetSel(edit).end});
}

bool NavigateBack() {
    NavigationPlace place;
    // Back removes each place as it hands it over, so one that cannot be opened is dropped for
    // good and the loop ends when the history is empty.
    while (History().Back(&place)) {
        int tab = FindTabByPath(place.path);
        if (!tab && !OpenNamedDocument(place.path))
            continue; // the file is gone: the place before it may still be there
        tab = FindTabByPath(place.path);
        if (tab && tab != CurrentTab())
            SelectTabAt(tab);
        HWND edit = CurrentEdit();
        if (!edit)
            return false;
        int line = editctl::LineFromChar(edit, place.position);
        // The position is split into line and column so that CaretTo's limits and centring apply
        // to it too.
        CaretTo(edit, line, place.position - editctl::LineIndex(edit, line));
        return true;
    }
    return false;
}

bool JumpToPlace(const std::string &path, int line, int column) {
    int tab = FindTabByPath(path);
    if (tab) {
        if (tab != CurrentTab())
            SelectTabAt(tab);
    } else if (!OpenNamedDocument(path)) {
        return false;
    }
    HWND edit = CurrentEdit();
    if (!edit)
        return false;
    CaretTo(edit, line, column);
    return true;
}

bool GoToDefinition(HWND edit, int pos) {
    if (!edit)
        return false;
    if (pos < 0)
        pos = editctl::GetSel(edit).end;
    int line = 0;
    std::string name = NameAt(edit, pos, &line);
    // An empty name skips the index, and with it the possible wait. The snapshot is held until the
    // function returns, which keeps the index alive while found is read.
    auto snapshot = name.empty() ? nullptr : IndexNow(edit);
    FoundSymbol found = snapshot ? FindDeclaration(snapshot->index, name, line) : FoundSymbol{};
    if (!found.symbol) {
        ShowStatusNote(name.empty() ? "No name at the caret" : "No declaration of " + name);
        MessageBeep(MB_OK);
        return false;
    }
    // Pushed only now, so a failed lookup leaves no entry in the history.
    PushNavigation(edit);
    const int tab = FindTabByEdit(edit);
    // A declaration in this same document needs no tab change. The keys are compared because the
    // index may spell the path with other case or separators.
    if (found.file->origin == FileOrigin::Document || (tab && PathKey(TabPath(tab)) == PathKey(found.file->path))) {
        CaretTo(edit, found.symbol->line, found.symbol->column);
        return true;
    }
    return JumpToPlace(found.file->path, found.symbol->line, found.symbol->column);
}

void FindReferences(HWND edit) {
    if (!edit)
        return;
    int line = 0;
    std::string name = NameAt(edit, editctl::GetSel(edit).end, &line);
    if (name.empty()) {
        MessageBeep(MB_OK);
        return;
    }
    const int tab = FindTabByEdit(edit);
    const std::string path = tab ? TabPath(tab) : std::string();
    // The edited document comes first and is read from its control, so unsaved changes count.
    // Other files that cannot be read are skipped.
    std::vector<std::string> files{path};
    for (const std::string &m : ProjectModulesFor(path))
        files.push_back(m);

    std::vector<Reference> refs;
    std::vector<std::string> rows;
    for (const std::string &file : files) {
        std::string text;
        if (file == path)
            text = editctl::StreamOut(edit);
        else if (!TextOf(file, &text))
            continue;
        std::vector<WordUse> uses;
        FindWordUses(text, name, uses);
        // The line texts, found in one walk over the text.
        std::size_t at = 0;
        int lineNo = 0;
        for (const WordUse &u : uses) {
            // The walk only moves forward, so it relies on uses arriving in line order; several
            // uses on one line share the same start.
            while (lineNo < u.line && at < text.size()) {
                std::size_t nl = text.find_first_of("\r\n", at);
                if (nl == std::string::npos) {
                    at = text.size();
                    break;
                }
                at = nl + ((text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ? 2 : 1);
                ++lineNo;
            }
            std::size_t end = text.find_first_of("\r\n", at);
            std::string lineText = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            // The list is created without LBS_USETABSTOPS and would not expand tabs.
            for (char &c : lineText)
                if (c == '\t')
                    c = ' ';
            refs.push_back({file, u.line, u.column});
            rows.push_back(file.substr(IncludeFolderOf(file).size()) + "(" + std::to_string(u.line + 1) +
                           "): " + lineText);
        }
    }
    HWND window = OpenResults();
    if (!window)
        return;
    SendMessageA(gResults.list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(gResults.list, LB_RESETCONTENT, 0, 0);
    for (const std::string &row : rows)
        SendMessageA(gResults.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    // A list box does not work out its own horizontal extent; without this the long rows could not
    // be scrolled sideways.
    SendMessageA(gResults.list, LB_SETHORIZONTALEXTENT, 1200, 0);
    SendMessageA(gResults.list, WM_SETREDRAW, TRUE, 0);
    // The local vector is moved from here, so the caption below counts the stored one.
    gResults.refs = std::move(refs);
    std::string caption = "References to " + name + ": " + std::to_string(gResults.refs.size());
    SetWindowTextA(window, caption.c_str());
    // Shown without activation, so the keyboard stays with the editor.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    InvalidateRect(gResults.list, nullptr, TRUE);
}

HWND ReferencesWindow() {
    return gResults.window;
}

void JumpToReference(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= gResults.refs.size())
        return;
    // A copy, so the place stays usable even if the results are cleared or refilled during the
    // jump.
    Reference r = gResults.refs[static_cast<std::size_t>(index)];
    PushNavigation(CurrentEdit());
    JumpToPlace(r.path, r.line, r.column);
}

} // namespace vantor
