#include "code_intelligence/outline_win.h"

#include <algorithm>
#include <map>
#include <vector>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "code_intelligence/navigation.h"
#include "code_intelligence/outline_cache_win.h"
#include "code_intelligence/outline_index.h"
#include "code_intelligence/symbol_service_win.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr int kListExtent = 150;
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                             LBS_OWNERDRAWFIXED | LBS_NOTIFY;

struct OutlineState {
    int category = kOutlineProcedures; // the drop-down's choice; not kept between runs
    int lastShown = -1;                // the category the list box last showed
    // What the list box holds, to change only what a new scan changed.
    HWND shownList = nullptr;
    HWND shownEdit = nullptr;
    std::vector<OutlineEntry> shown;
    std::vector<std::size_t> items; // for each list item, its entry in shown; empty when not known
    int pauses = 0; // while an open loads the text, the automatic refresh waits
};

OutlineState &O() {
    static OutlineState state;
    return state;
}

// The list box sorts by its style alone, which cannot change once made: "Labels" needs
// one that keeps file order, every other category a sorted one.
HWND ListForCategory(int category) {
    EditorState &ed = Editor();
    HWND old = ed.propList;
    const bool sorted = OutlineCategorySorted(category);
    if (old && IsWindow(old) && ((GetWindowLongA(old, GWL_STYLE) & LBS_SORT) != 0) == sorted)
        return old;
    RECT r = {522, 24, 522 + 194, 24 + 429};
    HWND parent = ed.mainWindow;
    if (old && IsWindow(old)) {
        GetWindowRect(old, &r);
        parent = GetParent(old);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    }
    if (!parent)
        return old;
    DWORD style = kListStyle | (sorted ? LBS_SORT : 0) | (ed.propertiesShown ? WS_VISIBLE : 0);
    HWND list =
        CreateWindowExA(WS_EX_STATICEDGE, "LISTBOX", nullptr, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, reinterpret_cast<HMENU>(IDC_PROPERTIES_LIST), ed.instance, nullptr);
    if (!list)
        return old;
    if (ed.listFont)
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(ed.listFont), FALSE);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, kListExtent, 0);
    if (old && IsWindow(old)) {
        SetWindowPos(list, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        DestroyWindow(old);
    }
    ed.propList = list;
    return list;
}

// Returns, for each list item, its entry's index; empty if an item could not be added.
std::vector<std::size_t> FillList(HWND list, const OutlineResult &result) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    std::size_t bytes = 0;
    for (const OutlineEntry &e : result.entries)
        bytes += e.text.size() + 1;
    SendMessageA(list, LB_INITSTORAGE, result.entries.size(), bytes);
    // A sorted list gets its items in its own order, each appended: no search per item. The
    // order is the list box's (lstrcmpi), so later additions still find their places.
    std::vector<const OutlineEntry *> order;
    order.reserve(result.entries.size());
    for (const OutlineEntry &e : result.entries)
        order.push_back(&e);
    const bool sorted = (GetWindowLongA(list, GWL_STYLE) & LBS_SORT) != 0;
    if (sorted)
        std::stable_sort(order.begin(), order.end(), [](const OutlineEntry *a, const OutlineEntry *b) {
            return lstrcmpiA(a->text.c_str(), b->text.c_str()) < 0;
        });
    std::vector<std::size_t> items;
    items.reserve(order.size());
    bool complete = true;
    for (const OutlineEntry *e : order) {
        LRESULT index = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(e->text.c_str()));
        if (index >= 0) {
            SendMessageA(list, LB_SETITEMDATA, index, e->line);
            items.push_back(static_cast<std::size_t>(e - result.entries.data()));
        } else {
            complete = false;
        }
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (!complete)
        items.clear();
    return items;
}

void FillProcedures(HWND combo, const OutlineResult &result) {
    for (const OutlineEntry &e : result.entries) {
        LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text.c_str()));
        if (index >= 0)
            SendMessageA(combo, CB_SETITEMDATA, index, e.line);
    }
}

