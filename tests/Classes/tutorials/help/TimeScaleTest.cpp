// Every way out of a host or help page leaves the game at normal speed, also when the
// demonstration was in the middle of a slow-motion drag, which restores the speed only at
// the drag's own end.
#include <functional>

#include "2d/Scene.h"
#include "HelpFixture.h"
#include "tutorials/HelpInfoLayer.h"
#include "tutorials/HelpLayer.h"

namespace {

using helptest::HelpFixture;

class TimeScaleTest : public HelpFixture {
public:
    using HelpFixture::tap;

    // Frames until the demonstration is in its first drag; whether it got there.
    bool untilDrag(Guide_Base* guide)
    {
        if (!guide || !stepUntil([guide] { return guide->guideStep == 1 && guide->handSpr->isVisible(); }, 600))
            return false;
        step();
        return true;
    }
    // The battle of level 111 waiting for its host, whose first demonstration is in its drag.
    GuideLayer_BG* hostInADrag()
    {
        play(111);
        GuideLayer_BG* h = stepUntilState(GameScene::kStateDemonstration, 600) ? host() : nullptr;
        return h && untilDrag(shown(h)) ? h : nullptr;
    }
    // The help menu on a scene of its own, its first page in its drag.
    HelpLayer* helpInADrag()
    {
        auto* help = dynamic_cast<HelpLayer*>(screens::openScreenFile("HelpLayer_new.sbi"));
        if (!help)
            return nullptr;
        e2d::Scene* own = e2d::Scene::create();
        own->addChild(help);
        runScene(own);
        return untilDrag(shown(help->getHelpInfo())) ? help : nullptr;
    }
    // The versus page on a scene of its own, in its drag.
    HelpInfoLayer* versusInADrag()
    {
        auto* page = dynamic_cast<HelpInfoLayer*>(screens::openScreenFile("HelpLayer.sbi"));
        if (!page)
            return nullptr;
        page->guideIndex = HelpInfoLayer::kVersusIndex;
        e2d::Scene* own = e2d::Scene::create();
        own->addChild(page);
        runScene(own);
        return untilDrag(shown(page)) ? page : nullptr;
    }
};

TEST_F(TimeScaleTest, EveryExitOfAHostOrHelpPageLeavesNormalSpeed)
{
    struct Exit {
        const char* name;
        // Opens the screen with its demonstration in a drag and gives its way out.
        std::function<std::function<void()>(TimeScaleTest*)> open;
    };
    auto host = [](void (*leave)(GuideLayer_BG*)) {
        return [leave](TimeScaleTest* t) -> std::function<void()> {
            GuideLayer_BG* h = t->hostInADrag();
            if (!h)
                return nullptr;
            return [h, leave] { leave(h); };
        };
    };
    auto help = [](void (*leave)(TimeScaleTest*, HelpLayer*)) {
        return [leave](TimeScaleTest* t) -> std::function<void()> {
            HelpLayer* menu = t->helpInADrag();
            if (!menu)
                return nullptr;
            return [t, menu, leave] { leave(t, menu); };
        };
    };
    const Exit exits[] = {
        {"host: skip", host([](GuideLayer_BG* h) { h->moveoutLayerAction(); })},
        {"host: end", host([](GuideLayer_BG* h) { h->gameGuideEndSelector(); })},
        {"host: replay", host([](GuideLayer_BG* h) { h->replayGuideSelector(); })},
        {"host: removed with the battle's start screens",
            host([](GuideLayer_BG* h) { BattleRunner::endStartScreen(dynamic_cast<GameScene*>(h->getParent())); })},
        {"help: page change", help([](TimeScaleTest*, HelpLayer* m) { m->changeHelpInfo(1); })},
        {"help: a touch end anywhere", help([](TimeScaleTest* t, HelpLayer*) { t->tap(e2d::Vec2(568.0f, 600.0f)); })},
        {"help: the menu closed", help([](TimeScaleTest*, HelpLayer* m) { m->moveoutLayerAction(); })},
        {"versus page: close",
            [](TimeScaleTest* t) -> std::function<void()> {
                HelpInfoLayer* page = t->versusInADrag();
                if (!page)
                    return nullptr;
                return [page] { page->initPVPGuide(); };
            }},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        const std::function<void()> leave = exit.open(this);
        ASSERT_TRUE(leave != nullptr);
        ASSERT_FLOAT_EQ(timeScale(), 0.2f);
        leave();
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        // Nothing slows the game again afterwards.
        steps(30);
        EXPECT_GE(timeScale(), 1.0f);
        runner.reset();
        ZBButton::getInstance()->removeAllbutton();
        frame();
    }
}

} // namespace
