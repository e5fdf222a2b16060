// battle_run --key KEY --seed SEED --frames N --out FILE [--type 0-3] [--fps 60|30] [--draw]
//            [--resources DIR] [--bot [--bot-seed SEED] [--no-buying]]
// Runs the battle of the level key (or of the game type: 1 the snowball mode, 3 the air-force
// mode) from the seed for N frames of 1/60 s on a headless GL
// context and writes the JSON-lines trace to FILE (the engine's log has standard output).
// With --bot the player bot plays it through the touch path, the run ends at the battle's end
// (or after N frames, by default an hour of battle) and the trace ends with a result line,
// which also goes to standard output. The save store lives in a fresh temporary folder, so
// every run starts from the same saved state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "BattleRunner.h"
#include "BattleTrace.h"
#include "GameConfig.h"
#include "GameScene.h"
#include "HudLayer.h"
#include "PlayerBot.h"
#include "ScreenRegistry.h"
#include "UserData.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "platform/GLView.h"
#include "platform/linux/FileUtilsLinux.h"
#include "scenebuilder/NodeLoaderLibrary.h"

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: battle_run --key KEY --seed SEED --frames N --out FILE [--type 0-3] [--fps 60|30] [--draw] "
        "[--resources DIR]\n"
        "                  [--bot [--bot-seed SEED] [--no-buying]]\n");
    return 2;
}

// The states that end a campaign battle: the field cleared (the awards and the win panel come
// after it) and a monster past the defeat line.
constexpr int kWonState = 17;
constexpr int kLostState = 21;
// A bot run without --frames stops after an hour of battle at 60 frames a second.
constexpr long kBotFrames = 60L * 60 * 60;

// Plays the battle with the bot until it ends or the frames run out, then writes the result.
void playWithBot(BattleRunner& runner, const PlayerBotSettings& botSettings, long frames, battletrace::Writer& trace)
{
    PlayerBot bot(botSettings);
    const char* result = "lost";
    while (runner.frameCount() < frames) {
        bot.frame(runner.battle());
        runner.step();
        const int state = runner.battle() ? runner.battle()->getGameState() : 0;
        if (state == kWonState || state == kLostState) {
            result = state == kWonState ? "won" : "lost";
            break;
        }
    }
    GameScene* battle = runner.battle();
    auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
    const PlayerBot::Tally& tally = bot.tally();
    const std::vector<battletrace::Field> fields = {{"result", result},
        {"frames", static_cast<double>(runner.frameCount())},
        {"battleTime", battle ? static_cast<double>(battle->getBattleTime()) : 0.0},
        {"shots", static_cast<double>(tally.shots)}, {"hits", static_cast<double>(tally.hits)},
        {"kills", static_cast<double>(tally.kills)}, {"skills", static_cast<double>(tally.skills)},
        {"taps", static_cast<double>(tally.taps)}, {"goldGained", hud ? hud->getAddGold() : 0},
        {"gold", UserData::getInstance()->getUserMoney()}};
    trace.line("result", fields);
    std::ostringstream shown;
    battletrace::Writer echo(shown);
    echo.setFrame(trace.frame(), battle ? battle->getBattleTime() : 0.0);
    echo.line("result", fields);
    std::fputs(shown.str().c_str(), stdout);
}

bool readInt(const char* text, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text;
}

} // namespace

int main(int argc, char** argv)
{
    BattleRunSettings settings;
    PlayerBotSettings botSettings;
    bool bot = false;
    bool botSeedGiven = false;
    long frames = -1;
    std::string out;
    std::string resources = E2D_BATTLE_RUN_RESOURCES;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (arg == "--draw") {
            settings.draw = true;
        } else if (arg == "--bot") {
            bot = true;
        } else if (arg == "--no-buying") {
            botSettings.buys = false;
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if ((arg == "--key" || arg == "--seed" || arg == "--frames" || arg == "--fps" || arg == "--type" ||
                       arg == "--bot-seed") &&
            hasValue) {
            if (!readInt(argv[++i], value) || value < 0) {
                std::fprintf(stderr, "battle_run: %s needs a whole number, not \"%s\"\n", arg.c_str(), argv[i]);
                return 2;
            }
            if (arg == "--key")
                settings.levelKey = static_cast<int>(value);
            else if (arg == "--seed")
                settings.seed = static_cast<std::uint32_t>(value);
            else if (arg == "--bot-seed") {
                botSettings.seed = static_cast<std::uint32_t>(value);
                botSeedGiven = true;
            } else if (arg == "--frames")
                frames = value;
            else if (arg == "--type")
                settings.gameType = static_cast<int>(value);
            else if (value != 60 && value != 30)
                return usage();
            else
                settings.fps = static_cast<int>(value);
        } else {
            return usage();
        }
    }
    if (bot && frames < 0)
        frames = kBotFrames;
    // The bot taps through the screens the battle waits on, as a player does.
    if (bot)
        settings.closeStartScreens = false;
    // One seed plays one battle: the bot's own stream takes the battle's seed unless given one.
    if (!botSeedGiven)
        botSettings.seed = settings.seed;
    if (frames < 0 || out.empty())
        return usage();

    // A fresh save store: the run must not read or change the player's.
    char folder[] = "/tmp/battle_run-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("battle_run: temporary folder");
        return 1;
    }
    setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (std::string(folder) + "/cache").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    e2d::FileUtilsLinux::setBundleRoots({resources});

    e2dtest::HeadlessGL* gl = e2dtest::HeadlessGL::shared();
    if (!gl || !gl->bindTarget(1136, 640)) {
        std::fprintf(stderr, "battle_run: no headless GL context: %s\n", e2dtest::HeadlessGL::lastError().c_str());
        return 1;
    }
    e2d::Director* director = e2d::Director::getInstance();
    auto* surface = new e2dtest::FakeSurfaceView(1136, 640);
    e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
    screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
    UserData::getInstance();
    GameConfig::getInstance();

    std::ofstream stream(out, std::ios::binary | std::ios::trunc);
    if (!stream) {
        std::fprintf(stderr, "battle_run: cannot write %s\n", out.c_str());
        return 1;
    }
    int status = 0;
    {
        battletrace::Writer trace(stream);
        BattleRunner runner(settings, &trace);
        if (!runner.start())
            status = 1;
        else if (bot)
            playWithBot(runner, botSettings, frames, trace);
        else
            runner.run(static_cast<int>(frames));
    }
    stream.flush();
    director->end();
    director->mainLoop();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
