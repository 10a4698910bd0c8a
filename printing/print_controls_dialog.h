// The "Print Controls And Heading Information" dialog (7028), asked before printing.
#pragma once
#include <windows.h>

#include "printing/print_layout.h"

namespace vantor {

// Shows the dialog on the controls; OK stores the choices and the heading text in them.
// False when the user cancels or closes it.
bool ShowPrintControls(HWND owner, PrintControls &controls);

} // namespace vantor
