// SaveDocument, Save All Tabs and the File menu's save commands.
#include "documents/documents.h"

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/safe_write.h"
#include "host/chrome.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "documents/backup_win.h"
#include "documents/disk_watch_win.h"
#include "documents/document_format_win.h"
#include "documents/documents_internal.h"
#include "core/edit_stream_win.h"
#include "documents/file_texts.h"
#include "documents/whole_file.h"

namespace vantor {

namespace {

constexpr int kSizeField = 0;

bool AskSaveName(const std::string &initial, std::string &path) {
    // An untitled label is not a name to offer.
    return AskFileName(true, IsFullPath(initial) ? initial : std::string(), kSaveDialogTitle,
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_CREATEPROMPT, path);
}

int SaveText(HWND edit, SaveMode mode, bool saveAs) {
    EditorState &ed = Editor();
    std::string path = ed.docPath;
    // An untitled document has only its label for a name: ask for a real one.
    if (saveAs || !IsFullPath(path)) {
        if (!AskSaveName(path, path))
            return kSaveCancelled;
        mode = SaveMode::SaveAs;
    }
    if (mode != SaveMode::SaveAs && !MaySaveOver(edit, path))
        return kSaveCancelled;
    // The file goes back with the line ends it had; a new one gets CR LF.
    const DocumentFormat format = DocumentFormatOf(edit, ed.docPath);
    if (format.binaryText && Ask(ed.mainWindow, BinarySaveQuestion(path), MB_YESNO | MB_ICONWARNING) != IDYES)
        return kSaveCancelled;
    const LineEnd ends = format.lineEnds.dominant;
    std::string text = FileBytesOf(format, StreamTextOut(edit));
    WriteOutcome written = SafeWriteFile(path, text);
    if (!written.ok()) {
        ReportSaveFailure(path, written);
        return kSaveFailed;
    }
    SendMessageA(edit, EM_SETMODIFY, 0, 0);
    RememberDiskStamp(edit, path);
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    DocumentSavedAs(edit, path, ends);
    if (mode == SaveMode::SaveAs) {
        ed.docPath = path;
        ed.docTitle = TitleFromPath(path);
        ed.docExt = ExtensionFromTitle(ed.docTitle);
        SetTabLabel(CurrentTab(), ed.docTitle, ed.docPath);
        SetTitle();
    }
    RedrawCurrentTab();
    SetStatusField(ed.mainWindow, kSizeField, SizeStatusText(kFileSizeText, text.size()).c_str());
    return kSaved;
}

} // namespace

void ReportSaveFailure(const std::string &path, const WriteOutcome &why) {
    Prompts().Message(Editor().mainWindow, WriteFailureMessage(path, why), kCaption, MB_OK | MB_ICONERROR);
}

int SaveDocument(SaveMode mode, bool saveAs) {
    EditorState &ed = Editor();
    HWND edit = CurrentEdit();
    if (mode == SaveMode::RawSaveAs) {
        // The raw buffer is written whatever the current document holds.
        std::string path;
        if (!AskSaveName(ed.docPath, path))
            return kSaveCancelled;
        RawFile().path = path;
        WriteOutcome written = SafeWriteFile(path, RawFile().bytes);
        if (!written.ok()) {
            ReportSaveFailure(path, written);
            return kSaveFailed;
        }
        return kSaved;
    }
    if (!edit)
        return kSaveNothing;
    // An emptied document is written as the empty file it now is; only an untitled
    // one that never had text, and a backup of nothing, write nothing.
    if (TextLength(edit) == 0 && (mode == SaveMode::Backup || (!IsFullPath(ed.docPath) && !saveAs)))
        return kSaveNothing;
    if (mode == SaveMode::Backup) {
        WriteBackup(ed.docPath, ed.docTitle, ed.docExt, StreamTextOut(edit), OpenedTimes().lastWrite);
        return kSaved;
    }
    // The text of a hex tab is a dump, not the file: it goes back as bytes.
    if (TabKind(CurrentTab()) == kKindHex) {
        SaveHexDump();
        return IsTabModified(CurrentTab()) ? kSaveFailed : kSaved;
    }
    return SaveText(edit, mode, saveAs || mode == SaveMode::SaveAs);
}

int SaveAllTabs() {
    const int remembered = CurrentTab();
    int result = kSaveNothing;
    for (int i = 1; i < TabCount(); ++i) {
        // A hex view would write its dump over the file, a tool tab has no file, and an
        // unmodified tab is already what its file holds.
        if (TabKind(i) == kKindHex || IsToolTab(i) || !IsTabModified(i))
            continue;
        SelectTabAt(i);
        Editor().docPath = TabPath(i);
        result = SaveDocument(SaveMode::Save, false);
        if (result == kSaveCancelled)
            break;
    }
    SelectTabAt(remembered);
    return result;
}

void OnFileSave(HWND) {
    SaveDocument(SaveMode::Save, false);
    UpdateCommandStates();
}

void OnFileSaveAs(HWND) {
    SaveDocument(SaveMode::SaveAs, true);
    UpdateCommandStates();
}

void OnFileSaveAll(HWND) {
    SaveAllTabs();
    UpdateCommandStates();
}

bool SaveCurrentDocument() {
    int result = SaveDocument(SaveMode::Save, false);
    return result == kSaved || result == kSaveNothing;
}

} // namespace vantor
