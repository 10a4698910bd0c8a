/*
 * Keeps the messages of the last build in gMessages and turns them into line marks and caret
 * jumps. ResetBuildMessages starts a build, AddBuildMessages appends to it, and both a click and
 * F4 end in JumpTo, which moves the mark in the build window before it opens the source. Message
 * lines count from 1 and edit control lines from 0, hence the "- 1" wherever the two meet. The
 * state has no lock, so these functions belong on one thread.
 */
#include "building/build_jumps_win.h"

#include <richedit.h>

#include <algorithm>
#include <map>

#include "host/tabs.h"
#include "core/text_helpers.h"
#include "codeedit/codeedit_messages.h"
#include "code_intelligence/code_navigation_win.h"
#include "documents/documents.h"
#include "building/build_window.h"
#include "project/project_links.h"

namespace vantor {
namespace {

using namespace codeedit;

// Indexes in steps and stepAt point into all by position, so all may only grow until the next
// reset. The steps are in ascending order, which the search in JumpTo relies on.
struct Messages {
    std::vector<LoggedMessage> all;
    std::vector<std::size_t> steps; // indexes of the errors and warnings, for F4
    int stepAt = -1;                // position in steps of the current one
    int markedOutputLine = -1;      // the build-window line shown as current (kind 6)
    bool markedWasError = false;
    std::string projectFolder;
    std::vector<std::string> includeFolders;
    std::map<std::string, std::string> resolved; // name as printed (lower case) -> full path, "" when not found
};

Messages gMessages;

std::string Normal(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool IsExistingFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    DWORD got = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // A result as large as the buffer means it did not fit; the path is then used as it was given.
    return got > 0 && got < sizeof full ? std::string(full) : path;
}

// The file a message names: relative names against the project folder, then the include folders.
const std::string& Resolve(const std::string& file) {
    // Slashes and case are folded for the key, so "inc/A.asm" and "INC\a.asm" share one entry.
    std::string key = Normal(file);
    FoldLower(key);
    auto found = gMessages.resolved.find(key);
    if (found != gMessages.resolved.end())
        return found->second;
    std::string path;
    for (const std::string& candidate :
         CandidatePaths(Normal(file), gMessages.projectFolder, gMessages.includeFolders))
        if (IsExistingFile(candidate)) {
            path = FullPath(candidate);
            break;
        }
    // A miss is stored too, as "", so a file that appears later is not found until the next reset.
    // The returned reference points into the map: it survives further insertions but not
    // ResetBuildMessages.
    return gMessages.resolved[key] = path;
}

bool Jumps(const ToolMessage& m) { return !m.file.empty() && m.line >= 1; }

// Takes a 0-based line. The modify flag is saved and put back so that a mark can't make a document
// look edited.
void SetLineMark(HWND edit, int line, int kind) {
    BOOL modified = static_cast<BOOL>(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    SendMessageA(edit, CEM_SETLINEHILITE, line, kind);
    SendMessageA(edit, EM_SETMODIFY, modified, 0);
}

void MarkErrorsOf(int tab) {
    HWND edit = TabEdit(tab);
    if (!edit || IsToolTab(tab))
        return;
    const std::string path = TabPath(tab);
    // Names are compared after resolving, so a relative name in a message matches the full path of
    // the tab. An unresolved name is "" and matches no tab that has a path.
    for (const LoggedMessage& m : gMessages.all)
        if (m.message.kind == MessageKind::kError && Jumps(m.message) && EqualsNoCase(Resolve(m.message.file), path))
            SetLineMark(edit, m.message.line - 1, kHiliteError);
}

// The build-window line of the current message: kind 6, the one before back to what it was.
void MarkCurrentOutputLine(const LoggedMessage& m) {
    HWND output = BuildOutput();
    if (!output)
        return;
    // This has to run before the two fields below are overwritten, since they say which line to
    // restore and whether it goes back to the error mark or to none.
    if (gMessages.markedOutputLine >= 0)
        SendMessageA(output, CEM_SETLINEHILITE, gMessages.markedOutputLine,
                     gMessages.markedWasError ? kHiliteError : kHiliteOff);
    gMessages.markedOutputLine = m.shownLine;
    gMessages.markedWasError = m.message.kind == MessageKind::kError;
    // A message without a line in the build window leaves a negative number behind, so the next
    // call has nothing to restore.
    if (m.shownLine < 0)
        return;
    SendMessageA(output, CEM_SETLINEHILITE, m.shownLine, kHiliteBuild);
    LONG start = static_cast<LONG>(SendMessageA(output, EM_LINEINDEX, m.shownLine, 0));
    if (start >= 0) {
        CHARRANGE range{start, start};
        SendMessageA(output, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        SendMessageA(output, EM_SCROLLCARET, 0, 0);
    }
}

// Opens (or selects) the file and puts its caret on the line, centred.
void GoToSource(const ToolMessage& m) {
    if (!Jumps(m))
        return;
    // This is a copy because opening a document below can run code that touches the message state.
    const std::string path = Resolve(m.file);
    if (path.empty())
        return;
    // Alt+Left comes back from the error; a repeated jump (a double click) adds nothing.
    if (HWND from = CurrentEdit()) {
        CHARRANGE at{};
        SendMessageA(from, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&at));
        const LONG line = static_cast<LONG>(SendMessageA(from, EM_EXLINEFROMCHAR, 0, at.cpMax));
        if (FindTabByPath(path) != CurrentTab() || line != m.line - 1)
            PushNavigation(from);
    }
    int tab = FindTabByPath(path);
    // Zero or less counts as not open; the loop over open documents starts at tab 1 as well.
    if (tab > 0) {
        if (tab != CurrentTab())
            SelectTabAt(tab);
    } else {
        HWND frame = BuildWindow();
        bool frameShown = frame && IsWindowVisible(frame);
        if (!OpenNamedDocument(path))
            return;
        if (frameShown)
            ShowWindow(frame, SW_SHOWNOACTIVATE); // opening hides it; the user is working through its list
        // This document was not open when the others were marked, so its errors get their marks
        // now.
        MarkErrorsOf(CurrentTab());
    }
    HWND doc = CurrentEdit();
    if (!doc)
        return;
    BOOL modified = static_cast<BOOL>(SendMessageA(doc, EM_GETMODIFY, 0, 0));
    LONG start = static_cast<LONG>(SendMessageA(doc, EM_LINEINDEX, m.line - 1, 0));
    // EM_LINEINDEX gives -1 for a line past the end, as when the file has become shorter since the
    // build; the caret then stays where it is.
    if (start >= 0) {
        CHARRANGE range{start, start};
        SendMessageA(doc, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    if (m.kind == MessageKind::kError)
        SendMessageA(doc, CEM_SETLINEHILITE, m.line - 1, kHiliteError);
    CenterCaretOf(doc);
    SendMessageA(doc, EM_SETMODIFY, modified, 0);
}

void JumpTo(std::size_t index) {
    const LoggedMessage m = gMessages.all[index]; // a copy: opening a file may mark, never add
    // A click on a follow-up line keeps F4 going from the message above it.
    auto after = std::upper_bound(gMessages.steps.begin(), gMessages.steps.end(), index);
    // With steps {2, 5}, a click on message 3 finds the 5 at position 1 and sets stepAt to 0, so
    // F4 goes on to message 5. A click on message 0 gives -1, and F4 then starts at the first
    // step.
    gMessages.stepAt = static_cast<int>(after - gMessages.steps.begin()) - 1;
    MarkCurrentOutputLine(m);
    GoToSource(m.message);
}

} // namespace

void ResetBuildMessages(const std::string& projectFolder, const std::vector<std::string>& includeFolders) {
    // Replacing the whole struct also empties the name cache and sets markedOutputLine to -1, so a
    // later jump doesn't repaint a line number left from the old output.
    gMessages = Messages{};
    gMessages.projectFolder = projectFolder;
    gMessages.includeFolders = includeFolders;
}

void AddBuildMessages(std::vector<LoggedMessage> messages) {
    HWND output = BuildOutput();
    for (LoggedMessage& m : messages) {
        if (m.message.kind == MessageKind::kError && m.shownLine >= 0 && output)
            SendMessageA(output, CEM_SETLINEHILITE, m.shownLine, kHiliteError);
        // The size is read before the push below, so it is the index this message is about to get.
        if (m.message.kind == MessageKind::kError || m.message.kind == MessageKind::kWarning)
            gMessages.steps.push_back(gMessages.all.size());
        gMessages.all.push_back(std::move(m));
    }
}

bool HasBuildMessages() { return !gMessages.steps.empty(); }

void MarkErrorsInOpenDocuments() {
    for (int tab = 1; tab < TabCount(); ++tab)
        MarkErrorsOf(tab);
}

int FirstErrorLineOfCurrentDocument() {
    const std::string path = TabPath(CurrentTab());
    // The first match in message order wins, which need not be the topmost line in the document.
    for (const LoggedMessage& m : gMessages.all)
        if (m.message.kind == MessageKind::kError && Jumps(m.message) && EqualsNoCase(Resolve(m.message.file), path))
            return m.message.line - 1;
    return -1;
}

bool JumpFromOutputLine(int line) {
    auto at = std::find_if(gMessages.all.begin(), gMessages.all.end(),
                           [line](const LoggedMessage& m) { return m.shownLine == line; });
    if (at == gMessages.all.end())
        return false;
    JumpTo(static_cast<std::size_t>(at - gMessages.all.begin()));
    return true;
}

void StepThroughMessages(bool forward) {
    const int count = static_cast<int>(gMessages.steps.size());
    if (count == 0) {
        MessageBeep(MB_OK);
        return;
    }
    // With three steps, forward from 2 wraps to 0 and backward from 0 wraps to 2. From -1, before
    // any jump, forward gives 0 and backward gives 2.
    int at = gMessages.stepAt;
    if (forward)
        at = at + 1 >= count ? 0 : at + 1;
    else
        at = at <= 0 ? count - 1 : at - 1;
    JumpTo(gMessages.steps[static_cast<std::size_t>(at)]);
    gMessages.stepAt = at;
}

} // namespace vantor
