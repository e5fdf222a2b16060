#pragma once
// The sprite race: the same moving sprites drawn by the engine (sprites in a scene, sprite
// batch nodes), by SDL2's renderer on the same window (one copy per sprite, one geometry call
// per texture) and by SFML in a window of its own (one sprite object per sprite, one vertex
// array per texture).
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "BenchReport.h"

namespace e2d {
class SDLSurfaceView;
}

namespace bench {

class SpriteField;

// The bench textures' pixels (RGBA, 64 × 64 each), as the engine's image reader gives them.
struct TexturePixels {
    std::string file;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

struct RaceResult {
    std::string variant;
    bool ran = false;
    std::string skipped;
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    long drawCalls = -1;
    long vertices = -1;
    long minimumDrawCalls = -1;
    // Heap bytes per sprite (the engine's ways): once the sprites are made and added, and
    // after the first frame drew them (with what the renderer and the driver keep for it).
    double heapPerSpriteBuilt = -1;
    double heapPerSpriteDrawn = -1;
    // The batch node's drawn figure in a process that ran nothing before it, where the first
    // frame's driver memory is all its own (a run after the scene way reuses what that left).
    double heapPerSpriteDrawnAlone = -1;
    // The frame after the measured ones (RGBA, top row first), for the comparison.
    std::vector<unsigned char> pixels;
};

struct RaceSetup {
    long count = 0;
    int textures = 1;
    long warmup = 0;
    long frames = 0;
    unsigned seed = 1;
    int pixels = 16;
    bool spin = true;
};

// The engine's two ways; the director runs on the bench's window already.
RaceResult runEngine(e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<std::string>& textureFiles,
    bool batchNodes);
// SDL2's renderer (opengles2, batching on) on the same window, in a context of its own; the
// engine's context is current again afterwards.
RaceResult runSdl(
    e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<TexturePixels>& textures, bool geometry);
// SFML in an X window of its own; skipped (with the reason) when there is no X display or
// the build has no SFML. The engine's context is current again afterwards.
RaceResult runSfml(e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<TexturePixels>& textures,
    bool vertexArrays);
bool sfmlBuiltIn();

// How far two frames differ: the share of pixels whose colour differs by more than a
// quarter of the range in some channel, and the share each frame covers (not black).
struct PixelComparison {
    double differing = 1.0;
    double coveredA = 0;
    double coveredB = 0;
    bool same = false;
};
PixelComparison comparePixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// Runs every count with one texture and with four, each engine way and each peer asked for,
// and writes the records. The engine's context must be current.
void runSpriteBenchmark(
    const Options& options, Report& report, e2d::SDLSurfaceView* surface, const std::vector<std::string>& textureFiles);

} // namespace bench
