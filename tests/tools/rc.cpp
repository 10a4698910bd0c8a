// Stand-in resource compiler (test double for rc): "rc /I <folder> rsrc.rc".
// Writes rsrc.res into the current folder; a script line holding the error
// marker is reported as an undefined keyword and no .res is written.
#include "stand_in_tool.h"

using namespace standin;

int main(int argc, char **argv) {
    Banner("resource compiler");
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!IsSwitch(arg))
            script = arg;
        else if (SwitchName(arg) == "I" && i + 1 < argc)
            ++i;
    }
    if (script.empty()) {
        std::printf("fatal error RC1107 : invalid usage; use RC /? for Help\n");
        return Finish(1);
    }
    std::string text;
    if (!ReadFile(script, text)) {
        std::printf("fatal error RC1110 : could not open %s\n", script.c_str());
        return Finish(1);
    }
    std::string rest;
    if (int line = MarkerLine(text, kErrorMarker, rest)) {
        std::printf("%s (%d): error RC2104 : undefined keyword or key name: %s\n", script.c_str(), line,
                    rest.empty() ? "x" : rest.c_str());
        return Finish(1);
    }
    if (!WriteFile(WithExtension(script, ".res"), "stand-in resources of " + BaseName(script) + "\r\n")) {
        std::printf("fatal error RC1109 : error creating %s\n", WithExtension(script, ".res").c_str());
        return Finish(1);
    }
    return Finish(0);
}
