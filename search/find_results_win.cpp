// The results pane of Find in Files: a virtual list under the edit area, filled from
// the worker thread's results as they arrive.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "host/chrome.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "documents/disk_source_win.h"
#include "documents/documents.h"
#include "search/find_in_files_internal.h"
#include "code_intelligence/navigation.h"
#include "building/build_window.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {

namespace {

// Runs a folder search on a worker thread and shows its results in a pane while they come in.
// StartFindInFiles checks the request, builds a SearchSession and starts SearchWorker, which puts
// results into the session under its lock and notifies the pane. The kResultsWaiting message then
// has TakeResults move them, on the window's own thread, into the files and rows that the virtual
// list draws and opens by index. The pane's state, the session included, lives in gPane. The
// worker holds a raw pointer to the session, so a session must be joined before it is replaced or
// destroyed.
constexpr char kPaneClass[] = "VantorFindResults";
constexpr const char kCaption[] = "Find in Files";
constexpr int kBarHeight = 22;
constexpr COLORREF kMatchBack = RGB(255, 226, 110);
constexpr COLORREF kHeadingText = RGB(0, 0, 140);
constexpr COLORREF kErrorText = RGB(170, 0, 0);
constexpr UINT_PTR kBuildWatch = 1; // the pane makes room when the build window comes or goes
constexpr UINT kBuildWatchMs = 300;

// Used from the window's thread only. WM_DESTROY sets it back to these defaults, and the null pane
// then lets EnsurePane build everything again.
struct PaneState {
    HWND pane = nullptr;
    HWND summary = nullptr;
    HWND stop = nullptr;
    HWND close = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
    bool shown = false;
    bool buildShown = false; // the build window, as the last layout saw it
    int rowHeight = 16;
    std::unique_ptr<SearchSession> session;
    std::string dispText; // LVN_GETDISPINFO hands out a pointer into this
};

PaneState gPane;

// A negative count is shown as 0; cast straight to unsigned, -1 would become 4294967295.
std::string Grouped(int n) { return FormatNumber(static_cast<std::uint32_t>(n < 0 ? 0 : n), 0, 10, true, false); }

std::string Plural(int n, const char *one, const char *many) { return Grouped(n) + " " + (n == 1 ? one : many); }

// A path as the rows show it: below the searched folder, relative.
std::string ShownPath(const SearchSession &s, const std::string &path) {
    const std::string &base = s.folder.folder;
    // LowerPath keeps the length of its input, so an offset found on the lowered text also fits
    // the original path.
    if (path.size() > base.size() && LowerPath(path.substr(0, base.size())) == LowerPath(base))
        return path.substr(base.size());
    return path;
}

// The mark counts characters within text, not within the prefix; a length of 0 marks nothing.
struct RowParts {
    std::string prefix; // "file(line): " or the heading
    std::string text;
    std::size_t markStart = 0, markLength = 0;
    COLORREF colour = 0;
};

RowParts PartsOf(const SearchSession &s, const ResultRow &row) {
    RowParts p;
    const FileResult &f = s.files[static_cast<std::size_t>(row.file)];
    const std::string shown = ShownPath(s, f.path);
    // A negative hit index marks the heading row of a file; the other rows index into its hits.
    if (row.hit < 0) {
        if (!f.error.empty()) {
            p.prefix = shown + ": cannot be read: " + f.error;
            p.colour = kErrorText;
        } else {
            p.prefix = shown + "  (" + Plural(static_cast<int>(f.hits.size()), "match", "matches") + ")";
            p.colour = kHeadingText;
        }
        return p;
    }
    const SearchHit &h = f.hits[static_cast<std::size_t>(row.hit)];
    p.prefix = "  " + shown + "(" + std::to_string(h.line + 1) + "): ";
    p.text = h.text;
    p.markStart = h.shownStart;
    p.markLength = h.shownLength;
    p.colour = GetSysColor(COLOR_WINDOWTEXT);
    return p;
}

// The order of the tests sets what wins: a running replacement, then a status text once the search
// is over, then the counts. A stopped search could read "Stopped: 12 matches in 3 files (40 files
// searched, 2 binary skipped)".
std::string SummaryOf(const SearchSession &s) {
    const SearchTotals &t = s.totals;
    std::string text;
    if (s.replacing)
        return "Replacing...";
    if (!s.status.empty() && !s.searching)
        return s.status;
    if (s.searching)
        text = "Searching... ";
    else if (t.stopped)
        text = "Stopped: ";
    if (t.hits == 0)
        text += "No matches";
    else
        text += Plural(t.hits, "match", "matches") + " in " + Plural(t.filesMatched, "file", "files");
    std::string notes = Plural(t.filesSearched, "file", "files") + " searched";
    if (t.binarySkipped)
        notes += ", " + Grouped(t.binarySkipped) + " binary skipped";
    if (t.unreadable)
        notes += ", " + Grouped(t.unreadable) + " could not be read";
    text += " (" + notes + ")";
    if (t.truncated)
        text += "; only the first " + Grouped(t.hits) + " are listed";
    return text;
}

void LayoutPane() {
    RECT rc = {};
    GetClientRect(gPane.pane, &rc);
    const int w = rc.right, h = rc.bottom;
    // The bar is laid out from the right edge: at a width of 400 the summary covers 4 to 284, Stop
    // 290 to 350 and Close 354 to 398. The max calls keep a narrow pane from giving negative
    // sizes.
    MoveWindow(gPane.summary, 4, 4, std::max(0, w - 120), kBarHeight - 6, TRUE);
    MoveWindow(gPane.stop, std::max(0, w - 110), 1, 60, kBarHeight - 2, TRUE);
    MoveWindow(gPane.close, std::max(0, w - 46), 1, 44, kBarHeight - 2, TRUE);
    MoveWindow(gPane.list, 0, kBarHeight, w, std::max(0, h - kBarHeight), TRUE);
    // Measured after the list has been moved, so the single column fits the new client width,
    // which leaves out a vertical scroll bar.
    RECT lc = {};
    GetClientRect(gPane.list, &lc);
    ListView_SetColumnWidth(gPane.list, 0, std::max<LONG>(lc.right, 100));
}

void DrawRow(const DRAWITEMSTRUCT &di) {
    SearchSession *s = gPane.session.get();
    HDC dc = di.hDC;
    RECT rc = di.rcItem;
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    // The background is filled before the row is looked up, so an index with no row behind it is
    // still painted as an empty line.
    FillRect(dc, &rc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (!s || di.itemID >= s->rows.size())
        return;
    RowParts p = PartsOf(*s, s->rows[di.itemID]);
    HGDIOBJ oldFont = SelectObject(dc, gPane.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : p.colour);
    int x = rc.left + 2;
    // Draws one piece and moves x on by its measured width, so that prefix, text and marked match
    // join up without gaps. A selected row keeps its highlight colour behind the match too.
    auto out = [&](const std::string &t, bool mark) {
        if (t.empty())
            return;
        SIZE size = {};
        GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
        if (mark && !selected) {
            RECT back = {x, rc.top, x + size.cx, rc.bottom};
            HBRUSH brush = CreateSolidBrush(kMatchBack);
            FillRect(dc, &back, brush);
            DeleteObject(brush);
        }
        TextOutA(dc, x, rc.top + 1, t.c_str(), static_cast<int>(t.size()));
        x += size.cx;
    };
    out(p.prefix, false);
    if (!p.text.empty()) {
        // Both ends are clamped because substr throws when it starts past the end. With 10
        // characters, a mark at 8 of length 5 gives a = 8 and b = 10.
        const std::size_t a = std::min(p.markStart, p.text.size());
        const std::size_t b = std::min(a + p.markLength, p.text.size());
        out(p.text.substr(0, a), false);
        out(p.text.substr(a, b - a), true);
        out(p.text.substr(b), false);
    }
    if (di.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &rc);
    // The device context belongs to the list, so its own font is put back.
    SelectObject(dc, oldFont);
}

int SelectedRow() {
    return gPane.list ? ListView_GetNextItem(gPane.list, -1, LVNI_SELECTED) : -1;
}

void SelectRow(int row) {
    // Item -1 addresses every item, so the old selection and focus are cleared before the new row
    // gets them.
    ListView_SetItemState(gPane.list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(gPane.list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(gPane.list, row, FALSE);
}

// Runs on the window's thread for each kResultsWaiting message. One call may take several files at
// once, or none.
void TakeResults() {
    SearchSession *s = gPane.session.get();
    if (!s)
        return;
    // Cleared before the swap, so that a notice for results arriving just after it is not wiped
    // out here.
    s->posted = false;
    std::vector<FileResult> got;
    bool done = false;
    {
        std::lock_guard<std::mutex> hold(s->lock);
        // Swapping keeps the lock short, and the rows are built without it. The done flag is read
        // under the same lock; the worker sets it after its last result, so when it is true, got
        // holds all that was left.
        got.swap(s->incoming);
        done = s->workerDone;
    }
    for (FileResult &r : got) {
        // Binary files are counted but get no row.
        if (r.binary) {
            ++s->totals.binarySkipped;
            ++s->totals.filesSearched;
            continue;
        }
        // The position r will have once it is pushed below. Rows keep indices rather than
        // pointers, so they stay valid when the vectors grow.
        const int index = static_cast<int>(s->files.size());
        if (!r.error.empty())
            ++s->totals.unreadable;
        else {
            ++s->totals.filesMatched;
            s->totals.hits += static_cast<int>(r.hits.size());
        }
        // The heading comes first, then one row per hit: file 0 with two hits gives {0,-1}, {0,0},
        // {0,1}.
        s->rows.push_back({index, -1});
        for (std::size_t k = 0; k < r.hits.size(); ++k)
            s->rows.push_back({index, static_cast<int>(k)});
        // Moved last, because the loop above still reads its hits.
        s->files.push_back(std::move(r));
    }
    if (done) {
        // The worker has already set its done flag, so the join waits only for its closing steps.
        if (s->worker.joinable())
            s->worker.join();
        std::lock_guard<std::mutex> hold(s->lock);
        // Reset so that a later message does not run the ending a second time.
        s->workerDone = false;
        // Only a search replaces the running totals with the worker's own; after a replacement the
        // search's totals stay as they were.
        if (s->searching) {
            s->totals = s->workerTotals;
            s->searching = false;
        }
    }
    RefreshResultsPane();
    if (!done)
        return;
    // The list and summary are up to date before either step runs. A stopped search does not go on
    // to the replacement, since its list may be incomplete.
    if (s->replacing)
        FinishReplacement(*s);
    else if (s->request.replace && !s->totals.stopped)
        OfferReplacement(*s);
}

void OnListNotify(NMHDR *header) {
    switch (header->code) {
    case LVN_GETDISPINFOA: {
        auto *info = reinterpret_cast<NMLVDISPINFOA *>(header);
        SearchSession *s = gPane.session.get();
        // The index is checked because StartFindInFiles installs a new session, with no rows yet,
        // before it sets the list's count to 0.
        if ((info->item.mask & LVIF_TEXT) && s && info->item.iItem >= 0 &&
            static_cast<std::size_t>(info->item.iItem) < s->rows.size()) {
            RowParts p = PartsOf(*s, s->rows[static_cast<std::size_t>(info->item.iItem)]);
            gPane.dispText = p.prefix + p.text;
            // Copies at most cchTextMax characters, the terminating null included, so a long row
            // is cut to the caller's buffer.
            lstrcpynA(info->item.pszText, gPane.dispText.c_str(), info->item.cchTextMax);
        }
        break;
    }
    // A single click shows the match but leaves the focus in the list, so F4 and the arrow keys go
    // on working there. A double click or Enter moves on to the editor. The row is -1 for a click
    // beside the items.
    case NM_CLICK: {
        int row = reinterpret_cast<NMITEMACTIVATE *>(header)->iItem;
        if (row >= 0)
            OpenFindResult(row, true);
        break;
    }
    case NM_DBLCLK: {
        int row = reinterpret_cast<NMITEMACTIVATE *>(header)->iItem;
        if (row >= 0)
            OpenFindResult(row, false);
        break;
    }
    case NM_RETURN: {
        int row = SelectedRow();
        if (row >= 0)
            OpenFindResult(row, false);
        break;
    }
    case LVN_KEYDOWN: {
        WORD key = reinterpret_cast<NMLVKEYDOWN *>(header)->wVKey;
        // Escape only asks the work to stop; the pane and the results so far stay.
        if (key == VK_ESCAPE)
            StopFindInFiles();
        else if (key == VK_F4)
            WalkFindResults(GetKeyState(VK_SHIFT) < 0);
        break;
    }
    default: break;
    }
}

// The session is kept, so its results outlive the hiding. The shown flag is cleared before the
// main window is laid out, so FindResultsShown already answers false during the layout.
void HidePane() {
    StopFindInFiles();
    gPane.shown = false;
    KillTimer(gPane.pane, kBuildWatch);
    ShowWindow(gPane.pane, SW_HIDE);
    LayoutMainWindow(Editor().mainWindow);
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
}

LRESULT PaneMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: LayoutPane(); return 0;
    case WM_MEASUREITEM: {
        auto *mi = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        mi->itemHeight = static_cast<UINT>(gPane.rowHeight);
        return TRUE;
    }
    case WM_DRAWITEM: DrawRow(*reinterpret_cast<DRAWITEMSTRUCT *>(lParam)); return TRUE;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        if (header->hwndFrom == gPane.list)
            OnListNotify(header);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_RESULTS_STOP)
            StopFindInFiles();
        else if (LOWORD(wParam) == IDC_RESULTS_CLOSE)
            HidePane();
        return 0;
    case WM_SETFOCUS: SetFocus(gPane.list); return 0;
    // The main window is laid out again only when the build window's visibility differs from the
    // last tick, not every 300 ms.
    case WM_TIMER:
        if (wParam == kBuildWatch) {
            HWND build = BuildWindow();
            const bool shown = build && IsWindowVisible(build);
            if (shown != gPane.buildShown) {
                gPane.buildShown = shown;
                LayoutMainWindow(Editor().mainWindow);
            }
        }
        return 0;
    case kResultsWaiting: TakeResults(); return 0;
    case WM_DESTROY:
        // The worker writes through a raw pointer to the session, so it has to end before the
        // session is freed.
        if (gPane.session)
            gPane.session->Join();
        gPane.session.reset();
        if (gPane.font)
            DeleteObject(gPane.font);
        gPane = PaneState{};
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// An exception must not unwind into the system code that called the window procedure, so the
// message gets default handling instead.
LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return PaneMessage(hwnd, msg, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// A fixed-pitch face, so the lines of code in the list line up as in the editor.
HFONT MakeListFont() {
    LOGFONTA lf = {};
    // A negative height asks for the character height without the internal leading. The pitch and
    // family guide the choice of another face if the named one is not installed.
    lf.lfHeight = -12;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyA(lf.lfFaceName, "Courier New");
    return CreateFontIndirectA(&lf);
}

// Builds the pane on first use and returns at once after that. The class registration is
// remembered apart from gPane, because it outlasts the window.
bool EnsurePane() {
    if (gPane.pane)
        return true;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = vantor::GuardedWindowProc<PaneProc>;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPaneClass;
        registered = RegisterClassA(&wc) != 0;
        if (!registered)
            return false;
    }
    gPane.font = MakeListFont();
    {
        // The row height must be known before the list is created, since an owner-drawn list asks
        // for it with WM_MEASUREITEM and PaneMessage answers from this field.
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, gPane.font);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        gPane.rowHeight = tm.tmHeight + 2;
    }
    HWND main = Editor().mainWindow;
    // Created without WS_VISIBLE and at a token size; StartFindInFiles shows it, and WM_SIZE
    // places the children.
    gPane.pane = CreateWindowExA(0, kPaneClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_BORDER, 0, 0, 10,
                                 10, main, nullptr, instance, nullptr);
    if (!gPane.pane)
        return false;
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    gPane.summary = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, 0, 10, 10,
                                    gPane.pane, nullptr, instance, nullptr);
    gPane.stop = CreateWindowExA(0, "BUTTON", "Stop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, gPane.pane,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_RESULTS_STOP)), instance, nullptr);
    gPane.close = CreateWindowExA(0, "BUTTON", "Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10,
                                  gPane.pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_RESULTS_CLOSE)),
                                  instance, nullptr);
    // With LVS_OWNERDATA the list holds only a row count and asks for the rest, so rows cost
    // nothing in the control. LVS_SHOWSELALWAYS keeps the current result visible while the editor
    // has the focus.
    gPane.list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED |
                                     LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                 0, 0, 10, 10, gPane.pane,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_RESULTS_LIST)), instance, nullptr);
    for (HWND w : {gPane.summary, gPane.stop, gPane.close})
        SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(gui), FALSE);
    SendMessageA(gPane.list, WM_SETFONT, reinterpret_cast<WPARAM>(gPane.font), FALSE);
    ListView_SetExtendedListViewStyle(gPane.list, LVS_EX_FULLROWSELECT);
    // The report view shows no rows without a column. The width holds until LayoutPane fits it to
    // the list.
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 400;
    SendMessageA(gPane.list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    return true;
}

} // namespace

