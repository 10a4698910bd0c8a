// Help while typing in a document: the parameter tip after `invoke Name,` (and on
// Ctrl+Shift+Space), the completion list (Ctrl+Space, or after three typed characters
// when switched on), the keys of go to definition, references and back, and the
// declaration of the name under a resting caret in the status bar.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vantor {

// The edit hook calls these around the control's own handling of a message.
// Before: true when the message is used up here and the control must not see it.
bool CodeAssistBefore(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);
void CodeAssistAfter(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);
// EN_SELCHANGE of a document control.
void CodeAssistCaretMoved(HWND edit);

// Ctrl+Space and Ctrl+Shift+Space.
void ShowCompletion(HWND edit);
void ShowParameterTip(HWND edit);
void CloseCodeAssist();

// What the windows show (tests and the status bar).
HWND ParameterTipWindow();
// The tip as "before[current]after".
std::string ParameterTipText();
HWND CompletionWindow();
std::vector<std::string> CompletionItems();
// The declaration shown in the status bar for the name at the caret (after the rest).
std::string DeclarationNote();
void ShowDeclarationAtCaret(HWND edit);

} // namespace vantor
