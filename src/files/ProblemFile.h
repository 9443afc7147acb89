#pragma once
// The problem file: a plain UTF-8 text that holds m, n, the goal, the basis
// names and every value of the source table, one table row to a line.
//
//   simplex-tableau 1
//   m 2
//   n 4
//   goal min
//   X3 1 1 1 0 5
//   X4 0 1 0 1 3
//   L(x) 1 2 0 0 0
//   | max L = 3x1 + 2x2
//   | x1 + x2 <= 4
//
// The lines that start with "|", after the table, are the problem editor's
// text, kept as typed (files without them are as before).
// Every value is written so that reading it gives the same 80-bit value bit
// for bit. Reading takes the comma and the point as decimal separator, skips
// blank lines and lines starting with "#", and checks everything before it
// hands anything on: a file is used whole or not at all.
// docs/problem-format.md describes the format for people.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/ProblemData.h"

namespace files {

// Where reading stopped and why, in Ukrainian; line 0 when the fault is the
// file as a whole.
struct ReadError {
    int line = 0;
    std::string what;
};

// The largest file the reader takes: far above the largest problem as the
// program writes it (about 0.3 MB), with room for hand-written long numbers
// and comments, and still small enough to read at once.
inline constexpr std::int64_t MaxFileBytes = 8 * 1024 * 1024;

// The file's first line.
inline constexpr std::string_view FormatLine = "simplex-tableau 1";

// Reads a whole file into out. Returns false with the error filled in; out
// is then unspecified (the caller keeps its problem elsewhere).
bool readProblem(std::string_view bytes, state::ProblemData &out, ReadError &error);

// The text of the file, UTF-8, lines ended by "\n".
std::string writeProblem(const state::ProblemData &problem);

} // namespace files
