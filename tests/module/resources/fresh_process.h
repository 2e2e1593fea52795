// Process-wide state kept at first use (the process's registry, texts kept in statics) is tested in a
// fresh process of the test binary, where nothing has touched it yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// A fixture for such tests; its name ends in DeathTest so that gtest runs them first.
class FreshProcessDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Runs the statements in a new process of this binary; a failed expectation there fails the test.
#define EXPECT_IN_FRESH_PROCESS(statements)                   \
    EXPECT_EXIT(                                              \
        {                                                     \
            statements;                                       \
            std::exit(::testing::Test::HasFailure() ? 1 : 0); \
        },                                                    \
        ::testing::ExitedWithCode(0), "")
