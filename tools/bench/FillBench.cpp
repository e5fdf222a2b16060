/*
 * Measures what drawing full screens costs per frame, in CPU time of the whole process and in wall
 * time. The subjects are plain window-sized pictures, a level played by the bot, the crowded field
 * and two game screens with and without the iris. They share one Director, so the measurements
 * here put an empty scene in place when they finish, to keep their nodes out of the next one. The
 * opaque floor runs first because the screens and the final ratios are divided by its figure.
 */
#include "FillBench.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "BattleBench.h"
#include "BenchClock.h"
#include "PlayerBot.h"
#include "base/AutoreleasePool.h"
#include "base/EventListenerCustom.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "toolkit/ScreenSupport.h"

namespace bench {

namespace {

// The pictures are made at this size and placed at half of it, (568, 320), so these two must match
// the area the scene covers.
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// The scenes advance by this fixed step however long a frame really takes, so slow drawing does
// not change what is drawn.
constexpr float kStep = 1.0f / 60.0f;

// A full-window picture: opaque (RGB, drawn with blending off, as an opaque picture needs) or
// half transparent (RGBA with premultiplied alpha, blended).
e2d::Sprite* windowPicture(bool opaque)
{
    const int channels = opaque ? 3 : 4;
    // 1136 * 640 pixels make 2181120 bytes at three channels and 2908160 at four; the size and the
    // index below must use the same channel count.
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * channels));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &pixels[static_cast<size_t>((y * kWidth + x) * channels)];
            // Red and green run from 0 to 254 across the picture, as 1135 * 255 / 1136 rounds down
            // to 254, and blue changes from pixel to pixel.
            p[0] = static_cast<unsigned char>(x * 255 / kWidth);
            p[1] = static_cast<unsigned char>(y * 255 / kHeight);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
            if (!opaque) {
                // Premultiplied colours must already carry their alpha: with alpha 128 a red of
                // 200 is stored as 100. Halving gives at most 127, so no colour exceeds its alpha.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<unsigned char>(p[c] / 2);
                p[3] = 128;
            }
        }
    auto* texture = new e2d::Texture2D();
    if (!texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
            opaque ? e2d::Texture2D::PixelFormat::RGB888 : e2d::Texture2D::PixelFormat::RGBA8888, kWidth, kHeight,
            e2d::Size(kWidth, kHeight))) {
        texture->release();
        return nullptr;
    }
    e2d::Sprite* sprite = e2d::Sprite::createWithTexture(texture);
    // Gives up the reference that came with new. The sprite holds its own from here on; if no
    // sprite was made, this frees the texture.
    texture->release();
    if (!sprite)
        return nullptr;
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    sprite->setBlendFunc(opaque ? e2d::BlendFunc::DISABLE : e2d::BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}

// ran stays false when a picture could not be made, which tells runFillBenchmark that there is
// nothing to divide by.
struct FloorFigures {
    bool ran = false;
    double processCpuMsPerFrame = 0;
    double wallMsPerFrame = 0;
};

