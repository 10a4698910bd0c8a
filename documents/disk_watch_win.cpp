// Open documents whose files change on disk: checked when the editor is activated and every
// two seconds; reloaded silently when the tab has no edits, asked about otherwise.
#include "documents/disk_watch_win.h"

#include <map>
#include <vector>

#include "host/chrome.h"
#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "documents/disk_changes.h"
#include "documents/document_rules.h"
#include "documents/documents_internal.h"

namespace vantor {
namespace {

constexpr char kReloadQuestion[] = "Reload and lose your changes, or keep yours?";
constexpr int kBookmarkCount = 10;

struct Watched {
    std::string path;
    FileStamp stamp;
};
std::map<HWND, Watched>& WatchList() {
    static std::map<HWND, Watched> list;
    return list;
}
bool gChecking = false; // a question is open: the timer must not ask again meanwhile

std::uint64_t Ticks(const FILETIME& t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FileStamp StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    FileStamp s;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return s;
    s.exists = true;
    s.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    s.lastWrite = Ticks(data.ftLastWriteTime);
    return s;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = ReadHandleWhole(h, bytes);
    CloseHandle(h);
    return ok;
}

int LineOf(HWND edit, LRESULT position) {
    return static_cast<int>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, position));
}

// Replaces the tab's text by the file's, keeping the caret, the first visible line and the
// bookmarks where their lines still exist.
bool Reload(HWND edit, const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    CHARRANGE sel = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    const int caretLine = LineOf(edit, sel.cpMin);
    const LRESULT column = sel.cpMin - SendMessageA(edit, EM_LINEINDEX, caretLine, 0);
    const int firstVisible = static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    std::vector<LineBookmark> marks;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        LRESULT line = SendMessageA(edit, codeedit::CEM_GETBOOKMARKLINE, n, 0);
        if (line >= 0)
            marks.push_back({n, static_cast<int>(line)});
    }
    const int current = static_cast<int>(SendMessageA(edit, codeedit::CEM_GETCURRENTBOOKMARK, 0, 0));

    LoadFileBytesIntoEdit(edit, path, bytes);
    const int lineCount = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    const int line = KeptCaretLine(caretLine, lineCount);
    const LRESULT start = SendMessageA(edit, EM_LINEINDEX, line, 0);
    const LRESULT length = SendMessageA(edit, EM_LINELENGTH, start, 0);
    CHARRANGE caret = {};
    caret.cpMin = caret.cpMax = static_cast<LONG>(start + (column < length ? column : length));
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const int nowFirst = static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageA(edit, EM_LINESCROLL, 0, KeptCaretLine(firstVisible, lineCount) - nowFirst);
    SendMessageA(edit, codeedit::CEM_CLEARBOOKMARKS, 0, 3);
    std::vector<LineBookmark> kept = KeptBookmarks(marks, lineCount);
    for (const LineBookmark& m : kept)
        if (m.number != current)
            SendMessageA(edit, codeedit::CEM_SETBOOKMARK, m.line, m.number);
    for (const LineBookmark& m : kept)
        if (m.number == current)
            SendMessageA(edit, codeedit::CEM_SETBOOKMARK, m.line, m.number); // made current last
    SendMessageA(edit, EM_SETMODIFY, 0, 0);
    return true;
}

void RedrawTabs() {
    if (HWND tabs = TabControl())
        InvalidateRect(tabs, nullptr, TRUE);
}

// One document: decide, ask if needed, act. The tab may be gone when this returns.
void CheckTab(int tab, Watched& w) {
    HWND edit = TabEdit(tab);
    const FileStamp now = StampOf(w.path);
    const bool modified = IsTabModified(tab);
    HWND main = Editor().mainWindow;
    switch (DecideDiskAction(w.stamp, now, modified)) {
    case DiskAction::None:
        return;
    case DiskAction::Reload:
        if (Reload(edit, w.path)) {
            w.stamp = now;
            ShowStatusNote("Reloaded " + TabText(tab) + ": changed on disk");
        }
        return;
    case DiskAction::AskReload: {
        w.stamp = now; // one question per change, whatever the answer
        std::string text = w.path + "\r\nhas been changed on disk.\r\n\r\n" + kReloadQuestion +
                           "\r\n\r\nYes reloads it, No keeps your version.";
        if (Prompts().Message(main, text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES && Reload(edit, w.path))
            ShowStatusNote("Reloaded " + TabText(tab) + ": changed on disk");
        RedrawTabs();
        return;
    }
    case DiskAction::AskKeepOrClose: {
        w.stamp = now;
        std::string text = w.path +
                           "\r\nhas been deleted or moved on disk.\r\n\r\nKeep it open? Yes keeps the tab (marked "
                           "modified, so that a save writes it again), No closes it.";
        if (Prompts().Message(main, text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            SendMessageA(edit, EM_SETMODIFY, 1, 0);
            RedrawTabs();
        } else {
            SendMessageA(edit, EM_SETMODIFY, 0, 0); // the user chose to let it go: no save question
            WatchList().erase(edit);
            HWND wasCurrent = CurrentEdit();
            SelectTabAt(tab);
            CloseTab();
            if (wasCurrent != edit && FindTabByEdit(wasCurrent))
                SelectTabAt(FindTabByEdit(wasCurrent));
        }
        UpdateCommandStates();
        return;
    }
    }
}

} // namespace

void RememberDiskStamp(HWND edit, const std::string& path) {
    if (edit && IsFullPath(path))
        WatchList()[edit] = {path, StampOf(path)};
}

void ForgetDiskStamp(HWND edit) { WatchList().erase(edit); }

bool MaySaveOver(HWND edit, const std::string& path) {
    auto it = WatchList().find(edit);
    if (it == WatchList().end() || lstrcmpiA(it->second.path.c_str(), path.c_str()) != 0)
        return true;
    const FileStamp now = StampOf(path);
    if (!SaveMustAsk(it->second.stamp, now))
        return true;
    std::string text = path + "\r\nhas been changed on disk since it was loaded.\r\n\r\nReplace it with your version?";
    // A No leaves the stamp: the watch then offers to reload the other version.
    return Prompts().Message(Editor().mainWindow, text, kCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CheckDiskChanges() {
    if (gChecking)
        return;
    gChecking = true;
    // Tabs can close while asking, so the list is walked by control, not by index.
    std::vector<HWND> edits;
    for (int i = 1; i < TabCount(); ++i)
        if (HWND e = TabEdit(i))
            edits.push_back(e);
    for (HWND edit : edits) {
        int tab = FindTabByEdit(edit);
        auto it = WatchList().find(edit);
        if (!tab || it == WatchList().end())
            continue;
        // A control that now holds another file (or a hex dump or tool) is not this watch's.
        if (lstrcmpiA(TabPath(tab).c_str(), it->second.path.c_str()) != 0 || TabKind(tab) == kKindHex ||
            IsToolTab(tab)) {
            WatchList().erase(it);
            continue;
        }
        CheckTab(tab, it->second);
    }
    gChecking = false;
}

} // namespace vantor
