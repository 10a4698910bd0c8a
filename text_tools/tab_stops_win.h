// The modeless "Convert Tab Stops To Spaces" dialog (command 6061).
#pragma once
#include <windows.h>

namespace vantor {

// Opens the dialog for the current document, unless another tool dialog is open or the
// document is untitled.
void ConvertTabStops();

} // namespace vantor
