#include "host/shell_calls.h"

#include <shellapi.h>

namespace vantor {
namespace {

class RealShell final : public ShellCalls {
public:
    INT_PTR Open(HWND owner, const std::string& file, const std::string& parameters,
                 const std::string& folder) override {
        HINSTANCE result = ShellExecuteA(owner, "open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                         folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
        return reinterpret_cast<INT_PTR>(result);
    }
    bool Help(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) override {
        return WinHelpA(owner, helpFile.c_str(), command, data) != FALSE;
    }
    void About(HWND owner, const std::string& title, const std::string& text, HICON icon) override {
        ShellAboutA(owner, title.c_str(), text.c_str(), icon);
    }
};

RealShell gRealShell;
ShellCalls* gShell = nullptr;

} // namespace

ShellCalls& Shell() { return gShell ? *gShell : gRealShell; }
void SetShellCalls(ShellCalls* calls) { gShell = calls; }

} // namespace vantor
