// The text the benchmarks work on: an assembly source of 8,000,000 characters (once its
// line ends are single CRs), in file form with CR LF line ends.
#pragma once
#include <cstdio>
#include <random>
#include <string>

namespace bench {

// File form (CR LF) of an assembly source of 8,000,000 characters once its line ends are CRs.
inline const std::string& FileText() {
    static std::string text = [] {
        const char* names[] = {"hWnd", "hInst", "lParam", "wParam", "szBuffer", "rect", "hdc", "ps", "msg", "pt"};
        const char* regs[] = {"eax", "ebx", "ecx", "edx", "esi", "edi"};
        std::minstd_rand rng(1);
        std::string s;
        std::size_t chars = 0; // counted with one character per line end
        char line[160];
        while (chars < 8000000) {
            int n = 0;
            switch (rng() % 10) {
            case 0:
                n = std::snprintf(line, sizeof line, "; %s holds the value of %u", names[rng() % 10],
                                  static_cast<unsigned>(rng() % 1000));
                break;
            case 1: n = std::snprintf(line, sizeof line, "Label%u:", static_cast<unsigned>(rng() % 100000)); break;
            case 2:
                n = std::snprintf(line, sizeof line, "        invoke  SendMessage, %s, WM_SETTEXT, 0, addr %s",
                                  names[rng() % 10], names[rng() % 10]);
                break;
            case 3:
                n = std::snprintf(line, sizeof line, "        .if %s == %u", regs[rng() % 6],
                                  static_cast<unsigned>(rng() % 100));
                break;
            case 4:
                n = std::snprintf(line, sizeof line, "szText%u  db \"text %u\", 0", static_cast<unsigned>(rng() % 1000),
                                  static_cast<unsigned>(rng() % 1000));
                break;
            case 5: n = 0; break;
            default:
                n = std::snprintf(line, sizeof line, "        mov     %s, [%s+%u]%s", regs[rng() % 6], regs[rng() % 6],
                                  static_cast<unsigned>(rng() % 64) * 4, (rng() % 3) ? "" : "    ; next");
                break;
            }
            s.append(line, static_cast<std::size_t>(n));
            s += "\r\n";
            chars += static_cast<std::size_t>(n) + 1;
        }
        return s;
    }();
    return text;
}

} // namespace bench

namespace bench {

// A MASM program of about 8 MB in file form: a data section, then procedures with locals,
// labels, invokes, comments and tab-indented lines, as the outline and the caret procedure see them.
inline const std::string& ProgramText() {
    static std::string text = [] {
        std::minstd_rand rng(3);
        std::string s = ".386\r\n.model flat, stdcall\r\noption casemap :none\r\ninclude windows.inc\r\n";
        char line[200];
        auto add = [&](int n) { s.append(line, static_cast<std::size_t>(n)).append("\r\n"); };
        s += ".data\r\n";
        for (int i = 0; i < 4000; ++i) {
            switch (rng() % 4) {
            case 0: add(std::snprintf(line, sizeof line, "szText%d\tdb \"Message %d\", 0", i, i)); break;
            case 1: add(std::snprintf(line, sizeof line, "dwValue%d  dd %u", i, static_cast<unsigned>(rng() % 1000))); break;
            case 2: add(std::snprintf(line, sizeof line, "ID_ITEM%d equ %d", i, 1000 + i)); break;
            default: add(std::snprintf(line, sizeof line, "hHandle%d DWORD ?   ; kept for later", i)); break;
            }
        }
        s += ".code\r\nstart:\r\n    invoke WinMain, 0, 0, 0, 0\r\n    invoke ExitProcess, eax\r\n";
        for (int p = 0; s.size() < 8000000; ++p) {
            add(std::snprintf(line, sizeof line, "Proc%d proc uses ebx esi hWnd:DWORD, uMsg:DWORD", p));
            add(std::snprintf(line, sizeof line, "\tLOCAL buffer%d[64]:BYTE", p));
            for (int i = 0, n = 10 + static_cast<int>(rng() % 40); i < n; ++i) {
                switch (rng() % 8) {
                case 0: add(std::snprintf(line, sizeof line, "@@loop%d_%d:", p, i)); break;
                case 1: add(std::snprintf(line, sizeof line, "\t; check the value of %d", i)); break;
                case 2: add(std::snprintf(line, sizeof line, "\tinvoke SendMessage, hWnd, WM_SETTEXT, 0, addr szText%d", i)); break;
                case 3: add(std::snprintf(line, sizeof line, "\t.if eax == %d", i)); break;
                default: add(std::snprintf(line, sizeof line, "\tmov     eax, [esi+%d]\t; next", i * 4)); break;
                }
            }
            add(std::snprintf(line, sizeof line, "\tret"));
            add(std::snprintf(line, sizeof line, "Proc%d endp", p));
        }
        s += "end start\r\n";
        return s;
    }();
    return text;
}

// A megabyte of that source indented with tabs: a line's first eight blanks and its first
// run of two blanks each become a tab.
inline std::string TabbedText() {
    std::string text;
    const std::string& src = FileText();
    for (std::size_t at = 0; text.size() < 1000000;) {
        std::size_t end = src.find('\n', at) + 1;
        std::string line = src.substr(at, end - at);
        if (line.rfind("        ", 0) == 0)
            line.replace(0, 8, "\t");
        std::size_t gap = line.find("  ");
        if (gap != std::string::npos)
            line.replace(gap, 2, "\t");
        text += line;
        at = end;
    }
    return text;
}

} // namespace bench
