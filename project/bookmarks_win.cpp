// The BookMark menu on the current control: set, go to, next, previous, clear; the
// check marks of the Save and Return items in the main menu and the context menu;
// and a project source's bookmarks kept in the BookMarks section of its pointer file.
#include "project/bookmarks_win.h"

#include <richedit.h>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/strings.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "documents/document_rules.h"
#include "text_tools/edit_commands.h"
#include "code_intelligence/navigation.h"
#include "project/bookmarks.h"
#include "project/pointer_file.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

UINT SaveItem(int number) { return static_cast<UINT>(IDM_BM_SAVE_FIRST + number - 1); }
UINT ReturnItem(int number) { return static_cast<UINT>(IDM_BM_RETURN_FIRST + number - 1); }

HMENU MainMenu() { return Editor().mainWindow ? GetMenu(Editor().mainWindow) : nullptr; }

BookmarkMark ReadMark(HMENU menu, UINT id) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!menu || !GetMenuItemInfoA(menu, id, FALSE, &info) || !(info.fState & MFS_CHECKED))
        return BookmarkMark::None;
    return (info.fType & MFT_RADIOCHECK) ? BookmarkMark::Radio : BookmarkMark::Check;
}

void WriteMark(HMENU menu, UINT id, BookmarkMark mark) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!menu || !GetMenuItemInfoA(menu, id, FALSE, &info))
        return; // this menu has no such item
    info.fType = (info.fType & ~static_cast<UINT>(MFT_RADIOCHECK)) | (mark == BookmarkMark::Radio ? MFT_RADIOCHECK : 0);
    info.fState = (info.fState & ~static_cast<UINT>(MFS_CHECKED)) | (mark != BookmarkMark::None ? MFS_CHECKED : 0);
    info.dwTypeData = nullptr; // MIIM_FTYPE alone leaves the text as it is
    SetMenuItemInfoA(menu, id, FALSE, &info);
}

// One number's Save and Return items, in the main menu and the context menu.
void ShowMark(int number, BookmarkMark mark) {
    for (HMENU menu : {MainMenu(), EditContextMenu()}) {
        WriteMark(menu, SaveItem(number), mark);
        WriteMark(menu, ReturnItem(number), mark);
    }
}

void ShowMarks(const BookmarkMarks &marks) {
    for (int number = 1; number <= kBookmarkCount; ++number)
        ShowMark(number, marks[number - 1]);
}

BookmarkMarks MarksShown() {
    BookmarkMarks marks{};
    HMENU menu = MainMenu();
    for (int number = 1; number <= kBookmarkCount; ++number)
        marks[number - 1] = ReadMark(menu, SaveItem(number));
    return marks;
}

void ShowAsCurrent(int number) { ShowMarks(MarkAsCurrent(MarksShown(), number)); }

void ClearMarks() {
    BookmarkMarks none{};
    none.fill(BookmarkMark::None);
    ShowMarks(none);
}

// The line that holds the start of the selection.
int CaretLine(HWND edit) { return editctl::LineFromChar(edit, editctl::GetSel(edit).start); }

BookmarkPairs TableOf(HWND edit) {
    editctl::BookmarkTable table = editctl::GetBookmarks(edit);
    BookmarkPairs pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = table[i];
    return pairs;
}

void GoToBookmark(HWND edit, int number) {
    int line = editctl::GetBookmarkLine(edit, number);
    if (line < 0)
        return;
    int start = editctl::LineIndex(edit, line);
    if (start < 0)
        return;
    // The control learns of a visit only this way; without it the next refresh of the
    // marks, and the stored entry, would name the bookmark set last instead.
    editctl::SetBookmark(edit, line, number);
    HWND main = Editor().mainWindow;
    LockWindowUpdate(main);
    editctl::SetCaret(edit, start);
    editctl::ScrollCaret(edit);
    LockWindowUpdate(nullptr);
    CenterCaretLine(false);
    ShowAsCurrent(number);
}

// The pointer file that holds edit's bookmarks, or "" when the current document
// does not belong to the current project or the project has no pointer file.
std::string PointerFileOfDocument() {
    const Settings &settings = AppSettings();
    if (settings.rootFolder.empty() || settings.projectName.empty())
        return {};
    std::string path = PointerFilePath(settings.rootFolder, settings.projectName);
    if (!PathExists(path) || !DocumentInProject(Editor().docPath, settings.projectName))
        return {};
    return path;
}

void RefreshMarksOf(HWND edit) {
    if (!edit) {
        ClearMarks();
        return;
    }
    ShowMarks(MarksFromTable(TableOf(edit), editctl::GetCurrentBookmark(edit)));
}

} // namespace

void StoreBookmarks(HWND edit) {
    if (!edit)
        return;
    std::string path = PointerFileOfDocument();
    const std::string &title = Editor().docTitle;
    if (path.empty() || !StoresBookmarks(title, ExtensionFromTitle(title)))
        return;
    WriteOutcome why;
    if (!WritePointerFileEntry(path, kBookMarksSection, title, ComposeBookmarkEntry(TableOf(edit)), &why))
        Prompts().Message(Editor().mainWindow, WriteFailureMessage(path, why), kCaption, MB_OK | MB_ICONERROR);
}

void LoadBookmarks(HWND edit) {
    if (!edit)
        return;
    std::string path = PointerFileOfDocument();
    if (path.empty())
        return;
    std::string value = ReadPointerFileEntry(path, kBookMarksSection, Editor().docTitle);
    if (value.empty())
        return;
    for (const BookmarkPlacement &p : PlanBookmarkLoad(value, editctl::GetLineCount(edit)))
        editctl::SetBookmark(edit, p.line, p.number);
    RefreshMarksOf(edit);
}

void RefreshBookmarkMarks() { RefreshMarksOf(CurrentEdit()); }

void RunBookmarkCommand(int id) {
    HWND edit = CurrentEdit();
    if (id == IDM_BM_REFRESH) {
        RefreshBookmarkMarks();
        return;
    }
    if (!edit)
        return;
    if (id >= IDM_BM_SAVE_FIRST && id <= IDM_BM_SAVE_LAST) {
        int number = BookmarkNumberOfCommand(id);
        editctl::SetBookmark(edit, CaretLine(edit), number);
        ShowAsCurrent(number);
        return;
    }
    if (id >= IDM_BM_RETURN_FIRST && id <= IDM_BM_RETURN_LAST) {
        GoToBookmark(edit, BookmarkNumberOfCommand(id));
        return;
    }
    switch (id) {
    case IDM_BM_NEXT:
    case IDM_BM_PREV: {
        int line = CaretLine(edit);
        int number = id == IDM_BM_NEXT ? editctl::NextBookmark(edit, line) : editctl::PrevBookmark(edit, line);
        if (number >= 1 && number <= kBookmarkCount)
            GoToBookmark(edit, number);
        break;
    }
    case IDM_BM_CLEAR: {
        int line = CaretLine(edit);
        int number = editctl::GetBookmarkAtLine(edit, line);
        editctl::SetBookmark(edit, line, 0);
        if (number >= 1 && number <= kBookmarkCount)
            ShowMark(number, BookmarkMark::None);
        break;
    }
    case IDM_BM_CLEAR_ALL:
        editctl::ClearBookmarks(edit);
        ClearMarks();
        StoreBookmarks(edit); // the pointer file forgets them at once
        break;
    case IDM_BM_STORE:
        StoreBookmarks(edit);
        break;
    case IDM_BM_LOAD:
        LoadBookmarks(edit);
        break;
    default:
        break;
    }
}

} // namespace vantor
