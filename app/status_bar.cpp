// Status bar texts that follow the document: its length and the caret's row.
#include <windows.h>

#include <commctrl.h>

#include "codeedit/editctl.h"
#include "app/chrome.h"
#include "app/chrome_state.h"
#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"

namespace vantor {
namespace {

constexpr int kSizeField = 0, kRowField = 1;
constexpr unsigned kSelectionTypeRowOnly = 44;

void SetField(int field, const char *text) {
    if (HWND status = Editor().statusBar)
        SendMessageA(status, SB_SETTEXTA, field, reinterpret_cast<LPARAM>(text));
}

} // namespace

const char *StatusRowText() {
    return ChromeData().row.Text().c_str();
}

void ShowDocumentLength(HWND, std::uint32_t length) {
    ChromeState &cs = ChromeData();
    cs.lastLength = length;
    cs.lengthShown = true;
    SetField(kSizeField, FileSizeText(length).c_str());
}

void ShowStatusNote(const std::string &text) {
    SetField(kSizeField, text.c_str());
}

void OnEditSelChange(HWND hwnd, const codeedit::SelChangeInfo &info) {
    EditorState &ed = Editor();
    ChromeState &cs = ChromeData();
    StatusRow::Change c;
    c.currentLine = info.currentLine;
    c.lineLength = info.lineLength;
    c.lineStart = info.lineStart;
    c.lineCount = info.lineCount;
    c.caret = info.sel.chrg.cpMin;
    c.selectionStart = info.sel.chrg.cpMin;
    c.selectionEnd = info.sel.chrg.cpMax;
    c.selectionType = info.sel.seltyp;
    cs.row.Apply(c);
    if (info.sel.seltyp != kSelectionTypeRowOnly) {
        ed.caretColumn = cs.row.Column();
        ed.selectionLength = cs.row.SelectionLength();
    }
    SetField(kRowField, cs.row.Text().c_str());

    HWND edit = info.sel.nmhdr.hwndFrom;
    std::uint32_t length = edit ? static_cast<std::uint32_t>(editctl::GetDiskLength(edit)) : 0;
    if (!cs.lengthShown || length != cs.lastLength) {
        ShowDocumentLength(hwnd, length);
        Raise(Hooks().documentLengthChanged);
    }
    if (edit)
        ed.lineNumbersShown = SendMessageA(edit, codeedit::CEM_GETLINENUMS, 0, 0) != 0;
    UpdateCommandStates();
    if (edit)
        Raise(Hooks().caretMoved, edit);
}

} // namespace vantor
