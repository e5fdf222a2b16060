// The opponent's game events as the realtime client hands them to the session: through the
// session's event callback into the receipt, and on to the mirror field of a running online
// battle, which replays them over the frames that follow.
//
// The input is a run of typed values as they travel on the wire: a byte names the code of the
// event whose parameter table comes next (0 asks for a frame), a table is that event's
// parameters. Every input starts a new match on the battle; the battle is made anew once its
// mirror no longer replays (also after a lost connection) or holds more than a few monsters. A
// frame passes at a 0 and after the input's last event when the events since the last frame left
// the fields something to replay; events that were all refused need none.
//
// Only what the events make costs frames: once the battle runs, the local field's own wave plan
// is taken away (its monsters do not depend on the input, and each adds to every frame's cost),
// so the monsters on it are the ones the opponent's events put there.
#include "2d/Director.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "GameEventKeys.h"
#include "ServerRequestHandler.h"
#include "base/AutoreleasePool.h"
#include "battle/BattleRunner.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "harness/OpponentQueues.h"
#include "platform/GLView.h"
#include "platform/linux/FileUtilsLinux.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/peer/EventData.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/GameScene_Battle_2P.h"
#include "versus/OnlineSenders.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Relay::Common::Hashtable;
using Relay::Common::Object;

const float kStep = 1.0f / 60.0f;
// The mirror's monsters past which the battle is made anew.
const int kCrowd = 50;
// The values an input may decode to. An event table holds a few scalars; a few bytes of an
// array header can stand for up to the client's bound of 262,144 values, 5 to 20 ms an input
// to make: up to a quarter of the target's time in some runs. The reader's large values are
// the realtime_values target's.
const long long kValues = 8192;

// An online battle of the pack running headless, its mirror replaying.
class OnlineBattle {
public:
    OnlineBattle()
    {
        if (e2dfuzz::scratchFolder().empty()) {
            unplayable("no scratch folder for the player's data");
            return;
        }
        e2d::FileUtilsLinux::setBundleRoots({E2D_FUZZ_RESOURCES});
        e2dtest::HeadlessGL* gl = e2dtest::HeadlessGL::shared();
        if (!gl || !gl->bindTarget(1136, 640)) {
            unplayable("no GL target of 1136 x 640");
            return;
        }
        e2d::Director* director = e2d::Director::getInstance();
        _surface = new e2dtest::FakeSurfaceView(1136, 640);
        e2d::GLView* view = e2d::GLView::createWithEAGLView(_surface);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
        screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
        UserData::getInstance();
        GameConfig::getInstance();
        _made = true;
    }

    // The battle playing, with a mirror that replays; false when none can be had.
    bool playing()
    {
        if (!_made)
            return false;
        if (replaying() && !crowded())
            return true;
        BattleRunSettings settings;
        settings.gameType = 2;
        _runner.reset();
        startMatch();
        _runner.reset(new BattleRunner(settings));
        if (!_runner->start())
            return unplayable("the battle did not start");
        for (int n = 0; n < 1200 && !(replaying() && opened()); ++n)
            step();
        // No more waves of its own: the field spawns nothing while it has no plan.
        if (GameScene_Battle_1P* local = localField())
            local->setMonsterRefreshInfo(nullptr);
        return replaying() || unplayable("the mirror did not replay within 1 200 frames");
    }