// Draws the opaque picture alone or, when blended, with the half transparent one on top, so that
// every pixel is filled twice and the second time mixed with what is there.
FloorFigures measureFloor(const Options& options, Report& report, bool blended)
{
    FloorFigures figures;
    const char* name = blended ? "floor-opaque-blended" : "floor-opaque";
    e2d::Director* director = e2d::Director::getInstance();
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Sprite* opaque = windowPicture(true);
    e2d::Sprite* over = blended ? windowPicture(false) : nullptr;
    if (!opaque || (blended && !over)) {
        report.note("fill", std::string(name) + ": the picture cannot be made");
        return figures;
    }
    scene->addChild(opaque);
    if (over)
        scene->addChild(over);
    // The director may not have a scene yet, for instance when fill is the only benchmark chosen,
    // and then the first one has to be started rather than swapped in.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // The extra frame makes sure that the change of scene and first-use work stay out of the
    // timing even with --warmup 0.
    for (long f = 0; f < options.warmup + 1; ++f)
        director->runFrame(kStep, true);
    // Waits until the warm-up's drawing is done, so that none of it is charged to the timed
    // frames.
    glFinish();
    const Stopwatch watch;
    for (long f = 0; f < options.frames; ++f)
        director->runFrame(kStep, true);
    // Waits again before the clocks are read; otherwise drawing still queued would be missing from
    // the figures.
    glFinish();
    figures.ran = true;
    figures.processCpuMsPerFrame = watch.processCpuMsElapsed() / static_cast<double>(options.frames);
    figures.wallMsPerFrame = watch.wallMsElapsed() / static_cast<double>(options.frames);
    // The draw calls are read once, after the last timed frame, and are not an average over the
    // run.
    report.write(Record("fill", name)
                     .set("frames", options.frames)
                     .set("process_cpu_ms_per_frame", figures.processCpuMsPerFrame)
                     .set("wall_ms_per_frame", figures.wallMsPerFrame)
                     .set("draw_calls", static_cast<long>(director->getRenderer()->getDrawnBatches())));
    report.line("  %-22s every thread %.2f ms a frame (wall %.2f ms), %ld frames", name, figures.processCpuMsPerFrame,
        figures.wallMsPerFrame, options.frames);
    // The order matters: the replacement is requested, one frame carries it out, and clearing the
    // pool drops the autoreleased references that remain. The figures are already taken, so none
    // of this is timed.
    director->replaceScene(e2d::Scene::create());
    director->runFrame(kStep, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return figures;
}

// Keeps the main thread's CPU time beside the whole process's; the difference is the work of the
// other threads.
struct BotBattleFigures {
    bool ran = false;
    long frames = 0;
    std::string result;
    double processCpuMsPerFrame = 0;
    double wallMsPerFrame = 0;
    double mainCpuMsPerFrame = 0;
};

// Level 1-1 from the bench's seed, drawn, the player bot playing it as battle_run --bot does,
// to its end or the frame cap.
BotBattleFigures measureBotBattle(const Options& options, Report& report)
{
    BotBattleFigures figures;
    BattleRunSettings settings;
    settings.levelKey = 111;
    settings.seed = options.seed;
    settings.draw = true;
    BattleRunner runner(settings);
    if (!runner.start()) {
        report.note("fill", "battle-1-1: the battle cannot start");
        return figures;
    }
    PlayerBotSettings botSettings;
    botSettings.seed = options.seed;
    PlayerBot bot(botSettings);
    // Stands unless the loop sees the battle end, so it is also the result of a run stopped by the
    // frame cap.
    figures.result = "not ended";
    // There is no warm-up here: the battle's first frames are part of the average.
    glFinish();
    const Stopwatch watch;
    while (runner.frameCount() < options.fillFrames) {
        // The bot acts before the step, so what it does can count in that same frame.
        bot.frame(runner.battle());
        runner.step();
        const int state = runner.battle() ? runner.battle()->getGameState() : 0;
        // Reaching the award check already counts as won; the frames after it are neither played
        // nor timed.
        if (state == GameScene::kStateSkillAwardCheck || state == GameScene::kStateLost) {
            figures.result = state == GameScene::kStateLost ? "lost" : "won";
            break;
        }
    }
    glFinish();
    figures.frames = runner.frameCount();
    // With no frames played the divisor becomes 1 instead of 0, and ran stays false so that no
    // ratio is written.
    const double frames = static_cast<double>(std::max(1L, figures.frames));
    figures.ran = figures.frames > 0;
    figures.processCpuMsPerFrame = watch.processCpuMsElapsed() / frames;
    figures.wallMsPerFrame = watch.wallMsElapsed() / frames;
    figures.mainCpuMsPerFrame = watch.cpuMs() / frames;
    report.write(Record("fill", "battle-1-1")
                     .set("level", 111L)
                     .set("seed", static_cast<long>(options.seed))
                     .set("frames", figures.frames)
                     .set("result", figures.result)
                     .set("process_cpu_ms_per_frame", figures.processCpuMsPerFrame)
                     .set("main_thread_cpu_ms_per_frame", figures.mainCpuMsPerFrame)
                     .set("wall_ms_per_frame", figures.wallMsPerFrame));
    report.line("  %-22s every thread %.2f ms a frame (main thread %.2f, wall %.2f ms), %ld frames, %s", "battle-1-1",
        figures.processCpuMsPerFrame, figures.mainCpuMsPerFrame, figures.wallMsPerFrame, figures.frames,
        figures.result.c_str());
    // The runner still exists while its scene is replaced; it is destroyed only when the function
    // returns.
    e2d::Director::getInstance()->replaceScene(e2d::Scene::create());
    e2d::Director::getInstance()->runFrame(kStep, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return figures;
}

// A screen of the game's pack drawn `frames` times as it is (its scroll views clip with the
// scissor), or under the iris that opens and closes a battle: a clipping node with the
// stencil, inverted, with an alpha threshold, as the battle makes it, half open. On the game's
// window a frame that clips is drawn offscreen and copied; on a window with its own depth and
// stencil (--depth-stencil window) every frame is drawn in place.
void measureClippingScreen(const Options& options, Report& report, const char* file, bool iris, double floorMs)
{
    e2d::Director* director = e2d::Director::getInstance();
    e2d::Node* root = screens::openScreenFile(file);
    if (!root) {
        report.note("fill", std::string("screen ") + file + ": cannot be read");
        return;
    }
    e2d::Scene* scene = e2d::Scene::create();
    scene->addChild(root);
    if (iris) {
        e2d::Sprite* stencil = e2d::Sprite::create("person_loading.png");
        e2d::Sprite* cover = e2d::Sprite::create("maskSpr100.jpg");
        if (!stencil || !cover) {
            report.note("fill", "the iris's pictures cannot be read");
            return;
        }
        stencil->setScale(10);
        auto* clip = e2d::ClippingNode::create(stencil);
        // Inverted, the cover is drawn outside the stencil's shape. The alpha threshold makes that
        // shape the picture's more opaque part instead of its whole rectangle.
        clip->setInverted(true);
        clip->setAlphaThreshold(0.5f);
        clip->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        clip->addChild(cover);
        // The high order puts the iris above the screen, which was added at the default order.
        scene->addChild(clip, 2000);
    }
    director->replaceScene(scene);
    long clipped = 0;
    // After the visit the renderer knows whether anything in this frame asked for depth or
    // stencil, so each such frame adds one to clipped.
    auto* listener =
        e2d::EventListenerCustom::create(e2d::Director::EVENT_AFTER_VISIT, [&clipped, director](e2d::EventCustom*) {
            if (director->getRenderer()->isDepthStencilRequired())
                ++clipped;
        });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (long f = 0; f < options.warmup + 1; ++f)
        director->runFrame(kStep, true);
    // Forgets the warm-up frames, so clipped can be compared directly with options.frames.
    clipped = 0;
    glFinish();
    const Stopwatch watch;
    for (long f = 0; f < options.frames; ++f)
        director->runFrame(kStep, true);
    glFinish();
    const double cpuMs = watch.processCpuMsElapsed() / static_cast<double>(options.frames);
    const double wallMs = watch.wallMsElapsed() / static_cast<double>(options.frames);
    // The callback refers to the local variable clipped, so the listener has to be gone before
    // this function returns.
    director->getEventDispatcher()->removeEventListener(listener);
    report.write(Record("fill", "screen")
                     .set("file", file)
                     .set("iris", iris)
                     .set("frames", options.frames)
                     .set("frames_clipped", clipped)
                     .set("process_cpu_ms_per_frame", cpuMs)
                     .set("wall_ms_per_frame", wallMs)
                     .set("ratio_to_floor", floorMs > 0 ? cpuMs / floorMs : 0.0));
    // The joined name is a temporary that lives until the end of this statement, long enough for
    // the call to read it.
    report.line("  %-22s every thread %.2f ms a frame (wall %.2f ms), %ld frames, %ld of them clipped",
        (std::string(file) + (iris ? " iris" : "")).c_str(), cpuMs, wallMs, options.frames, clipped);
    director->replaceScene(e2d::Scene::create());
    director->runFrame(kStep, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Divides a figure by the floor and compares it with the goal: 12 ms over a floor of 5 ms is 2.4,
// which meets a goal of 3. Without a floor the ratio is 0, which is reported as not met.
void writeRatio(Report& report, const char* name, double figure, double floor, double goal)
{
    const double ratio = floor > 0 ? figure / floor : 0.0;
    report.write(Record("fill", "ratio")
                     .set("of", name)
                     .set("to", "floor-opaque")
                     .set("ratio", ratio)
                     .set("goal_at_most", goal)
                     .set("met", ratio > 0 && ratio <= goal));
    report.line("  %-22s %.2f x the opaque floor (goal %.0f x at most: %s)", name, ratio, goal,
        ratio > 0 && ratio <= goal ? "met" : "not met");
}

} // namespace

void runFillBenchmark(const Options& options, Report& report)
{
    report.line("fill: CPU of every thread a drawn frame, %ld frames of each floor, 1-1 with the bot (at most %ld "
                "frames), the field of %ld monsters",
        options.frames, options.fillFrames, options.battleMonsters);
    const FloorFigures floor = measureFloor(options, report, false);
    // Only its record and table line matter; the ratios use the plain opaque floor.
    measureFloor(options, report, true);
    const BotBattleFigures battle = measureBotBattle(options, report);
    const FieldFigures field = measureField(options, report, "fill", true);
    // Four runs: both screens plain, then both under the iris.
    for (bool iris : {false, true})
        for (const char* file : {"shop_new.sbi", "map.sbi"})
            measureClippingScreen(options, report, file, iris, floor.processCpuMsPerFrame);
    // Without a floor there is no ratio to give, but the measurements above have already written
    // their own records.
    if (!floor.ran)
        return;
    // A battle that could not start is left out, so its zero figure never shows up as a ratio.
    if (battle.ran)
        writeRatio(report, "battle-1-1", battle.processCpuMsPerFrame, floor.processCpuMsPerFrame, 3.0);
    if (field.ran)
        writeRatio(report, "field", field.processCpuMsPerFrame, floor.processCpuMsPerFrame, 5.0);
}

} // namespace bench
