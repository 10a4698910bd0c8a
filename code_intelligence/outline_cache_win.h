// The properties list's outline of an edit control's text from a cache of it: made on the
// first request, kept up to date from the control's line-change notifications, so that the
// refresh after an edit reads only the lines near the edit.
#pragma once
#include <windows.h>

#include "codeedit/codeedit_messages.h"
#include "code_intelligence/outline.h"

namespace vantor {

// The outline of edit's text for a properties-list request (categories 0-6). Another
// category or kind of file than the last one asked for scans the whole text once.
OutlineResult CachedOutlineOf(HWND edit, const OutlineRequest &request);

// kNotifyLinesChanged from an edit control: its cache follows the change.
void OnOutlineLinesChanged(const codeedit::LinesChangedInfo &info);
// The edit control is going: its cache goes too.
void ForgetOutlineCache(HWND edit);

} // namespace vantor
