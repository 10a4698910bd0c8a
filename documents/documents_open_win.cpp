// OpenDocument: from a name (dialog, caller or recent list) to a loaded tab.
#include "documents/documents.h"

#include <optional>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/chrome.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "codeedit/editctl.h"
#include "documents/backup_win.h"
#include "core/safe_write_win.h"
#include "documents/document_format_win.h"
#include "documents/documents_internal.h"
#include "core/edit_stream_win.h"
#include "documents/file_texts.h"
#include "code_intelligence/outline_win.h"
#include "documents/recent_files_win.h"
#include "documents/disk_watch_win.h"
#include "project/bookmarks_win.h"
#include "building/build_window.h"
#include "project/project_tree.h"

namespace vantor {

// On true, path holds a non-empty name. When the dialog is cancelled, path is left as the caller
// passed it.
bool AskFileName(bool save, const std::string &initial, const char *title, DWORD flags, std::string &path) {
    char file[MAX_PATH + 1] = {};
    char fileTitle[64] = {};
    // copy writes no terminator. The buffer is zero-filled and one longer than MAX_PATH, so a name
    // cut at MAX_PATH still ends in a null.
    initial.copy(file, MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Editor().mainWindow;
    ofn.lpstrFilter = kAllFilesFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrTitle = title;
    ofn.Flags = flags;
    if (!(save ? Prompts().SaveFile(ofn) : Prompts().OpenFile(ofn)))
        return false;
    path = file;
    return !path.empty();
}

namespace {

// An odd byte count cannot be whole 16-bit units, so such a file is treated as plain bytes even
// with the mark. A file of just FF FE passes and shows as empty text.
bool IsUtf16Le(const std::string &bytes) {
    return bytes.size() >= 2 && bytes.size() % 2 == 0 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// regedit exports UTF-16 with a byte-order mark; the control holds ANSI text.
std::string TextForDisplay(const std::string &bytes) {
    if (!IsUtf16Le(bytes))
        return bytes;
    // The two mark bytes are not counted: FF FE 41 00 42 00 is 6 bytes and gives 2 units, the
    // first built from bytes 2 and 3 as 0x41 | 0x00 << 8, the letter A.
    const int units = static_cast<int>((bytes.size() - 2) / 2);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    for (int i = 0; i < units; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                       static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    // The first call only measures. For a file with nothing after the mark it returns 0, and the
    // conversion is skipped.
    int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), units, &text[0], size, nullptr, nullptr);
    return text;
}

// One set for the whole program, not one per tab: each open or reload that gets past its questions
// overwrites it, even if it then only selects a tab already open. Hex view mode leaves it alone.
OpenedFileTimes gOpenedTimes;

constexpr int kSizeField = 0;
constexpr int kProjectField = 2;

// The file as the open found it: its bytes and times.
struct LoadedFile {
    std::string bytes;
    FILETIME creation{};
    FILETIME lastWrite{};
};

enum class ReadOutcome { Ok, Missing, Failed };

// Fills file on Ok and sets error to a Windows error code otherwise. Missing means the name leads
// to no file; Failed covers other reasons, including a read that breaks off. The caller relies on
// the difference when it decides whether to drop a recent-list entry.
ReadOutcome ReadDocumentFile(const std::string &path, LoadedFile &file, DWORD &error) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A read-only file, or one another program writes to, is still shown; saving it
    // over will then tell the user why it cannot be written.
    if (h == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_SHARING_VIOLATION))
        h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
                   ? ReadOutcome::Missing
                   : ReadOutcome::Failed;
    }
    GetFileTime(h, &file.creation, nullptr, &file.lastWrite);
    bool ok = ReadHandleWhole(h, file.bytes);
    // Taken before CloseHandle, which could change the last error. A failed read that left no code
    // is reported as ERROR_READ_FAULT, so a failure never carries ERROR_SUCCESS.
    error = ok ? ERROR_SUCCESS : (GetLastError() ? GetLastError() : ERROR_READ_FAULT);
    CloseHandle(h);
    return ok ? ReadOutcome::Ok : ReadOutcome::Failed;
}

