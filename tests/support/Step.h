#pragma once
#include <QTest>

// Runs a helper that checks as it goes and ends the test at once when one
// of its checks has failed, so that one fault gives one message.
#define STEP(...)                                                                                                      \
    do {                                                                                                               \
        __VA_ARGS__;                                                                                                   \
        if (QTest::currentTestFailed()) return;                                                                        \
    } while (false)
