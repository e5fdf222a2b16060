#pragma once
#include "base/Ref.h"

// Records its destruction, to see when the frame's pool is drained.
class PoolProbe : public e2d::Ref {
public:
    explicit PoolProbe(bool* destroyed)
        : _destroyed(destroyed)
    {
    }
    ~PoolProbe() override { *_destroyed = true; }

private:
    bool* _destroyed;
};
