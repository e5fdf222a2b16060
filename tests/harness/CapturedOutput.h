#pragma once
// Standard output of a block, the engine's log lines among it; given back even when an
// assertion leaves the block early, so that the next capture can begin.
#include <gtest/gtest.h>

#include <string>

namespace e2dtest {

class CapturedOutput {
public:
    CapturedOutput() { testing::internal::CaptureStdout(); }
    ~CapturedOutput() { text(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    // Ends the capture (once) and returns what it caught.
    const std::string& text()
    {
        if (_open)
            _text = testing::internal::GetCapturedStdout();
        _open = false;
        return _text;
    }
    std::string take() { return text(); }

private:
    bool _open = true;
    std::string _text;
};

} // namespace e2dtest
