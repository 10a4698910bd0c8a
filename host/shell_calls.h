// Programs, folders, help files and the about box that commands hand to the shell.
// Behind an interface so tests can record what would have been started.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

class ShellCalls {
public:
    virtual ~ShellCalls() = default;
    // ShellExecute's result: above 32 on success.
    virtual INT_PTR Open(HWND owner, const std::string& file, const std::string& parameters,
                         const std::string& folder) = 0;
    virtual bool Help(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) = 0;
    virtual void About(HWND owner, const std::string& title, const std::string& text, HICON icon) = 0;
};

// The real shell unless a test installed its own.
ShellCalls& Shell();
// Installs calls (nullptr restores the real shell). The caller keeps ownership.
void SetShellCalls(ShellCalls* calls);

} // namespace vantor
