// TabMaker: tab-control code for a MASM32 program.
#include "tools/programs/builder_window.h"

using namespace vantor::programs;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Supplies the values listed beside the captions; the code itself is made from a second form.
    TabForm d;
    BuilderForm form{"Tab Control Builder",
                     "VantorTabMaker",
                     {{"Name", d.name},
                      {"Tabs (a,b,...)", d.captions},
                      {"ID", d.id},
                      {"Left", d.left},
                      {"Top", d.top},
                      {"Width", d.width},
                      {"Height", d.height}},
                     nullptr,
                     [](const std::vector<std::string> &v, bool) {
                         // Values are read by position, v[0] the name to v[6] the height, so a
                         // field added or moved in the list above needs the same change here.
                         TabForm f{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
                         return MakeTabCode(f);
                     }};
    return RunBuilder(instance, show, std::move(form));
}
