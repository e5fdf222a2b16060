#pragma once
// A running battle whose monster kinds a test steps by hand through their own move, with the
// sounds and the online records they make; the battle's own frames only run actions.
#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "2d/Director.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "versus/OnlineSenders.h"

namespace kindstest {

constexpr float kFrame = 1.0f / 60.0f;

inline float fractionOf(std::uint32_t value) { return static_cast<float>(value) * 4.656613e-10f; }

class KindsFixture : public statustest::StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(111);
        RecordingOnlineSenders::shared()->clear();
    }
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        RecordingOnlineSenders::shared()->clear();
        if (battle)
            battle->setGameVSState(GameScene::kVsSinglePlayer);
        StatusFixture::TearDown();
    }

    // A walking monster of the kind (the battle's step does not move it).
    template <class T> T* walker(int id, float x)
    {
        T* monster = place<T>(id, x);
        monster->isMoveStopped = false;
        return monster;
    }

    float winWidth() const { return e2d::Director::getInstance()->getWinSize().width; }

    const std::vector<std::string>& online() const { return RecordingOnlineSenders::shared()->calls(); }

    int soundsNamed(const char* file) const
    {
        int n = 0;
        for (const std::string& effect : runner->sounds().effects())
            n += effect == file;
        return n;
    }

    // Children of the play field with additive blending: the afterimages.
    int afterimages() const
    {
        int n = 0;
        for (e2d::Node* child : field->getChildren()) {
            auto* sprite = dynamic_cast<e2d::Sprite*>(child);
            n += sprite && sprite->getBlendFunc().src == GL_SRC_ALPHA && sprite->getBlendFunc().dst == GL_ONE &&
                !dynamic_cast<MonsterBase*>(child);
        }
        return n;
    }
};

} // namespace kindstest
