#pragma once
// Problems from other programs: CPLEX LP (.lp), fixed and free MPS (.mps)
// and GNU MathProg with its data section (.mod), read by GLPK's own readers
// into the natural form. GLPK's messages are caught, never printed; a file
// it refuses comes back with the line it names and its words.
//
// Every number GLPK read (a double) is taken as its shortest decimal, so a
// 0.1 in the file is one tenth. Integer markers are left out with a note;
// free rows (an MPS file's spare objectives) carry no constraint and are
// dropped; a row bounded on both sides becomes two rows.
#include <optional>
#include <string>

#include "model/LinearProblem.h"

namespace model {

enum class ForeignFormat { Lp, Mps, MathProg };

// By the name's extension, any case: .lp, .mps, .mod; none for others.
std::optional<ForeignFormat> foreignFormatOf(const std::string &path);

struct ForeignError {
    int line = 0;     // in the file; 0 when GLPK named none
    std::string what; // Ukrainian, with GLPK's own message
};

bool readForeignFile(const std::string &path, ForeignFormat format, LinearProblem &out, ForeignError &error);

} // namespace model
