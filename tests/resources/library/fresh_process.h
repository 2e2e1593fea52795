// Process-wide state kept at first use (the process's registry, texts kept in statics) is tested in a
// fresh process of the test binary, where nothing has touched it yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

// A fixture for such tests; its name ends in DeathTest so that gtest runs them first.
class FreshProcessDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Runs the statements and ends the process, with 1 when an expectation failed.
[[noreturn]] inline void RunAndExit(const std::function<void()>& statements)
{
    statements();
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Runs the statements in a new process of this binary; a failed expectation there fails the test.
#define EXPECT_IN_FRESH_PROCESS(...) EXPECT_EXIT((RunAndExit([&] { __VA_ARGS__; })), ::testing::ExitedWithCode(0), "")
