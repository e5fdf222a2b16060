/*
 * Runs the air-force mode by stepping through the battle's states, one per update. init loads the
 * saved wave count and books the start; update then prepares the run, refreshes the mask's level
 * and leaves the running battle to GameScene. A run whose time is up and a lost one meet in
 * kStateLost, where the shared ending takes over.
 */
#include "screens/GameScene_HitAirForceMode.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "screens/SkillBtn.h"

namespace {

// The pause between the last spawn of a wave and the next wave's plan.
constexpr float kAirForceWaveDelay = 8.0f;

} // namespace

GameScene_HitAirForceMode::~GameScene_HitAirForceMode() = default;

e2d::Scene* GameScene_HitAirForceMode::scene()
{
    e2d::Scene* scene = e2d::Scene::create();
    if (!scene)
        return nullptr;
    if (GameScene_HitAirForceMode* layer = create())
        scene->addChild(layer);
    return scene;
}

GameScene_HitAirForceMode* GameScene_HitAirForceMode::create()
{
    auto* layer = new GameScene_HitAirForceMode();
    if (!layer->init()) {
        // The layer is deleted before it is given to the autorelease pool, so the pool cannot
        // release it a second time.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameScene_HitAirForceMode::init()
{
    if (!GameScene::init())
        return false;
    setHitAirForceModeAddMonsterDelay(kAirForceWaveDelay);
    // The count must be set before the next line reads it back and passes it on.
    setWaveCount(UserData::getInstance()->getHitAirForceModeWaveLevel());
    setUpEndlessRun(3, getWaveCount());
    return true;
}

void GameScene_HitAirForceMode::update(float dt)
{
    switch (getGameState()) {
    case kStateRunning:
        if (endlessTimeIsUp()) {
            // Only a run that lasts its full time raises the count the next run starts at.
            UserData* data = UserData::getInstance();
            data->setHitAirForceModeWaveLevel(data->getHitAirForceModeWaveLevel() + 1);
            // The ending itself runs in the next update. The HUD's time left is still below zero
            // then, which is how the result panel learns that the time was up.
            setGameState(kStateLost);
            return;
        }
        GameScene::update(dt);
        return;
    case kStateGuideStart: prepareEndlessRun(&GameConfig::setHitAirForceModeRefreshInfo); return;
    case kStateBeforeStart:
        refreshWornFaceMaskLevel();
        setGameState(kStateStartPrompts);
        return;
    case kStateLost: endEndlessRun(); return;
    default: GameScene::update(dt); return;
    }
}

void GameScene_HitAirForceMode::initSkillArray()
{
    const std::array<e2d::Sprite*, 4> places = skillPlaces();
    if (UserData::getInstance()->getUserSkill4Level() >= 1) {
        if (SkillBtn* button = SkillBtn::create()) {
            button->initSkillBtn(e2d::__String::create("progressBar_SkillImg.png"),
                e2d::__String::create("person_skill_4.png"), 1, 45.0f, 2);
            button->setView(this);
            if (e2d::Node* parent = places[1]->getParent())
                parent->addChild(button);
            // The button hangs on the parent of slot 1 but takes the position of slot 3, so the
            // two slots must share one parent.
            button->setPosition(places[3]->getPosition());
            // The row is laid out in its slots: the button takes its slot's size too.
            button->setScale(places[3]->getScale());
            if (getSkillBtnArray())
                getSkillBtnArray()->addObject(button);
        }
    }
    // The slot sprites only mark places, so they are hidden even when no button was made.
    for (e2d::Sprite* place : places)
        place->setVisible(false);
}
