// Stand-in assembler (test double for ml): "ml /c /coff /Cp /I <folder> a.asm b.asm".
// Writes <name>.obj per source into the current folder; a source line holding
// the error marker is reported as a syntax error and gets no object.
#include "stand_in_tool.h"

using namespace standin;

int main(int argc, char **argv) {
    Banner("assembler");
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!IsSwitch(arg)) {
            sources.push_back(arg);
            continue;
        }
        if (SwitchName(arg) == "I" && i + 1 < argc)
            ++i; // include folder follows
    }
    int errors = 0;
    if (sources.empty()) {
        std::printf("ML : fatal error A1017: missing source filename\n");
        return Finish(1);
    }
    for (const std::string &source : sources) {
        std::printf(" Assembling: %s\n", source.c_str());
        std::string text;
        if (!ReadFile(source, text)) {
            std::printf("%s : fatal error A1000: cannot open file : %s\n", source.c_str(), source.c_str());
            ++errors;
            continue;
        }
        std::string rest;
        if (int line = MarkerLine(text, kErrorMarker, rest)) {
            std::printf("%s(%d) : error A2008: syntax error : %s\n", source.c_str(), line,
                        rest.empty() ? "x" : rest.c_str());
            ++errors;
            continue;
        }
        std::string object = "stand-in object of " + BaseName(source) + "\r\n";
        if (MarkerLine(text, kUnresolvedMarker, rest))
            object += std::string(kUnresolvedMarker) + " " + (rest.empty() ? "_Missing@0" : rest) + "\r\n";
        if (!WriteFile(WithExtension(source, ".obj"), object)) {
            std::printf("%s : fatal error A1002: cannot write object file\n", source.c_str());
            ++errors;
        }
    }
    return Finish(errors);
}
