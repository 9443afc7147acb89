// What scripts/setup.sh installs for the tests (the referees glpsol and
// esolver, a locale with a decimal comma) and a test needs. ./test sets
// SIMPLEX_REQUIRE_TOOLS=1 after the set-up, so there a missing one is a fault
// of the machine and fails the test; a developer who runs one test alone
// without them gets a skip, which says what to install.
#pragma once

#include <QTest>
#include <QtGlobal>

namespace testing {

inline bool toolsRequired() { return qEnvironmentVariable("SIMPLEX_REQUIRE_TOOLS") == QLatin1String("1"); }

} // namespace testing

#define REQUIRE_INSTALLED(found, what)                                                                                 \
    do {                                                                                                               \
        if (!(found)) {                                                                                                \
            if (testing::toolsRequired()) QFAIL(what " is missing, though scripts/setup.sh installs it for ./test");   \
            QSKIP(what " is not installed (scripts/setup.sh installs it)");                                            \
        }                                                                                                              \
    } while (false)
