#pragma once
#include <windows.h>

#include "custom/keyword_groups.h"

namespace vantor {

// Sends groups 1..count with their "Colors Syntax" colours; the control applies
// them to every control of the process.
void SendKeywordGroups(HWND edit, int count);

} // namespace vantor
