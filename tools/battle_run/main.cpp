// battle_run --key KEY --seed SEED --frames N --out FILE [--type 0-3] [--fps 60|30] [--draw]
//            [--resources DIR]
// battle_run --key KEY --seed SEED --bot [--frames N] [--out FILE] ...
// Runs the battle of the level key (or of the game type: 1 the snowball mode, 3 the air-force
// mode) from the seed for N frames of 1/60 s on a headless GL
// context and writes the JSON-lines trace to FILE (the engine's log has standard output).
// With --bot the player bot plays it through the touch path, the run ends at the battle's end
// (or after N frames, by default an hour of battle) and the trace ends with a result line,
// which also goes to standard output: the trace file is then optional.
// battle_run --campaign --table FILE [--seed SEED] [--tries N] [--last KEY] [--traces DIR]
//            [--auto-aim]
// Plays the campaign from a fresh save and then both endless modes (see CAMPAIGN.md) with the
// player bot, or with the cannon's auto-aim alone; the table goes to FILE and to standard
// output, the engine's log to standard error.
// The save store lives in a fresh temporary folder, so every run starts from the same saved
// state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <GLES2/gl2.h>
#include <unistd.h>

#include "2d/Director.h"
#include "CampaignRun.h"
#include "PlayerBot.h"
#include "base/AutoreleasePool.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "platform/GLView.h"
#include "platform/linux/FileUtilsLinux.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/HudLayer.h"
#include "shell/ScreenRegistry.h"

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: battle_run --key KEY --seed SEED --frames N --out FILE [--type 0-3] [--fps 60|30] [--draw] "
        "[--resources DIR]\n"
        "       battle_run --key KEY --seed SEED --bot [--bot-seed SEED] [--no-buying] [--frames N] [--out FILE]\n"
        "                  [--type 0-3] [--fps 60|30] [--draw] [--resources DIR]\n"
        "       battle_run --campaign --table FILE [--seed SEED] [--tries N] [--last KEY] [--traces DIR]\n"
        "                  [--auto-aim] [--resources DIR]\n");
    return 2;
}

// The states that end a campaign battle: the field cleared (the awards and the win panel come
// after it) and a monster past the defeat line.
constexpr int kWonState = GameScene::kStateSkillAwardCheck;
constexpr int kLostState = GameScene::kStateLost;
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

