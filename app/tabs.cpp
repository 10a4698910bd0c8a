#include "app/dpi.h"
#include "host/dpi_win.h"
#include "codeedit/editctl.h"
#include "app/editor_keys.h"
#include "host/tabs.h"

#include <richedit.h>

#include <memory>
#include <vector>

#include "app/chrome.h"
#include "host/close_hooks.h"
#include "host/command_states_win.h"
#include "host/edit_fonts.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "app/startup.h"
#include "core/strings.h"
#include "core/text_helpers.h"
#include "codeedit/codeedit_messages.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxTabText = 63;
constexpr int kUntitledLimit = 4;
constexpr int kProjectField = 2;
constexpr const char kUntitledPrefix[] = "(Untitled ";

struct TabEntry {
    HWND edit = nullptr;
    int kind = kKindPlain;
    // The path slot; the tab item's parameter points at it, so it lives on the heap.
    std::unique_ptr<std::string> path = std::make_unique<std::string>();
};

struct TabsState {
    HWND tabControl = nullptr;
    std::vector<TabEntry> table; // by tab position; entry 0 is "Lines"
    int lastDocumentTab = 1;
    int untitledCounter = 0;
    bool closingAll = false;
    std::string toolTabRequest;
    std::vector<ProjectLink> links;
    codeedit::LinkedWindows linked = {}; // the control keeps a pointer to it
    HFONT ownFont = nullptr;     // made here only while the chrome has none
    HBITMAP ownBitmap = nullptr; // likewise for the marker's picture
};

TabsState& T() {
    static TabsState state;
    return state;
}

