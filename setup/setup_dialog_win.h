// The Setup dialog: the path option, "Yes" runs Setup, "No" leaves.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vantor {

// Runs the modal dialog from the instance's "SETUP" template. searchRoots replaces the
// fixed drives when given (tests search a folder of their own). Returns the
// SetupOutcome of a run as an int, or -1 when the user chose "No" or closed it.
INT_PTR ShowSetupDialog(HINSTANCE instance, const std::vector<std::string> *searchRoots = nullptr);

} // namespace vantor