// Without a trace file (a bot's run, whose result line goes to standard output) the trace is
// written to nothing.
int playBattle(const BattleRunSettings& settings, long frames, const std::string& out, const PlayerBotSettings* bot)
{
    std::ofstream stream;
    if (!out.empty()) {
        stream.open(out, std::ios::binary | std::ios::trunc);
        if (!stream) {
            std::fprintf(stderr, "battle_run: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    std::ostream discard(nullptr);
    int status = 0;
    {
        battletrace::Writer trace(out.empty() ? discard : static_cast<std::ostream&>(stream));
        BattleRunner runner(settings, &trace);
        if (!runner.start())
            status = 1;
        else if (bot)
            playWithBot(runner, *bot, frames, trace);
        else
            runner.run(static_cast<int>(frames));
    }
    if (!out.empty())
        stream.flush();
    return status;
}

int playCampaign(const CampaignSettings& plan, const std::string& table, FILE* tableOut, const PlayerBotSettings* bot)
{
    std::ofstream file(table, std::ios::binary | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "battle_run: cannot write %s\n", table.c_str());
        return 1;
    }
    if (!plan.traceFolder.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(plan.traceFolder, failed);
        if (failed) {
            std::fprintf(stderr, "battle_run: cannot make the trace folder %s\n", plan.traceFolder.c_str());
            return 1;
        }
    }
    std::vector<CampaignRow> rows;
    {
        // With the bot, a bot of the battle's seed plays each battle; otherwise the cannon's own
        // auto-aim aims every shot, as the HUD's auto-fire switch sets it.
        CampaignRun run(plan, [bot](std::uint32_t seed, int keepDiamonds) {
            if (bot) {
                PlayerBotSettings own = *bot;
                own.seed = seed;
                own.keepDiamonds = keepDiamonds;
                auto player = std::make_shared<PlayerBot>(own);
                return CampaignRun::BattlePlay([player](GameScene* field) { player->frame(field); });
            }
            return CampaignRun::BattlePlay([](GameScene* field) {
                if (field && field->getGameState() == GameScene::kStateRunning)
                    field->isAutoFire = true;
            });
        });
        std::fprintf(tableOut, "%s\n", CampaignRun::tableHeader());
        std::fflush(tableOut);
        struct Echo : std::streambuf {
            explicit Echo(FILE* to)
                : out(to)
            {
            }
            int overflow(int c) override
            {
                if (c != EOF) {
                    std::fputc(c, out);
                    if (c == '\n')
                        std::fflush(out);
                }
                return c;
            }
            FILE* out;
        } echo(tableOut);
        std::ostream progress(&echo);
        rows = run.run(&progress);
    }
    CampaignRun::writeTable(rows, file);
    std::fprintf(tableOut, "\n%s\n", CampaignRun::summaryLine(rows).c_str());
    return file ? (CampaignRun::summarize(rows).allWon ? 0 : 3) : 1;
}

// A window's swap hands each drawn frame to the driver. Without one the driver kept every
// frame's work queued, and with it each vertex buffer a draw had read: a drawn battle grew
// past a gigabyte.
class FlushingSurfaceView : public e2dtest::FakeSurfaceView {
public:
    using FakeSurfaceView::FakeSurfaceView;
    void swapBuffers() override
    {
        FakeSurfaceView::swapBuffers();
        glFlush();
    }
};

} // namespace

int main(int argc, char** argv)
{
    BattleRunSettings settings;
    PlayerBotSettings botSettings;
    bool bot = false;
    bool autoAim = false;
    bool botSeedGiven = false;
    long frames = -1;
    std::string out;
    bool campaign = false;
    CampaignSettings plan;
    std::string table;
    std::string resources = E2D_BATTLE_RUN_RESOURCES;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (arg == "--draw") {
            settings.draw = true;
        } else if (arg == "--bot") {
            bot = true;
        } else if (arg == "--auto-aim") {
            autoAim = true;
        } else if (arg == "--no-buying") {
            botSettings.buys = false;
        } else if (arg == "--campaign") {
            campaign = true;
        } else if (arg == "--table" && hasValue) {
            table = argv[++i];
        } else if (arg == "--traces" && hasValue) {
            plan.traceFolder = argv[++i];
        } else if ((arg == "--tries" || arg == "--last") && hasValue) {
            if (!readInt(argv[++i], value) || value < 1) {
                std::fprintf(stderr, "battle_run: %s needs a whole number above 0, not \"%s\"\n", arg.c_str(), argv[i]);
                return 2;
            }
            if (arg == "--tries") {
                plan.tries = static_cast<int>(value);
            } else {
                // The last level played: chapter, level and difficulty of a key such as 183.
                const long chapter = value / 100, level = value / 10 % 10, difficulty = value % 10;
                if (value > 999 || chapter < 1 || chapter > 4 || level < 1 || level > 8 || difficulty < 1 ||
                    difficulty > 3) {
                    std::fprintf(stderr, "battle_run: --last needs a level key of chapters 1 to 4, not %ld\n", value);
                    return 2;
                }
                plan.lastChapter = static_cast<int>(chapter);
                plan.lastLevel = static_cast<int>(level);
                plan.lastDifficulty = static_cast<int>(difficulty);
                plan.endless = false;
            }
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if ((arg == "--key" || arg == "--seed" || arg == "--bot-seed" || arg == "--frames" || arg == "--fps" ||
                       arg == "--type") &&
            hasValue) {
            if (!readInt(argv[++i], value) || value < 0) {
                std::fprintf(stderr, "battle_run: %s needs a whole number, not \"%s\"\n", arg.c_str(), argv[i]);
                return 2;
            }
            if (arg == "--key")
                settings.levelKey = static_cast<int>(value);
            else if (arg == "--seed")
                settings.seed = plan.seed = static_cast<std::uint32_t>(value);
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
    if (campaign ? table.empty() || (bot && autoAim) : frames < 0 || (out.empty() && !bot) || autoAim)
        return usage();

    // The campaign's table has standard output to itself: the engine's log goes to standard error.
    FILE* tableOut = nullptr;
    if (campaign) {
        std::fflush(stdout);
        const int tableFd = dup(STDOUT_FILENO);
        tableOut = tableFd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0 ? fdopen(tableFd, "w") : nullptr;
        if (!tableOut) {
            std::fprintf(stderr, "battle_run: standard output cannot take the table\n");
            return 1;
        }
    }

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
    // The search paths must not depend on the folder the run is started from.
    std::error_code noPath;
    const std::filesystem::path root = std::filesystem::absolute(resources, noPath);
    e2d::FileUtilsLinux::setBundleRoots({noPath ? resources : root.string()});

    e2dtest::HeadlessGL* gl = e2dtest::HeadlessGL::shared();
    if (!gl || !gl->bindTarget(1136, 640)) {
        std::fprintf(stderr, "battle_run: no headless GL context: %s\n", e2dtest::HeadlessGL::lastError().c_str());
        return 1;
    }
    e2d::Director* director = e2d::Director::getInstance();
    auto* surface = new FlushingSurfaceView(1136, 640);
    e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
    screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
    // Nothing is drawn: the pictures are read for their sizes alone, neither decoded nor uploaded.
    if (!settings.draw)
        e2d::TextureCache::setLoadsPixels(false);
    int status = 0;
    if (campaign) {
        // The bot taps through the screens before a battle; with the auto-aim the runner closes them.
        plan.playerAnswersStartScreens = !autoAim;
        // The bot is the campaign's player, the better of the two.
        status = playCampaign(plan, table, tableOut, autoAim ? nullptr : &botSettings);
        std::fclose(tableOut);
    } else {
        UserData::getInstance();
        GameConfig::getInstance();
        status = playBattle(settings, frames, out, bot ? &botSettings : nullptr);
    }
    director->end();
    director->mainLoop();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
