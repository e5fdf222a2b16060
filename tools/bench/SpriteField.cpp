/*
 * Simulates the moving sprites and works out what the renderers need to draw them. The constructor
 * takes every start value from a seeded generator, so fields built with the same arguments and
 * stepped equally often hold the same sprites. After that only step changes the state; byTexture
 * and screenCorners just read it.
 */
#include "SpriteField.h"

#include <cmath>

namespace bench {

namespace {

// A small generator of its own: the field must not depend on the game's random stream.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed)
        : _state(seed * 2654435761u + 1u)
    {
    }
    float unit()
    {
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

} // namespace

SpriteField::SpriteField(long count, int textures, std::uint32_t seed, int pixels, bool spin)
    : _textures(textures > 0 ? textures : 1)
    , _scale(static_cast<float>(pixels > 0 ? pixels : kDefaultPixels) / kTextureSize)
{
    Lcg random(seed);
    // Half a side on screen: 16 pixels give a scale of 0.25 and a half of 8, so x starts between 8
    // and 1128.
    const float half = kTextureSize * _scale * 0.5f;
    _sprites.resize(static_cast<size_t>(count));
    for (SpriteState& s : _sprites) {
        s.x = half + random.unit() * (kWidth - 2 * half);
        s.y = half + random.unit() * (kHeight - 2 * half);
        s.rotation = random.unit() * 360.0f;
        s.vx = (random.unit() - 0.5f) * 240.0f;
        s.vy = (random.unit() - 0.5f) * 240.0f;
        s.spin = (random.unit() - 0.5f) * 180.0f;
        // The same draws from the stream either way, so the paths are the same.
        if (!spin)
            s.rotation = s.spin = 0.0f;
    }
}

void SpriteField::step()
{
    const float half = kTextureSize * _scale * 0.5f;
    for (SpriteState& s : _sprites) {
        s.x += s.vx * kStep;
        s.y += s.vy * kStep;
        if (s.x < half || s.x > kWidth - half) {
            s.vx = -s.vx;
            // Back on the edge, the sprite is not found outside again and turned round a second
            // time.
            s.x = s.x < half ? half : kWidth - half;
        }
        if (s.y < half || s.y > kHeight - half) {
            s.vy = -s.vy;
            s.y = s.y < half ? half : kHeight - half;
        }
        // Adding 360 keeps the angle from going negative: 0 with a spin of -90 becomes 358.5.
        s.rotation = std::fmod(s.rotation + s.spin * kStep + 360.0f, 360.0f);
    }
}

std::vector<std::vector<long>> SpriteField::byTexture() const
{
    std::vector<std::vector<long>> groups(static_cast<size_t>(_textures));
    for (long i = 0; i < static_cast<long>(_sprites.size()); ++i)
        groups[static_cast<size_t>(textureOf(i))].push_back(i);
    return groups;
}

void SpriteField::screenCorners(long i, float out[8]) const
{
    const SpriteState& s = _sprites[static_cast<size_t>(i)];
    const float half = kTextureSize * _scale * 0.5f;
    const float radians = s.rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), sn = std::sin(radians);
    const float cx = s.x, cy = static_cast<float>(kHeight) - s.y;
    // Clockwise on screen with y down is the ordinary rotation of (dx, dy).
    const float dx[4] = {-half, -half, half, half};
    const float dy[4] = {-half, half, -half, half};
    // At 90 degrees c is 0 and sn is 1, so the top-left corner lands at the top right.
    for (int k = 0; k < 4; ++k) {
        out[2 * k] = cx + dx[k] * c - dy[k] * sn;
        out[2 * k + 1] = cy + dx[k] * sn + dy[k] * c;
    }
}

long minimumDrawCalls(const std::vector<long>& runLengths, long pieceQuads)
{
    long calls = 0;
    // Rounds up for each run: 10 quads in pieces of 4 take (10 + 3) / 4 = 3 calls.
    for (long run : runLengths)
        calls += (run + pieceQuads - 1) / pieceQuads;
    return calls;
}

} // namespace bench
