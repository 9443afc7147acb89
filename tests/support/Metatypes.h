#pragma once
// The types the tests' data tables carry, declared once for every test.
#include <QMetaType>

#include <cstdint>
#include <vector>

#include "Problems.h"
#include "state/Extended.h"

// state::Extended is long double.
Q_DECLARE_METATYPE(state::Extended)
Q_DECLARE_METATYPE(std::vector<state::Extended>)
Q_DECLARE_METATYPE(std::vector<std::vector<state::Extended>>)
Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(problems::Problem)
