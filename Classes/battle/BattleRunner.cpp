/*
 * Plays a battle scene through the director one fixed frame at a time. start, startScene and
 * startRoute all call prepare before runScene, so the seed, sheets and hooks are in place when the
 * scene begins to run. step then runs a frame and calls observe, which closes start screens and
 * feeds the trace from _battle; on a route _battle stays null until followRoute finds a battle
 * layer. The sound engine, report listener and random stream are shared by the process, so two
 * runners alive at once would replace each other's hooks.
 */
#include "battle/BattleRunner.h"

#include <algorithm>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BattleReports.h"
#include "battle/BattleTrace.h"
#include "battle/BattleWatch.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "monsters/MonsterBase.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/GameScene_SnowBallMode.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ZBButton.h"
#include "versus/GameScene_Battle_1P.h"

BattleRunner::BattleRunner(const BattleRunSettings& settings, battletrace::Writer* trace)
    : _settings(settings)
    , _trace(trace)
    , _sounds(new battlesound::RecordingEngine())
    , _watch(new BattleWatch())
{
}

BattleRunner::~BattleRunner()
{
    // The engine is owned by _sounds and the listener captures this, so both are unhooked before
    // the members are destroyed.
    battlesound::setEngine(nullptr);
    battlereports::setListener(nullptr);
    GameRandom::getInstance()->clearScript();
}

const std::vector<std::string>& BattleRunner::preloadedSheets()
{
    static const std::vector<std::string> sheets = {"lava_Injection_spr.plist", "mine_bomb_Eft.plist",
        "cannon_Attack_Fire_spr.plist", "chapter_2_fall_ice_spr.plist", "normal_bomb_eft_spr.plist",
        "ice_bomb_eft_spr.plist", "snowBall_hit_Boss_spr.plist", "bullet_bomb_eft.plist"};
    return sheets;
}

void BattleRunner::prepare()
{
    GameRandom* random = GameRandom::getInstance();
    // Values left from an earlier run's script would otherwise come out ahead of this run's.
    random->clearScript();
    random->seed(_settings.seed);
    for (std::uint32_t raw : _settings.script)
        random->script({raw});

    GameConfig* config = GameConfig::getInstance();
    config->setGameSetFPS(static_cast<float>(_settings.fps));

    for (const std::string& sheet : preloadedSheets())
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);

    // Set with or without a trace, because sounds() hands out the recorder as well.
    battlesound::setEngine(_sounds.get());
    _sounds->onEffect = [this](const char* file) {
        if (_trace)
            _trace->sound(file);
    };
    battlereports::setListener([this](float value, int udid) {
        if (_trace)
            _trace->line("task", {{"udid", udid}, {"value", static_cast<double>(value)}});
    });
}

void BattleRunner::runScene()
{
    e2d::Director* director = e2d::Director::getInstance();
    // A route may go on from the scene already running (the menu a result panel opened):
    // replacing a scene with itself would clean it up and stop what it runs.
    if (director->getRunningScene() == _scene.get())
        return;
    // runWithScene is for a director that has no scene yet; after that a scene has to be replaced.
    if (director->getRunningScene())
        director->replaceScene(_scene.get());
    else
        director->runWithScene(_scene.get());
}

bool BattleRunner::startScene(e2d::Scene* scene)
{
    if (!scene) {
        e2d::log("battle run: no scene to run");
        return false;
    }
    // The caller has already built the scene, so random draws made while building it came before
    // this seeding.
    prepare();
    _scene = scene;
    // While this is null, observe returns early and writes no state, spawn or shot lines.
    _battle = nullptr;
    runScene();
    return true;
}

bool BattleRunner::startRoute(e2d::Scene* scene)
{
    if (!startScene(scene))
        return false;
    _followRoute = true;
    return true;
}

void BattleRunner::followRoute()
{
    e2d::Scene* running = e2d::Director::getInstance()->getRunningScene();
    if (!running)
        return;
    // Looks at the scene's direct children and takes the first battle layer; if there is none, the
    // next frame's observe tries again.
    for (e2d::Node* child : running->getChildren()) {
        if (auto* battle = dynamic_cast<GameScene*>(child)) {
            _battle = battle;
            // _battle is a plain pointer, so the reference to its scene is what keeps the layer
            // alive while it stays a child there.
            _scene = running;
            _lastState = battle->getGameState();
            _followRoute = false;
            if (_trace)
                _trace->line("start",
                    {{"mode", battle->getGameMode()}, {"seed", static_cast<double>(_settings.seed)},
                        {"fps", _settings.fps}});
            return;
        }
    }
}

