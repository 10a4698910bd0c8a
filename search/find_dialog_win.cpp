/*
 * Searches and replaces text in the current document, from a dialog or straight from the keyboard.
 * The Find and Replace templates share one dialog procedure, and both dialogs and keys write what
 * to look for into the single record returned by SearchState(). A Prepare call has to fill that
 * record first; then a short-lived EditSearchTarget wraps the current edit control, and the search
 * routines take the record and the target together. The target answers plain searches through the
 * control and regular expressions through its own cached copy of the text.
 */
#include "search/find_dialog.h"

#include "host/chrome.h"
#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "host/tabs.h"
#include "code_intelligence/navigation.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr const char kFindCaption[] = "Find And Replace";
constexpr const char kReplacedCount[] = "Replaced: ";
constexpr const char kTooComplex[] =
    "The regular expression takes too many steps on this document, so the search was stopped.\r\n"
    "A simpler expression (fewer nested or counted repeats) will do.";

// The buffer has room for the longest allowed text plus its terminator. It starts zeroed, so a
// dialog without that control yields an empty string.
std::string DialogText(HWND dialog, int id) {
    char text[kSearchTextMax + 1] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The selection, cut to the search field.
std::string SelectedText(HWND edit) {
    editctl::Selection sel = editctl::GetSel(edit);
    if (sel.Empty())
        return {};
    // Only the leading part is fetched, so selecting a whole large document does not copy all of
    // it just to fill a short field.
    if (sel.end - sel.start > static_cast<LONG>(kSearchTextMax))
        return editctl::GetTextRange(edit, sel.start, sel.start + static_cast<LONG>(kSearchTextMax));
    return editctl::GetSelText(edit);
}

TextRange SelectionOf(HWND edit) {
    editctl::Selection sel = editctl::GetSel(edit);
    return TextRange{sel.start, sel.end};
}

// Focus goes to the edit control while the dialog still exists, so destroying it does not leave
// the focus to chance. The dialogs are modeless, hence DestroyWindow and not EndDialog; WM_DESTROY
// then clears the registered handle.
void CloseFindDialog(HWND dialog) {
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

void OnDialogButton(HWND dialog, int id) {
    // Looked up at each press, because the dialog is modeless and the user may have changed
    // documents since it opened.
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    FindState &state = SearchState();
    DialogInput input;
    input.what = DialogText(dialog, IDC_FIND_WHAT);
    input.with = DialogText(dialog, IDC_REPLACE_WITH);
    input.wholeWord = IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORD) == BST_CHECKED;
    input.matchCase = IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE) == BST_CHECKED;
    input.up = IsDlgButtonChecked(dialog, IDC_FIND_UP) == BST_CHECKED;
    input.regex = IsDlgButtonChecked(dialog, IDC_FIND_REGEX) == BST_CHECKED;
    // Checked before the shared state is touched: a bad expression leaves the previous search as
    // it was and the dialog open for correction.
    if (input.regex && !CheckDialogRegex(dialog, input.what, input.matchCase, input.wholeWord))
        return;
    const bool replacing = id != IDC_FIND_NEXT;
    // The last argument is true only for a replace button in a dialog that has the replacement
    // field; Find Next always passes false.
    PrepareDialogSearch(state, input, SelectionOf(edit), replacing && GetDlgItem(dialog, IDC_REPLACE_WITH));
    // A new target for each press starts without cached text, so whatever the user typed between
    // two presses is seen.
    EditSearchTarget target(edit);
    if (id == IDC_FIND_NEXT) {
        FindNextMatch(state, target);
        return;
    }
    if (id == IDC_REPLACE_ONE)
        ReplaceAndFindNext(state, target);
    else
        ShowStatusNote(kReplacedCount + std::to_string(ReplaceAllMatches(state, target)));
    // Reached only after a replace button, since those can change the document; Find Next has
    // returned by now.
    UpdateCommandStates();
}

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        const FindState &state = SearchState();
        // This message arrives inside CreateDialogParamA, so the dialog is registered before that
        // call returns.
        Editor().findDialog = dialog;
        // Keeps typed text within the buffer DialogText reads into.
        SendDlgItemMessageA(dialog, IDC_FIND_WHAT, EM_LIMITTEXT, kSearchTextMax, 0);
        SendDlgItemMessageA(dialog, IDC_REPLACE_WITH, EM_LIMITTEXT, kSearchTextMax, 0);
        SetDlgItemTextA(dialog, IDC_FIND_WHAT, state.searchText.c_str());
        SetDlgItemTextA(dialog, IDC_REPLACE_WITH, state.replaceText.c_str());
        // Each opening starts with the downward direction, whatever the last search used.
        CheckRadioButton(dialog, IDC_FIND_UP, IDC_FIND_DOWN, IDC_FIND_DOWN);
        // The recorded match becomes the present selection, replacing what an earlier search left
        // there.
        if (HWND edit = CurrentEdit())
            SearchState().match = SelectionOf(edit);
        SetFocus(GetDlgItem(dialog, IDC_FIND_WHAT));
        SendDlgItemMessageA(dialog, IDC_FIND_WHAT, EM_SETSEL, 0, -1);
        return FALSE; // focus set here
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FIND_NEXT:
        case IDC_REPLACE_ONE:
        case IDC_REPLACE_ALL:
            // Other button notifications are swallowed without starting a search.
            if (HIWORD(wParam) == BN_CLICKED)
                OnDialogButton(dialog, LOWORD(wParam));
            return TRUE;
        case IDCANCEL:
            CloseFindDialog(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        CloseFindDialog(dialog);
        return TRUE;
    case WM_DESTROY:
        // The handle is shared with the other find dialogs, so a dialog clears it only while it is
        // the registered one.
        if (Editor().findDialog == dialog)
            Editor().findDialog = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void OpenFindDialog(int templateId) {
    EditorState &ed = Editor();
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    // The search text must be stored before the dialog is created, because WM_INITDIALOG copies it
    // from SearchState() into the field.
    std::string selected = SelectedText(edit);
    // An empty selection keeps the text of the last search.
    if (!selected.empty())
        SearchState().searchText = selected;
    // The message loop serves one find dialog: a new one takes the place of the old.
    if (ed.findDialog && IsWindow(ed.findDialog))
        DestroyWindow(ed.findDialog);
    // Also drops a stale handle whose window no longer exists.
    ed.findDialog = nullptr;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ed.mainWindow, vantor::GuardedDialogProc<FindDialogProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

void SearchForSelection(bool previous) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    TextRange sel = SelectionOf(edit);
    if (sel.start == sel.end)
        return; // the menu items are grayed; an accelerator can still arrive
    FindState &state = SearchState();
    if (previous)
        PrepareFindPrevious(state, SelectedText(edit), sel);
    else
        PrepareFindNext(state, SelectedText(edit), sel);
    // FindNextMatch serves both keys: the direction comes from the state prepared above, not from
    // the function's name.
    EditSearchTarget target(edit);
    FindNextMatch(state, target);
}

} // namespace

