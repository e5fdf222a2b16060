#pragma once
// The frame node of the battle camera rig: scaled and turned about the screen point the
// focus object is held on.
#include "2d/Sprite.h"

class QLContainer : public e2d::Sprite {
public:
    E2D_CREATE_FUNC(QLContainer)
};
