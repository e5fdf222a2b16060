#pragma once
// Standard output of a block, the engine's log lines among it; given back even when an
// assertion leaves the block early.
#include <gtest/gtest.h>

#include <string>

namespace e2dtest {

class CapturedOutput {
public:
    CapturedOutput() { testing::internal::CaptureStdout(); }
    ~CapturedOutput()
    {
        if (!_taken)
            testing::internal::GetCapturedStdout();
    }
    std::string take()
    {
        _taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool _taken = false;
};

} // namespace e2dtest
