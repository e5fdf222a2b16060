#pragma once
// Threadsafe death tests: a death test runs again from its start in a new process, which makes the
// test's folders afresh and dies before it can remove them. While this lives, the temporary folder
// every new process inherits is one this process removes, so nothing a child made is left behind.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace e2dtest {

class ThreadsafeDeathTests {
public:
    ThreadsafeDeathTests()
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* old = std::getenv("TMPDIR");
        _had = old != nullptr;
        _old = old ? old : "";
        if (!_root.path().empty())
            setenv("TMPDIR", _root.path().c_str(), 1);
    }
    ~ThreadsafeDeathTests()
    {
        if (_had) {
            setenv("TMPDIR", _old.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    ThreadsafeDeathTests(const ThreadsafeDeathTests&) = delete;
    ThreadsafeDeathTests& operator=(const ThreadsafeDeathTests&) = delete;

private:
    TempFolder _root;
    std::string _old;
    bool _had = false;
};

} // namespace e2dtest