// Brings the list from o.shown to the entries of a new scan of the same document: entries that
// went are deleted, new ones added, and those that only moved to other lines get their new line.
// o.items tells which entry each item is; without it each item is asked for its line.
void UpdateList(HWND list, OutlineState &o, const std::vector<OutlineEntry> &scanned) {
    const OutlineDifference d = CompareOutlines(o.shown, scanned);
    const std::size_t goneEnd = o.shown.size() - d.moved;
    if (d.same == o.shown.size() && d.same == scanned.size())
        return;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    const bool known = o.items.size() == static_cast<std::size_t>(count);
    // Otherwise the old entries by line, to know each item by its line (and its text where a
    // line has several).
    std::multimap<int, std::size_t> byLine;
    if (!known)
        for (std::size_t i = d.same; i < o.shown.size(); ++i)
            byLine.emplace(o.shown[i].line, i);
    constexpr std::size_t kAbove = static_cast<std::size_t>(-1);
    auto entryOf = [&](LRESULT item) -> std::size_t {
        if (known)
            return o.items[static_cast<std::size_t>(item)];
        const int line = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, item, 0));
        auto range = byLine.equal_range(line);
        if (range.first == range.second)
            return kAbove;
        std::size_t old = range.first->second;
        if (std::next(range.first) != range.second) {
            char text[kOutlineEntryLimit + 2] = {};
            if (SendMessageA(list, LB_GETTEXTLEN, item, 0) <= static_cast<LRESULT>(kOutlineEntryLimit))
                SendMessageA(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text));
            for (auto it = range.first; it != range.second; ++it)
                if (o.shown[it->second].text == text)
                    old = it->second;
        }
        return old;
    };
    // Item data is not drawn: when entries only moved, the list is neither frozen nor
    // repainted (turning its redraw back on costs milliseconds per thousand items under Wine).
    const bool itemsChange = d.same + d.moved != o.shown.size() || d.same + d.moved != scanned.size();
    if (itemsChange)
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (LRESULT item = count - 1; item >= 0; --item) {
        const std::size_t old = entryOf(item);
        if (old == kAbove || old < d.same)
            continue; // unchanged, and at the same index of the new scan
        if (old < goneEnd) {
            SendMessageA(list, LB_DELETESTRING, item, 0);
            if (known)
                o.items.erase(o.items.begin() + item);
            continue;
        }
        const std::size_t now = scanned.size() - (o.shown.size() - old);
        if (scanned[now].line != o.shown[old].line)
            SendMessageA(list, LB_SETITEMDATA, item, scanned[now].line);
        if (known)
            o.items[static_cast<std::size_t>(item)] = now;
    }
    bool mirror = known;
    // A sorted list finds each new entry's place; the file-order one ("Labels") holds the
    // unchanged entries before it, so its place is its index in the scan.
    const bool sorted = (GetWindowLongA(list, GWL_STYLE) & LBS_SORT) != 0;
    for (std::size_t i = d.same; i < scanned.size() - d.moved; ++i) {
        LRESULT index = SendMessageA(list, sorted ? LB_ADDSTRING : LB_INSERTSTRING, sorted ? 0 : i,
                                     reinterpret_cast<LPARAM>(scanned[i].text.c_str()));
        if (index >= 0)
            SendMessageA(list, LB_SETITEMDATA, index, scanned[i].line);
        mirror = mirror && index >= 0 && static_cast<std::size_t>(index) <= o.items.size();
        if (mirror)
            o.items.insert(o.items.begin() + index, i);
    }
    if (!mirror)
        o.items.clear();
    if (itemsChange) {
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
}

