#pragma once
// GLPK's messages, which are English, told in Ukrainian for the box of a file
// GLPK refused: the common ones have a Ukrainian sentence with GLPK's own
// words after it in brackets, so nothing GLPK said is lost and a teacher can
// still look the original up; the rare ones stay as GLPK wrote them.
#include <string>

namespace model {

// One message line without its "FILE:LINE: " ("missing variable name",
// "y not defined", "Context: ..."): "пропущено ім'я змінної (GLPK: missing
// variable name)", or the line unchanged when no sentence fits it.
std::string glpkMessageInUkrainian(const std::string &line);

} // namespace model
