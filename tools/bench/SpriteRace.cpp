/*
 * Races several ways of drawing the same moving sprite field: the engine with loose sprites or
 * batch nodes, SDL's renderer with copies or geometry, and SFML. runSpriteBenchmark goes through
 * each sprite and texture count, collects one RaceResult per way, writes the rows, then derives
 * ratios and picture comparisons from those results. Each way builds its own SpriteField from the
 * same setup and steps it warmup + frames + 1 times before its picture is taken, so the pictures
 * show the same moment. Peers take over the thread's GL context, so the engine's is made current
 * again before the next way runs.
 */
#include "SpriteRace.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "BenchClock.h"
#include "SpriteField.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/linux/SDLSurfaceView.h"
#include "renderer/Image.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

namespace bench {

namespace {

// Lengths of the runs of equal texture in drawing order.
std::vector<long> textureRuns(const std::vector<int>& textureOrder)
{
    std::vector<long> runs;
    for (size_t i = 0; i < textureOrder.size(); ++i) {
        // The first entry and each change of texture open a new run: 0, 0, 1, 0 gives 2, 1, 1. An
        // empty order gives no runs.
        if (i == 0 || textureOrder[i] != textureOrder[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

bool loadPixels(const std::string& file, TexturePixels& out)
{
    e2d::Image* image = new e2d::Image();
    const std::string path = e2d::FileUtils::getInstance()->fullPathForFilename(file);
    const bool read = image->initWithImageFile(path);
    bool ok = false;
    if (read && image->getWidth() > 0 && image->getHeight() > 0) {
        const size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
        const unsigned char* data = image->getData();
        out.file = file;
        out.width = image->getWidth();
        out.height = image->getHeight();
        // Filled with 255 first, so a three-channel picture gets an opaque alpha without a step of
        // its own.
        out.rgba.assign(pixels * 4, 255);
        if (static_cast<size_t>(image->getDataLen()) == pixels * 4) {
            std::memcpy(out.rgba.data(), data, pixels * 4);
            ok = true;
        } else if (static_cast<size_t>(image->getDataLen()) == pixels * 3) {
            // Copies three bytes into each group of four, leaving the fourth at 255. Any length
            // other than 3 or 4 bytes per pixel makes the load fail.
            for (size_t p = 0; p < pixels; ++p)
                std::memcpy(&out.rgba[p * 4], &data[p * 3], 3);
            ok = true;
        }
    }
    image->release();
    return ok;
}

// Bytes in use on the C library's heap, every arena.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks big enough to be mapped on their own are not in uordblks, so hblkhd is added for
    // them.
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// Above 10 000 sprites the frame counts shrink in proportion (a peer's frame of 50 000 single
// copies takes seconds), but never below a fifth of the asked number or below `least`:
// still fixed numbers, so runs repeat.
long scaledFrames(long asked, long sprites, long least)
{
    // 300 frames at 50 000 sprites become 300 * 10000 / 50000 = 60; at 100 000 the result of 30 is
    // lifted to a fifth, again 60.
    const long scaled = sprites > 10000 ? asked * 10000 / sprites : asked;
    // The inner minimum keeps least from raising the count above what was asked: 3 frames at 50
    // 000 sprites with a least of 1 give 1, and 0 asked stays 0.
    return std::max(std::max(scaled, asked / 5), std::min(asked, least));
}

// Whether the process runs one case of the batch node and nothing before it: its drawn heap
// figure is then the alone figure already.
bool batchAloneInProcess(const Options& options)
{
    // batchHeapDrawnAlone asks its child for just this shape of run, so that the child uses its
    // own figure and does not start a further process.
    return options.benchmarks.size() == 1 && options.engineWays == std::vector<std::string>{"batch"} &&
        options.spriteCounts.size() == 1 && options.textureCounts.size() == 1;
}

// The number after "key": in a JSON line, or -1.
double jsonNumber(const std::string& line, const std::string& key)
{
    // The closing quote and the colon are part of the search, so heap_bytes_per_sprite_drawn does
    // not match the longer heap_bytes_per_sprite_drawn_alone.
    const std::string quoted = "\"" + key + "\":";
    const size_t at = line.find(quoted);
    if (at == std::string::npos)
        return -1;
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + at + quoted.size(), &end);
    return end && end != line.c_str() + at + quoted.size() ? value : -1;
}

extern "C" char** environ;

// The batch node's case run again in a process of its own (this program, one case, one frame),
// for its drawn heap figure with none of another way's driver memory in it; -1 when it fails.
double batchHeapDrawnAlone(const Options& options, const RaceSetup& setup)
{
    char self[4096];
    // readlink writes no terminator, so one byte is held back for the one added below.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return -1;
    self[length] = '\0';
    char outPattern[] = "/tmp/bench-alone-XXXXXX";
    // mkstemp replaces the Xs in outPattern and creates the file. Only the name is needed
    // afterwards, as the child is pointed at it through --out.
    const int outFd = mkstemp(outPattern);
    if (outFd < 0)
        return -1;
    close(outFd);
    // The child gets the same depth and stencil choice as this process, or its heap figure would
    // belong to a different case.
    const char* window = !wantsDepthStencil(options) ? "off" : wantsDepthStencilOnWindow(options) ? "window" : "on";
    const std::vector<std::string> args = {self, "--only", "sprites", "--engine-ways", "batch", "--peers", "none",
        "--sprites", std::to_string(setup.count), "--textures", std::to_string(setup.textures), "--frames", "1",
        "--warmup", "0", "--seed", std::to_string(setup.seed), "--sprite-pixels", std::to_string(setup.pixels),
        "--spin", setup.spin ? "on" : "off", "--depth-stencil", window, "--out", outPattern};
    // argv points into the strings of args, which must stay alive and unchanged until posix_spawn
    // has returned.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Its table and log would interleave with this one's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool started = posix_spawn(&child, self, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    double drawn = -1;
    // Only a child that ended by itself with status 0 is read; in every other case drawn keeps its
    // -1.
    if (started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream records(outPattern);
        // If the child recorded a note in place of the drawn figure, the key is absent and
        // jsonNumber gives -1 as well.
        for (std::string line; std::getline(records, line);)
            if (line.find("\"name\":\"engine-batch\"") != std::string::npos)
                drawn = jsonNumber(line, "heap_bytes_per_sprite_drawn");
    }
    std::remove(outPattern);
    return drawn;
}

} // namespace

// Draws the field with the engine, as one child of the scene per sprite or as one batch node per
// texture. setup.textures must not be larger than the number of textureFiles. The textures are
// loaded and the old scene is let go before the heap is first read, so neither is charged to the
// sprites.
RaceResult runEngine(
    e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<std::string>& textureFiles, bool batchNodes)
{
    RaceResult result;
    result.variant = batchNodes ? "engine-batch" : "engine-scene";
    e2d::Director* director = e2d::Director::getInstance();
    std::vector<e2d::Texture2D*> textures;
    for (int t = 0; t < setup.textures; ++t) {
        e2d::Texture2D* texture = director->getTextureCache()->addImage(textureFiles[static_cast<size_t>(t)]);
        if (!texture) {
            result.skipped = "the texture " + textureFiles[static_cast<size_t>(t)] + " cannot be read";
            return result;
        }
        textures.push_back(texture);
    }

    // An earlier way's sprites go first, so that the heap figures are this way's alone.
    if (director->getRunningScene()) {
        director->replaceScene(e2d::Scene::create());
        // The switch to the empty scene needs a frame to happen; the pool is emptied after it, so
        // that autoreleased objects are gone before heapBefore is read.
        director->runFrame(SpriteField::kStep, true);
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    SpriteField field(setup.count, setup.textures, setup.seed, setup.pixels, setup.spin);
    e2d::Scene* scene = e2d::Scene::create();
    // Indexed by the field's index, whichever order the sprites are created in, so place can walk
    // both lists side by side. These pointers hold no reference; the scene's tree keeps the
    // sprites alive.
    std::vector<e2d::Sprite*> sprites(static_cast<size_t>(setup.count), nullptr);
    std::vector<int> order;
    // Both lists get their memory before heapBefore, so the benchmark's own bookkeeping is not
    // counted.
    order.reserve(static_cast<size_t>(setup.count));
    const double heapBefore = heapInUse();
    auto makeSprite = [&](long i) {
        e2d::Sprite* sprite = e2d::Sprite::createWithTexture(textures[static_cast<size_t>(field.textureOf(i))]);
        sprite->setScale(field.scale());
        sprites[static_cast<size_t>(i)] = sprite;
        // Records the creation order, which is taken as the drawing order for the minimum below,
        // so makeSprite must be called in that order.
        order.push_back(field.textureOf(i));
        return sprite;
    };
    if (!batchNodes) {
        for (long i = 0; i < setup.count; ++i)
            scene->addChild(makeSprite(i));
    } else {
        // One node per texture, however many sprites: the node splits its draw where the
        // 16-bit indices end.
        for (const std::vector<long>& group : field.byTexture()) {
            if (group.empty())
                continue;
            e2d::SpriteBatchNode* node = e2d::SpriteBatchNode::createWithTexture(
                textures[static_cast<size_t>(field.textureOf(group.front()))], static_cast<ssize_t>(group.size()));
            scene->addChild(node);
            for (long i : group)
                node->addChild(makeSprite(i));
        }
    }
    // With 8 sprites and 4 textures the scene way alternates 0, 1, 2, 3, 0, 1, 2, 3 and has 8
    // runs, while the batch way has 4 runs of 2. Each run costs at least one call.
    result.minimumDrawCalls = minimumDrawCalls(textureRuns(order), e2d::kQuadsPerPiece);
    result.heapPerSpriteBuilt = (heapInUse() - heapBefore) / static_cast<double>(setup.count);

    auto place = [&]() {
        const std::vector<SpriteState>& states = field.sprites();
        for (size_t i = 0; i < states.size(); ++i) {
            sprites[i]->setPosition(states[i].x, states[i].y);
            sprites[i]->setRotation(states[i].rotation);
        }
    };
    // Puts the sprites at their start without a step, so the extra frame below does not shift this
    // field against the peers'.
    place();
    // The peers draw through a flat projection of the window; so does the engine here.
    const e2d::Director::Projection projection = director->getProjection();
    director->setProjection(e2d::Director::Projection::_2D);
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // The switch to the new scene happens in this frame.
    director->runFrame(SpriteField::kStep, true);
    // Waits for the driver to finish the frame, so that memory taken while drawing it is in the
    // figure that follows.
    glFinish();
    result.heapPerSpriteDrawn = (heapInUse() - heapBefore) / static_cast<double>(setup.count);

    e2d::Renderer* renderer = director->getRenderer();
    for (long f = 0; f < setup.warmup + setup.frames; ++f) {
        // Moving the sprites is timed along with the drawing, as it is for the peers. glFinish
        // puts the driver's outstanding work into the wall time of the frame that caused it.
        Stopwatch watch;
        field.step();
        place();
        director->runFrame(SpriteField::kStep, true);
        glFinish();
        if (f >= setup.warmup) {
            result.cpuMs.push_back(watch.cpuMs());
            result.wallMs.push_back(watch.wallMsElapsed());
        }
    }
    result.drawCalls = static_cast<long>(renderer->getDrawnBatches());
    result.vertices = static_cast<long>(renderer->getDrawnVertices());

    // Capturing is on for this one untimed frame only, so its cost stays out of the times. Its
    // step is number warmup + frames + 1, as in the peers' pictures.
    surface->setCaptureFrames(true);
    field.step();
    place();
    director->runFrame(SpriteField::kStep, true);
    surface->setCaptureFrames(false);
    result.pixels = surface->getCapturedPixels();
    director->setProjection(projection);
    result.ran = true;
    return result;
}

// Draws the field with SDL's renderer on the engine's own window, by one copy per sprite or by one
// geometry call per texture. The renderer brings a context of its own, so each return after the
// attempt to create it goes through makeContextCurrent.
RaceResult runSdl(
    e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<TexturePixels>& textures, bool geometry)
{
    RaceResult result;
    result.variant = geometry ? "sdl-geometry" : "sdl-copy";
    SDL_Window* window = SDL_GetWindowFromID(surface->getWindowId());
    int driver = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengles2") == 0)
            driver = i;
    }
    if (!window || driver < 0) {
        result.skipped = "SDL has no opengles2 renderer for the window";
        return result;
    }
    // Naming a driver turns batching off unless it is asked for: it is the renderer's default.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads this hint when a texture is created, so it must be set before the loop that makes
    // them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        result.skipped = std::string("SDL's renderer cannot start: ") + SDL_GetError();
        surface->makeContextCurrent();
        return result;
    }
    SDL_GL_SetSwapInterval(0);

    std::vector<SDL_Texture*> sdlTextures;
    for (int t = 0; t < setup.textures; ++t) {
        const TexturePixels& pixels = textures[static_cast<size_t>(t)];
        // On a little-endian machine this format means the bytes R, G, B, A in memory, the layout
        // loadPixels produces.
        SDL_Texture* texture = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        // A texture that could not be made is kept as null, so the index in this list still equals
        // the texture number.
        sdlTextures.push_back(texture);
    }

    SpriteField field(setup.count, setup.textures, setup.seed, setup.pixels, setup.spin);
    const std::vector<std::vector<long>> groups = field.byTexture();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const float side = SpriteField::kTextureSize * field.scale();
    auto draw = [&]() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const std::vector<SpriteState>& states = field.sprites();
        if (!geometry) {
            for (long i = 0; i < setup.count; ++i) {
                const SpriteState& s = states[static_cast<size_t>(i)];
                // SDL's y runs down from the top, and the rectangle is given by its top-left
                // corner: a sprite at (100, 600) with side 16 starts at (92, 32).
                const SDL_FRect to{
                    s.x - side / 2, static_cast<float>(SpriteField::kHeight) - s.y - side / 2, side, side};
                // With a null centre SDL turns the copy round the middle of the rectangle, and
                // clockwise for positive degrees, which is the field's own convention.
                SDL_RenderCopyExF(renderer, sdlTextures[static_cast<size_t>(field.textureOf(i))], nullptr, &to,
                    s.rotation, nullptr, SDL_FLIP_NONE);
            }
            return;
        }
        static const float u[4] = {0, 0, 1, 1};
        static const float v[4] = {0, 1, 0, 1};
        for (size_t t = 0; t < groups.size(); ++t) {
            vertices.resize(groups[t].size() * 4);
            indices.resize(groups[t].size() * 6);
            for (size_t k = 0; k < groups[t].size(); ++k) {
                float corners[8];
                field.screenCorners(groups[t][k], corners);
                for (int c = 0; c < 4; ++c)
                    vertices[k * 4 + static_cast<size_t>(c)] =
                        SDL_Vertex{{corners[2 * c], corners[2 * c + 1]}, {255, 255, 255, 255}, {u[c], v[c]}};
                const int base = static_cast<int>(k * 4);
                // Corners come as top-left, bottom-left, top-right, bottom-right, so the two
                // triangles share the diagonal from bottom-left to top-right. The second sprite of
                // a group has base 4 and the indices 4, 5, 6, 7, 6, 5.
                const int quad[6] = {base, base + 1, base + 2, base + 3, base + 2, base + 1};
                std::copy(quad, quad + 6, indices.begin() + static_cast<long>(k * 6));
            }
            SDL_RenderGeometry(renderer, sdlTextures[t], vertices.data(), static_cast<int>(vertices.size()),
                indices.data(), static_cast<int>(indices.size()));
        }
    };

    for (long f = 0; f < setup.warmup + setup.frames; ++f) {
        Stopwatch watch;
        field.step();
        draw();
        SDL_RenderPresent(renderer);
        glFinish();
        if (f >= setup.warmup) {
            result.cpuMs.push_back(watch.cpuMs());
            result.wallMs.push_back(watch.wallMsElapsed());
        }
    }
    field.step();
    draw();
    result.pixels.resize(static_cast<size_t>(SpriteField::kWidth) * SpriteField::kHeight * 4);
    // Read before presenting, because the back buffer's content is undefined afterwards. On
    // failure the picture is emptied, and comparePixels then sees a wrong size and compares
    // nothing.
    if (SDL_RenderReadPixels(
            renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, result.pixels.data(), SpriteField::kWidth * 4) != 0)
        result.pixels.clear();
    SDL_RenderPresent(renderer);

    // Destroying the renderer also frees its textures, so they have to go before it.
    for (SDL_Texture* texture : sdlTextures)
        if (texture)
            SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    surface->makeContextCurrent();
    result.ran = true;
    return result;
}

// Gives the share of blocks that differ and, for each picture, the share that shows something.
// Pictures of any size other than width * height * 4 bytes, such as an empty one, return the
// comparison with its initial values.
PixelComparison comparePixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    PixelComparison c;
    const size_t width = SpriteField::kWidth, height = SpriteField::kHeight;
    if (a.size() != width * height * 4 || b.size() != a.size())
        return c;
    // Blocks of 8 x 8 pixels by their mean colour: the renderers may sample a sprite's
    // outline a texel apart or round an edge to the next pixel, but the scene is the same.
    constexpr size_t kBlock = 8;
    size_t blocks = 0, differing = 0, coveredA = 0, coveredB = 0;
    // 1136 x 640 divides evenly into 142 x 80 = 11360 blocks, so no edge is left out.
    for (size_t by = 0; by + kBlock <= height; by += kBlock) {
        for (size_t bx = 0; bx + kBlock <= width; bx += kBlock) {
            long sumA[3] = {0, 0, 0}, sumB[3] = {0, 0, 0};
            for (size_t y = by; y < by + kBlock; ++y)
                for (size_t x = bx; x < bx + kBlock; ++x)
                    for (size_t k = 0; k < 3; ++k) {
                        sumA[k] += a[(y * width + x) * 4 + k];
                        sumB[k] += b[(y * width + x) * 4 + k];
                    }
            long worst = 0, lightA = 0, lightB = 0;
            for (size_t k = 0; k < 3; ++k) {
                // The worst colour channel decides. The block size is cast to long so that the
                // division stays signed: sums 2600 apart give 40 and pass, 2624 apart give 41 and
                // differ.
                worst = std::max(worst, std::abs(sumA[k] - sumB[k]) / long(kBlock * kBlock));
                lightA += sumA[k] / long(kBlock * kBlock);
                lightB += sumB[k] / long(kBlock * kBlock);
            }
            ++blocks;
            differing += worst > 40;
            // A block counts as covered when its three channel means add up to more than 48, so
            // means of 16, 16, 16 do not count and 17, 16, 16 do.
            coveredA += lightA > 48;
            coveredB += lightB > 48;
        }
    }
    c.differing = static_cast<double>(differing) / static_cast<double>(blocks);
    c.coveredA = static_cast<double>(coveredA) / static_cast<double>(blocks);
    c.coveredB = static_cast<double>(coveredB) / static_cast<double>(blocks);
    // At most 227 of the 11360 blocks may differ. Both pictures must show something, or two black
    // frames would pass as the same scene.
    c.same = c.differing <= 0.02 && c.coveredA > 0 && c.coveredB > 0;
    return c;
}

void runSpriteBenchmark(
    const Options& options, Report& report, e2d::SDLSurfaceView* surface, const std::vector<std::string>& textureFiles)
{
    // One unreadable texture stops everything before any way runs. The decoded pixels are for the
    // peers; runEngine loads the files itself through the texture cache.
    std::vector<TexturePixels> pixels(textureFiles.size());
    for (size_t t = 0; t < textureFiles.size(); ++t)
        if (!loadPixels(textureFiles[t], pixels[t])) {
            report.note("sprites", "the bench texture " + textureFiles[t] + " cannot be read; nothing runs");
            return;
        }
    const bool peers = !options.peers.empty();
    if (!peers)
        report.note("sprites", "no peers asked for: the engine side runs alone");
    report.line("sprites: CPU ms per frame (median / p95) over %ld frames after %ld of warm-up (fewer above 10 000 "
                "sprites)",
        options.frames, options.warmup);
    report.line("  %-7s %-3s %-14s %9s %9s %9s %8s %8s %10s %11s %7s", "sprites", "tex", "variant", "cpu med",
        "cpu p95", "wall med", "draws", "minimum", "vertices", "B/sprite", "alone");

    for (long count : options.spriteCounts) {
        for (long textureCount : options.textureCounts) {
            const int textures = static_cast<int>(textureCount);
            // The warm-up may shrink to nothing, but at least one frame is measured if any was
            // asked for.
            RaceSetup setup{count, textures, scaledFrames(options.warmup, count, 0),
                scaledFrames(options.frames, count, 1), options.seed, static_cast<int>(options.spritePixels),
                options.spin};
            std::vector<RaceResult> results;
            for (const std::string& way : options.engineWays) {
                results.push_back(runEngine(surface, setup, textureFiles, way == "batch"));
                // This reference holds only until the next push_back, which may move the results.
                RaceResult& r = results.back();
                if (way == "batch" && r.ran)
                    r.heapPerSpriteDrawnAlone =
                        batchAloneInProcess(options) ? r.heapPerSpriteDrawn : batchHeapDrawnAlone(options, setup);
            }
            for (const std::string& peer : options.peers) {
                if (peer == "sdl") {
                    results.push_back(runSdl(surface, setup, pixels, false));
                    results.push_back(runSdl(surface, setup, pixels, true));
                } else if (peer == "sfml") {
                    results.push_back(runSfml(surface, setup, pixels, false));
                    results.push_back(runSfml(surface, setup, pixels, true));
                }
            }
            for (const RaceResult& r : results) {
                Record record("sprites", r.variant);
                record.set("sprites", count)
                    .set("textures", textures)
                    .set("frames", setup.frames)
                    .set("warmup", setup.warmup)
                    .set("sprite_pixels", options.spritePixels)
                    .set("spin", options.spin);
                if (!r.ran) {
                    record.set("skipped", r.skipped);
                    report.write(record);
                    report.line(
                        "  %-7ld %-3d %-14s skipped: %s", count, textures, r.variant.c_str(), r.skipped.c_str());
                    continue;
                }
                const Summary cpu = summarize(r.cpuMs), wall = summarize(r.wallMs);
                record.set("cpu_ms", cpu).set("wall_ms", wall);
                // A first frame cannot make the sprites take less than they took when made: a
                // drawn figure below the built one is the driver giving back what it kept from
                // the run before, and measures nothing of this one.
                const bool drawnMeasured = r.heapPerSpriteDrawn >= r.heapPerSpriteBuilt;
                // A negative figure counts as not measured: it is left out of the record and
                // becomes a dash in the table. runSdl sets no draw counts and no heap figures.
                if (r.drawCalls >= 0) {
                    record.set("draw_calls", r.drawCalls)
                        .set("draw_calls_minimum", r.minimumDrawCalls)
                        .set("vertices", r.vertices)
                        .set("heap_bytes_per_sprite_built", r.heapPerSpriteBuilt);
                    if (drawnMeasured)
                        record.set("heap_bytes_per_sprite_drawn", r.heapPerSpriteDrawn);
                    else
                        record.set(
                            "heap_drawn_note", "the driver freed memory of the run before in this run's first frame");
                    if (r.heapPerSpriteDrawnAlone >= 0)
                        record.set("heap_bytes_per_sprite_drawn_alone", r.heapPerSpriteDrawnAlone);
                }
                report.write(record);
                std::string heap = "-";
                if (r.heapPerSpriteBuilt >= 0)
                    heap = std::to_string(std::lround(r.heapPerSpriteBuilt)) + "/" +
                        (drawnMeasured ? std::to_string(std::lround(r.heapPerSpriteDrawn)) : std::string("n/a"));
                const std::string alone =
                    r.heapPerSpriteDrawnAlone >= 0 ? std::to_string(std::lround(r.heapPerSpriteDrawnAlone)) : "-";
                // The strings made by to_string live until the end of this call, so the pointers
                // taken from them stay valid while the row is formatted.
                report.line("  %-7ld %-3d %-14s %9.3f %9.3f %9.3f %8s %8s %10s %11s %7s", count, textures,
                    r.variant.c_str(), cpu.median, cpu.p95, wall.median,
                    r.drawCalls >= 0 ? std::to_string(r.drawCalls).c_str() : "-",
                    r.minimumDrawCalls >= 0 ? std::to_string(r.minimumDrawCalls).c_str() : "-",
                    r.vertices >= 0 ? std::to_string(r.vertices).c_str() : "-", heap.c_str(), alone.c_str());
            }

            // The engine's better way against each peer's way, and against the best of them.
            auto find = [&](const std::string& name) -> const RaceResult* {
                // Only a way that ran is returned, so a null means there is nothing to compare.
                // The pointers reach into results, which must not grow from here on.
                for (const RaceResult& r : results)
                    if (r.variant == name && r.ran)
                        return &r;
                return nullptr;
            };
            const RaceResult* engine = nullptr;
            for (const char* name : {"engine-scene", "engine-batch"}) {
                const RaceResult* r = find(name);
                // The lower median CPU time wins; on a tie engine-scene stays, as it is looked at
                // first.
                if (r && (!engine || summarize(r->cpuMs).median < summarize(engine->cpuMs).median))
                    engine = r;
            }
            const RaceResult* bestPeer = nullptr;
            for (const RaceResult& r : results) {
                if (!r.ran || r.variant.rfind("engine", 0) == 0)
                    continue;
                if (engine) {
                    // Below 1 the engine takes less CPU time: 0.6 ms against 0.8 ms gives 0.75.
                    const double ratio = summarize(engine->cpuMs).median / summarize(r.cpuMs).median;
                    report.write(Record("sprites", "ratio")
                                     .set("sprites", count)
                                     .set("textures", textures)
                                     .set("engine", engine->variant)
                                     .set("peer", r.variant)
                                     .set("cpu_ratio", ratio));
                }
                if (!bestPeer || summarize(r.cpuMs).median < summarize(bestPeer->cpuMs).median)
                    bestPeer = &r;
            }
            // By the main thread's CPU (the driver's rasteriser threads left out) and by wall time,
            // against the same peer. The goal is the batch node's.
            auto againstBest = [&](const RaceResult* way, const char* name, bool goal) {
                // Without an engine way or a peer that ran there is no ratio, so neither a record
                // nor a row is written.
                if (!way || !bestPeer)
                    return;
                const double byCpu = summarize(way->cpuMs).median / summarize(bestPeer->cpuMs).median;
                // bestPeer was chosen by CPU time, so another peer may have the better wall time.
                const double byWall = summarize(way->wallMs).median / summarize(bestPeer->wallMs).median;
                Record record("sprites", name);
                record.set("sprites", count)
                    .set("textures", textures)
                    .set("engine", way->variant)
                    .set("peer", bestPeer->variant)
                    .set("cpu_ratio", byCpu)
                    .set("wall_ratio", byWall);
                if (goal && count == 10000)
                    record.set("goal", "0.8 or below, the batch node by the main thread's CPU");
                report.write(record);
                report.line("  %-7ld %-3d %s %s / best peer %s: main-thread CPU ratio %.2f, wall ratio %.2f%s", count,
                    textures, goal ? "batch node" : "engine's better way", way->variant.c_str(),
                    bestPeer->variant.c_str(), byCpu, byWall, goal && count == 10000 ? " (goal 0.8 or below)" : "");
            };
            againstBest(engine, "ratio_best_peer", false);
            againstBest(find("engine-batch"), "ratio_batch_best_peer", true);

            // Pairs that draw the same sprites in the same order.
            std::vector<std::pair<std::string, std::string>> pairs = {{"engine-scene", "sdl-copy"},
                {"engine-batch", "sdl-geometry"}, {"engine-scene", "sfml-sprite"}, {"engine-batch", "sfml-array"}};
            // With one texture byTexture yields a single group in index order, so both engine ways
            // draw in the same order. With more, overlapping sprites could cover each other
            // differently.
            if (textures == 1)
                pairs.insert(pairs.begin(), {"engine-scene", "engine-batch"});
            for (const auto& [left, right] : pairs) {
                const RaceResult* a = find(left);
                const RaceResult* b = find(right);
                if (!a || !b)
                    continue;
                const PixelComparison c = comparePixels(a->pixels, b->pixels);
                report.write(Record("sprites", "pixels")
                                 .set("sprites", count)
                                 .set("textures", textures)
                                 .set("a", left)
                                 .set("b", right)
                                 .set("differing", c.differing)
                                 .set("covered_a", c.coveredA)
                                 .set("covered_b", c.coveredB)
                                 .set("same", c.same));
                report.line("  %-7ld %-3d pixels %s vs %s: %.2f%% differ, %s", count, textures, left.c_str(),
                    right.c_str(), c.differing * 100.0, c.same ? "same scene" : "DIFFERENT");
            }
        }
    }
    // The sprites go with their scene.
    e2d::Director* director = e2d::Director::getInstance();
    // As in runEngine, a frame carries out the switch and the pool then lets go of what is left.
    director->replaceScene(e2d::Scene::create());
    director->runFrame(SpriteField::kStep, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace bench
