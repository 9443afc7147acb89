#pragma once
// Problems from other programs: CPLEX LP (.lp), fixed and free MPS (.mps)
// and GNU MathProg with its data section (.mod), read by GLPK's own readers
// into the natural form.
//
// A file from outside is hostile: GLPK reads it in a child process, the
// reader beside the program (src/reader/), which can create, change or
// delete no file and is limited in memory and processor time. The problem
// comes back in GLPK's plain format. GLPK's messages are caught, never
// printed; a file it refuses comes back with the line it names and its words.
//
// Every number GLPK read (a double) is taken as its shortest decimal, so a
// 0.1 in the file is one tenth. Integer markers are left out with a note;
// free rows (an MPS file's spare objectives) carry no constraint and are
// dropped; a row bounded on both sides becomes two rows.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "model/LinearProblem.h"
#include "reader/ReaderProtocol.h"

typedef struct glp_prob glp_prob;
struct rusage;

namespace model {

enum class ForeignFormat { Lp, Mps, MathProg };

// By the name's extension, any case: .lp, .mps, .mod; none for others.
std::optional<ForeignFormat> foreignFormatOf(const std::string &path);

// How a reading that gave no problem ended.
enum class ForeignFailure {
    Refused,      // GLPK refused the file, or the problem does not fit the grid
    WriteAttempt, // the model tried to write a file (and could not)
    Memory,       // past the memory limit
    Time,         // past the processor-time limit
    Crash,        // GLPK crashed or aborted
    NoWalls,      // a MathProg model where no wall can be raised, not trusted
    NoReader,     // the reader executable is not where it should be
    Cancelled,    // the user cancelled: nothing to say
};

struct ForeignError {
    ForeignFailure kind = ForeignFailure::Refused;
    int line = 0;     // in the file; 0 when GLPK named none
    std::string what; // Ukrainian, with GLPK's own message
};

// The reader's limits; a trusted model is read even where no wall stands.
struct ReadLimits {
    long memoryMiB = reader::DefaultMemoryMiB;
    long seconds = reader::DefaultSeconds;
    bool trust = false;
};

// "1 ГіБ", "1536 МіБ".
std::string memoryText(long mib);

// One reading in the reader process, started at construction. The caller
// waits (in slices, to keep a window alive) and may cancel; the destructor
// ends a child still running.
class ForeignReading {
public:
    ForeignReading(const std::string &path, ForeignFormat format, const ReadLimits &limits);
    ~ForeignReading();
    ForeignReading(const ForeignReading &) = delete;
    ForeignReading &operator=(const ForeignReading &) = delete;

    // Up to ms milliseconds (a negative ms: to the end); true once the
    // child has ended. A child past twice its processor time in wall time
    // (waiting on something that never comes) is ended as over its time.
    bool wait(int ms);
    void cancel();
    double secondsPassed() const;
    // Once ended: the child's processor time and its peak resident memory.
    double cpuSeconds() const { return cpuSeconds_; }
    long peakMiB() const { return peakKiB_ / 1024; }

    // Once wait() said the child ended: the problem, or why there is none.
    bool finish(LinearProblem &out, ForeignError &error);

private:
    void drain();
    void end(int signal);
    void measure(const ::rusage &usage);

    std::string path_;
    ReadLimits limits_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string bytes_;
    int status_ = 0;
    double cpuSeconds_ = 0;
    long peakKiB_ = 0;
    bool ended_ = false;
    bool cancelled_ = false;
    bool overTime_ = false;
    bool overflow_ = false;
    std::string startError_;
    std::chrono::steady_clock::time_point start_;
};

// Start, wait to the end, finish: the reading of every caller that has no
// window to keep alive.
bool readForeignFile(const std::string &path, ForeignFormat format, LinearProblem &out, ForeignError &error,
                     const ReadLimits &limits = {});

// The problem GLPK holds, in the natural form; false (Refused) when it would
// not fit the grid. The child's problem read back goes through it, and so
// does the fuzz target's in-process reading.
bool problemFromGlpk(glp_prob *p, LinearProblem &out, ForeignError &error);

// GLPK's messages as the error of a refused file: the line of the first
// "FILE:LINE:" message; a model's attempt to write a file said plainly.
ForeignError explainGlpk(const std::string &path, const std::string &log);

} // namespace model
