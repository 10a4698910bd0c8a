// The caret procedure of an edit control: from a procedure map of its text, made on the first
// question and then kept up to date from the control's line-change notifications, so that a
// click costs the same in any size of file.
#pragma once
#include <windows.h>

#include <string>

#include "codeedit/codeedit_messages.h"

namespace vantor {

// The procedure-list entry of the procedure that holds line (0-based) of edit's text,
// "WndProc " for example; empty when none does.
std::string CaretProcedureOf(HWND edit, int line);

// kNotifyLinesChanged from an edit control: its map follows the change.
void OnEditLinesChanged(const codeedit::LinesChangedInfo &info);
// The edit control is going: its map goes too.
void ForgetProcedureMap(HWND edit);

} // namespace vantor
