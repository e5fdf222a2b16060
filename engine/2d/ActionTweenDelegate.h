#pragma once
// The receiver of a tweened value: a tween action hands each new value, with its key, here.
#include <string>

namespace e2d {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() {}
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

} // namespace e2d
