#pragma once
// A test's own scene files, written to show a fault, which no screen of the game opens: the
// screen flow does not list them, so while a FixtureScenes lives the opener only logs them.
#include <cstdlib>

#include "toolkit/ScreenSupport.h"

namespace e2dtest {

class FixtureScenes {
public:
    FixtureScenes() { setenv(screens::kScreenFlowCheckVariable, "log", 1); }
    ~FixtureScenes() { setenv(screens::kScreenFlowCheckVariable, "fail", 1); }
    FixtureScenes(const FixtureScenes&) = delete;
    FixtureScenes& operator=(const FixtureScenes&) = delete;
};

} // namespace e2dtest
