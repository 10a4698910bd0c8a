// Vantor.exe entry point.
#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return vantor::RunEditor(instance, GetCommandLineA());
}
