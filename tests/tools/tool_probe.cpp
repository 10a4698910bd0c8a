// A stand-in tool library: makes a main window inside the editor's current control and a
// companion popup, records every call, and clears the editor's variables as a real one does.
#include "tool_probe.h"

#include <cstring>

namespace {

// The one record that the exports write and the test reads. Nothing here resets it, so the
// counters add up over calls and the window handles keep their values after the windows are gone.
ToolProbe gProbe;
HINSTANCE gModule = nullptr;
// Holds at most 63 characters of the library's file name and serves as the window class name, so
// DllMain has to fill it before FunctionEntry registers the class.
char gClass[64] = {};

// A null source returns early and leaves the old contents of the target. Longer text is cut to
// size - 1 bytes, so a 64-byte field holds 63 characters and its final zero.
void Copy(char* to, std::size_t size, const char* from) {
    if (!from)
        return;
    std::size_t n = strnlen(from, size - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // gProbe.main is assigned only after CreateWindowExA returns, so on a first FunctionEntry call
    // the WM_SIZE sent during creation is not counted.
    if (msg == WM_SIZE && hwnd == gProbe.main) {
        ++gProbe.sizes;
        gProbe.sizeType = wParam;
        gProbe.sizeArg = lParam;
    }
    // The windows clear the editor's variables from their own WM_DESTROY, so this happens whether
    // CloseIt or the loss of a parent destroys them.
    if (msg == WM_DESTROY) {
        if (hwnd == gProbe.main && gProbe.mainVar)
            *gProbe.mainVar = nullptr;
        if (hwnd == gProbe.companion && gProbe.companionVar)
            *gProbe.companionVar = nullptr;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

extern "C" __declspec(dllexport) DWORD WINAPI FunctionEntry(HWND editor, HWND* currentEdit, HWND* mainVar,
                                                            HWND* companionVar) {
    ++gProbe.entries;
    gProbe.editor = editor;
    gProbe.currentEdit = currentEdit;
    gProbe.editAtEntry = currentEdit ? *currentEdit : nullptr;
    gProbe.mainVar = mainVar;
    gProbe.companionVar = companionVar;
    WNDCLASSA wc = {};
    // A repeated call finds the class already registered by this module and skips the
    // registration.
    if (!GetClassInfoA(gModule, gClass, &wc)) {
        wc.lpfnWndProc = ProbeProc;
        wc.hInstance = gModule;
        wc.lpszClassName = gClass;
        RegisterClassA(&wc);
    }
    gProbe.main = CreateWindowExA(0, gClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, gProbe.editAtEntry, nullptr,
                                  gModule, nullptr);
    gProbe.companion = CreateWindowExA(WS_EX_TOOLWINDOW, gClass, "probe companion", WS_POPUP | WS_CAPTION, 0, 0, 50, 50,
                                       editor, nullptr, gModule, nullptr);
    ShowWindow(gProbe.companion, SW_SHOWNA);
    *mainVar = gProbe.main;
    *companionVar = gProbe.companion;
    return 1;
}

extern "C" __declspec(dllexport) DWORD WINAPI CloseIt(DWORD exiting) {
    ++gProbe.closes;
    gProbe.closeArg = exiting;
    // Answering before either DestroyWindow leaves both windows and the editor's variables as they
    // were.
    if (gProbe.keep)
        return gProbe.keep;
    // IsWindow skips a window that has already gone, for example one destroyed together with its
    // owner.
    if (IsWindow(gProbe.companion))
        DestroyWindow(gProbe.companion);
    if (IsWindow(gProbe.main))
        DestroyWindow(gProbe.main);
    return 0;
}

extern "C" __declspec(dllexport) DWORD WINAPI Stepwise(HWND editor, HINSTANCE instance, HWND edit, const char* title,
                                                       const char* folder, const char* keyPath, const char* blank) {
    ++gProbe.steps;
    gProbe.stepArgs[0] = editor;
    gProbe.stepArgs[1] = reinterpret_cast<HWND>(instance);
    gProbe.stepArgs[2] = edit;
    Copy(gProbe.stepTitle, sizeof gProbe.stepTitle, title);
    Copy(gProbe.stepFolder, sizeof gProbe.stepFolder, folder);
    gProbe.stepFolderPointer = folder;
    Copy(gProbe.stepKey, sizeof gProbe.stepKey, keyPath);
    Copy(gProbe.stepBlank, sizeof gProbe.stepBlank, blank);
    return 0;
}

extern "C" __declspec(dllexport) ToolProbe* WINAPI ToolProbeOf() { return &gProbe; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModule = instance;
        char path[MAX_PATH] = {};
        GetModuleFileNameA(instance, path, sizeof path);
        const char* name = std::strrchr(path, '\\');
        Copy(gClass, sizeof gClass, name ? name + 1 : path); // a class of its own per copy
    }
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(gClass, gModule);
    return TRUE;
}
