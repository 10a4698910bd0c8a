// The "User Defined Templates" dialog (7025): lists the folders under
// "Templates\User\" that hold an .asm file and reports the chosen one.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// What the dialog leaves for the wizard when it ends.
struct UserTemplateResult {
    bool chosen = false;     // a template with a main module was chosen
    std::string name;        // its folder name
    bool dll = false;        // it holds a module-definition file
    bool resource = false;   // it holds a resource script
};
const UserTemplateResult &UserTemplateChoice();

// Modal, owned by owner; the result is read from UserTemplateChoice() afterwards.
void ShowUserTemplates(HWND owner);
// The open dialog, or nullptr.
HWND UserTemplatesDialog();

} // namespace vantor
