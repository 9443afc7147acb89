#pragma once
// The messages of a solve run and of the search as the user reads them,
// joined here from their pieces on their own, not through the solver's
// message code, so that a fault there shows as a difference. Numbers are
// passed as the texts the message must show. Qt-free.
#include <string>

namespace texts {

std::string duplicateBasis(const std::string &i, const std::string &j, const std::string &k);
std::string zeroPivot(const std::string &i, const std::string &k);
std::string negativeFreeTerm(const std::string &i, const std::string &b);
std::string systemError();
std::string success(bool minimum, const std::string &step, const std::string &limit, const std::string &value);
std::string unbounded(bool minimum, const std::string &step);
std::string limit(bool minimum, const std::string &stepLimit);

// What a message reports, told by its first piece.
enum class Report { DuplicateBasis, ZeroPivot, Warning, Success, Unbounded, Limit, SystemError, Unknown };
Report reportOf(const std::string &text);

} // namespace texts
