// Stand-in librarian (test double for lib): "lib x.obj /out:x.lib". Writes the
// library into the current folder; a missing object is an error.
#include "stand_in_tool.h"

using namespace standin;

int main(int argc, char **argv) {
    Banner("librarian");
    std::string out;
    std::vector<std::string> objects;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!IsSwitch(arg))
            objects.push_back(arg);
        else if (SwitchName(arg).compare(0, 4, "OUT:") == 0)
            out = arg.substr(5);
    }
    if (objects.empty()) {
        std::printf("LIB : fatal error LNK1149: no input files specified\n");
        return Finish(1);
    }
    std::string text;
    for (const std::string &object : objects) {
        if (!ReadFile(object, text)) {
            std::printf("LIB : fatal error LNK1181: cannot open input file \"%s\"\n", object.c_str());
            return Finish(1);
        }
    }
    if (out.empty())
        out = WithExtension(objects.front(), ".lib");
    if (!WriteFile(out, "stand-in library of " + std::to_string(objects.size()) + " objects\r\n")) {
        std::printf("LIB : fatal error LNK1104: cannot open file \"%s\"\n", out.c_str());
        return Finish(1);
    }
    return Finish(0);
}
