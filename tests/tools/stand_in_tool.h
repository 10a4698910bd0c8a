// Shared parts of the stand-in MASM32 tools. These are test doubles: they
// accept the editor's command lines, print lines shaped like the real tools'
// output and write placeholder output files, so builds can be tested without
// the MASM32 package. They translate nothing.
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace standin {

// A line holding this marker makes the tool report an error on that line.
inline const char kErrorMarker[] = "!ERROR!";
// In a source, makes the linker report an unresolved symbol for its object.
inline const char kUnresolvedMarker[] = "!UNRESOLVED!";

inline bool ReadFile(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

inline bool WriteFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// 1-based number of the first line holding marker, 0 when none; rest gets the
// text after the marker on that line (trimmed).
inline int MarkerLine(const std::string &text, const char *marker, std::string &rest) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        rest = line.substr(at + std::string(marker).size());
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
            rest.pop_back();
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.erase(0, 1);
        return n;
    }
    return 0;
}

// The file-name part of a path, and that name with its extension replaced.
inline std::string BaseName(const std::string &path) {
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

inline std::string WithExtension(const std::string &path, const char *ext) {
    std::string name = BaseName(path);
    std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

inline bool IsSwitch(const std::string &arg) {
    return !arg.empty() && (arg[0] == '/' || arg[0] == '-');
}

// The switch name folded to upper case, without its leading slash or dash.
inline std::string SwitchName(const std::string &arg) {
    std::string name = arg.substr(1);
    for (char &c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return name;
}

inline void Banner(const char *tool) {
    std::printf("Vantor stand-in %s (test double)  Version 1.0\n", tool);
    std::printf("No real translation is done.\n\n");
}

inline int Finish(int errors) {
    std::fflush(stdout);
    return errors ? 1 : 0;
}

} // namespace standin
