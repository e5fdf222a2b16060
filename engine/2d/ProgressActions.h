#pragma once
// Moves a progress timer's percentage to a value over a duration.
#include "2d/ActionInterval.h"

namespace e2d {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);

    ProgressTo* clone() const override;
    // Moving to an absolute value has no reverse: null.
    ProgressTo* reverse() const override;
    // The target must be a ProgressTimer.
    void startWithTarget(Node* target) override;
    void update(float time) override;

    bool initWithDuration(float duration, float percent);

protected:
    ProgressTo() {}

    float _to = 0.0f;
    float _from = 0.0f;
};

}  // namespace e2d
