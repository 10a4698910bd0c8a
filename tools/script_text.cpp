/*
 * Quotes text for generated sources, building each literal one character at a time so that an
 * added escape is not itself escaped again.
 */
#include "tools/script_text.h"

namespace vantor::tools {

std::string RcString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\"\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::string AsmString(const std::string& text) {
    std::string out = "\"";
    // A"B becomes "A""B", while C:\x keeps its single backslash.
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace vantor::tools
