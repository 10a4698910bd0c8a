// Call points into modules that are still being written. Each function is the place
// where the command or notification reaches its owner; it does nothing yet. When the
// owner's module arrives, its own function replaces the entry here.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor::pending {

} // namespace vantor::pending