void TellCannotOpen(const std::string &path, DWORD error) {
    Prompts().Message(Editor().mainWindow, CannotOpenText(path, WriteErrorReason(SystemFileSystem(), error)), kCaption,
                      MB_OK | MB_ICONWARNING);
}

enum class BinaryChoice { Hex, ReadOnlyText, Cancel };

// A file that is no text is not opened as text without the user saying so.
BinaryChoice AskHowToOpenBinary(const std::string &path, std::size_t size) {
    // Above kHexViewLimit the hex view would refuse the file, so only read-only text or cancel is
    // offered. A file of exactly 1000000 bytes still gets all three choices.
    if (size > kHexViewLimit)
        return Ask(Editor().mainWindow, BinaryTooLargeQuestion(path), MB_YESNO | MB_ICONQUESTION) == IDYES
                   ? BinaryChoice::ReadOnlyText
                   : BinaryChoice::Cancel;
    switch (Ask(Editor().mainWindow, BinaryFileQuestion(path), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return BinaryChoice::Hex;
    case IDNO:
        return BinaryChoice::ReadOnlyText;
    default:
        return BinaryChoice::Cancel;
    }
}

bool AskOpenName(const std::string &initial, std::string &path) {
    return AskFileName(false, initial, kOpenDialogTitle, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, path);
}

// Freezes the main window's painting while the tab changes. A hidden window is
// left alone: turning redraw back on would show it.
struct PaintFreeze {
    HWND window;
    bool frozen;
    explicit PaintFreeze(HWND w) : window(w), frozen(w && IsWindowVisible(w)) {
        if (frozen)
            SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    }
    // May be called early and again by the destructor: frozen is cleared first, so the second call
    // does nothing. The full redraw is needed because whatever changed during the freeze was not
    // painted.
    void Release() {
        if (!frozen)
            return;
        frozen = false;
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    ~PaintFreeze() { Release(); }
};

// Entry i describes tab i, so the index in ChooseTab's decision can be used directly on the tab
// control. Tab 0 has no document text to measure and gets length 0.
std::vector<TabSnapshot> TabSnapshots() {
    std::vector<TabSnapshot> tabs;
    for (int i = 0; i < TabCount(); ++i)
        tabs.push_back({TabText(i), TabPath(i), i == 0 ? 0 : TextLength(TabEdit(i))});
    return tabs;
}

// Sets only the path and title; docExt and docKind are left for the caller to bring up to date.
void SetCurrentDocument(const std::string &path, const std::string &title) {
    EditorState &ed = Editor();
    ed.docPath = path;
    ed.docTitle = title;
}

// A source's project: the record of its window, or the folder that holds it.
void AssociateProject(HWND edit, const std::string &path) {
    Settings &s = AppSettings();
    // A window that already has a link keeps its project, whatever folder the path names.
    if (ProjectLink *link = FindProjectLink(edit)) {
        s.projectName = link->project;
        return;
    }
    std::string name = ProjectNameFromPath(path);
    // Clearing the current item has to come before SetProjectLink below, which takes
    // CurrentProjectItem(). Otherwise a file of a new project would be linked to an item of the
    // former one.
    if (!EqualsNoCase(name, s.projectName))
        SetCurrentProjectItem(nullptr);
    s.projectName = name;
    SetProjectLink(edit, CurrentProjectItem(), true, name);
}

// Offers to save a modified tab before the hex view replaces its text; false to stop.
bool MayReplaceText(int index) {
    if (!IsTabModified(index))
        return true;
    int answer = Ask(nullptr, kModifiedQuestion, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    if (answer == IDCANCEL)
        return false;
    // No gives up the edits and goes on. Yes goes on only if the save returns kSaved, so a
    // cancelled or failed save also keeps the text from being replaced.
    return answer == IDNO || SaveDocument(SaveMode::Save, false) == kSaved;
}

} // namespace

// The binary flag comes from what was remembered for this window and path, so it has to be read
// before RememberDocumentFormat writes the entry anew. If the window held another path, the flag
// is false and the text becomes editable.
void LoadFileBytesIntoEdit(HWND edit, const std::string &path, const std::string &bytes) {
    const std::string shown = TextForDisplay(bytes);
    const bool binaryText = DocumentFormatOf(edit, path).binaryText;
    LoadTextIntoEdit(edit, shown);
    SendMessageA(edit, EM_SETREADONLY, binaryText ? TRUE : FALSE, 0);
    RememberDocumentFormat(edit, path, shown, binaryText, IsUtf16Le(bytes));
}

const OpenedFileTimes &OpenedTimes() {
    return gOpenedTimes;
}

// Works in stages: settle the name, read the file, choose a tab, ask about binary content, switch
// tabs, load the text, then update title, status fields, recent list and command states. Reading
// and asking come before any tab is touched, so a missing file or a cancelled question leaves the
// tabs as they were. Reload runs the same path but skips most of the later updates, since the
// document stays the same one.
int OpenDocument(OpenMode mode, bool nameGiven) {
    EditorState &ed = Editor();
    HWND main = ed.mainWindow;
    const std::string previousPath = ed.docPath;
    const std::string previousTitle = ed.docTitle;
    // Puts back the path and title found on entry. With nameGiven the caller has already stored
    // the new name in docPath, so that name is what comes back; restoring the one before it is the
    // caller's part.
    auto giveUp = [&](int result) {
        SetCurrentDocument(previousPath, previousTitle);
        return result;
    };

    std::string path;
    if (nameGiven) {
        // With DialogInFolder, docPath holds a folder and a pattern rather than a document, and
        // serves as the dialog's initial name.
        path = ed.docPath;
    } else if (!AskOpenName(mode == OpenMode::DialogInFolder ? ed.docPath : std::string(), path)) {
        return giveUp(kOpenCancelled);
    }
    const std::string title = TitleFromPath(path);

    LoadedFile file;
    if (mode == OpenMode::HexView) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            return giveUp(kOpenFailed);
        // A nonzero high part means 4 GB or more, so the low part alone would not do: a file of 4
        // GB plus 10 bytes has a low part of 10. In this mode only the size is checked here and no
        // bytes are read.
        if (data.nFileSizeHigh != 0 || data.nFileSizeLow > kHexViewLimit) {
            Prompts().Message(main, kHexTooLarge, kCaption, MB_OK | MB_ICONINFORMATION);
            return giveUp(kOpenFailed);
        }
    } else {
        DWORD error = ERROR_SUCCESS;
        ReadOutcome read = ReadDocumentFile(path, file, error);
        if (read != ReadOutcome::Ok) {
            // Only a file that is gone leaves the recent list; a locked one may open later.
            if (mode == OpenMode::Named && read == ReadOutcome::Missing)
                RemoveRecentFile(path);
            TellCannotOpen(path, error);
            return giveUp(kOpenFailed);
        }
    }

    TabDecision where = ChooseTab(TabSnapshots(), CurrentTab(), TabCount(), path, mode);
    bool binaryText = false;
    // The question is left out where it has no use: a reload keeps the earlier answer, a tab
    // already open is not loaded again, and a file with the UTF-16 mark is taken as text.
    if (mode != OpenMode::HexView && mode != OpenMode::Reload && where.choice != TabChoice::SelectExisting &&
        !IsUtf16Le(file.bytes) && IsBinaryContent(file.bytes)) {
        switch (AskHowToOpenBinary(path, file.bytes.size())) {
        case BinaryChoice::Hex:
            // OpenHexView(true) takes the name from docPath. It handles the open from here on, so
            // none of the steps below run for this call.
            ed.docPath = path;
            return OpenHexView(true) ? kOpened : giveUp(kOpenFailed);
        case BinaryChoice::Cancel:
            return giveUp(kOpenCancelled);
        case BinaryChoice::ReadOnlyText:
            binaryText = true;
            break;
        }
    }
    // Set only after the questions, so a cancelled open keeps the times of the file opened before
    // it.
    if (mode != OpenMode::HexView)
        gOpenedTimes = {file.creation, file.lastWrite};

    PaintFreeze freeze(main);
    bool load = true;
    switch (where.choice) {
    case TabChoice::UseCurrent:
        if (mode != OpenMode::Reload)
            SetTabLabel(CurrentTab(), title, path);
        SetCurrentDocument(path, title);
        break;
    case TabChoice::SelectExisting:
        SelectTabAt(where.index);
        load = false;
        // Only the hex view replaces the text of a tab that is already open, so only it has to ask
        // about unsaved edits. The return bypasses giveUp: the tab found is already selected, and
        // the earlier path is not put back.
        if (mode == OpenMode::HexView && !MayReplaceText(where.index)) {
            freeze.Release();
            return kOpenCancelled;
        }
        break;
    case TabChoice::LoadInto:
        SetTabLabel(where.index, title, path);
        SelectTabAt(where.index);
        SetCurrentDocument(path, title);
        break;
    case TabChoice::NewTab:
        // The path and title go in before the tab is made, and giveUp takes them out again if
        // NewFileTab fails.
        SetCurrentDocument(path, title);
        if (!NewFileTab()) {
            freeze.Release();
            return giveUp(kOpenFailed);
        }
        break;
    }
    // Fetched only now, because the switch above may have selected or created another tab.
    HWND edit = CurrentEdit();
    const int tab = CurrentTab();
    // A freshly loaded file starts as plain and may be raised to source further down; a tab that
    // was only selected keeps the kind it had.
    int kind = load ? kKindPlain : TabKind(tab);
    if (mode == OpenMode::HexView)
        kind = kKindHex;

    // Held in an optional so that it can end at pause.reset(), ahead of RefillPropertiesList,
    // instead of lasting until the function returns.
    std::optional<PropertiesRefreshPause> pause;
    if (mode != OpenMode::Reload)
        pause.emplace();
    if (load && mode != OpenMode::HexView) {
        const std::string shown = TextForDisplay(file.bytes);
        LoadTextIntoEdit(edit, shown);
        // Reload keeps a binary file read-only as it was opened.
        if (mode == OpenMode::Reload)
            binaryText = DocumentFormatOf(edit, path).binaryText;
        SendMessageA(edit, EM_SETREADONLY, binaryText ? TRUE : FALSE, 0);
        // Has to follow the DocumentFormatOf lookup above: it overwrites the entry from which a
        // reload takes its binary flag.
        RememberDocumentFormat(edit, path, shown, binaryText, IsUtf16Le(file.bytes));
        RememberDiskStamp(edit, path);
        SetTitle();
        if (mode == OpenMode::Reload) {
            freeze.Release();
        } else {
            ed.docExt = ExtensionFromTitle(ed.docTitle);
        }
    } else if (mode == OpenMode::HexView) {
        SetTitle();
    }
    // A hex view is never a source, even for a file named Main.asm, so it gets neither project nor
    // bookmarks nor backup.
    const bool source = kind != kKindHex && IsSourceDocument(ExtensionFromTitle(ed.docTitle));
    if (mode != OpenMode::Reload) {
        freeze.Release();
        RefreshLayout();
    }
    if (mode != OpenMode::HexView) {
        if (source && mode != OpenMode::Reload)
            AssociateProject(edit, ed.docPath);
        std::string size = SizeStatusText(kFileSizeText, editctl::GetDiskLength(edit));
        // Taken from the remembered facts and not from the bytes just read, so a tab that was only
        // selected reports the line ends its own text was loaded with.
        LineEndFacts ends = DocumentFormatOf(edit, ed.docPath).lineEnds;
        if (ends.mixed)
            size += MixedLineEndsNote(ends.dominant);
        SetStatusField(main, kSizeField, size.c_str());
        SetStatusField(main, kProjectField, AppSettings().projectName.c_str());
        SetFocus(edit);
        editctl::TextLoaded(edit);
        if (mode != OpenMode::Reload) {
            AddRecentFile(ed.docPath);
            HideBuildWindow();
            if (source) {
                kind = kKindSource;
                LoadBookmarks(edit);
                // The backup gets the bytes as read from disk, not the window's text, so a UTF-16
                // file is kept unconverted. An empty file gets no backup.
                if (!file.bytes.empty() && AppSettings().autoSaveOn)
                    WriteBackup(ed.docPath, ed.docTitle, ExtensionFromTitle(ed.docTitle), file.bytes,
                                gOpenedTimes.lastWrite);
            }
        }
    }
    // A reload leaves the tab's kind, syntax and command states alone, so a source stays a source
    // although kind is only kKindPlain at this point.
    if (mode != OpenMode::Reload) {
        SetTabKind(tab, kind);
        ed.docKind = kind;
        MatchSyntaxToDocument(kind == kKindSource);
        pause.reset();
        if (ed.propertiesShown)
            RefillPropertiesList();
        ed.lastLineCount = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
        UpdateCommandStates();
    }
    return kOpened;
}

bool RestoreDocument(const std::string &path, const std::string &title, const std::string &text) {
    EditorState &ed = Editor();
    // Asked in Named mode because Reload would always pick the current tab, whatever it holds.
    TabDecision where = ChooseTab(TabSnapshots(), CurrentTab(), TabCount(), path, OpenMode::Named);
    // The empty untitled tab of a fresh start takes the first document; an open tab
    // of the same file keeps its own text and the recovered one gets a tab of its own.
    if (where.choice == TabChoice::UseCurrent) {
        SetTabLabel(CurrentTab(), title, path);
    } else if (where.choice == TabChoice::LoadInto) {
        SetTabLabel(where.index, title, path);
        SelectTabAt(where.index);
    } else {
        SetCurrentDocument(path, title);
        if (!NewFileTab())
            return false;
        SetTabLabel(CurrentTab(), title, path);
    }
    SetCurrentDocument(path, title);
    ed.docExt = ExtensionFromTitle(title);
    HWND edit = CurrentEdit();
    LoadTextIntoEdit(edit, text);
    // Saved, it goes back with the line ends the file on disk has.
    LoadedFile disk;
    DWORD error = 0;
    // The disk file supplies only line ends and encoding; its text is not shown. An untitled
    // document's label is no full path, so nothing is read for it. Without a readable file nothing
    // is remembered here.
    if (IsFullPath(path) && ReadDocumentFile(path, disk, error) == ReadOutcome::Ok)
        RememberDocumentFormat(edit, path, TextForDisplay(disk.bytes), false, IsUtf16Le(disk.bytes));
    // Must come after LoadTextIntoEdit, which leaves the text unmodified; the recovered text would
    // otherwise not count as needing a save.
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    const bool source = IsSourceDocument(ed.docExt);
    SetTabKind(CurrentTab(), source ? kKindSource : kKindPlain);
    ed.docKind = TabKind(CurrentTab());
    MatchSyntaxToDocument(source);
    SetTitle();
    RedrawCurrentTab();
    UpdateCommandStates();
    return true;
}

// The name travels to OpenDocument through docPath. The earlier path is kept here because
// OpenDocument, when it gives up, restores only what it found on entry, which is already the new
// name.
bool OpenNamedDocument(const std::string &path) {
    EditorState &ed = Editor();
    const std::string previous = ed.docPath;
    ed.docPath = path;
    if (OpenDocument(OpenMode::Named, true) == kOpened)
        return true;
    ed.docPath = previous;
    return false;
}

int OpenDocumentInFolder(const std::string &folder) {
    EditorState &ed = Editor();
    const std::string previous = ed.docPath;
    ed.docPath = folder + "*.*";
    int result = OpenDocument(OpenMode::DialogInFolder, false);
    if (result != kOpened)
        ed.docPath = previous;
    return result;
}

void OnFileOpen(HWND) {
    OpenDocument(OpenMode::Dialog, false);
}

} // namespace vantor