// The scan reads the control's text where it lies, piece by piece. With "Outline from the
// symbol index" the entries come from the declarations the index worker found, so the UI
// thread never scans the text for them; until the first index is in, the fixed patterns fill
// the list (a small text is scanned for its declarations at once), and the finished index
// refills it, as it does after every edit.
OutlineResult ScanControlText(HWND edit, const OutlineRequest &request) {
    if (AppSettings().outlineIndexOn) {
        auto snapshot = SymbolIndexFor(edit);
        if (snapshot && snapshot->index.document && !snapshot->index.document->Files().empty())
            return OutlineFromDeclarations(*snapshot->index.document->Files()[0].decls, request);
        ScheduleSymbolIndex(edit, false);
        constexpr int kScanNowLimit = 512 * 1024; // well under the time a user would notice
        if (editctl::GetTextLength(edit) <= kScanNowLimit) {
            std::string text;
            editctl::ReadText(edit, 0, -1, [&](std::string_view piece) {
                text.append(piece.data(), piece.size());
                return true;
            });
            return OutlineFromDeclarations(ScanDeclarations(text), request);
        }
    }
    // The properties list keeps its outline between refreshes: an edit rescans the lines near it.
    if (request.target == OutlineTarget::PropertiesList)
        return CachedOutlineOf(edit, request);
    OutlineScan scan(request);
    editctl::ReadText(edit, 0, -1, [&](std::string_view piece) { return scan.Feed(piece); });
    return scan.Finish();
}

} // namespace

std::string ScanOutline(OutlineTarget target, int category, HWND procedureList) {
    EditorState &ed = Editor();
    HWND edit = CurrentEdit();
    if (!edit)
        return {};
    OutlineRequest request;
    request.target = target;
    request.category = category;
    request.sectionsEndScan = SectionsEndScan(ed.docExt);
    request.targetLine = TargetLine();

    if (target == OutlineTarget::PropertiesList) {
        OutlineState &o = O();
        HWND list = ed.propList;
        LRESULT count = list ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
        LRESULT selected = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
        // The same document in the same list again: only what changed is changed.
        const bool sameList = list && list == o.shownList && edit == o.shownEdit && category == o.lastShown &&
                              static_cast<std::size_t>(count) == o.shown.size();
        if (list && !sameList)
            SendMessageA(list, LB_RESETCONTENT, 0, 0);
        list = ListForCategory(category);
        OutlineResult result = ScanControlText(edit, request);
        if (list) {
            if (sameList && list == o.shownList)
                UpdateList(list, o, result.entries);
            else
                o.items = FillList(list, result);
            o.shownList = list;
            o.shownEdit = edit;
            o.shown = std::move(result.entries);
            // The same list again keeps its place; a different one starts unselected.
            LRESULT now = SendMessageA(list, LB_GETCOUNT, 0, 0);
            bool keep = now == count && category == o.lastShown;
            SendMessageA(list, LB_SETCURSEL, keep ? selected : -1, 0);
        }
        o.lastShown = category;
        SetFocus(edit);
        return result.lastEntry;
    }
    OutlineResult result = ScanControlText(edit, request);
    if (procedureList && category != kOutlineProcedureAtLine)
        FillProcedures(procedureList, result);
    SetFocus(edit);
    return result.lastEntry;
}

PropertiesRefreshPause::PropertiesRefreshPause() { ++O().pauses; }
PropertiesRefreshPause::~PropertiesRefreshPause() { --O().pauses; }
bool PropertiesRefreshPaused() { return O().pauses > 0; }

void FillOutlineSelector(HWND selector) {
    if (!selector)
        return;
    for (const std::string &name : OutlineCategoryNames())
        SendMessageA(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(selector, CB_SETCURSEL, kOutlineProcedures, 0);
    O().category = kOutlineProcedures;
}

int PropertiesCategory() {
    return O().category;
}

void PropertiesKindChanged() {
    EditorState &ed = Editor();
    LRESULT chosen = ed.propSelector ? SendMessageA(ed.propSelector, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (chosen >= 0 && chosen < kOutlineCategoryCount)
        O().category = static_cast<int>(chosen);
    if (!ed.docPath.empty())
        ScanOutline(OutlineTarget::PropertiesList, O().category);
}

void RefillPropertiesList() {
    ScanOutline(OutlineTarget::PropertiesList, O().category);
}

void ClearPropertiesSelection() {
    if (HWND list = Editor().propList)
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void JumpToPropertiesEntry(HWND list) {
    HWND edit = CurrentEdit();
    LRESULT index = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (!edit || index == LB_ERR)
        return;
    auto line = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, index, 0));
    int start = editctl::LineIndex(edit, line - 1);
    if (line < 1 || start < 0)
        return;
    editctl::SetCaret(edit, start);
    CenterCaretLine(false);
}

} // namespace vantor
