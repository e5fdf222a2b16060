#pragma once
// Effects on a running scene of a 1136 x 640 view over the resource pack the build writes,
// stepped a sixtieth of a second at a time without drawing (or drawn, when asked); the
// game's random stream seeded.
#include <functional>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "battle/BaseGameEffect.h"
#include "battle/GameEffectFactory.h"
#include "harness/ScreenFixture.h"
#include "toolkit/GameRandom.h"

namespace effecttest {

constexpr float kStep = 1.0f / 60.0f;

class EffectFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->seed(7);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        BaseGameEffect::forgetReportedFiles();
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
    }

    void frame(bool draw = false) { director->runFrame(kStep, draw); }
    void frames(int count)
    {
        for (int n = 0; n < count; ++n)
            frame();
    }
    // Frames until the seconds have passed since the effect's first frame (whose clock
    // starts at 0).
    void runFor(float duration) { frames(static_cast<int>(duration / kStep + 0.5f) + 1); }

    static BaseGameEffect* make(int number) { return GameEffectFactory::shareInstance()->createEfectObject(number); }

    // Adds the effect to the scene; the seconds it stays there, measured as the effect's own
    // clock (its first frame is second 0), or -1 when it is still there after `limit`.
    float lifetime(e2d::Node* effect, float limit = 5.0f)
    {
        e2d::RefPtr<e2d::Node> keep(effect);
        scene->addChild(effect);
        for (int n = 1; n <= static_cast<int>(limit / kStep) + 2; ++n) {
            frame();
            if (!effect->getParent())
                return (n - 1) * kStep;
        }
        return -1;
    }

    // The frame of the sheet or image name (an image becomes a frame of its whole texture).
    static e2d::SpriteFrame* frameNamed(const std::string& name)
    {
        if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            return frame;
        return nullptr;
    }

    static std::vector<std::string> numbered(const char* format, int first, int last)
    {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) {
            char name[128];
            std::snprintf(name, sizeof(name), format, i);
            names.emplace_back(name);
        }
        return names;
    }

    e2d::Scene* scene = nullptr;
};

} // namespace effecttest
