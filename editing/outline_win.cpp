#include "editing/outline_win.h"

#include "app/editctl.h"
#include "app/editor_state.h"
#include "app/settings.h"
#include "app/tabs.h"
#include "editing/navigation.h"
#include "editing/outline_index.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr int kListExtent = 150;
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                             LBS_OWNERDRAWFIXED | LBS_NOTIFY;

struct OutlineState {
    int category = kOutlineProcedures; // the drop-down's choice; not kept between runs
    int lastShown = -1;                // the category the list box last showed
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

void FillList(HWND list, const OutlineResult &result) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (const OutlineEntry &e : result.entries) {
        LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text.c_str()));
        if (index >= 0)
            SendMessageA(list, LB_SETITEMDATA, index, e.line);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void FillProcedures(HWND combo, const OutlineResult &result) {
    for (const OutlineEntry &e : result.entries) {
        LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text.c_str()));
        if (index >= 0)
            SendMessageA(combo, CB_SETITEMDATA, index, e.line);
    }
}

// The scan reads the control's text where it lies, piece by piece. With "Outline from the
// symbol index" the entries come from the declarations instead of the fixed patterns.
OutlineResult ScanControlText(HWND edit, const OutlineRequest &request) {
    if (AppSettings().outlineIndexOn) {
        std::string text;
        editctl::ReadText(edit, 0, -1, [&](std::string_view piece) {
            text.append(piece.data(), piece.size());
            return true;
        });
        return OutlineFromDeclarations(ScanDeclarations(text), request);
    }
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
        if (list)
            SendMessageA(list, LB_RESETCONTENT, 0, 0);
        list = ListForCategory(category);
        OutlineResult result = ScanControlText(edit, request);
        if (list) {
            FillList(list, result);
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
