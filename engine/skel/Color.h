#pragma once
// Straight (not premultiplied) colour with components in [0, 1].
namespace skel {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

}  // namespace skel
