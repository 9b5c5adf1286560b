#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// A test whose machine lacks what it needs (a GL context, the fonts, a display) skips with the
// reason. Under CI (the CI variable set) the machine is meant to have all of it, so a missing
// piece is a broken set-up and the test fails instead of passing quietly.
#define SKIP_OR_FAIL_WITHOUT(reason)                                 \
    do {                                                             \
        if (std::getenv("CI")) FAIL() << (reason) << " (CI is set)"; \
        GTEST_SKIP() << (reason);                                    \
    } while (0)
