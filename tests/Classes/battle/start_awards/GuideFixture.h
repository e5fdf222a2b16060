#pragma once
// A campaign battle opened on the running scene with fixture roots for the screens its start
// and award steps open (the real screens are other items): each is a plain stand-in layer
// read from a scene file the test writes, and the test ends it by setting the state the real
// screen's end would set. The demonstration host is the real one, ended by its skip button.
#include <algorithm>
#include <string>
#include <vector>

#include "../../StandInScreen.h"
#include "../BattleFixture.h"
#include "2d/Director.h"
#include "SceneWriter.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "tutorials/GuideLayer_BG.h"

namespace guidetest {

struct FixtureScreen {
    const char* file;
    const char* className;
};
// The demonstration host is the real one of the pack.
const FixtureScreen kScreens[] = {{"skillGetGuideLayer.sbi", "SkillGetGuide"},
    {"mask_guide2.sbi", "FaceMaskTryOutGuide"}, {"mine_get.sbi", "BuyMineLayer"}, {"mask_get.sbi", "FaceMaskGetGuide"}};

class GuideFixture : public battletest::BattleFixture {
protected:
    void SetUp() override
    {
        // The first loader of a name is kept: the fixture roots go before the battle's real
        // screen classes, so that a screen stays a fixture root once its class is in the program.
        static bool registered = [] {
            for (const FixtureScreen& s : kScreens) {
                auto* loader = new e2dtest::StandInScreenLoader(s.className);
                loader->autorelease();
                scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader(s.className, loader);
            }
            return true;
        }();
        (void)registered;
        BattleFixture::SetUp();
        for (const FixtureScreen& s : kScreens)
            writeScreen(s);
        e2dtest::StandInScreen::opened().clear();
        battlesound::setEngine(&sounds);
    }
    void TearDown() override
    {
        battlesound::setEngine(nullptr);
        e2dtest::StandInScreen::opened().clear();
        BattleFixture::TearDown();
    }

    void writeScreen(const FixtureScreen& s)
    {
        scenewriter::Document document;
        document.root.className = s.className;
        document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + s.file, scenewriter::writeDocument(document)));
    }

    // The battle of the level, run through its set-up and its opening iris until its state
    // leaves the guide choice: every state it passes through is in `path`.
    void startLevel(int chapter, int checkPoint, int difficulty)
    {
        choose(chapter, checkPoint, difficulty);
        path.clear();
        openBattle();
        path.push_back(battle->getGameState());
        runUntilWaiting();
    }
    // Frames until the battle runs (state 2) or waits for a screen or a touch.
    void runUntilWaiting(int limit = 600)
    {
        for (int n = 0; n < limit; ++n) {
            const int state = battle->getGameState();
            for (int waiting : {2, 9, 15, 6, 11, 19, 28, 29, 30, 31, 12})
                if (state == waiting)
                    return;
            frame();
            note(battle->getGameState());
        }
    }
    void note(int state)
    {
        if (path.empty() || path.back() != state)
            path.push_back(state);
    }

    // The stand-in screen of the class that the battle has over itself, or null.
    e2dtest::StandInScreen* screen(const std::string& className) const
    {
        for (e2d::Node* child : battle->getChildren())
            if (auto* s = dynamic_cast<e2dtest::StandInScreen*>(child))
                if (s->screen == className)
                    return s;
        return nullptr;
    }
    static bool isRegistered(e2d::Sprite* button)
    {
        for (e2d::Ref* object : *ZBButton::getInstance()->getButtonArray())
            if (static_cast<ButtonConfigDTO*>(object)->getButton() == button)
                return true;
        return false;
    }
    // The real demonstration host over the battle, or null.
    GuideLayer_BG* host() const { return nodes::firstChildOf<GuideLayer_BG>(battle); }
    // The screen's end as the real screen does it: it goes, and the battle takes the state.
    // The real host is skipped and closes itself after its "fadeout".
    void endScreen(const std::string& className, int nextState)
    {
        if (className == "GuideLayer_BG") {
            if (GuideLayer_BG* h = host())
                h->moveoutLayerAction();
            for (int n = 0; n < 120 && battle->getGameState() == GameScene::kStateDemonstration; ++n) {
                frame();
                note(battle->getGameState());
            }
            runUntilWaiting();
            return;
        }
        if (e2dtest::StandInScreen* s = screen(className))
            s->removeFromParentAndCleanup(true);
        battle->setGameState(nextState);
        note(nextState);
        runUntilWaiting();
    }
    // Ends every start screen the battle waits for, as the player would, until it runs.
    void playToTheBattle()
    {
        for (int n = 0; n < 4; ++n) {
            const int state = battle->getGameState();
            if (state == GameScene::kStateUnlockGuide)
                endScreen(screen("FaceMaskTryOutGuide") ? "FaceMaskTryOutGuide" : "SkillGetGuide",
                    GameScene::kStateDemonstrationCheck);
            else if (state == GameScene::kStateDemonstration)
                endScreen("GuideLayer_BG", GameScene::kStateMineOfferCheck);
            else if (state == GameScene::kStateMineOffer)
                endScreen("BuyMineLayer", GameScene::kStateBeforeStart);
        }
    }
    static int opened(const std::string& className)
    {
        auto it = e2dtest::StandInScreen::opened().find(className);
        return it == e2dtest::StandInScreen::opened().end() ? 0 : it->second;
    }
    int overHud() const { return battle->overHudZ(); }
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle->getHud()); }

    // A tap at a design point through the director's view.
    void tap(e2d::Vec2 at)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x * view->getScaleX()};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
        intptr_t ids[] = {7};
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
        note(battle->getGameState());
    }
    // Frames for this many seconds of the battle's clock.
    void seconds(float length)
    {
        const float scale = director->getScheduler()->getTimeScale();
        for (int n = static_cast<int>(length * 60.0f / scale) + 1; n > 0; --n)
            frame();
    }
    static bool shows(e2d::Sprite* sprite, const char* picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    // The battle's child that shows the picture, or null.
    e2d::Sprite* childShowing(const char* picture) const
    {
        for (e2d::Node* child : battle->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                if (shows(sprite, picture))
                    return sprite;
        return nullptr;
    }

    battlesound::RecordingEngine sounds;
    std::vector<int> path;
};

} // namespace guidetest