    // The opponent's levels, as the loading screen waits for them: a fresh match. The event is
    // the same for every input, so it is made once.
    void startMatch()
    {
        static const Relay::Realtime::EventData levelsEvent = [] {
            Hashtable levels;
            // Weapon level 1, the other skills not bought, no face mask.
            for (unsigned char key = 1; key <= 6; ++key)
                levels.put(key, key == 1 ? 1 : 0);
            Hashtable parameters;
            parameters.put(Relay::Lite::EventKey::DATA, levels);
            return Relay::Realtime::EventData(GameEventCode::SEND_USER_SKILL_INFO, parameters);
        }();
        GameConfig::getInstance()->setGameReadyState(GameConfig::kReadinessOpen);
        GameConfig::getInstance()->setGameLostConnectState(0);
        RealtimeListenerHandler::getInstance()->onEvent(levelsEvent);
        // The input's events arrive in a frame of the session's own: its service renews the
        // budget of events a frame may bring. A battle frame passes only when the events left
        // something to replay, so without this, inputs of refused events would use the budget up
        // for every input after them, whose events would be dropped unsaid.
        RealtimeListenerHandler::getInstance()->updateService(0.0f);
        _replayed = Replayable::now();
    }
    void deliver(int code, const Hashtable& parameters)
    {
        RealtimeListenerHandler::getInstance()->onEvent(
            Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }
    void step()
    {
        RealtimeListenerHandler::getInstance()->updateService(kStep);
        if (_runner)
            _runner->step();
        RecordingOnlineSenders::shared()->clear();
        _replayed = Replayable::now();
    }
    // The frame the events delivered since the last one need for the fields to replay them. Most
    // events the fuzzer makes are refused and change nothing a frame reads; a frame after them
    // would only step the battle, which the next replaying frame does as well.
    void settle()
    {
        if (!(Replayable::now() == _replayed))
            step();
    }

private:
    // Said once: without a battle every input is only read, and the run would look like any other.
    static bool unplayable(const char* why)
    {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "game_events: no battle for the events (%s); inputs are only read\n", why);
        said = true;
        return false;
    }

    // What a frame reads of what the events leave: the records queued for the fields (which a
    // frame empties) and the match's state.
    struct Replayable {
        int records = 0;
        float cannonAngle = 0.0f;
        float deadLine = 0.0f;
        std::array<int, 6> opponentLevels{};
        int ready = 0;
        int result = 0;
        int lostConnect = 0;

        static Replayable now()
        {
            const GameConfig* config = GameConfig::getInstance();
            const GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
            Replayable state;
            std::vector<e2d::__Array*> queues = e2dtest::opponentQueues(opponent);
            queues.push_back(config->getVsGamePutMonsterArray());
            for (e2d::__Array* queue : queues)
                state.records += queue ? static_cast<int>(queue->count()) : 0;
            state.cannonAngle = opponent->getCannonAngle();
            state.deadLine = opponent->getDeadLine();
            state.opponentLevels = {opponent->getSkill1Level(), opponent->getSkill2Level(), opponent->getSkill3Level(),
                opponent->getSkill4Level(), opponent->getFaceMaskID(), opponent->getFaceMaskLevel()};
            state.ready = config->getGameReadyState();
            state.result = config->getGameResultState();
            state.lostConnect = config->getGameLostConnectState();
            return state;
        }
        bool operator==(const Replayable& other) const
        {
            // The angle and the dead line compare as bits: a NaN that arrived is a change.
            return records == other.records && std::memcmp(&cannonAngle, &other.cannonAngle, sizeof cannonAngle) == 0 &&
                std::memcmp(&deadLine, &other.deadLine, sizeof deadLine) == 0 &&
                opponentLevels == other.opponentLevels && ready == other.ready && result == other.result &&
                lostConnect == other.lostConnect;
        }
    };

