#pragma once
// What the window's process and the reader of foreign files say to each
// other. The reader is started as
//
//   simplex-tableau-reader lp|mps|mod FILE MEMORY_MIB SECONDS [trust]
//
// with standard output a pipe and nothing else open. Its exit status says how
// the reading ended and what it wrote to the pipe; a signal means a crash, or
// SIGXCPU the processor-time limit. Knows neither Qt nor GLPK.
namespace reader {

// The name of the executable, and where an install puts it under the prefix.
inline constexpr const char *ExecutableName = "simplex-tableau-reader";
inline constexpr const char *InstallDir = "lib/simplex-tableau";

// Limits unless the user raises them for a model they trust.
inline constexpr int DefaultMemoryMiB = 1024;
inline constexpr int DefaultSeconds = 60;

enum Status : int {
    Read = 0,     // the problem in GLPK's plain format (glp_write_prob)
    Refused = 1,  // GLPK's messages: the file is not a problem GLPK reads
    TooLarge = 2, // "m n": the grid's size the problem would need
    NoMemory = 3, // GLPK's messages: an allocation failed under the limit
    Fault = 4,    // GLPK's messages: GLPK's own error path (it would abort)
    NoWalls = 5,  // a MathProg model, and neither Landlock nor seccomp could be raised
    BadUsage = 6, // the reader was started wrongly
};

// Between the plain format and the exact values (GlpkRead.h).
inline constexpr const char *ExactMarker = "exact values\n";

// The reader refuses anything bigger than this before writing it back: far
// past the grid (the window checks the exact size), small enough to pass
// through the pipe at once.
inline constexpr long MaxRowsOrColumns = 10000;

} // namespace reader
