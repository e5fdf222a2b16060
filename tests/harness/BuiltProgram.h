// What a test needs of the build or the machine: a program built beside it (one of its binary's
// build dependencies, so missing only from a partial build), a tool or a server the set-up
// installs. Without it the test is skipped with a line saying what is missing, but under CI,
// which builds and installs everything, the test fails: a skip counts as a pass.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace e2dtest {

enum class ProgramNeed { Present, Skip, Fail };

// Whether CI runs the tests: the environment's CI is set to anything but "", "0" or "false".
bool underCI(const char* ciValue);
// What a test does about something it needs, there or not, given the environment's CI value.
ProgramNeed need(bool present, const char* ciValue);
// What a test does about the program at the path, given the environment's CI value.
ProgramNeed programNeed(const std::string& path, const char* ciValue);
// The environment's CI value, null when unset.
const char* ciSetting();
// Whether the file at the path can be run.
bool runnable(const std::string& path);
// Whether the shell finds the command on PATH.
bool haveCommand(const std::string& name);

} // namespace e2dtest

// Returns from the test (or its SetUp) unless what it needs is there; `missing` says what is not.
#define E2D_REQUIRE(present, missing)                                                                                  \
    do {                                                                                                               \
        switch (::e2dtest::need((present), ::e2dtest::ciSetting())) {                                                  \
        case ::e2dtest::ProgramNeed::Present: break;                                                                   \
        case ::e2dtest::ProgramNeed::Skip: GTEST_SKIP() << (missing);                                                  \
        case ::e2dtest::ProgramNeed::Fail:                                                                             \
            GTEST_FAIL() << (missing) << ": under CI everything the tests need is built and installed";                \
        }                                                                                                              \
    } while (0)

// Returns from the test (or its SetUp) unless the program at the path can be run.
#define E2D_REQUIRE_PROGRAM(path)                                                                                      \
    do {                                                                                                               \
        const std::string e2dNeededProgram_ = (path);                                                                  \
        E2D_REQUIRE(::e2dtest::runnable(e2dNeededProgram_), e2dNeededProgram_ + " not built");                         \
    } while (0)

// Returns from the test (or its SetUp) unless the shell finds the command.
#define E2D_REQUIRE_COMMAND(name) E2D_REQUIRE(::e2dtest::haveCommand(name), std::string(name) + " not installed")
