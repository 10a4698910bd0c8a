// ProjProbe: a report on the current project (its folder and what the folder holds),
// written into an empty untitled tab of the editor.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tools/addins/addin_host.h"
#include "tools/addins/addin_text.h"

using namespace vantor::addins;

namespace {

constexpr const char kCaption[] = "ProjProbe";
constexpr const char kNoFreeTab[] = "There is no free tab for the project report.\r\nClose a tab and try again.";

class FindHandle {
public:
    explicit FindHandle(HANDLE h) : h_(h) {}
    ~FindHandle() {
        if (h_ != INVALID_HANDLE_VALUE)
            FindClose(h_);
    }
    FindHandle(const FindHandle &) = delete;
    FindHandle &operator=(const FindHandle &) = delete;
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

std::string WrittenText(const FILETIME &written) {
    FILETIME local{};
    SYSTEMTIME t{};
    if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &t))
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

void ListFolder(ProjectFacts &facts) {
    std::string folder = facts.folder;
    if (folder.back() != '\\')
        folder += '\\';
    WIN32_FIND_DATAA data{};
    FindHandle find(FindFirstFileA((folder + "*").c_str(), &data));
    if (find.Get() == INVALID_HANDLE_VALUE)
        return;
    facts.folderRead = true;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = name;
        entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entry.written = WrittenText(data.ftLastWriteTime);
        facts.entries.push_back(entry);
    } while (FindNextFileA(find.Get(), &data));
}

// A document the add-in may fill: the editor shows a cleared one as a single CR.
bool IsEmpty(HWND edit) {
    const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    if (length == 0)
        return true;
    if (length != 1)
        return false;
    char text[2] = {};
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text[0] == '\r';
}

bool UntitledAndEmpty(const Host &host, HWND edit) {
    return Writable(edit) && host.Text(HostText::FileName).rfind("(", 0) == 0 && IsEmpty(edit);
}

// The current tab when it is an empty untitled one, else a new tab; never a tab with text
// (the editor switches to its fourth untitled tab instead of making a fifth).
HWND ReportTab(const Host &host) {
    HWND edit = host.EditControl();
    if (UntitledAndEmpty(host, edit))
        return edit;
    host.Command(kCmdNewTab);
    edit = host.EditControl();
    return UntitledAndEmpty(host, edit) ? edit : nullptr;
}

void Probe(HWND window) {
    Host host(window);
    ProjectFacts facts;
    facts.name = host.Text(HostText::ProjectName);
    facts.folder = host.Text(HostText::ProjectFolder);
    facts.currentFile = host.Text(HostText::FilePath);
    if (facts.currentFile.rfind("(", 0) == 0)
        facts.currentFile.clear(); // an untitled document has no file
    if (!facts.folder.empty())
        ListFolder(facts);
    const std::string report = ProjectReport(facts);

    HWND edit = ReportTab(host);
    if (!edit) {
        MessageBoxA(window, kNoFreeTab, kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(report.c_str()));
    host.RefreshStates();
}

} // namespace

extern "C" __declspec(dllexport) LRESULT WINAPI DllProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND || wParam != 1 || !IsWindow(window))
        return 0;
    try {
        Probe(window);
    } catch (...) {
        // out of memory: nothing was changed
    }
    return 0;
}
