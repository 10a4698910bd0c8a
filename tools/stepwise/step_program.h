// What the step-by-step library writes for a new project: a program source from the
// user's choices, and the resource script it needs.
#pragma once
#include <string>

namespace vantor::stepwise {

enum class ProgramKind { Window, Dialog, MessageBox };

struct StepChoices {
    ProgramKind kind = ProgramKind::Window;
    std::string caption;   // window, dialog or message-box title
    bool menu = true;      // window programs: a File and Help menu
    bool about = true;     // Help "About" item (window) or About button (dialog)
    int width = 500, height = 350; // window programs
};

struct StepFiles {
    std::string asmText;
    std::string rcText; // empty when the program needs no resource script
};

// The project name of a document title: the title up to its first dot.
std::string ProjectNameOf(const std::string& title);
// The MASM32 folder as written into include lines: the setting when it is set (a value
// that is empty or begins with a blank is not), else "\masm32\"; always with a backslash.
std::string MasmFolderOr(const std::string& setting);

StepFiles ComposeProgram(const StepChoices& choices, const std::string& name, const std::string& masmFolder);

// The last page's text: what will be written where.
std::string StepSummary(const StepChoices& choices, const std::string& name, const std::string& folder);

} // namespace vantor::stepwise
