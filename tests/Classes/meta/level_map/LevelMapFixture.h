#pragma once
// The level map's screens over the menu fixture (the pack the build writes, a save store in a
// temporary folder, a fixed wall clock in UTC, fixture roots for the later items' screens).
#include <string>

#include "../menus/MenuFixture.h"
#include "data/GameConfig.h"
#include "toolkit/NodeSupport.h"

namespace levelmaptest {

using RouteFixture = menutest::RouteFixture;

class LevelMapFixture : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        data()->setGameBeginGuideState(5);
        resetSessionValues();
        frame();
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override
    {
        resetSessionValues();
        MenuFixture::TearDown();
    }

    static void setCleared(int levelKey, int state = 1)
    {
        store()->setIntegerForKey(("userCheckPointState_" + std::to_string(levelKey)).c_str(), state);
    }
    template <class T> T* runningRoot() { return nodes::firstChildOf<T>(director->getRunningScene()); }

private:
    static void resetSessionValues()
    {
        GameConfig* config = GameConfig::getInstance();
        config->setChoosedDto(nullptr);
        config->setTryFaceMaskID(0);
        config->setTryFaceMaskState(GameConfig::kTryOutNone);
        config->setIsChallengeEpicMode(false);
        config->setComboWinTryFaceMask(0);
    }
};

} // namespace levelmaptest
