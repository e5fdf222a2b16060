#pragma once
// A battle on a 1136 x 640 view over the resource pack the build writes, with its save store
// in a temporary folder, a seeded random stream and the chosen level set; frames are a
// sixtieth of a second of the hand-driven clock.
#include <string>
#include <vector>

#include "../../engine/platform/TempFolder.h"
#include "../ScreenChecks.h"
#include "../data/userdata/TempFolders.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "harness/ScreenFixture.h"
#include "meta/MainTaskManager.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ZBButton.h"

namespace battletest {

// A level of the table: chapter, level, difficulty.
inline CheckPointDTO* level(int chapter, int checkPoint, int difficulty)
{
    CheckPointDTO* dto = CheckPointDTO::create();
    dto->setChapterID(chapter);
    dto->setCheckPointID(checkPoint);
    dto->setDifficultLevel(difficulty);
    return dto;
}

class BattleFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        static bool registered = [] {
            screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
            return true;
        }();
        (void)registered;
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        ZBButton::getInstance()->removeAllbutton();
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->seed(11);
        data()->init();
        MainTaskManager::getInstance()->setExistTaskArr(e2d::__Array::create());
        MainTaskManager::getInstance()->initTaskBaseInfo();
        GameConfig::getInstance()->setIsChallengeEpicMode(false);
        choose(1, 1, 1);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        director->getScheduler()->setTimeScale(1.0f);
        ZBButton::getInstance()->removeAllbutton();
        GameRandom::getInstance()->clearScript();
        GameConfig::getInstance()->setChoosedDto(nullptr);
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    static UserData* data() { return UserData::getInstance(); }
    static void choose(int chapter, int checkPoint, int difficulty)
    {
        GameConfig::getInstance()->setChoosedDto(level(chapter, checkPoint, difficulty));
    }

    // The battle layer as the campaign opens it, on the running scene, after its set-up: the
    // layer enters in the next frame, and the first tick of a new schedule only starts its
    // clock, so the set-up runs in the third.
    GameScene* openBattle()
    {
        battle = GameScene::create();
        EXPECT_NE(battle, nullptr);
        scene->addChild(battle);
        frames(3);
        return battle;
    }

    // One frame a sixtieth of a second after the last.
    void frame()
    {
        advance(16667);
        director->mainLoop();
    }
    void frames(int count)
    {
        for (int n = 0; n < count; ++n)
            frame();
    }

    static std::vector<e2d::Node*> childrenTagged(e2d::Node* parent, int tag)
    {
        return screenchecks::childrenTagged(parent, tag);
    }

    TempFolders folders{"battle-screens"};
    e2dtest::TempFolder folder;
    e2d::Scene* scene = nullptr;
    GameScene* battle = nullptr;
};

} // namespace battletest
