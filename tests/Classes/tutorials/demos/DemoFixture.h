#pragma once
// A demonstration read from its scene file, added to a scene of its own and run by the battle
// runner at a fixed step of a sixtieth of a second from a seeded stream, over the resource
// pack the build writes and a save store in a temporary folder.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../../engine/platform/TempFolder.h"
#include "../../data/userdata/TempFolders.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "battle/BattleRunner.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "harness/ScreenFixture.h"
#include "monsters/MonsterBase.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"
#include "tutorials/Guide_Base.h"

namespace demotest {

class DemoFixture : public e2dtest::ScreenFixture {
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
        UserData::getInstance()->init();
        GameConfig::getInstance()->setFuryDiamondAttackScale(1.0f);
    }

    void TearDown() override
    {
        runner.reset();
        director->getScheduler()->setTimeScale(1.0f);
        GameRandom::getInstance()->clearScript();
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // Demonstration n from its scene file, on a new scene that the runner runs; the layer has
    // entered and built its field once the first frame has run.
    template <class G> G* open(int n, float step = 1.0f / 60.0f, std::uint32_t seed = 3)
    {
        char file[32];
        std::snprintf(file, sizeof file, "GuideLayer%d.sbi", n);
        G* layer = dynamic_cast<G*>(screens::openScreenFile(file));
        EXPECT_NE(layer, nullptr) << file;
        if (!layer)
            return nullptr;
        scene = e2d::Scene::create();
        scene->addChild(layer);
        BattleRunSettings settings;
        settings.seed = seed;
        settings.step = step;
        runner = std::make_unique<BattleRunner>(settings);
        EXPECT_TRUE(runner->startScene(scene));
        runner->step();
        return layer;
    }

    void frames(int count) { runner->run(count); }
    // Frames until the step changes (at most the limit); the frames it took.
    int framesUntilStepLeaves(Guide_Base* guide, int limit = 2000)
    {
        const int from = guide->guideStep;
        int n = 0;
        while (guide->guideStep == from && n < limit) {
            runner->step();
            ++n;
        }
        return n;
    }
    int framesUntilStep(Guide_Base* guide, int step, int limit = 4000)
    {
        int n = 0;
        while (guide->guideStep != step && n < limit) {
            runner->step();
            ++n;
        }
        return n;
    }

    float timeScale() const { return director->getScheduler()->getTimeScale(); }

    // The children of the node of the class.
    template <class T> static std::vector<T*> childrenOf(e2d::Node* parent)
    {
        std::vector<T*> out;
        for (e2d::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                out.push_back(typed);
        return out;
    }

    TempFolders folders{"demo-screens"};
    e2dtest::TempFolder folder;
    e2d::Scene* scene = nullptr;
    std::unique_ptr<BattleRunner> runner;
};

} // namespace demotest
