// ToolbarMaker: toolbar code for a MASM32 program.
#include "tools/programs/builder_window.h"

using namespace vantor::programs;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Supplies the values paired with the captions below.
    ToolbarForm d;
    BuilderForm form{"Toolbar Builder",
                     "VantorToolbarMaker",
                     {{"Name", d.name},
                      {"Buttons (a,-,b...)", d.buttons},
                      {"Toolbar ID", d.id},
                      {"First button ID", d.firstId}},
                     nullptr,
                     [](const std::vector<std::string> &v, bool) {
                         // The indexes follow the field list: v[1] is the buttons and v[3] the
                         // first button ID. Reordering the list without changing this line would
                         // mix up the values.
                         ToolbarForm f{v[0], v[1], v[2], v[3]};
                         return MakeToolbarCode(f);
                     }};
    return RunBuilder(instance, show, std::move(form));
}
