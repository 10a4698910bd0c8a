// Sessions: the open documents stored at close (per project in its pointer file, the rest
// in the settings) and opened again at start or when a project is chosen in the tree.
#include "sessions/session_win.h"

#include <map>

#include "host/chrome.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "sessions/session.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "documents/document_rules.h"
#include "documents/documents.h"
#include "project/pointer_file.h"

namespace vantor {
namespace {

constexpr char kLooseSessionValue[] = "Session Files";
constexpr DWORD kLooseSessionSize = 32768; // 31 paths with their places
constexpr int kBookmarkCount = 10;
bool gRestoring = false;
bool gProjectRestoreOn = false; // set once start-up has restored its own session

SessionDocument DocumentOf(HWND edit, const std::string& path) {
    SessionDocument d;
    d.path = path;
    CHARRANGE sel = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    d.caretLine = static_cast<int>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, sel.cpMin));
    d.caretColumn = static_cast<int>(sel.cpMin - SendMessageA(edit, EM_LINEINDEX, d.caretLine, 0));
    d.firstLine = static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    d.split = SendMessageA(edit, codeedit::CEM_GETSPLIT, 0, 0) != 0;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        LRESULT line = SendMessageA(edit, codeedit::CEM_GETBOOKMARKLINE, n, 0);
        if (line >= 0)
            d.bookmarks.push_back({n, static_cast<int>(line)});
    }
    return d;
}

// Puts the caret, the first visible line and the bookmarks back where the lines still exist.
void PlaceDocument(HWND edit, const SessionDocument& d) {
    const int lines = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    const int line = d.caretLine < lines ? d.caretLine : (lines > 0 ? lines - 1 : 0);
    const LRESULT start = SendMessageA(edit, EM_LINEINDEX, line, 0);
    const LRESULT length = SendMessageA(edit, EM_LINELENGTH, start, 0);
    CHARRANGE caret = {};
    caret.cpMin = caret.cpMax = static_cast<LONG>(start + (d.caretColumn < length ? d.caretColumn : length));
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const int first = d.firstLine < lines ? d.firstLine : line;
    SendMessageA(edit, EM_LINESCROLL, 0, first - SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (d.split != (SendMessageA(edit, codeedit::CEM_GETSPLIT, 0, 0) != 0))
        SendMessageA(edit, codeedit::CEM_TOGGLESPLIT, 1, 0);
    if (d.bookmarks.empty())
        return;
    SendMessageA(edit, codeedit::CEM_CLEARBOOKMARKS, 0, 3);
    for (const SessionBookmark& b : d.bookmarks)
        if (b.line < lines)
            SendMessageA(edit, codeedit::CEM_SETBOOKMARK, b.line, b.number);
}

// Opens what the sessions name; the tab that was current ends up current, unless keepCurrent
// names an open file.
void Restore(const std::vector<Session>& sessions, const std::string& keepCurrent = std::string()) {
    if (gRestoring)
        return;
    gRestoring = true;
    std::vector<std::string> missing;
    HWND current = nullptr;
    for (const Session& s : sessions) {
        for (std::size_t i = 0; i < s.documents.size(); ++i) {
            const SessionDocument& d = s.documents[i];
            if (int open = FindTabByPath(d.path)) { // already open (an earlier session or project)
                if (static_cast<int>(i) == s.current)
                    current = TabEdit(open);
                continue;
            }
            if (!PathExists(d.path)) {
                missing.push_back(d.path);
                continue;
            }
            if (!OpenNamedDocument(d.path))
                continue;
            PlaceDocument(CurrentEdit(), d);
            if (static_cast<int>(i) == s.current)
                current = CurrentEdit();
        }
    }
    if (int keep = keepCurrent.empty() ? 0 : FindTabByPath(keepCurrent))
        SelectTabAt(keep);
    else if (current && FindTabByEdit(current))
        SelectTabAt(FindTabByEdit(current));
    // Last, so that no tab change writes over it.
    if (!missing.empty())
        ShowStatusNote(MissingFilesNote(missing));
    gRestoring = false;
}

Session ProjectSession(const std::string& name) {
    std::string text;
    const std::string path = PointerFilePath(AppSettings().rootFolder, name);
    if (name.empty() || !ReadTextFile(path, text))
        return {};
    return ReadSessionSection(text);
}

} // namespace

void StoreSessions(HWND currentEdit) {
    gProjectRestoreOn = false; // the windows are going; the next start restores first
    const Settings& s = AppSettings();
    std::map<std::string, Session> projects;
    Session loose;
    // The current project's section is written even when none of its files is open any more.
    if (!s.projectName.empty())
        projects[s.projectName];
    for (int i = 1; i < TabCount(); ++i) {
        HWND edit = TabEdit(i);
        const std::string path = TabPath(i);
        if (!edit || IsToolTab(i) || TabKind(i) == kKindHex || !IsFullPath(path))
            continue;
        // Every source is linked to a project named after it; only one with a pointer file keeps it.
        const ProjectLink* link = FindProjectLink(edit);
        const bool inProject = link && link->inProject && !link->project.empty() &&
                               PathExists(PointerFilePath(s.rootFolder, link->project));
        Session& into = inProject ? projects[link->project] : loose;
        if (edit == currentEdit)
            into.current = static_cast<int>(into.documents.size());
        into.documents.push_back(DocumentOf(edit, path));
    }
    for (const auto& [name, session] : projects) {
        const std::string pointer = PointerFilePath(s.rootFolder, name);
        std::string text;
        if (!PathExists(pointer) || !ReadTextFile(pointer, text))
            continue; // a project without its pointer file keeps no session
        std::string before = text;
        WriteSessionSection(text, session);
        WriteOutcome why;
        if (text != before && !WriteTextFile(pointer, text, &why))
            Prompts().Message(Editor().mainWindow, WriteFailureMessage(pointer, why), kCaption, MB_OK | MB_ICONERROR);
    }
    const std::string value = EncodeLooseSession(loose);
    WriteStringSetting(kLooseSessionValue, value.c_str(), static_cast<DWORD>(value.size()));
}

void RestoreStartupSession(const std::string& keepCurrent) {
    if (AppSettings().restoreOn) {
        Session loose = DecodeLooseSession(ReadStringSetting(kLooseSessionValue, kLooseSessionSize));
        Session project = ProjectSession(AppSettings().projectName);
        // Whichever session held the current tab is opened last, so that tab ends up current.
        if (loose.current >= 0)
            Restore({project, loose}, keepCurrent);
        else
            Restore({loose, project}, keepCurrent);
    }
    gProjectRestoreOn = true;
}

void RestoreProjectSession(const std::string& projectName) {
    if (gProjectRestoreOn && AppSettings().restoreOn)
        Restore({ProjectSession(projectName)});
}

} // namespace vantor
