// Include files with the shapes of a Win32 assembler's: a windows.inc of many EQUs and
// STRUCTs, user32.inc and kernel32.inc of PROTOs with `Name equ <NameA>` aliases, and a
// program that includes them. The assembler accepts them as they are.
#pragma once
#include <cstdio>
#include <string>

namespace fixture {

// Each text travels with counts of what it declares, kept while the text is built, so a line added
// to a text needs its counter raised too. The single TYPEDEF has no counter.
struct IncludeSet {
    std::string windowsInc, user32Inc, kernel32Inc, program;
    int constants = 0, structures = 0, fields = 0, prototypes = 0, aliases = 0;
};

inline std::string Format(const char *pattern, unsigned a, unsigned b = 0, unsigned c = 0) {
    char line[200];
    // A result over 199 characters is cut to fit the buffer. Arguments the pattern does not use
    // are ignored, so one signature serves one to three numbers.
    std::snprintf(line, sizeof line, pattern, a, b, c);
    return line;
}

// constants EQUs and structures STRUCTs of eight fields; protos PROTOs in each of the two
// API files, every other one with an A form and an alias.
inline IncludeSet MakeIncludeSet(int constants, int structures, int protos) {
    IncludeSet s;
    std::string &w = s.windowsInc;
    w += "; Generated declarations of the Windows API\r\n\r\nTRUE equ 1\r\nFALSE equ 0\r\nNULL equ 0\r\n";
    w += "MB_OK equ 0h\r\nWM_USER equ 400h\r\n";
    s.constants = 5;
    w += "RECT STRUCT\r\n  left    DWORD ?\r\n  top     DWORD ?\r\n  right   DWORD ?\r\n  bottom  DWORD ?\r\n"
         "RECT ENDS\r\n\r\nLPRECT TYPEDEF PTR RECT\r\n\r\n"
         "WNDCLASSEX STRUCT\r\n  cbSize DWORD ?\r\n  style DWORD ?\r\n  lpfnWndProc DWORD ?\r\n"
         "  hIcon DWORD ?\r\n  rcDummy RECT <>\r\nWNDCLASSEX ENDS\r\n\r\n";
    s.structures = 2;
    // RECT gives four and WNDCLASSEX five; the nested rcDummy counts once, without RECT's own
    // fields.
    s.fields = 9;
    const char *prefixes[] = {"WM_", "WS_", "BS_", "ES_", "CS_", "SW_", "MB_", "IDC_", "COLOR_", "VK_"};
    for (int i = 0; i < constants; ++i) {
        unsigned u = static_cast<unsigned>(i);
        w += prefixes[u % 10];
        // The value is printed in decimal with an h after it, so it starts with a digit, as a hex
        // literal must: i = 12 gives "BS_NAME12 equ 84h", which is 84 hex.
        w += Format("NAME%u equ %uh\r\n", u, u * 7u);
        ++s.constants;
    }
    for (int i = 0; i < structures; ++i) {
        unsigned u = static_cast<unsigned>(i);
        w += Format("STRUCT_%u STRUCT\r\n", u);
        for (unsigned f = 0; f < 8; ++f)
            w += Format(f % 2 ? "  field%u_%u  WORD ?\r\n" : "  field%u_%u  DWORD ?\r\n", u, f);
        if (u % 4 == 0)
            w += "  UNION\r\n    asInt DWORD ?\r\n    asBytes BYTE 4 dup (?)\r\n  ENDS\r\n";
        w += Format("STRUCT_%u ENDS\r\n\r\n", u);
        ++s.structures;
        // The unnamed UNION is not counted as a structure, but its two members are fields:
        // STRUCT_4 adds 10, STRUCT_5 adds 8.
        s.fields += 8 + (u % 4 == 0 ? 2 : 0);
    }
    auto api = [&](std::string &text, const char *module, const char *lead) {
        text += std::string("; ") + module + " prototypes\r\n\r\n";
        for (int i = 0; i < protos; ++i) {
            unsigned u = static_cast<unsigned>(i);
            std::string name = std::string(lead) + Format("Api%u", u);
            std::string params;
            for (unsigned p = 0; p <= u % 5; ++p)
                params += p ? ",:DWORD" : ":DWORD";
            // There are u % 5 + 1 parameters: u = 3 writes UserApi3A with four and the alias
            // UserApi3, u = 4 writes a plain UserApi4 with five.
            if (u % 2) {
                text += name + "A PROTO STDCALL " + params + "\r\n" + name + " equ <" + name + "A>\r\n\r\n";
                ++s.aliases;
            } else {
                text += name + " PROTO " + params + "\r\n";
            }
            ++s.prototypes;
        }
    };
    s.user32Inc = "MessageBoxA PROTO STDCALL hWnd:DWORD,lpText:DWORD,lpCaption:DWORD,uType:DWORD\r\n"
                  "MessageBox equ <MessageBoxA>\r\n"
                  "wsprintfA PROTO C :DWORD,:DWORD,:VARARG\r\nwsprintf equ <wsprintfA>\r\n\r\n";
    s.kernel32Inc = "ExitProcess PROTO :DWORD\r\nGetModuleHandleA PROTO :DWORD\r\n"
                    "GetModuleHandle equ <GetModuleHandleA>\r\n\r\n";
    s.prototypes += 4;
    s.aliases += 3;
    // The lambda appends, so it has to run after the assignments above, which would wipe its
    // output.
    api(s.user32Inc, "user32", "User");
    api(s.kernel32Inc, "kernel32", "Kernel");
    // The .model line comes before the includes because a PROTO that names no language takes
    // stdcall from it. The code then uses an alias, two constants and a field of a nested
    // structure, so the includes have to resolve together.
    s.program = ".386\r\n.model flat, stdcall\r\noption casemap :none\r\n\r\n"
                "include windows.inc\r\ninclude user32.inc\r\ninclude kernel32.inc\r\n\r\n"
                ".data\r\nszText db \"Hello\", 0\r\nwc WNDCLASSEX <>\r\n\r\n.code\r\n"
                "start:\r\n    invoke MessageBox, NULL, addr szText, addr szText, MB_OK\r\n"
                "    mov wc.rcDummy.left, 0\r\n    invoke ExitProcess, 0\r\nend start\r\n";
    return s;
}

} // namespace fixture
