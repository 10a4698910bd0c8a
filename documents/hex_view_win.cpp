// The hex view: a file shown as an editable dump, and the dump written back as bytes.
#include "documents/documents.h"

#include <richedit.h>

#include <map>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "host/chrome.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "documents/documents_internal.h"
#include "core/edit_stream_win.h"
#include "documents/file_texts.h"
#include "documents/hex_dump.h"
#include "documents/whole_file.h"

namespace vantor {

namespace {

constexpr int kSizeField = 0;

// Byte count of the file each hex view was opened from.
std::map<HWND, std::size_t> &OpenedCounts() {
    static std::map<HWND, std::size_t> counts;
    return counts;
}

} // namespace

void LoadTextIntoEdit(HWND edit, const std::string &bytes) {
    // A file longer than the tab's limit would come in cut short, and a save would then cut the file.
    LRESULT limit = SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
    if (limit > 0 && static_cast<std::size_t>(limit) <= bytes.size())
        SendMessageA(edit, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(bytes.size() + 1));
    StreamTextIn(edit, bytes);
    SendMessageA(edit, EM_SETMODIFY, 0, 0);
}

std::size_t HexOpenedCount() {
    auto it = OpenedCounts().find(CurrentEdit());
    return it == OpenedCounts().end() ? 0 : it->second;
}

void ShowHexDump(HWND edit, const std::uint8_t *bytes, std::size_t count, int offsetRadix) {
    LoadTextIntoEdit(edit, FormatHexDump(bytes, count, offsetRadix));
    OpenedCounts()[edit] = count;
    SetStatusField(Editor().mainWindow, kSizeField, SizeStatusText(kHexOpenedText, count).c_str());
}

bool OpenHexView(bool nameGiven) {
    if (OpenDocument(OpenMode::HexView, nameGiven) != kOpened)
        return false;
    RawFile().path = Editor().docPath;
    bool shown = ReadWholeFile();
    if (shown) {
        const std::string &bytes = RawFile().bytes;
        ShowHexDump(CurrentEdit(), reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    } else if (GetWindowTextLengthA(CurrentEdit()) <= 1) {
        // Nothing could be read: don't leave an empty hex tab named after the file.
        CloseTab();
    }
    UpdateCommandStates();
    FreeRawFile();
    return shown;
}

void SaveHexDump() {
    HWND edit = CurrentEdit();
    // Only a hex view's text is a dump; any other text would be read as garbage bytes.
    if (!edit || TabKind(CurrentTab()) != kKindHex)
        return;
    std::vector<std::uint8_t> bytes = ParseHexDump(StreamTextOut(edit));
    if (bytes.size() != HexOpenedCount() &&
        Ask(Editor().mainWindow, HexCountQuestion(HexOpenedCount(), bytes.size()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RawFile().bytes.assign(bytes.begin(), bytes.end());
    int result = SaveDocument(SaveMode::RawSaveAs, true);
    FreeRawFile();
    if (result != kSaved)
        return;
    // The dump now matches the file it was written to.
    if (EqualsNoCase(RawFile().path, Editor().docPath))
        OpenedCounts()[edit] = bytes.size();
    SetStatusField(Editor().mainWindow, kSizeField, SizeStatusText(kHexSavedText, bytes.size()).c_str());
    SendMessageA(edit, EM_SETMODIFY, 0, 0);
    RedrawCurrentTab();
}

void OnFileOpenHex(HWND) {
    OpenHexView();
}

void OnFileSaveHexAs(HWND) {
    SaveHexDump();
    UpdateCommandStates();
}

} // namespace vantor
