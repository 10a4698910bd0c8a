// Stands in for Setup.exe: records the folder it was started in, as Setup takes it
// for the editor's root folder.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char folder[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    HANDLE h = CreateFileA("setup-started.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(h, folder, n, &written, nullptr);
    CloseHandle(h);
    return 0;
}