    GameScene_Battle_1P* localField() const
    {
        return _runner ? dynamic_cast<GameScene_Battle_1P*>(_runner->battle()) : nullptr;
    }
    GameScene_Battle_2P* mirrorField() const
    {
        GameScene_Battle_1P* local = localField();
        return local ? dynamic_cast<GameScene_Battle_2P*>(local->getOpponentScene()) : nullptr;
    }
    // A lost connection (the opponent's room leave among the events) freezes both fields for
    // good: their states still say running, but neither is updated again, so the mirror replays
    // nothing more and every later input would only queue events for a battle that never plays
    // them. The state is read before the next input's match resets it.
    bool replaying() const
    {
        GameScene_Battle_2P* mirror = mirrorField();
        return mirror && GameConfig::getInstance()->getGameLostConnectState() != GameConfig::kConnectionLost &&
            localField()->getGameState() == GameScene::kStateRunning &&
            mirror->getGameState() == GameScene::kStateRunning;
    }
    // Every frame steps each of the mirror's monsters: with 80 a frame costs five of an empty
    // field's, and past kCrowd a battle made anew costs less than the frames that follow.
    bool crowded() const
    {
        GameScene_Battle_2P* mirror = mirrorField();
        return mirror && mirror->getMonsterArray() && mirror->getMonsterArray()->count() > kCrowd;
    }
    // Both irises have opened and gone. The mirror runs before its iris has: the iris's end
    // starts the mirror's plan again, which takes it out of running for a few frames, and a
    // battle found there by the next input would be made anew.
    bool opened() const
    {
        GameScene_Battle_1P* local = localField();
        GameScene_Battle_2P* mirror = mirrorField();
        auto hasIris = [](const e2d::Node* field) {
            if (field)
                for (const e2d::Node* child : field->getChildren())
                    if (child->getLocalZOrder() == GameScene::kIrisZ)
                        return true;
            return false;
        };
        return !hasIris(local) && !hasIris(mirror);
    }

    bool _made = false;
    Replayable _replayed;
    e2dtest::FakeSurfaceView* _surface = nullptr;
    std::unique_ptr<BattleRunner> _runner;
};

OnlineBattle& onlineBattle()
{
    static OnlineBattle battle;
    return battle;
}

} // namespace

#ifdef E2D_FUZZ_LIBFUZZER
// The battle is made and played up to its running mirror before the first input: that takes
// seconds, and a time-out is to measure the events alone.
//
// The running battle keeps what its frames make (nodes, actions, the mirror's queue) past the
// input that made them, so nearly every input ends with more allocations than frees, and
// libFuzzer answers each such input with a leak scan of the whole heap, the GL context's
// textures and the pack's scenes among it: a scan costs as much as twenty inputs. The scans
// between inputs are left off (libFuzzer gives them up by itself after a thousand); a leak is
// still found by the scan at exit. A -detect_leaks on the command line comes later and wins.
//
// For every feature an input hits, libFuzzer's input scheduling looks it up among the rare
// features, a list that keeps every feature seen fewer than 255 times: in a run of seconds that
// is nearly every feature, and one input's battle frames hit thousands, so the look-ups were a
// quarter of each input's time. Features seen fewer than 16 times keep that list short; in
// 12 seconds the target then runs a fifth to a half more inputs to the same coverage. An option
// on the command line comes later and wins here too.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<char*> args;
    static char noScans[] = "-detect_leaks=0";
    static char shortRareList[] = "-entropic_feature_frequency_threshold=16";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), {noScans, shortRareList});
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    // A run without its battle would fuzz the decoding alone and end clean: it fails at once.
    if (!onlineBattle().playing()) {
        std::fflush(stderr);
        std::_Exit(1);
    }
    return 0;
}
#endif

E2D_FUZZ_TARGET(game_events)
{
    OnlineBattle& battle = onlineBattle();
    if (!battle.playing())
        return 0;
    battle.startMatch();
    Relay::Common::Helpers::DeSerializerImplementation in(data, static_cast<int>(size), kValues);
    int code = -1;
    for (int i = 0; i < 512 && in.getRemaining() > 0 && !in.hasFailed(); ++i) {
        Object value;
        if (!in.pop(value))
            break;
        if (value.getType() == Relay::Common::TypeCode::BYTE && value.getDimensions() == 0) {
            code = *static_cast<const unsigned char*>(value.getData());
            if (code == 0)
                battle.settle();
        } else if (value.getType() == Relay::Common::TypeCode::HASHTABLE && value.getDimensions() == 0 && code > 0) {
            battle.deliver(code, *static_cast<const Hashtable*>(value.getData()));
            code = -1;
        }
    }
    battle.settle();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
