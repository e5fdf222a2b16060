#pragma once
// The moving sprites every renderer draws: the same seeded start, the same motion per frame
// (straight lines bouncing off the window's edges, a steady spin), in the engine's
// coordinates (origin bottom left, y up; rotation in degrees clockwise).
#include <cstdint>
#include <vector>

namespace bench {

struct SpriteState {
    float x, y, rotation;
    float vx, vy, spin;
};

class SpriteField {
public:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;
    // The textures' size; by default drawn at 16 × 16 pixels on screen, so that filling the
    // pixels (the rasteriser's threads) does not drown what the renderers do.
    static constexpr int kTextureSize = 64;
    static constexpr int kDefaultPixels = 16;
    static constexpr float kStep = 1.0f / 60.0f;

    // `pixels`: the sprites' side on screen; `spin`: whether they turn (else they keep the
    // rotation 0 and only move).
    SpriteField(long count, int textures, std::uint32_t seed, int pixels = kDefaultPixels, bool spin = true);
    void step();
    // The scale that draws a texture at the sprites' side.
    float scale() const { return _scale; }
    const std::vector<SpriteState>& sprites() const { return _sprites; }
    int textures() const { return _textures; }
    // Sprite i wears texture i mod textures: with four, neighbours in drawing order differ.
    int textureOf(long i) const { return static_cast<int>(i % _textures); }
    // The sprites of each texture in drawing order (for the renderers that draw by texture).
    std::vector<std::vector<long>> byTexture() const;

    // The four corners (top-left, bottom-left, top-right, bottom-right) of sprite i on screen,
    // with y down from the top edge.
    void screenCorners(long i, float out[8]) const;

private:
    std::vector<SpriteState> _sprites;
    int _textures;
    float _scale;
};

// Draw calls the design allows at least: one per material run, split into the renderer's
// pieces of `pieceQuads` (the quad buffer holds a whole number of them).
long minimumDrawCalls(const std::vector<long>& runLengths, long pieceQuads);

} // namespace bench
