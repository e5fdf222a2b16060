// A test that runs a program built beside it: the program is one of its binary's build
// dependencies, so it is missing only from a partial build. There the test is skipped, but
// under CI, which builds everything, a missing program fails the test: a skip counts as a pass.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace e2dtest {

enum class ProgramNeed { Present, Skip, Fail };

// Whether CI runs the tests: the environment's CI is set to anything but "", "0" or "false".
bool underCI(const char* ciValue);
// What a test does about the program at the path, given the environment's CI value.
ProgramNeed programNeed(const std::string& path, const char* ciValue);
// The environment's CI value, null when unset.
const char* ciSetting();

} // namespace e2dtest

// Returns from the test (or its SetUp) unless the program at the path can be run.
#define E2D_REQUIRE_PROGRAM(path)                                                                                      \
    do {                                                                                                               \
        const std::string e2dNeededProgram_ = (path);                                                                  \
        switch (::e2dtest::programNeed(e2dNeededProgram_, ::e2dtest::ciSetting())) {                                   \
        case ::e2dtest::ProgramNeed::Present: break;                                                                   \
        case ::e2dtest::ProgramNeed::Skip: GTEST_SKIP() << e2dNeededProgram_ << " not built";                          \
        case ::e2dtest::ProgramNeed::Fail:                                                                             \
            GTEST_FAIL() << e2dNeededProgram_ << " not built: under CI every program the tests run is built";          \
        }                                                                                                              \
    } while (0)
