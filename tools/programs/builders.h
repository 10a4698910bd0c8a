// The code generators of the builder programs (ButtonMaker, TabMaker, ToolbarMaker):
// fields as the user typed them in, MASM32 source text out.
#pragma once
#include <string>
#include <vector>

namespace vantor::programs {

struct BuildResult {
    bool ok = false;
    std::string text;  // the source, lines ending in CR LF
    std::string error; // what to fix, when !ok
};

// Push buttons in a row (or a column), one for each caption.
struct ButtonForm {
    std::string name = "Btn";       // handles hBtn1.., ids IDC_BTN1..
    std::string captions = "OK, Cancel";
    std::string firstId = "1001";
    std::string left = "10", top = "10", width = "80", height = "24", gap = "8";
    bool vertical = false;
};
BuildResult MakeButtonCode(const ButtonForm &form);

// One tab control with a tab for each caption.
struct TabForm {
    std::string name = "Tab";
    std::string captions = "General, Options";
    std::string id = "2001";
    std::string left = "10", top = "10", width = "300", height = "200";
};
BuildResult MakeTabCode(const TabForm &form);

// A toolbar of the standard small images; "-" in the list is a separator.
struct ToolbarForm {
    std::string name = "Tbr";
    std::string buttons = "New, Open, Save, -, Cut, Copy, Paste";
    std::string id = "3000";      // the toolbar's own id
    std::string firstId = "3001"; // command of the first button, then counting up
};
BuildResult MakeToolbarCode(const ToolbarForm &form);

// The picture of each toolbar entry: an STD_ index name ("STD_FILENEW"); empty for "-".
std::vector<std::string> ToolbarImages(const std::vector<std::string> &buttons);

// Helpers the generators share, exposed for their tests.
std::vector<std::string> SplitList(const std::string &text);
bool IsMasmName(const std::string &name);
// A MASM string literal: quotes around, a quote inside doubled.
std::string MasmString(const std::string &text);

} // namespace vantor::programs