// Built on first use and kept until the program ends, so F3 can repeat what the dialog or F8
// searched for.
FindState &SearchState() {
    static FindState state;
    return state;
}

// Fetches the text once and reuses it until ReplaceSelection or ReplaceRange clears the flag.
// Changes made to the control by other routes are not noticed, so a target should not outlive one
// command.
const std::string &EditSearchTarget::Text() {
    if (!textValid_) {
        text_ = editctl::GetText(edit_);
        textValid_ = true;
    }
    return text_;
}

// A range of -1, -1 means no match, and an expression that does not compile gives the same answer.
// Offsets in the cached text are returned directly as control positions: a match over bytes 10 to
// 14 becomes the range 10, 14, which relies on both counting characters alike.
TextRange EditSearchTarget::Find(const std::string &what, long min, long max, unsigned flags) {
    if (flags & kSearchRegex) {
        // The compiled expression stays in regex_, where ReplacementFor and AskRestart use it
        // after this call.
        if (!regex_.Prepare(what, (flags & kSearchMatchCase) != 0, (flags & kSearchWholeWord) != 0, nullptr))
            return TextRange{-1, -1};
        bool found = false;
        MatchSpan m = regex_.Find(Text(), min, max, (flags & kSearchDown) != 0, found);
        if (!found)
            return TextRange{-1, -1};
        return TextRange{static_cast<long>(m.start), static_cast<long>(m.end)};
    }
    CHARRANGE found = editctl::FindTextEx(edit_, what, min, max, flags);
    return TextRange{found.cpMin, found.cpMax};
}

