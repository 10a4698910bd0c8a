// Stand-in linker (test double for link): "link /SUBSYSTEM:WINDOWS [/DLL /DEF:x.def]
// /RELEASE /VERSION:4.0 /LIBPATH:<folder> a.obj b.obj [rsrc.res]". Writes the
// first object's name with .exe (or .dll, .lib and .exp for a DLL) into the
// current folder. Missing inputs and objects made from a source with the
// unresolved marker are reported as errors.
#include "stand_in_tool.h"

using namespace standin;

int main(int argc, char **argv) {
    Banner("linker");
    bool dll = false;
    std::string def, out;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!IsSwitch(arg)) {
            inputs.push_back(arg);
            continue;
        }
        std::string name = SwitchName(arg);
        if (name == "DLL")
            dll = true;
        else if (name.compare(0, 4, "DEF:") == 0)
            def = arg.substr(5);
        else if (name.compare(0, 4, "OUT:") == 0)
            out = arg.substr(5);
    }
    int errors = 0;
    std::string firstObject;
    for (const std::string &input : inputs) {
        std::string text;
        if (!ReadFile(input, text)) {
            std::printf("LINK : fatal error LNK1181: cannot open input file \"%s\"\n", input.c_str());
            return Finish(1);
        }
        std::string rest;
        if (MarkerLine(text, kUnresolvedMarker, rest)) {
            std::printf("%s : error LNK2001: unresolved external symbol %s\n", input.c_str(), rest.c_str());
            ++errors;
        }
        if (firstObject.empty() && WithExtension(input, ".obj") == BaseName(input))
            firstObject = input;
    }
    if (firstObject.empty()) {
        std::printf("LINK : fatal error LNK1561: entry point must be defined\n");
        return Finish(1);
    }
    std::string defText;
    if (dll && (def.empty() || !ReadFile(def, defText))) {
        std::printf("LINK : fatal error LNK1104: cannot open file \"%s\"\n", def.c_str());
        return Finish(1);
    }
    if (errors) {
        std::string target = out.empty() ? WithExtension(firstObject, dll ? ".dll" : ".exe") : out;
        std::printf("%s : fatal error LNK1120: %d unresolved externals\n", target.c_str(), errors);
        return Finish(errors);
    }
    std::string target = out.empty() ? WithExtension(firstObject, dll ? ".dll" : ".exe") : out;
    if (dll) {
        std::string lib = WithExtension(target, ".lib"), exp = WithExtension(target, ".exp");
        std::printf("   Creating library %s and object %s\n", lib.c_str(), exp.c_str());
        WriteFile(lib, "stand-in import library\r\n");
        WriteFile(exp, "stand-in exports\r\n");
    }
    if (!WriteFile(target, "stand-in image linked from " + std::to_string(inputs.size()) + " inputs\r\n")) {
        std::printf("LINK : fatal error LNK1104: cannot open file \"%s\"\n", target.c_str());
        return Finish(1);
    }
    return Finish(0);
}
