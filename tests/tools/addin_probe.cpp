// A stand-in add-in: its export records how it was called and asks the editor for its
// handles, routines and texts the way a real add-in does.
#include "addin_probe.h"

#include <cstring>

namespace {

ProbeRecord gRecord;

using FormatProc = DWORD(WINAPI *)(DWORD, char *, DWORD, DWORD, DWORD, DWORD, DWORD);
using ParseProc = DWORD(WINAPI *)(char *, DWORD *, DWORD);

void CopyText(char *to, std::size_t size, const char *from) {
    if (!from)
        return;
    std::strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

} // namespace

extern "C" __declspec(dllexport) LRESULT WINAPI DllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++gRecord.calls;
    gRecord.window = window;
    gRecord.message = message;
    gRecord.wParam = wParam;
    gRecord.lParam = lParam;
    const DWORD_PTR *handles = reinterpret_cast<const DWORD_PTR *>(SendMessageA(window, 1074, 0, 0));
    if (handles)
        std::memcpy(gRecord.handles, handles, sizeof gRecord.handles);
    const DWORD_PTR *routines = reinterpret_cast<const DWORD_PTR *>(SendMessageA(window, 1075, 0, 0));
    if (routines) {
        std::memset(gRecord.formatted, 'x', sizeof gRecord.formatted);
        reinterpret_cast<FormatProc>(routines[0])(1234567, gRecord.formatted, 0, 10, 1, 0, 1);
        char text[] = "2a";
        DWORD value = 0;
        reinterpret_cast<ParseProc>(routines[1])(text, &value, 16);
        gRecord.parsed = value;
        reinterpret_cast<void(WINAPI *)()>(routines[2])();
    }
    const char *const *texts = reinterpret_cast<const char *const *>(SendMessageA(window, 1076, 0, 0));
    if (texts) {
        CopyText(gRecord.keyPath, sizeof gRecord.keyPath, texts[5]);
        CopyText(gRecord.filePath, sizeof gRecord.filePath, texts[1]);
    }
    return 0;
}

extern "C" __declspec(dllexport) const ProbeRecord *WINAPI ProbeRecordOf() {
    return &gRecord;
}
