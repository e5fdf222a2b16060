/*
 * Runs the snowball mode as a loop of wave plans inside one timed run. A won plan clears the field
 * and goes back to the preparation, which leads through the mask's level and the boss to the start
 * prompts again. Neither step resets the HUD's time left or the collected gains; when the time is
 * up or the battle is lost, the shared ending books them.
 */
#include "screens/GameScene_SnowBallMode.h"

#include "2d/Scene.h"
#include "base/LegacyArray.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "monsters/BossSupport.h"

namespace {

// The mode's own boss: the snowball boss enters with every run.
constexpr int kSnowBallBossType = 1;
constexpr int kSnowBallBossId = 995;

} // namespace

e2d::Scene* GameScene_SnowBallMode::scene()
{
    e2d::Scene* scene = e2d::Scene::create();
    if (!scene)
        return nullptr;
    if (GameScene_SnowBallMode* layer = create())
        scene->addChild(layer);
    return scene;
}

GameScene_SnowBallMode* GameScene_SnowBallMode::create()
{
    auto* layer = new GameScene_SnowBallMode();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameScene_SnowBallMode::init()
{
    if (!GameScene::init())
        return false;
    setWaveCount(UserData::getInstance()->getSnowBallModeWaveLevel());
    setUpEndlessRun(1, getWaveCount());
    return true;
}

void GameScene_SnowBallMode::update(float dt)
{
    switch (getGameState()) {
    case kStateRunning:
        if (endlessTimeIsUp()) {
            // Only a run that lasts its full time raises the level the next run starts at.
            UserData* data = UserData::getInstance();
            data->setSnowBallModeWaveLevel(data->getSnowBallModeWaveLevel() + 1);
            setGameState(kStateLost);
            return;
        }
        GameScene::update(dt);
        return;
    // GameScene::update is not called either, so the battle waits here until something sets
    // another state.
    case kStateMineOffer: return;
    case kStateGuideStart: prepareEndlessRun(&GameConfig::setSnowBallModeRefreshInfo); return;
    case kStateWon:
        clearField();
        setGameState(kStateGuideStart);
        return;
    case kStateBeforeStart:
        refreshWornFaceMaskLevel();
        // The boss is added after the field was cleared and the plan set, and so once for each
        // plan.
        addBOSS(kSnowBallBossType, kSnowBallBossId);
        setGameState(kStateStartPrompts);
        return;
    case kStateLost: endEndlessRun(); return;
    default: GameScene::update(dt); return;
    }
}

void GameScene_SnowBallMode::clearField()
{
    // The links are released while the monsters are still in the array and on the field.
    bosssupport::releaseThrowLinks(m_MonsterArray.get());
    for (e2d::__Array* list : {m_MonsterArray.get(), m_CannonBallArray.get()}) {
        if (!list)
            continue;
        for (e2d::Ref* object : *list)
            if (auto* node = dynamic_cast<e2d::Node*>(object))
                node->removeFromParentAndCleanup(true);
        // The array keeps its entries alive during the walk, so it is emptied only afterwards.
        list->removeAllObjects();
    }
    // The monster it pointed to may be one of those just removed.
    setKillMonster(nullptr);
}