// Gives paths one form for comparing and for the keys of tabTexts: A to Z lowered and / turned
// into \. Other characters, accented letters included, are left alone, and the length never
// changes.
std::string LowerPath(const std::string &path) {
    std::string out = path;
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        else if (c == '/')
            c = '\\';
    return out;
}

// Null until the first search. The next StartFindInFiles destroys the session, so the pointer
// should not be kept.
SearchSession *CurrentSession() { return gPane.session.get(); }

HWND FindResultsPane() { return gPane.pane; }
HWND FindResultsList() { return gPane.list; }

bool FindResultsShown() { return gPane.pane && gPane.shown; }

void RefreshResultsPane() {
    SearchSession *s = gPane.session.get();
    if (!s || !gPane.list)
        return;
    // The flags keep the scroll position while results stream in. The list is then repainted
    // without erasing, which avoids flicker because DrawRow fills each row itself.
    ListView_SetItemCountEx(gPane.list, static_cast<int>(s->rows.size()), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(gPane.list, nullptr, FALSE);
    SetWindowTextA(gPane.summary, SummaryOf(*s).c_str());
    EnableWindow(gPane.stop, s->searching || s->replacing);
}

// Stays true after the worker has ended until the window's thread has dealt with it, so it follows
// the session's flags and not the thread.
bool FindInFilesRunning() {
    SearchSession *s = gPane.session.get();
    return s && (s->searching || s->replacing);
}

// Only raises a flag and returns without waiting; the session still ends through TakeResults.
void StopFindInFiles() {
    if (SearchSession *s = gPane.session.get())
        s->stop = true;
}

namespace {

// Runs on the worker thread. What it shares with the window's thread while running, incoming,
// workerTotals and workerDone, is touched under the lock; the folder, matcher and tabTexts are
// filled in before the thread starts.
void SearchWorker(SearchSession *s) {
    SearchTotals totals;
    // An exception leaving a thread function would end the whole program. Caught here, it still
    // lets the done flag below be set, so the pane does not wait forever.
    try {
        DiskFileSource disk;
        // Null means that no open tab holds this path. The pointer leads into tabTexts, so that
        // map must not change while the worker runs.
        auto lookup = [s](const std::string &path) -> const std::string * {
            auto it = s->tabTexts.find(LowerPath(path));
            return it == s->tabTexts.end() ? nullptr : &it->second;
        };
        totals = SearchFolder(s->folder, s->matcher, disk, lookup, s->stop, [s](FileResult &&r) {
            {
                std::lock_guard<std::mutex> hold(s->lock);
                s->incoming.push_back(std::move(r));
            }
            // Notified after the lock is released, so the window's thread does not run straight
            // into it.
            s->Notify();
        });
    } catch (...) {
        totals.stopped = true; // out of memory: what was found stays
    }
    {
        std::lock_guard<std::mutex> hold(s->lock);
        s->workerTotals = totals;
        s->workerDone = true;
    }
    s->Notify();
}

bool FolderExists(const std::string &folder) {
    DWORD a = GetFileAttributesA(folder.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// All checks come before the current session is touched, so a refused request leaves the earlier
// results in place. Returns true once the worker is running.
bool StartFindInFiles(const FindInFilesRequest &request) {
    HWND main = Editor().mainWindow;
    auto s = std::make_unique<SearchSession>();
    s->request = request;
    std::string error;
    if (!s->matcher.Prepare(request.query, &error)) {
        std::string text = request.query.regex ? "The regular expression is not valid: " + error
                                              : std::string("Enter the text to find.");
        Prompts().Message(main, text, kCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    std::string folder = request.folder;
    char full[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    // When the buffer is too small the call returns the size it needs, so only a smaller value
    // means that full was filled. Otherwise the folder stays as typed.
    if (n > 0 && n < sizeof full)
        folder = full;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    if (folder.empty() || !FolderExists(folder)) {
        Prompts().Message(main, "The folder does not exist:\r\n" + request.folder, kCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!EnsurePane())
        return false;
    // Waits for the previous worker, because its session is destroyed when gPane takes the new one
    // below.
    if (gPane.session)
        gPane.session->Join();
    s->folder.folder = folder;
    s->folder.masks = request.masks;
    s->folder.subFolders = request.subFolders;
    s->folder.hashTexts = request.replace;
    // Open documents are searched as they stand in their tabs, not as last saved.
    const std::string lowerFolder = LowerPath(folder);
    // Tab 0 is passed over, in line with OpenFindResult, where 0 from FindTabByPath means not
    // open.
    for (int i = 1; i < TabCount(); ++i) {
        if (IsToolTab(i) || TabKind(i) == kKindHex)
            continue;
        std::string path = LowerPath(TabPath(i));
        // The texts are copied here so that the worker need not touch the edit controls; typing
        // after this point is not seen by the search.
        if (path.compare(0, lowerFolder.size(), lowerFolder) == 0)
            s->tabTexts[path] = editctl::GetText(TabEdit(i));
    }
    s->pane = gPane.pane;
    // Set before the thread exists, so the first refresh already shows "Searching..." and enables
    // Stop.
    s->searching = true;
    gPane.session = std::move(s);
    ListView_SetItemCountEx(gPane.list, 0, 0);
    RefreshResultsPane();
    if (!gPane.shown) {
        gPane.shown = true;
        HWND build = BuildWindow();
        // Recorded now so that the first timer tick does not take the present state for a change.
        gPane.buildShown = build && IsWindowVisible(build);
        SetTimer(gPane.pane, kBuildWatch, kBuildWatchMs, nullptr);
        ShowWindow(gPane.pane, SW_SHOW);
        LayoutMainWindow(main);
    }
    SearchSession *raw = gPane.session.get();
    try {
        // Started last, when the session and pane are ready for its messages. If no thread can be
        // created, searching is taken back, or the pane would count as running for good.
        raw->worker = std::thread(SearchWorker, raw);
    } catch (...) {
        raw->searching = false;
        raw->status = "The search could not be started.";
        RefreshResultsPane();
        return false;
    }
    SetFocus(gPane.list);
    return true;
}

void OpenFindResult(int row, bool keepFocus) {
    SearchSession *s = gPane.session.get();
    if (!s || row < 0 || static_cast<std::size_t>(row) >= s->rows.size())
        return;
    const ResultRow r = s->rows[static_cast<std::size_t>(row)];
    const FileResult &f = s->files[static_cast<std::size_t>(r.file)];
    if (!f.error.empty())
        return;
    // Path and hit are copied because f refers into a vector that TakeResults may grow, or a new
    // search may free, if opening the document lets messages through.
    const std::string path = f.path;
    const SearchHit hit = r.hit >= 0 ? f.hits[static_cast<std::size_t>(r.hit)] : SearchHit{};
    if (int tab = FindTabByPath(path))
        SelectTabAt(tab);
    else if (!OpenNamedDocument(path))
        return;
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    const int lines = editctl::GetLineCount(edit);
    const int line = std::min(hit.line, std::max(0, lines - 1));
    const LONG lineStart = editctl::LineIndex(edit, line);
    const LONG lineLength = editctl::LineLength(edit, lineStart);
    const LONG start = lineStart + std::min<LONG>(static_cast<LONG>(hit.column), lineLength);
    // Each line break takes one position fewer in the control than in the searched text, so a
    // match of length 4 with one break selects 3.
    const LONG end = start + static_cast<LONG>(hit.length - hit.lineBreaks);
    editctl::SetSel(edit, start, std::min<LONG>(end, editctl::GetTextLength(edit)));
    editctl::ScrollCaret(edit);
    CenterCaretLine(false);
    if (keepFocus && gPane.list)
        SetFocus(gPane.list);
}

// Claims F4 only while the list has the focus, and leaves Ctrl+F4 and Alt+F4 alone. Shift is not
// tested, since WalkFindResults uses it to go back.
bool FindResultsTakeKey(const MSG &msg) {
    return gPane.list && msg.hwnd == gPane.list && msg.message == WM_KEYDOWN &&
           msg.wParam == VK_F4 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// False means the key was not for the pane; true means it was handled, even when there was no
// match to go to.
bool WalkFindResults(bool previous) {
    SearchSession *s = gPane.session.get();
    if (!s || !gPane.shown || !gPane.list || GetFocus() != gPane.list)
        return false;
    const int count = static_cast<int>(s->rows.size());
    if (count == 0)
        return true;
    int row = SelectedRow();
    // At most one full round, so a list of headings alone, such as unreadable files, ends the
    // loop.
    for (int step = 0; step < count; ++step) {
        // Wraps at both ends, and -1 for no selection leads to the last or first row. With
        // headings at 0 and 3 and hits at 1, 2 and 4, going on from 2 skips 3 and opens 4; from 4
        // it wraps past 0 to 1.
        if (previous)
            row = row <= 0 ? count - 1 : row - 1;
        else
            row = row < 0 || row >= count - 1 ? 0 : row + 1;
        if (s->rows[static_cast<std::size_t>(row)].hit >= 0) {
            SelectRow(row);
            OpenFindResult(row, true);
            return true;
        }
    }
    return true;
}

} // namespace vantor
