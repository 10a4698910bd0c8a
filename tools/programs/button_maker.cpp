// ButtonMaker: push-button code for a MASM32 program.
#include "tools/programs/builder_window.h"

using namespace vantor::programs;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Made only to supply the second half of each field entry below; the values passed on for code
    // generation come back through the callback.
    ButtonForm d;
    BuilderForm form{"Button Builder",
                     "VantorButtonMaker",
                     {{"Name", d.name},
                      {"Captions (a,b,...)", d.captions},
                      {"First ID", d.firstId},
                      {"Left", d.left},
                      {"Top", d.top},
                      {"Width", d.width},
                      {"Height", d.height},
                      {"Spacing", d.gap}},
                     "Stack the buttons &vertically",
                     [](const std::vector<std::string> &v, bool vertical) {
                         // The indexes follow the order of the field list above, from v[0] for
                         // Name to v[7] for Spacing, so moving or adding a field means changing
                         // both places.
                         ButtonForm f{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], vertical};
                         return MakeButtonCode(f);
                     }};
    return RunBuilder(instance, show, std::move(form));
}
