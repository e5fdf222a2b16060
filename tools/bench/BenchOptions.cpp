/*
 * Turns the bench program's argument list into an Options value and supplies the name lists,
 * defaults and help text that go with it. A caller starts from defaultOptions, and parseOptions
 * overwrites only the fields whose flags are given, so an option left out keeps its default. The
 * three name lists feed the defaults, the checks and the help text alike. Parsing stops at the
 * first error and ends by opening the output file for writing. The two depth-stencil functions
 * then resolve that option for whoever makes the window.
 */
#include "BenchOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// Every item, empty ones included ("" is one empty item), so that none goes unchecked.
std::vector<std::string> splitList(const std::string& text)
{
    // std::getline yields nothing from an empty stream, so without this case an empty value would
    // pass as an empty list instead of being refused as an unknown name or a bad count.
    if (text.empty())
        return {""};
    std::vector<std::string> out;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        out.push_back(item);
    // getline does not report an empty item after a final comma: "a,b," gives a and b in the loop
    // and the third, empty one here. The middle item of "a,,b" comes out of the loop itself.
    if (!text.empty() && text.back() == ',')
        out.emplace_back();
    return out;
}

// The separator goes in front of a name once out holds text, so {"sdl", "sfml"} becomes "sdl,
// sfml" with nothing to trim at the end.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// A whole number of at least `least`, written in plain decimal digits and of sane size.
bool readCount(const std::string& text, long least, long& out)
{
    // Nine digits at most, so the largest value is 999999999, which fits even a 32-bit long;
    // strtol cannot overflow and needs no errno check. Signs, spaces and fractions fail the digit
    // test.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // out is written before the lower bound is tested, so on false it may hold the refused number.
    // Base 10 is explicit: "010" reads as 10, not as octal 8.
    out = std::strtol(text.c_str(), nullptr, 10);
    return out >= least;
}

