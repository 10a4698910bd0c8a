// The editor as an add-in sees it during a call: the three query messages of the
// main window and the commands it accepts.
#pragma once
#include <windows.h>

#include <string>

namespace vantor::addins {

constexpr UINT kHandlesQuery = 1074;
constexpr UINT kRoutinesQuery = 1075;
constexpr UINT kTextsQuery = 1076;

// Entries of the texts block.
enum class HostText { ProgramFolder = 0, FilePath, FileName, ProjectName, ProjectFolder, SettingsKey };

class Host {
public:
    explicit Host(HWND main) : main_(main) {}

    HWND Main() const { return main_; }
    // Asked afresh each time: a command sent meanwhile may have changed the current tab.
    HWND EditControl() const { return reinterpret_cast<HWND>(Handle(5)); }

    std::string Text(HostText which) const {
        const auto *texts = reinterpret_cast<const char *const *>(SendMessageA(main_, kTextsQuery, 0, 0));
        const char *text = texts ? texts[static_cast<int>(which)] : nullptr;
        return text ? std::string(text) : std::string();
    }

    // The editor's refresh of its menu and toolbar states, after the add-in changed a document.
    void RefreshStates() const {
        const auto *routines = reinterpret_cast<const DWORD_PTR *>(SendMessageA(main_, kRoutinesQuery, 0, 0));
        if (routines && routines[2])
            reinterpret_cast<void(WINAPI *)()>(routines[2])();
    }

    // The command a menu item with this id would give.
    void Command(int id) const { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

private:
    DWORD_PTR Handle(int index) const {
        const auto *handles = reinterpret_cast<const DWORD_PTR *>(SendMessageA(main_, kHandlesQuery, 0, 0));
        return handles ? handles[index] : 0;
    }
    HWND main_;
};

// An edit control the add-in may change: present and not read-only.
inline bool Writable(HWND edit) {
    return edit && IsWindow(edit) && (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) == 0;
}

} // namespace vantor::addins
