// simplex-tableau-reader lp|mps|mod FILE MEMORY_MIB SECONDS [trust]
//
// Reads one file from outside with GLPK's readers in a process of its own:
// first every descriptor but the three standard ones is closed, the limits
// are set and the walls go up (no file can be created, changed or deleted
// from here on); then GLPK reads, and the problem goes back through standard
// output in GLPK's plain format. What GLPK says goes the same way when it
// refuses. The exit statuses are in ReaderProtocol.h.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

#include "reader/GlpkRead.h"
#include "reader/ReaderProtocol.h"
#include "reader/Walls.h"

namespace {

reader::GlpkOutput *output = nullptr;

void writeAll(const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(1, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// GLPK's own error path: it has said what went wrong and would abort.
void glpkFault(void *)
{
    const bool memory = output && output->contains("no memory");
    if (output) writeAll(output->text());
    _exit(memory ? reader::NoMemory : reader::Fault);
}

long number(const char *text)
{
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return end && *end == 0 && v > 0 ? v : -1;
}

int run(int argc, char **argv)
{
    reader::closeInheritedFiles();
    if (argc < 5 || argc > 6 || (argc == 6 && std::strcmp(argv[5], "trust") != 0)) return reader::BadUsage;
    reader::Format format;
    if (std::strcmp(argv[1], "lp") == 0)
        format = reader::Format::Lp;
    else if (std::strcmp(argv[1], "mps") == 0)
        format = reader::Format::Mps;
    else if (std::strcmp(argv[1], "mod") == 0)
        format = reader::Format::MathProg;
    else
        return reader::BadUsage;
    const long memory = number(argv[3]), seconds = number(argv[4]);
    if (memory < 0 || seconds < 0 || !reader::setLimits(memory, seconds)) return reader::BadUsage;

    // A model's data files (`table ... IN "CSV" "data.csv"`) are named from
    // its own folder, whatever folder the program was started in.
    const std::string path = argv[2];
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
        if (chdir(path.substr(0, slash).c_str()) != 0) return reader::BadUsage;

    // The tests play the kernels that lack Landlock ("seccomp") or both
    // walls ("none").
    const char *only = std::getenv("SIMPLEX_READER_WALLS");
    const reader::Walls walls =
        reader::raiseWalls(!only || std::strcmp(only, "none") != 0, !only || std::strcmp(only, "seccomp") != 0);
    // LP and MPS readers write nothing; a model can, and is read without
    // walls only when the user said it is trusted.
    if (!walls.any() && format == reader::Format::MathProg && argc != 6) return reader::NoWalls;

    static reader::GlpkOutput said;
    output = &said;
    glp_error_hook(glpkFault, nullptr);
    glp_prob *p = glp_create_prob();
    if (!reader::readWithGlpk(argv[2], format, p, said)) {
        writeAll(said.text());
        return said.contains("no memory") ? reader::NoMemory : reader::Refused;
    }
    if (glp_get_num_rows(p) > reader::MaxRowsOrColumns || glp_get_num_cols(p) > reader::MaxRowsOrColumns) {
        const reader::GridSize size = reader::gridSizeOf(p);
        writeAll(std::to_string(size.m) + " " + std::to_string(size.n));
        return reader::TooLarge;
    }
    // GLPK writes "/dev/stdout" to its own stdout stream: nothing is opened.
    if (glp_write_prob(p, 0, "/dev/stdout") != 0) {
        writeAll(said.text());
        return reader::Fault;
    }
    std::fflush(stdout);
    // Every value as it was read: the plain format keeps 15 digits.
    writeAll(reader::ExactMarker + reader::exactValues(p));
    return reader::Read;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return reader::NoMemory;
    }
}