// For a regular expression, call this after Find and before the edit: it expands against the
// expression Find prepared and needs the matched text still in place.
std::string EditSearchTarget::ReplacementFor(TextRange match, const std::string &with, unsigned flags) {
    if (!(flags & kSearchRegex))
        return with;
    return regex_.Expand(Text(), match.start, match.end, with);
}

long EditSearchTarget::Length() { return editctl::GetTextLength(edit_); }

TextRange EditSearchTarget::Selection() { return SelectionOf(edit_); }

void EditSearchTarget::Select(TextRange range) { editctl::SetSel(edit_, range.start, range.end); }

void EditSearchTarget::ReplaceSelection(const std::string &text) {
    textValid_ = false;
    editctl::ReplaceSel(edit_, text, true);
}

std::string EditSearchTarget::TextOf(long start, long end) { return editctl::GetTextRange(edit_, start, end); }

void EditSearchTarget::ReplaceRange(long start, long end, const std::string &text) {
    textValid_ = false;
    // Drawn once for the whole edit, not once per replacement.
    SendMessageA(edit_, WM_SETREDRAW, FALSE, 0);
    // The edit works through the selection, so the user's own selection is lost; equal start and
    // end insert without deleting.
    editctl::SetSel(edit_, start, end);
    editctl::ReplaceSel(edit_, text, true);
    SendMessageA(edit_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on paints nothing by itself, so the whole control is marked for
    // repainting.
    InvalidateRect(edit_, nullptr, FALSE);
}

void EditSearchTarget::ShowMatch() {
    editctl::ScrollCaret(edit_);
    CenterCaretLine(false);
}

bool CheckDialogRegex(HWND owner, const std::string &pattern, bool matchCase, bool wholeWord) {
    // This matcher serves only to test the expression and obtain the error text; the search
    // compiles its own in regex_.
    TextMatcher matcher;
    std::string error;
    if (matcher.Prepare({pattern, matchCase, wholeWord, true}, &error))
        return true;
    Prompts().Message(owner, "The regular expression is not valid: " + error, kFindCaption, MB_OK | MB_ICONWARNING);
    return false;
}

bool EditSearchTarget::AskRestart(bool searchUp) {
    // Reflects the latest regular-expression search, so an abandoned search is not reported as a
    // plain "not found".
    if (regex_.TooComplex()) {
        // Starting again would only run into the same wall.
        Prompts().Message(nullptr, kTooComplex, kFindCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    // With no owner window given, MB_TASKMODAL is what keeps the program's other windows disabled
    // while the question is open.
    return Prompts().Message(nullptr, RestartQuestion(searchUp), kFindCaption, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) ==
           IDYES;
}

void ShowFindDialog() { OpenFindDialog(IDD_FIND_TEXT); }
void ShowReplaceDialog() { OpenFindDialog(IDD_REPLACE_TEXT); }
void FindNext() { SearchForSelection(false); }

void RepeatFind(bool up) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    TextRange sel = SelectionOf(edit);
    const int line = editctl::LineFromChar(edit, sel.end);
    const int lineStart = editctl::LineIndex(edit, line);
    // The column is the selection's end minus the start of its line: an end at 120 on a line
    // starting at 112 gives column 8.
    std::string word = WordAroundColumn(editctl::GetLine(edit, line), static_cast<std::size_t>(sel.end - lineStart));
    FindState &state = SearchState();
    PrepareRepeatFind(state, up, word, sel);
    // Still empty after preparation means there is neither an earlier search nor a usable word, so
    // the key does nothing.
    if (state.searchText.empty())
        return;
    EditSearchTarget target(edit);
    FindNextMatch(state, target);
}
void FindPrevious() { SearchForSelection(true); }

} // namespace vantor
