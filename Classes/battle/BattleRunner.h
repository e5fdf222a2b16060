#pragma once
// A campaign battle run headless and deterministically: the game's random stream seeded (or
// scripted), a fixed frame step, the device frame-rate setting, drawing on or off, and the
// sprite sheets the loading screen preloads. It tells a trace what the battle does: state
// changes, spawns, shots, sounds and task reports. The director must have a view; the
// runner runs the battle's scene on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/RefPtr.h"

namespace battlesound {
class RecordingEngine;
}
namespace battletrace {
class Writer;
}
namespace e2d {
class Node;
class Scene;
}
class BattleWatch;
class GameScene;

struct BattleRunSettings {
    // The loading screen's game type: 0 the campaign level of levelKey, 1 the snowball mode,
    // 2 the local field of an online battle, 3 the air-force mode (each with its own level
    // record, as its entry pop-up or the readiness screen stores it).
    int gameType = 0;
    // chapter × 100 + level × 10 + difficulty
    int levelKey = 111;
    std::uint32_t seed = 1;
    // Raw values the random stream hands out before the seeded ones.
    std::vector<std::uint32_t> script;
    // The device frame-rate setting, 60 or 30.
    int fps = 60;
    float step = 1.0f / 60.0f;
    bool draw = false;
    // The runner plays the player's part with the screens the start path waits for (the
    // unlock or try-out guide, the demonstration guide, the mine offer): it closes the screen
    // the battle opened, if any, and sets the state that screen's end sets.
    bool closeStartScreens = true;
};

class BattleRunner {
public:
    explicit BattleRunner(const BattleRunSettings& settings, battletrace::Writer* trace = nullptr);
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;

    // Chooses the level, seeds the stream, preloads and runs the battle's scene; false (with a
    // log line) for a key that is no level or a battle that cannot be made.
    bool start();
    // Runs a scene of its own instead of a battle (a demonstration's private field) with the
    // same seeded stream, frame step and preloaded sheets; false (logged) for no scene.
    bool startScene(e2d::Scene* scene);
    // Runs a scene on the player's road into a battle (a menu, the loading screen) with the
    // same preparation, and follows the first battle layer that a running scene then holds.
    // The scene may be the one already running; it then runs on as it is.
    bool startRoute(e2d::Scene* scene);
    // One frame of the fixed step, then what it changed goes to the trace.
    void step();
    void run(int frames);

    GameScene* battle() const { return _battle; }
    long frameCount() const { return _frames; }
    const battlesound::RecordingEngine& sounds() const { return *_sounds; }

    // The sprite sheets the loading screen loads before every battle.
    static const std::vector<std::string>& preloadedSheets();
    // The player's part at a start screen the battle waits for (states 15, 9 and 6): the
    // screen it opened, if any, is closed and the state its end sets is set and returned;
    // 0 in any other state.
    static int endStartScreen(GameScene* battle);

private:
    // The stream, the frame-rate setting, the sheets and the sound recorder of a run.
    void prepare();
    void runScene();
    void observe();
    // The battle layer the running scene holds, once the route has opened one.
    void followRoute();
    void closeStartScreen(int state);

    BattleRunSettings _settings;
    battletrace::Writer* _trace;
    std::unique_ptr<battlesound::RecordingEngine> _sounds;
    e2d::RefPtr<e2d::Scene> _scene;
    GameScene* _battle = nullptr;
    long _frames = 0;
    bool _followRoute = false;
    int _lastState = 0;
    // The spawns and shots of each frame.
    std::unique_ptr<BattleWatch> _watch;
};
