#pragma once
// Threadsafe death tests: a death test runs again from its start in a new process, which makes the
// test's folders afresh and dies before it can remove them. While this lives, the temporary folder
// every new process inherits is one this process removes, so nothing a child made is left behind.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace e2dtest {

class ThreadsafeDeathTests {
public:
    ThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ThreadsafeDeathTests(const ThreadsafeDeathTests&) = delete;
    ThreadsafeDeathTests& operator=(const ThreadsafeDeathTests&) = delete;

private:
    TempFolder _root;
    ScopedEnvironmentVariable _tmpdir{
        "TMPDIR", _root.path().empty() ? std::filesystem::temp_directory_path().string() : _root.path()};
};

} // namespace e2dtest
