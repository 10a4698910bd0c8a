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
