#pragma once
// The bench program's command line: which benchmarks run, how many sprites, frames and reads,
// which peers race the engine, and where the JSON-lines records go. Everything is checked
// before anything runs.
#include <string>
#include <vector>

namespace bench {

struct Options {
    // In the order they run.
    std::vector<std::string> benchmarks;
    std::vector<long> spriteCounts;
    // How many of the four bench textures the sprites wear, interleaved: 1 and 4 by default.
    std::vector<long> textureCounts;
    // The sprites' side on screen in pixels, and whether they turn as they move.
    long spritePixels = 16;
    bool spin = true;
    // "on": the game's window (its frames that clip drawn offscreen with depth and stencil),
    // "window": a window with depth and stencil buffers of its own, every frame drawn on it,
    // "off": no depth or stencil anywhere, or "auto" (on when a benchmark that draws the game's
    // screens runs, whose clipping nodes need the stencil).
    std::string depthStencil = "auto";
    long frames = 0;
    long warmup = 0;
    // Frames of the battle-frame measurement and the cap on the headless level run.
    long battleFrames = 0;
    long levelFrames = 0;
    // The cap on the drawn level the fill benchmark plays with the bot.
    long fillFrames = 0;
    // The battle frame's load: live monsters and projectiles in flight.
    long battleMonsters = 0;
    long battleProjectiles = 0;
    long reads = 0;
    std::vector<std::string> peers;
    // The engine's ways in the sprite race: "scene" (sprites in a scene) and "batch" (batch
    // nodes); one alone keeps the other's driver memory out of its heap figures.
    std::vector<std::string> engineWays;
    std::string out;
    std::string benchResources;
    std::string gameResources;
    // The game program the launch benchmark starts, and the frames it runs for.
    std::string gameProgram;
    long launchFrames = 0;
    unsigned seed = 1;
};

// Every benchmark name, in running order.
const std::vector<std::string>& benchmarkNames();
// Every peer that can race the engine in the sprite benchmark.
const std::vector<std::string>& peerNames();
// The engine's ways of drawing the race.
const std::vector<std::string>& engineWayNames();

// The defaults of a normal run, with the build's resource folders.
Options defaultOptions(const std::string& benchResources, const std::string& gameResources);

// Fills `options` from the arguments (argv[0] excluded). False with one line in `error` on an
// unknown option or name, a count that is not a positive whole number, a value missing or an
// output file that cannot be written (it is created, or truncated, to find out).
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string usage();

// Whether the window is made with depth and stencil for these options ("auto" resolved), and
// whether they are the window's own rather than an offscreen target's.
bool wantsDepthStencil(const Options& options);
bool wantsDepthStencilOnWindow(const Options& options);

} // namespace bench
