// The declarations of one assembly source or include file, found the way the assembler
// reads them: keywords in any case, ';' comments and COMMENT blocks skipped, strings left
// alone, lines continued by a trailing '\' or ','. One pass, no preprocessing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

enum class SymbolKind : std::uint8_t {
    Procedure,
    Prototype,
    Constant, // EQU, =, TEXTEQU
    Structure,
    Union,
    Field,
    Macro,
    Typedef,
    Data,
    Label,  // code label (name:) or LABEL directive
    Extern, // EXTERNDEF, EXTERN, EXTRN
    Local,  // LOCAL inside a PROC
    Parameter,
};

// A short lower-case word for lists ("proc", "struct", ...).
const char *SymbolKindName(SymbolKind kind);

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Label;
    int line = 0;    // 0-based line of the declaration (its first line when continued)
    int column = 0;  // of the name on that line
    int endLine = -1; // PROC: its ENDP; STRUCT/UNION: its ENDS; MACRO: its ENDM
    int parent = -1; // fields: their structure; locals, parameters, code labels: their PROC
    std::string type;      // data and fields: their type; EQU <Name>: the aliased name
    std::string text;      // the declaration as one line, blanks squeezed, comment dropped
    std::vector<std::string> params; // PROC, PROTO, MACRO: each parameter as written
    std::vector<std::string> uses;   // PROC: the registers after USES
};

struct IncludeLine {
    std::string path; // as written, brackets and quotes removed
    int line = 0;
};

struct FileDeclarations {
    std::vector<Symbol> symbols; // in file order; a parent precedes its children
    std::vector<IncludeLine> includes;
};

FileDeclarations ScanDeclarations(std::string_view text);

// Case-insensitive comparison of ASCII names, as the assembler matches them.
bool SameName(std::string_view a, std::string_view b);
std::string LowerName(std::string_view s);
inline bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?';
}

// Every whole-word, any-case use of name outside comments and strings: (line, column).
struct WordUse {
    int line = 0;
    int column = 0;
};
void FindWordUses(std::string_view text, std::string_view name, std::vector<WordUse> &out);

} // namespace vantor
