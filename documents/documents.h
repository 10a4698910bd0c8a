// Moving text between files and document tabs: open (five modes), save (four
// modes), save all, the hex view and the numbered backups.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "documents/document_rules.h"

namespace vantor {

enum OpenResult : int { kOpenCancelled = -1, kOpenFailed = 0, kOpened = 1 };
enum SaveResult : int { kSaveNothing = 0, kSaved = 1, kSaveCancelled = 2, kSaveFailed = 3 };

// With nameGiven the document path already names the file (Named, Reload).
// -1 when the dialog was cancelled.
int OpenDocument(OpenMode mode, bool nameGiven);

// The folder-table index that folder item id (6106-6112) opens.
int FolderIndexOfItem(int id);
// saveAs asks for a name first (SaveAs, RawSaveAs); 2 when the dialog was cancelled.
int SaveDocument(SaveMode mode, bool saveAs);

// Puts a recovered document's text into a tab labelled title, holding path, marked modified.
bool RestoreDocument(const std::string &path, const std::string &title, const std::string &text);
// Opens path in Named mode; the previous document path comes back when the open fails.
bool OpenNamedDocument(const std::string &path);
// The open dialog starts in folder (with its trailing backslash).
int OpenDocumentInFolder(const std::string &folder);
// Saves every modified document tab; stops when a dialog is cancelled.
int SaveAllTabs();
// Opens a file as an editable hex dump (command 6003); with nameGiven the document
// path names it. False when nothing was shown.
bool OpenHexView(bool nameGiven = false);
// Writes the edited dump back as bytes (command 6006).
void SaveHexDump();
// Replaces edit's text by the dump of the bytes and clears its modified flag.
void ShowHexDump(HWND edit, const std::uint8_t *bytes, std::size_t count, int offsetRadix = 16);

// File menu commands.
void OnFileOpen(HWND mainWindow);
void OnFileOpenHex(HWND mainWindow);
void OnFileSave(HWND mainWindow);
void OnFileSaveAs(HWND mainWindow);
void OnFileSaveHexAs(HWND mainWindow);
void OnFileSaveAll(HWND mainWindow);
// Save mode, as the close question's Yes: false when cancelled or the file could not be written.
bool SaveCurrentDocument();

// Creation and last-write times of the file as it was last opened.
struct OpenedFileTimes {
    FILETIME creation{};
    FILETIME lastWrite{};
};
const OpenedFileTimes &OpenedTimes();

// Byte count of the file shown in the hex view, to notice edits that change it.
std::size_t HexOpenedCount();

} // namespace vantor
