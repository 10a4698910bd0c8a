// What the probe add-in saw during its last call; the test reads it through ProbeRecordOf.
#pragma once
#include <windows.h>

struct ProbeRecord {
    int calls;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // from the editor's answers to the three queries
    DWORD_PTR handles[7];
    char formatted[64]; // number-to-text of 1234567, grouped, terminated
    DWORD parsed;       // text-to-number of "2a" in base 16
    char keyPath[128];  // last text of the texts block
    char filePath[300]; // second text of the texts block
};

using ProbeRecordOfProc = const ProbeRecord *(WINAPI *)();
