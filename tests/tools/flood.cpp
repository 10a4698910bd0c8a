// Test double for a chatty tool: prints the number of bytes given on its
// command line (default 1 MB) as numbered lines, then ends.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    long total = argc > 1 ? std::atol(argv[1]) : 1L << 20;
    long written = 0;
    for (long n = 1; written < total; ++n) {
        std::string line = "flood line " + std::to_string(n) + " ........................................\n";
        if (written + static_cast<long>(line.size()) > total)
            line.resize(static_cast<std::size_t>(total - written));
        std::fwrite(line.data(), 1, line.size(), stdout);
        written += static_cast<long>(line.size()); // text mode adds a CR per line: callers see a little more
    }
    std::fflush(stdout);
    return 0;
}
