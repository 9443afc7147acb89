#pragma once
// A value's text that reads back to it bit for bit, for what is written to
// be read again: the problem file, and Open's typing of a table.
#include <string>

#include "state/Extended.h"

namespace state {

// The shortest text of v that reads back bit for bit, with the comma: the
// grid's 15-digit form when that one reads back to v, otherwise up to 21
// significant digits ("0,10000000000000000001", "1,5E-4940").
std::string exactNumberText(Extended v);

} // namespace state
