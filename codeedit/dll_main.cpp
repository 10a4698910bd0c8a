// CodeEdit44.dll: loading the library registers the "CodeEdit44" class.
#include <windows.h>

namespace codeedit {
bool RegisterControlClass(HINSTANCE instance);
void UnregisterControlClass(HINSTANCE instance);
} // namespace codeedit

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        return codeedit::RegisterControlClass(instance) ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH)
        codeedit::UnregisterControlClass(instance);
    return TRUE;
}
