// The symbol index of the current document, kept up to date by a worker thread: the UI
// thread hands over a copy of the text after the user rests, the worker scans it (and
// whatever includes changed) and posts the finished index back.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "code_intelligence/symbol_index.h"

namespace vantor {

struct IndexSnapshot {
    HWND edit = nullptr;        // the control whose text was indexed
    std::string path;           // its document path
    std::uint64_t version = 0;  // of the request it answers
    SymbolIndex index;
};

// Asks for the index of edit's document to be rebuilt; with soon, after a short rest so
// that typing sends one request, not one per key.
void ScheduleSymbolIndex(HWND edit, bool soon = true);
// Whether edit's newest index was made from its text as it stands (no edit since).
bool SymbolIndexIsCurrent(HWND edit);
// The newest finished index for edit (possibly a little behind its text); null when none.
std::shared_ptr<const IndexSnapshot> SymbolIndexFor(HWND edit);
// Pumps messages until the requests made so far are answered (tests, and a command that
// needs the index at once). False after timeoutMs.
bool WaitForSymbolIndex(DWORD timeoutMs);
// The folders that include lines are resolved against, for the document at path.
IncludeFolders IncludeFoldersFor(const std::string &path);
// The other sources of the document's project: the .asm files of the project folder when
// the document lies in it.
std::vector<std::string> ProjectModulesFor(const std::string &path);
// The procedure-list entry ("WndProc ") of the PROC that holds line of edit's document, from
// its index when that is current, else from the procedure map; empty outside every PROC.
std::string IndexedProcedureAt(HWND edit, int line);
// Reads a file whole without asking anything (worker thread and references); false when it cannot.
bool ReadFileQuietly(const std::string &path, std::string *text);

} // namespace vantor
