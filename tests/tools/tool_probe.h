// What a stand-in tool library saw; the test reads it through ToolProbeOf.
#pragma once
#include <windows.h>

struct ToolProbe {
    int entries = 0;  // "FunctionEntry" calls
    HWND editor = nullptr;
    HWND* currentEdit = nullptr;
    HWND editAtEntry = nullptr; // *currentEdit when it was called
    HWND* mainVar = nullptr;
    HWND* companionVar = nullptr;
    HWND main = nullptr;      // the windows it made
    HWND companion = nullptr;
    int closes = 0;           // "CloseIt" calls
    DWORD closeArg = 0xFFFF;
    DWORD keep = 0;           // what "CloseIt" answers: non-zero keeps its windows (a cancelled question)
    int sizes = 0;            // WM_SIZE messages its main window got
    WPARAM sizeType = 0;
    LPARAM sizeArg = 0;
    int steps = 0;            // "Stepwise" calls
    HWND stepArgs[3] = {};    // main window, instance, edit
    char stepTitle[64] = {};
    char stepFolder[260] = {};
    const char* stepFolderPointer = nullptr;
    char stepKey[128] = {};
    char stepBlank[8] = {};
};

using ToolProbeOfProc = ToolProbe*(WINAPI*)();