bool BattleRunner::start()
{
    // The entry pop-ups store the modes' own level records: 9-9-9 and 8-9-8.
    const int type = _settings.gameType;
    if (type < 0 || type > 3) {
        e2d::log("battle run: game type %d is no battle the runner plays", type);
        return false;
    }
    // Key 243 splits into chapter 2, level 4, difficulty 3. The fixed 999 and 898 have
    // difficulties above 3, so the range check below is limited to type 0; there 203 fails for
    // level 0 and 240 for difficulty 0.
    const int key = type == 1 || type == 2 ? 999 : type == 3 ? 898 : _settings.levelKey;
    const int chapter = key / 100, level = key / 10 % 10, difficulty = key % 10;
    if (type == 0 && (key < 111 || key > 999 || level < 1 || difficulty < 1 || difficulty > 3)) {
        e2d::log("battle run: %d is not a level key", key);
        return false;
    }

    prepare();
    CheckPointDTO* dto = CheckPointDTO::create();
    dto->setChapterID(chapter);
    dto->setCheckPointID(level);
    dto->setDifficultLevel(difficulty);
    // The scene makers take no arguments, so the chosen level is stored in GameConfig before one
    // of them is called.
    GameConfig::getInstance()->setChoosedDto(dto);

    _scene = type == 1 ? GameScene_SnowBallMode::scene()
        : type == 2    ? GameScene_Battle_1P::scene()
        : type == 3    ? GameScene_HitAirForceMode::scene()
                       : GameScene::scene();
    // The battle layer has to be the scene's first child; a null scene, an empty one or another
    // kind of node ends in the failure below.
    _battle = _scene ? dynamic_cast<GameScene*>(_scene->getChildren().empty() ? nullptr : _scene->getChildren().front())
                     : nullptr;
    if (!_battle) {
        e2d::log("battle run: the battle layer cannot be made");
        return false;
    }
    runScene();
    _lastState = _battle->getGameState();
    if (_trace)
        _trace->line("start", {{"key", key}, {"seed", static_cast<double>(_settings.seed)}, {"fps", _settings.fps}});
    return true;
}

void BattleRunner::step()
{
    // Counted before the frame runs, so the first frame is 1 and sounds or task reports raised
    // inside runFrame carry this frame's number, with the battle time from before it.
    ++_frames;
    if (_trace)
        _trace->setFrame(_frames, _battle ? _battle->getBattleTime() : 0.0);
    e2d::Director::getInstance()->runFrame(_settings.step, _settings.draw);
    observe();
}

void BattleRunner::run(int frames)
{
    for (int n = 0; n < frames; ++n)
        step();
}

int BattleRunner::endStartScreen(GameScene* battle)
{
    // The waiting state, the local z-order of the screen it opened and the state its end sets.
    struct Wait {
        int state;
        int z;
        int next;
    };
    if (!battle)
        return 0;
    const int state = battle->getGameState();
    e2d::Node* hud = battle->getHud();
    // The unlock guide has two rows because its screen may sit at either of two z-orders; both
    // rows lead to the same next state.
    const Wait waits[] = {{GameScene::kStateUnlockGuide, 999, GameScene::kStateDemonstrationCheck},
        {GameScene::kStateUnlockGuide, battle->overHudZ(), GameScene::kStateDemonstrationCheck},
        {GameScene::kStateDemonstration, 999, GameScene::kStateMineOfferCheck},
        {GameScene::kStateMineOffer, 998, GameScene::kStateBeforeStart}};
    int next = 0;
    for (const Wait& wait : waits) {
        if (wait.state != state)
            continue;
        next = wait.next;
        // Collected first, since removing a child while walking getChildren would change the list
        // under the loop. The HUD and the dim overlay are left out even when they share the
        // z-order.
        std::vector<e2d::Node*> screens;
        for (e2d::Node* child : battle->getChildren())
            if (child->getLocalZOrder() == wait.z && child != hud && child != battle->getDimOverlay())
                screens.push_back(child);
        for (e2d::Node* screen : screens) {
            // Done before the removal, which may free the screen: the list holds plain pointers.
            if (hud)
                ZBButton::getInstance()->changeLayer(screen, hud);
            screen->removeFromParentAndCleanup(true);
        }
    }
    // The host's skip: a demonstration taken away in its drag leaves the game slowed.
    if (state == GameScene::kStateDemonstration)
        e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // The state moves on even if no screen was found; next is still 0 when no row matched.
    if (next != 0)
        battle->setGameState(next);
    return next;
}

void BattleRunner::closeStartScreen(int state)
{
    const int next = endStartScreen(_battle);
    if (next == 0)
        return;
    if (_trace)
        _trace->state(state, next);
    // The change was traced just above; with the old value left here, the next observe would write
    // it a second time.
    _lastState = next;
}

void BattleRunner::observe()
{
    // A battle found here is observed in this same frame, as the code goes on below.
    if (_followRoute && !_battle)
        followRoute();
    if (!_battle)
        return;
    // Stamped again, because the frame has moved the battle time on since step set it.
    if (_trace)
        _trace->setFrame(_frames, _battle->getBattleTime());
    const int state = _battle->getGameState();
    if (state != _lastState && _trace)
        _trace->state(_lastState, state);
    // Stored before closeStartScreen, which may overwrite it with the state it sets.
    _lastState = state;
    if (_settings.closeStartScreens)
        closeStartScreen(state);

    if (_trace)
        _watch->observe(_battle, *_trace);
}