// Freezes painting of the main window while a multi-step change runs. A hidden window
// stays hidden: turning redraw back on would otherwise make it visible.
class RedrawLock {
public:
    RedrawLock() : window_(Editor().mainWindow) {
        locked_ = window_ && IsWindowVisible(window_);
        if (locked_)
            SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawLock() {
        if (!locked_)
            return;
        SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    HWND window_;
    bool locked_;
};

bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(T().table.size()); }

std::string UntitledName(int n) { return kUntitledPrefix + std::to_string(n) + ")"; }

void SetItem(int index, const std::string& text) {
    std::string label = text.substr(0, kMaxTabText);
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(label.c_str());
    item.lParam = reinterpret_cast<LPARAM>(T().table[index].path.get());
    SendMessageA(T().tabControl, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void InsertItem(int index, const std::string& text) {
    std::string label = text.substr(0, kMaxTabText);
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(label.c_str());
    item.lParam = reinterpret_cast<LPARAM>(T().table[index].path.get());
    SendMessageA(T().tabControl, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void ShrinkPicture() {
    HWND picture = T().linked.picture;
    if (picture && IsWindow(picture))
        SetWindowPos(picture, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// The line marker lives inside one document control; it must not go down with it.
void RescuePicture(HWND closing, HWND heir) {
    HWND picture = T().linked.picture;
    if (picture && IsWindow(picture) && GetParent(picture) == closing && heir)
        SetParent(picture, heir);
}

void ReadLineNumbersBack() {
    if (CurrentEdit())
        Editor().lineNumbersShown = SendMessageA(CurrentEdit(), codeedit::CEM_GETLINENUMS, 0, 0) != 0;
}

void CloseProjectLink(HWND edit) {
    auto& links = T().links;
    for (auto it = links.begin(); it != links.end(); ++it) {
        if (it->edit == edit) {
            links.erase(it); // the slot is free for the next file
            return;
        }
    }
}

void SetDocumentFromTab(int index) {
    EditorState& ed = Editor();
    ed.docTitle = TabText(index);
    ed.docPath = TabPath(index);
    ed.docExt = ExtensionOfTitle(ed.docTitle);
    ed.docKind = TabKind(index);
}

void ShowDocumentSize() {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    int length = editctl::GetDiskLength(edit);
    if (length < 0)
        length = GetWindowTextLengthA(edit);
    ShowDocumentLength(Editor().mainWindow, static_cast<std::uint32_t>(length));
}

char ToolLetter(int index) {
    std::string text = TabText(index);
    return text.size() > 2 && text[0] == '*' ? text[2] : 0;
}

bool SaveCurrent() { return Hooks().saveCurrentDocument && Hooks().saveCurrentDocument(); }

void StoreTabBookmarks(HWND edit) { CallIfSet(Hooks().storeBookmarks, edit); }

HWND CreateDocumentEdit() {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | ES_MULTILINE |
                        ES_NOHIDESEL | ES_SAVESEL;
    return CreateWindowExA(WS_EX_STATICEDGE, "CodeEdit44", nullptr, style, 0, 0, 0, 0, T().tabControl,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDocumentEditId)), Editor().instance,
                           nullptr);
}

// The messages every new control is given, in the order the control expects them.
void ConfigureNewEdit(HWND edit) {
    const Settings& s = AppSettings();
    Raise(Hooks().editCreated, edit);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, kDocumentTextLimit);
    SendMessageA(edit, codeedit::CEM_SETFONTS, 0, reinterpret_cast<LPARAM>(EditFonts()));
    SendMessageA(edit, codeedit::CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(AppSettings().colorsMisc.data()));
    SendMessageA(edit, codeedit::CEM_SETMARKCOLORS, 0,
                 reinterpret_cast<LPARAM>(&AppSettings().colorsChrome[kChromeCurrentLine]));
    SendMessageA(edit, codeedit::CEM_SETTABWIDTH, s.tabWidth, 0);
    SendMessageA(edit, codeedit::CEM_SETDPI, static_cast<WPARAM>(EditorDpi()), 0);
    SendMessageA(edit, codeedit::CEM_SETLINENUMWIDTH, s.lineWidth, 0);
    SendMessageA(edit, codeedit::CEM_SETITALICCOMMENTS, s.italicOn ? 1 : 0, 0);
    if (!Editor().syntaxEffective)
        SendMessageA(edit, codeedit::CEM_TOGGLESYNTAX, 32, 0);
    if (s.noHiliteBwOn)
        SendMessageA(edit, codeedit::CEM_TOGGLEMONOCHROME, 64, 0);
    SendMessageA(edit, codeedit::CEM_SETCURRENTLINE, s.currentLineOn ? 1 : 0, 0);
    SendMessageA(edit, codeedit::CEM_SETWORDHILITE, s.wordHiliteOn ? 1 : 0, 0);
    if (s.leadingOn) // a control starts without leading zeros
        SendMessageA(edit, codeedit::CEM_TOGGLELEADINGZEROS, 1, 0);
}

// Inserts a tab at index with its control; the first call puts "Lines" in front.
int CreateTabAt(int index, bool untitled) {
    TabsState& t = T();
    EditorState& ed = Editor();
    const bool first = t.table.empty();
    if (first) {
        t.table.emplace_back();
        *t.table[0].path = kLinesTabText;
        InsertItem(0, kLinesTabText);
        index = 1;
    }
    std::string text, path;
    if (first || untitled) {
        ++t.untitledCounter;
        text = path = UntitledName(t.untitledCounter);
    } else {
        text = ed.docTitle;
        path = ed.docPath;
    }
    t.table.emplace(t.table.begin() + index);
    *t.table[index].path = path;
    // An untitled document is new assembler source until it is saved under another name.
    if (first || untitled)
        t.table[index].kind = kKindSource;
    InsertItem(index, text);
    HWND edit = CreateDocumentEdit();
    t.table[index].edit = edit;
    if (edit)
        ConfigureNewEdit(edit);
    ed.currentTab = index;
    ed.currentEdit = edit;
    if (edit)
        SetFocus(edit);
    SendMessageA(t.tabControl, TCM_SETCURSEL, index, 0);
    return index;
}

// Appends a tab (untitled or for the document title and path). False at the limit.
bool NewTab(bool untitled) {
    if (TabCount() >= kMaxTabs) {
        Ask(Editor().mainWindow, kTabLimitNotice, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (HWND edit = CurrentEdit())
        ShowWindow(edit, SW_HIDE);
    CallIfSet(Hooks().hideToolCompanions);
    int index = CreateTabAt(TabCount(), untitled);
    if (HWND edit = TabEdit(index))
        ShowWindow(edit, SW_SHOW);
    Editor().docKind = TabKind(index);
    return true;
}

// Setting the control's own selection again makes it report its caret, so the status
// row shows this document rather than the one before.
void ReapplySelection(HWND edit) {
    CHARRANGE range = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Steps 4 and 5 of a selection change: the document, the status, the colouring.
void FinishSelection() {
    EditorState& ed = Editor();
    HWND edit = CurrentEdit();
    {
        RedrawLock lock;
        Raise(Hooks().tabSelecting);
        SetDocumentFromTab(ed.currentTab);
        SetTitle();
        if (edit)
            ShowWindow(edit, SW_SHOW);
        ShowDocumentSize();
        if (edit) {
            ReapplySelection(edit);
            SetFocus(edit);
        }
    }
    if (char tool = ToolLetter(ed.currentTab); tool && Hooks().showToolCompanion)
        Hooks().showToolCompanion(tool);
    MatchSyntaxToDocument(TabKind(ed.currentTab) == kKindSource);
}

void SelectProjectOfDocument() {
    EditorState& ed = Editor();
    if (TabKind(ed.currentTab) != kKindSource)
        return;
    ProjectLink* link = FindProjectLink(CurrentEdit());
    if (link)
        AppSettings().projectName = link->project;
    if (ed.propertiesShown && Hooks().refillProperties)
        Hooks().refillProperties();
    if (!link || !link->inProject || !link->treeItem)
        return;
    RedrawLock lock;
    CallIfSet(Hooks().selectProjectOfTab, link->treeItem, ed.docTitle);
    SetStatusField(ed.mainWindow, kProjectField, link->project.c_str());
    if (ed.propertiesShown && Hooks().clearPropertiesSelection)
        Hooks().clearPropertiesSelection();
}

// One pass of Close Tab. Returns false when the user kept the tab (Cancel or a cancelled save).
bool CloseCurrentTab() {
    TabsState& t = T();
    EditorState& ed = Editor();
    const int index = ed.currentTab;
    if (index <= 0 || !ValidIndex(index))
        return false;
    HWND edit = TabEdit(index);
    ed.docTitle = TabText(index);
    ed.docPath = TabPath(index);
    if (char tool = ToolLetter(index); tool && Hooks().closeToolOfTab && !Hooks().closeToolOfTab(tool, edit))
        return false;
    if (IsTabModified(index)) {
        int answer = Prompts().Message(nullptr, kModifiedQuestion, kCaption,
                                       MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        if (answer == IDCANCEL || (answer == IDYES && !SaveCurrent()))
            return false;
    }
    ShrinkPicture();
    StoreTabBookmarks(edit);
    if (DocumentTabCount() == 1) {
        // The only document never goes: it becomes an empty (Untitled 1).
        ShowWindow(GetDlgItem(ed.mainWindow, IDC_PROPERTIES_SELECTOR), SW_HIDE);
        ShowWindow(GetDlgItem(ed.mainWindow, IDC_PROPERTIES_LIST), SW_HIDE);
        ed.propertiesShown = false;
        t.untitledCounter = 1;
        SetTabLabel(index, UntitledName(1), UntitledName(1));
        t.table[index].kind = kKindSource;
        if (edit) {
            SetWindowTextA(edit, "\r");
            SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
            SetFocus(edit);
        }
        ed.docPath = TabPath(index);
        CloseProjectLink(edit);
        RefreshLayout();
        t.closingAll = false;
        FinishSelection();
        return true;
    }
    {
        RedrawLock lock;
        int next = index > 1 ? index - 1 : 1;
        RescuePicture(edit, TabEdit(index > 1 ? index - 1 : index + 1));
        if (edit)
            DestroyWindow(edit);
        SendMessageA(t.tabControl, TCM_DELETEITEM, index, 0);
        t.table.erase(t.table.begin() + index);
        ed.currentTab = next;
        ed.currentEdit = TabEdit(next);
        if (t.lastDocumentTab >= TabCount())
            t.lastDocumentTab = next;
        SendMessageA(t.tabControl, TCM_SETCURSEL, next, 0);
        if (ed.currentEdit)
            SetFocus(ed.currentEdit);
        CloseProjectLink(edit);
    }
    if (ed.currentEdit)
        ShowWindow(ed.currentEdit, SW_SHOW);
    RefreshLayout();
    FinishSelection();
    return true;
}

// Shutdown asks, tab by tab, through these.
int HookTabCount(HWND) { return DocumentTabCount(); }
void HookMakeTabCurrent(HWND, int i) {
    int index = i + 1;
    if (!ValidIndex(index))
        return;
    EditorState& ed = Editor();
    ed.currentTab = index;
    ed.currentEdit = TabEdit(index);
    SendMessageA(T().tabControl, TCM_SETCURSEL, index, 0);
    SetDocumentFromTab(index);
    if (ProjectLink* link = FindProjectLink(ed.currentEdit)) {
        AppSettings().projectName = link->project;
        StoreTabBookmarks(ed.currentEdit);
    }
}
bool HookIsCurrentModified(HWND) { return IsTabModified(CurrentTab()); }
void HookBringToFront(HWND) { SelectTabAt(CurrentTab()); }
bool HookSave(HWND) { return SaveCurrent(); }

} // namespace

bool IsSourceExtension(const std::string& ext) {
    std::string e = ext.substr(0, 3);
    FoldLower(e);
    return e == "asm" || e == ".rc" || e == "inc" || e.compare(0, 2, "rc") == 0;
}

std::string ExtensionOfTitle(const std::string& title) {
    std::size_t dot = title.find('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = title.substr(dot + 1, 4);
    FoldLower(ext, 3);
    return ext;
}

bool CreateTabControl(HWND mainWindow) {
    TabsState& t = T();
    t = TabsState();
    EditorState& ed = Editor();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_FOCUSNEVER |
                        TCS_OWNERDRAWFIXED | TCS_RAGGEDRIGHT | TCS_BUTTONS | TCS_BOTTOM;
    t.tabControl = CreateWindowExA(0, WC_TABCONTROLA, nullptr, style, 0, 0, 0, 0, mainWindow,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControlId)), ed.instance, nullptr);
    ed.tabControl = t.tabControl;
    if (!t.tabControl)
        return false;
    InstallTabMiddleClick(t.tabControl);
    HFONT font = ed.smallFont;
    if (!font)
        font = t.ownFont = CreateFontA(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SendMessageA(t.tabControl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(t.tabControl, TCM_SETITEMSIZE, 0, MAKELPARAM(ScaleToDpi(40, EditorDpi()), ScaleToDpi(16, EditorDpi())));
    SendMessageA(t.tabControl, TCM_SETPADDING, 0, MAKELPARAM(5, 0));
    ed.currentTab = 0;
    ed.currentEdit = nullptr;
    ed.syntaxEffective = AppSettings().syntax;
    ed.lineNumbersShown = true;
    ed.propertiesShown = false;
    ed.constrainCursor = false;
    ed.lastLineCount = 0;
    if (!EditFonts()->normal)
        CreateEditFonts();
    CreateTabAt(1, true);
    HWND edit = CurrentEdit();
    if (edit) {
        // The line marker lives on the first control and is handed to every control.
        HWND picture = CreateWindowExA(0, "static", nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP, 0, 0, 0,
                                       0, edit, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPictureId)),
                                       ed.instance, nullptr);
        HBITMAP bitmap = ed.picture9Bitmap;
        if (!bitmap)
            bitmap = t.ownBitmap = static_cast<HBITMAP>(
                LoadImageA(ed.instance, MAKEINTRESOURCEA(IDB_PICTURE9), IMAGE_BITMAP, 9, 9, 0));
        if (picture && bitmap)
            SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        t.linked.picture = picture;
        ShrinkPicture(); // the bitmap sized it; it shows only where the caret line is marked
        const Settings& s = AppSettings();
        SendMessageA(edit, codeedit::CEM_SETSCROLLSPEED, 0, static_cast<LPARAM>(s.scrollSpeed) * 1000000);
        SendMessageA(edit, codeedit::CEM_SETSMOOTHSCROLL, 0, s.smoothOn ? 1 : 0);
        SendMessageA(edit, codeedit::CEM_SETWHEELLINES, s.wheelNum, 0);
        ShowWindow(edit, SW_SHOW);
    }
    SetDocumentFromTab(1);
    RefreshLayout();
    ReadLineNumbersBack();
    CloseHooks& hooks = ShutdownHooks();
    hooks.tabCount = HookTabCount;
    hooks.makeTabCurrent = HookMakeTabCurrent;
    hooks.isCurrentModified = HookIsCurrentModified;
    hooks.bringCurrentToFront = HookBringToFront;
    hooks.saveCurrentDocument = HookSave;
    return true;
}

void ApplyStartupIndent() {
    if (AppSettings().indentOn && CurrentEdit())
        SendMessageA(CurrentEdit(), codeedit::CEM_SETAUTOINDENT, 1, 0);
}

void DestroyTabs() {
    TabsState& t = T();
    if (t.ownBitmap)
        DeleteObject(t.ownBitmap);
    if (t.ownFont)
        DeleteObject(t.ownFont);
    t = TabsState();
    EditorState& ed = Editor();
    ed.tabControl = nullptr;
    ed.currentEdit = nullptr;
    ed.currentTab = 0;
    CloseHooks& hooks = ShutdownHooks();
    hooks.tabCount = nullptr;
    hooks.makeTabCurrent = nullptr;
    hooks.isCurrentModified = nullptr;
    hooks.bringCurrentToFront = nullptr;
    hooks.saveCurrentDocument = nullptr;
    DestroyEditFonts();
}

HWND TabControl() { return T().tabControl; }
HWND CurrentEdit() { return Editor().currentEdit; }
HWND LineMarker() { return T().linked.picture; }
int CurrentTab() { return Editor().currentTab; }
int TabCount() { return static_cast<int>(T().table.size()); }
int DocumentTabCount() { return TabCount() > 0 ? TabCount() - 1 : 0; }
HWND TabEdit(int index) { return ValidIndex(index) ? T().table[index].edit : nullptr; }
std::string TabPath(int index) { return ValidIndex(index) ? *T().table[index].path : std::string(); }
int TabKind(int index) { return ValidIndex(index) ? T().table[index].kind : kKindPlain; }

std::string TabText(int index) {
    if (!ValidIndex(index))
        return {};
    char text[kMaxTabText + 1] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(T().tabControl, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

void SetTabKind(int index, int kind) {
    if (ValidIndex(index) && index > 0)
        T().table[index].kind = kind;
    if (index == CurrentTab())
        Editor().docKind = TabKind(index);
}

bool IsTabModified(int index) {
    HWND edit = TabEdit(index);
    return edit && SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
}

bool IsToolTab(int index) { return ToolLetter(index) != 0; }

int FindTabByPath(const std::string& path) {
    for (int i = 1; i < TabCount(); ++i)
        if (EqualsNoCase(TabPath(i), path))
            return i;
    return 0;
}

int FindTabByEdit(HWND edit) {
    for (int i = 1; i < TabCount(); ++i)
        if (edit && TabEdit(i) == edit)
            return i;
    return 0;
}

void SetTabLabel(int index, const std::string& text, const std::string& path) {
    if (!ValidIndex(index) || index == 0)
        return;
    *T().table[index].path = path;
    SetItem(index, text);
}

bool NewFileTab() {
    if (!NewTab(false))
        return false;
    SetDocumentFromTab(CurrentTab());
    return true;
}

void NewUntitledDocument() {
    TabsState& t = T();
    EditorState& ed = Editor();
    t.untitledCounter = 0;
    for (int i = 1; i < TabCount(); ++i) {
        std::string text = TabText(i);
        if (text.empty() || text[0] != '(')
            continue;
        ++t.untitledCounter;
        SetTabLabel(i, UntitledName(t.untitledCounter), UntitledName(t.untitledCounter));
        if (t.untitledCounter == kUntitledLimit) {
            SelectTabAt(i);
            return;
        }
    }
    // A renamed current tab keeps the document path in step with its label.
    if (TabText(ed.currentTab).compare(0, 1, "(") == 0)
        SetDocumentFromTab(ed.currentTab);
    if (!NewTab(true)) {
        SetTitle();
        return;
    }
    if (!t.toolTabRequest.empty()) {
        SetTabLabel(ed.currentTab, t.toolTabRequest, t.toolTabRequest);
        t.toolTabRequest.clear();
        SetTabKind(ed.currentTab, kKindPlain); // a tool's page, not source
    }
    SetDocumentFromTab(ed.currentTab);
    SetTitle();
    RefreshLayout();
    ShowDocumentSize();
    if (HWND edit = CurrentEdit())
        ReapplySelection(edit);
    MatchSyntaxToDocument(TabKind(ed.currentTab) == kKindSource);
    UpdateCommandStates();
}

void RequestToolTab(const std::string& text) { T().toolTabRequest = text; }

void SelectTabAt(int index) {
    if (!ValidIndex(index))
        return;
    SendMessageA(T().tabControl, TCM_SETCURSEL, index, 0);
    SelectTab();
}

void SelectTab() {
    TabsState& t = T();
    EditorState& ed = Editor();
    int selected = static_cast<int>(SendMessageA(t.tabControl, TCM_GETCURSEL, 0, 0));
    if (selected == 0) {
        // "Lines" is a button, not a document.
        ToggleLineNumbers();
        SendMessageA(t.tabControl, TCM_SETCURSEL, ed.currentTab, 0);
        return;
    }
    if (!ValidIndex(selected))
        selected = ValidIndex(t.lastDocumentTab) && t.lastDocumentTab > 0 ? t.lastDocumentTab : 1;
    int previous = ed.currentTab;
    if (previous != 0)
        t.lastDocumentTab = previous;
    {
        RedrawLock lock;
        // Every other control goes out of sight, not only the previous one: shutdown walks
        // the tabs without showing them.
        for (int i = 1; i < TabCount(); ++i)
            if (i != selected && TabEdit(i) && (GetWindowLongA(TabEdit(i), GWL_STYLE) & WS_VISIBLE))
                ShowWindow(TabEdit(i), SW_HIDE);
        if (char tool = ToolLetter(previous); tool && previous != selected && Hooks().hideToolCompanion)
            Hooks().hideToolCompanion(tool);
    }
    ed.currentTab = selected;
    ed.currentEdit = TabEdit(selected);
    FinishSelection();
    Raise(Hooks().tabSelected);
    SelectProjectOfDocument();
    RefreshLayout();
}

void CloseTab() {
    if (CurrentTab() <= 0)
        return;
    T().closingAll = false;
    CloseCurrentTab();
}

void CloseAllTabs() {
    TabsState& t = T();
    if (DocumentTabCount() == 0)
        return;
    SelectTabAt(TabCount() - 1);
    t.closingAll = true;
    // Each pass asks about one document, from the last tab to the first.
    while (t.closingAll) {
        bool wasOnly = DocumentTabCount() == 1;
        if (!CloseCurrentTab() || wasOnly)
            break;
    }
    t.closingAll = false;
}

void ApplyEditSettingsToAllTabs() {
    const Settings& s = AppSettings();
    BroadcastToControls(codeedit::CEM_SETTABWIDTH, s.tabWidth, 0);
    BroadcastToControls(codeedit::CEM_SETLINENUMWIDTH, s.lineWidth, 0);
    BroadcastToControls(codeedit::CEM_SETWHEELLINES, s.wheelNum, 0);
    BroadcastToControls(codeedit::CEM_SETSCROLLSPEED, 0, static_cast<LPARAM>(s.scrollSpeed) * 1000000);
}

void BroadcastToControls(UINT msg, WPARAM wParam, LPARAM lParam) {
    for (int i = 1; i < TabCount(); ++i)
        if (HWND edit = TabEdit(i))
            SendMessageA(edit, msg, wParam, lParam);
}

void RefreshLayout() {
    TabsState& t = T();
    EditorState& ed = Editor();
    HWND main = ed.mainWindow;
    t.linked.mainWindow = main;
    t.linked.statusBar = main ? FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
    t.linked.control = ed.currentEdit;
    t.linked.workFrame = Hooks().workAreaWindow ? Hooks().workAreaWindow() : nullptr;
    t.linked.workControl = Hooks().workAreaEdit ? Hooks().workAreaEdit() : nullptr;
    if (ed.currentEdit)
        SendMessageA(ed.currentEdit, codeedit::CEM_SETLINKEDWINDOWS, 0, reinterpret_cast<LPARAM>(&t.linked));
    if (!main)
        return;
    RedrawLock lock;
    LayoutMainWindow(main);
}

void SetTitle() {
    EditorState& ed = Editor();
    if (!ed.mainWindow)
        return;
    std::string shown = ed.docPath;
    if (shown.empty()) {
        std::string text = TabText(ed.currentTab);
        shown = !text.empty() && text[0] == '(' ? text : UntitledName(T().untitledCounter);
    }
    SetWindowTextA(ed.mainWindow, (std::string(kCaption) + shown).c_str());
}

void RedrawCurrentTab() {
    RECT rect = {};
    if (SendMessageA(T().tabControl, TCM_GETITEMRECT, CurrentTab(), reinterpret_cast<LPARAM>(&rect)))
        InvalidateRect(T().tabControl, &rect, FALSE);
}

void ShrinkLineMarker() { ShrinkPicture(); }

void ToggleLineNumbers() {
    EditorState& ed = Editor();
    ed.lineNumbersShown = !ed.lineNumbersShown;
    if (CurrentEdit())
        SendMessageA(CurrentEdit(), codeedit::CEM_TOGGLELINENUMS, 1, 0);
    ShrinkPicture();
    ReadLineNumbersBack();
    // The "Lines" button shows the state in its colour.
    RECT rect = {};
    if (SendMessageA(T().tabControl, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)))
        InvalidateRect(T().tabControl, &rect, FALSE);
}

void MatchSyntaxToDocument(bool isSource) {
    if (AppSettings().syntax && Editor().syntaxEffective != isSource) {
        FlipEffectiveSyntax();
        UpdateCommandStates();
    }
}

void FlipEffectiveSyntax() {
    Editor().syntaxEffective = !Editor().syntaxEffective;
    BroadcastToControls(codeedit::CEM_TOGGLESYNTAX, 32, 0);
}

ProjectLink* FindProjectLink(HWND edit) {
    for (ProjectLink& link : T().links)
        if (edit && link.edit == edit)
            return &link;
    return nullptr;
}

void SetProjectLink(HWND edit, HTREEITEM treeItem, bool inProject, const std::string& project) {
    if (!edit)
        return;
    ProjectLink* link = FindProjectLink(edit);
    if (!link) {
        T().links.emplace_back();
        link = &T().links.back();
        link->edit = edit;
    }
    link->treeItem = treeItem;
    link->inProject = inProject;
    link->project = project;
}

void ForgetProjectTreeItem(HTREEITEM treeItem) {
    for (ProjectLink& link : T().links) {
        if (link.treeItem == treeItem) {
            link.treeItem = nullptr;
            link.inProject = false;
        }
    }
}

int ProjectLinkCount() { return static_cast<int>(T().links.size()); }

} // namespace vantor
