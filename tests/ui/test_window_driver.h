#pragma once
// The window tests' helpers now live in tests/support/Driver.h; this name
// stays for tests written against it.
#include "support/Driver.h"