bool known(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// parseOptions sorts the chosen names into this order, so moving an entry changes the order of the
// run. A name added here is at once accepted by --only, listed in the help and part of the default
// run.
const std::vector<std::string>& benchmarkNames()
{
    static const std::vector<std::string> names = {"sprites", "battle", "fill", "headless", "scene", "launch"};
    return names;
}

const std::vector<std::string>& peerNames()
{
    static const std::vector<std::string> names = {"sdl", "sfml"};
    return names;
}

const std::vector<std::string>& engineWayNames()
{
    static const std::vector<std::string> names = {"scene", "batch"};
    return names;
}

// Fields not set here keep the initialisers of Options: 16 pixel sprites that spin, "auto" for
// depth and stencil, seed 1 and no game program.
Options defaultOptions(const std::string& benchResources, const std::string& gameResources)
{
    Options options;
    options.benchmarks = benchmarkNames();
    options.spriteCounts = {1000, 10000, 50000};
    options.textureCounts = {1, 4};
    options.frames = 200;
    options.warmup = 30;
    options.battleFrames = 600;
    options.battleMonsters = 200;
    options.battleProjectiles = 30;
    // Twenty minutes of battle time: longer than any level lasts.
    options.levelFrames = 60L * 60 * 20;
    // Copied before any argument is read, so --level-frames alone leaves this cap at 60 * 60 * 20
    // = 72000 frames.
    options.fillFrames = options.levelFrames;
    options.reads = 200;
    // Ten seconds: the comic, the loading screen and the battle's opening.
    options.launchFrames = 600;
    options.peers = peerNames();
    options.engineWays = engineWayNames();
    options.out = "bench-results.jsonl";
    options.benchResources = benchResources;
    options.gameResources = gameResources;
    return options;
}

// The names come from the lists above, but the ranges and the default of 16 are typed by hand and
// must be kept in step with parseOptions and Options.
std::string usage()
{
    return "usage: benchmarks [--only NAMES] [--sprites COUNTS] [--textures COUNTS] [--frames N] [--warmup N]\n"
           "                  [--battle-frames N] [--battle-monsters N] [--battle-projectiles N]\n"
           "                  [--sprite-pixels N] [--spin on|off] [--depth-stencil on|window|off|auto]\n"
           "                  [--level-frames N] [--fill-frames N] [--reads N] [--peers NAMES|none]\n"
           "                  [--engine-ways NAMES] [--seed N] [--launch-frames N] [--game PROGRAM]\n"
           "                  [--out FILE] [--resources DIR] [--game-resources DIR]\n"
           "  NAMES: a comma-separated list of " +
        joined(benchmarkNames()) +
        "\n"
        "  COUNTS: comma-separated lists (of sprites; of textures, 1 to 4)\n"
        "  --sprite-pixels: the sprites' side on screen, 1 to 256 (default 16); --spin: whether they turn\n"
        "  --depth-stencil: on: the game's window (depth and stencil offscreen for the frames that clip);\n"
        "                   window: depth and stencil on the window itself; off: none (auto: on when battle or\n"
        "                   fill runs)\n"
        "  --peers: " +
        joined(peerNames()) +
        " (default both), or none for the engine alone\n"
        "  --engine-ways: " +
        joined(engineWayNames()) + " (default both)\n";
}

// Each flag except help takes exactly one value. A repeated flag replaces the earlier one, lists
// included: "--sprites 10 --sprites 20" leaves only 20. After a false return the options may be
// partly changed and should not be used.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Help also ends in false, with the bare word "help" as the error for the caller to
            // recognise. It is tested before the check for a value, so it works as the last
            // argument.
            error = "help";
            return false;
        }
        if (flag.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + flag + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        // The value is consumed here, so the loop's own increment lands on the next flag. It is
        // taken as it stands, even when it begins with dashes.
        const std::string& value = args[++i];
        // count stays null unless the flag is one of the plain counts in the last branch, which is
        // how an unknown option is noticed there.
        long* count = nullptr;
        long least = 1;
        if (flag == "--only") {
            options.benchmarks.clear();
            for (const std::string& name : splitList(value)) {
                if (!known(benchmarkNames(), name)) {
                    error = "unknown benchmark \"" + name + "\" (known: " + joined(benchmarkNames()) + ")";
                    return false;
                }
                // A name given twice is kept once, so "battle,battle" asks for a single run.
                if (!known(options.benchmarks, name))
                    options.benchmarks.push_back(name);
            }
            // Always in the running order, whatever order they were named in.
            std::vector<std::string> ordered;
            // Walking the full list and keeping the chosen names does the sorting: "fill,sprites"
            // becomes sprites, fill.
            for (const std::string& name : benchmarkNames())
                if (known(options.benchmarks, name))
                    ordered.push_back(name);
            options.benchmarks = ordered;
        } else if (flag == "--sprites") {
            // Unlike names, counts keep the order and the duplicates they were typed with.
            options.spriteCounts.clear();
            for (const std::string& item : splitList(value)) {
                long n = 0;
                if (!readCount(item, 1, n)) {
                    error = "--sprites needs positive whole numbers, not \"" + item + "\"";
                    return false;
                }
                options.spriteCounts.push_back(n);
            }
        } else if (flag == "--textures") {
            options.textureCounts.clear();
            for (const std::string& item : splitList(value)) {
                long n = 0;
                if (!readCount(item, 1, n) || n > 4) {
                    error = "--textures needs whole numbers from 1 to 4, not \"" + item + "\"";
                    return false;
                }
                options.textureCounts.push_back(n);
            }
        } else if (flag == "--peers") {
            options.peers.clear();
            // "none" counts only as the whole value; in "none,sdl" it is looked up as a peer and
            // refused.
            if (value != "none") {
                for (const std::string& name : splitList(value)) {
                    if (!known(peerNames(), name)) {
                        error = "unknown peer \"" + name + "\" (known: " + joined(peerNames()) + ", or none)";
                        return false;
                    }
                    if (!known(options.peers, name))
                        options.peers.push_back(name);
                }
            }
        } else if (flag == "--engine-ways") {
            // There is no "none" here, and an empty value is refused as an unknown way, so at
            // least one way remains.
            options.engineWays.clear();
            for (const std::string& name : splitList(value)) {
                if (!known(engineWayNames(), name)) {
                    error = "unknown engine way \"" + name + "\" (known: " + joined(engineWayNames()) + ")";
                    return false;
                }
                if (!known(options.engineWays, name))
                    options.engineWays.push_back(name);
            }
        } else if (flag == "--sprite-pixels") {
            if (!readCount(value, 1, options.spritePixels) || options.spritePixels > 256) {
                error = "--sprite-pixels needs a whole number from 1 to 256, not \"" + value + "\"";
                return false;
            }
        } else if (flag == "--spin") {
            if (value != "on" && value != "off") {
                error = "--spin needs on or off, not \"" + value + "\"";
                return false;
            }
            options.spin = value == "on";
        } else if (flag == "--depth-stencil") {
            if (value != "on" && value != "window" && value != "off" && value != "auto") {
                error = "--depth-stencil needs on, window, off or auto, not \"" + value + "\"";
                return false;
            }
            options.depthStencil = value;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--resources") {
            options.benchResources = value;
        } else if (flag == "--game-resources") {
            options.gameResources = value;
        } else if (flag == "--game") {
            options.gameProgram = value;
        } else if (flag == "--seed") {
            // Zero is a valid seed, and the nine digit limit keeps the cast to unsigned free of
            // loss.
            long seed = 0;
            if (!readCount(value, 0, seed)) {
                error = "--seed needs a whole number, not \"" + value + "\"";
                return false;
            }
            options.seed = static_cast<unsigned>(seed);
        } else {
            // This chain only picks the target field and its minimum; reading the number and
            // wording the error are shared below.
            if (flag == "--frames")
                count = &options.frames;
            else if (flag == "--warmup") {
                count = &options.warmup;
                least = 0;
            } else if (flag == "--battle-frames")
                count = &options.battleFrames;
            else if (flag == "--battle-monsters")
                count = &options.battleMonsters;
            else if (flag == "--battle-projectiles")
                count = &options.battleProjectiles;
            else if (flag == "--level-frames")
                count = &options.levelFrames;
            else if (flag == "--fill-frames")
                count = &options.fillFrames;
            else if (flag == "--reads")
                count = &options.reads;
            else if (flag == "--launch-frames")
                count = &options.launchFrames;
            if (!count) {
                error = "unknown option " + flag;
                return false;
            }
            // "--warmup 0" passes because its minimum is 0, while "--frames 0" fails and is told
            // that a positive whole number is needed.
            if (!readCount(value, least, *count)) {
                error = flag + " needs a " + (least == 0 ? "whole number" : "positive whole number") + ", not \"" +
                    value + "\"";
                return false;
            }
        }
    }
    if (options.out.empty()) {
        error = "--out needs a file name";
        return false;
    }
    // Finding out now that the records cannot be written spares a run that would be lost.
    std::ofstream probe(options.out, std::ios::binary | std::ios::trunc);
    // The file has been created or emptied by now, so records of an earlier run under the same
    // name are gone. Every other check comes first, which means a mistyped option leaves the old
    // file untouched.
    if (!probe) {
        error = "cannot write the output file " + options.out + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool wantsDepthStencil(const Options& options)
{
    // An explicit word decides by itself, whatever runs; only "auto" goes on to look at the chosen
    // benchmarks.
    if (options.depthStencil != "auto")
        return options.depthStencil == "on" || options.depthStencil == "window";
    // The battle and the fill draw the game, whose clipping nodes need the stencil; the sprite
    // race draws none, and the peers' windows have neither buffer.
    return known(options.benchmarks, "battle") || known(options.benchmarks, "fill");
}

// False for "auto" too, so buffers on the window itself have to be asked for by name.
bool wantsDepthStencilOnWindow(const Options& options) { return options.depthStencil == "window"; }

} // namespace bench
