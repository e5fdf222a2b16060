#pragma once
// The level map's screens over the menu fixture (the pack the build writes, a save store in a
// temporary folder, a fixed wall clock in UTC, fixture roots for the later items' screens),
// with the fixture roots the map and its pop-up open besides: the combo tips and the advice.
#include <string>

#include "../menus/MenuFixture.h"
#include "GameConfig.h"

namespace levelmaptest {

using RouteFixture = menutest::RouteFixture;

class LevelMapFixture : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        registerExtraRoutes();
        for (const menutest::Route& r : kExtraRoutes) {
            scenewriter::Document document;
            document.root.className = r.className;
            document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
            ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + r.file, scenewriter::writeDocument(document)));
        }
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
    template <class T> static T* childOfType(e2d::Node* parent)
    {
        for (e2d::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    template <class T> T* runningRoot()
    {
        e2d::Scene* running = director->getRunningScene();
        return running ? childOfType<T>(running) : nullptr;
    }

private:
    static constexpr menutest::Route kExtraRoutes[] = {{"guide_fail_twice.sbi", "ComboWinTipLayer"},
        {"guide_win_3times.sbi", "ComboWinTipLayer"}, {"point_pay_attention.sbi", "PointWaringLayer"}};

    static void resetSessionValues()
    {
        GameConfig* config = GameConfig::getInstance();
        config->setChoosedDto(nullptr);
        config->setTryFaceMaskID(0);
        config->setTryFaceMaskState(0);
    }
    static void registerExtraRoutes()
    {
        static bool done = [] {
            for (const char* className : {"ComboWinTipLayer", "PointWaringLayer"}) {
                auto* loader = new menutest::RouteFixtureLoader(className);
                loader->autorelease();
                scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader(className, loader);
            }
            return true;
        }();
        (void)done;
    }
};

} // namespace levelmaptest
