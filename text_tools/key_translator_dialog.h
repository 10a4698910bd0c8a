// The key translator " Key Translation" (command 6193): modeless, several may be open.
#pragma once
#include <windows.h>

namespace vantor {

// Opens one more translator, owned by the current edit control; nullptr when it cannot.
HWND ShowKeyTranslator();

} // namespace vantor
