// Stands in for a new Novarel executable in the updater's tests: a real
// program of this machine that writes one line per start into the file
// FAKE_NOVAREL_LOG names ("setupreg", or "started" without an argument).
// FAKE_NOVAREL_SETUPREG_EXIT sets the exit code of a "setupreg" run.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* log = std::getenv("FAKE_NOVAREL_LOG")) {
        if (std::FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\n", argc > 1 ? argv[1] : "started");
            std::fclose(f);
        }
    }
    const char* code = std::getenv("FAKE_NOVAREL_SETUPREG_EXIT");
    return argc > 1 && code ? std::atoi(code) : 0;
}
