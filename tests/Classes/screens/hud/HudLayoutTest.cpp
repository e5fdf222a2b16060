// Where the HUD's elements and hints stand: no element over another with any skill row, face
// mask, mode and the widest counts and price, the power-up at its place however its slide ends,
// the hints clear of every control, and the hints closed by a screen opened over the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../ScreenChecks.h"
#include "HudFixture.h"
#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "label/Label.h"
#include "math/AffineTransform.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/ResultLayer.h"
#include "screens/SkillBtn.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"
#include "versus/HudLayer_Battle_1P.h"

namespace {

using hudtest::HudFixture;

// The battle layers with their own set-up and frame left out, the HUD's set-up in reach.
template <class Base> class StandIn : public Base {
public:
    static StandIn* make()
    {
        auto* battle = new StandIn();
        battle->e2d::Layer::init();
        battle->autorelease();
        return battle;
    }
    bool init() override { return e2d::Layer::init(); }
    void update(float) override { }
    using Base::configureHud;
    using Base::switchAutoAimOff;
};

// A node's own box in world space (a skill button's smoke and a control's glow aside).
e2d::Rect faceOf(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::RectApplyAffineTransform(
        e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
}

bool shownInTree(const e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// One element of the HUD: its name and the world boxes of the pictures and words it shows.
struct Element {
    std::string name;
    std::vector<e2d::Rect> boxes;
};

void addShown(Element& element, const e2d::Node* node)
{
    if (!node || !shownInTree(node) || node->getDisplayedOpacity() == 0)
        return;
    const e2d::Rect box = faceOf(node);
    if (box.size.width >= 1 && box.size.height >= 1)
        element.boxes.push_back(box);
}

// The element of the name made of the nodes that show.
Element elementOf(const std::string& name, std::initializer_list<const e2d::Node*> nodes)
{
    Element element{name, {}};
    for (const e2d::Node* node : nodes)
        addShown(element, node);
    return element;
}

// Where two elements overlap by more than a rounding, else an empty string.
std::string overlap(const Element& a, const Element& b)
{
    for (const e2d::Rect& p : a.boxes)
        for (const e2d::Rect& q : b.boxes) {
            const float w = std::min(p.getMaxX(), q.getMaxX()) - std::max(p.getMinX(), q.getMinX());
            const float h = std::min(p.getMaxY(), q.getMaxY()) - std::max(p.getMinY(), q.getMinY());
            if (w > 0.5f && h > 0.5f) {
                char text[160];
                std::snprintf(text, sizeof text, "%s (%.0f, %.0f %.0f x %.0f) over %s (%.0f, %.0f %.0f x %.0f)",
                    a.name.c_str(), p.origin.x, p.origin.y, p.size.width, p.size.height, b.name.c_str(), q.origin.x,
                    q.origin.y, q.size.width, q.size.height);
                return text;
            }
        }
    return "";
}

std::vector<std::string> overlaps(const std::vector<Element>& elements)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j)
            if (std::string o = overlap(elements[i], elements[j]); !o.empty())
                out.push_back(o);
    return out;
}

// The campaign HUD's elements: each count on its plate with its icon, the strips, the controls
// of the top row with their states, the power-up with its price, the fury bar and every skill
// button of the row.
std::vector<Element> campaignElements(HudLayer* hud, GameScene* battle)
{
    std::vector<Element> out;
    for (const auto& [name, label, icon] : {std::tuple{"gold", hud->moneyLab, "hud_gold.png"},
             std::tuple{"diamonds", hud->diamondLab, "hud_diamond.png"}}) {
        Element plate{name, {}};
        addShown(plate, label);
        for (e2d::Node* child : hud->getChildren()) {
            auto* sprite = dynamic_cast<e2d::Sprite*>(child);
            if (sprite &&
                ((screenchecks::shows(sprite, "hud_count_bg.png") &&
                     sprite->getBoundingBox().containsPoint(label->getPosition())) ||
                    screenchecks::shows(sprite, icon)))
                addShown(plate, sprite);
        }
        out.push_back(plate);
    }
    auto group = [&out](const std::string& name, std::initializer_list<const e2d::Node*> nodes) {
        out.push_back(elementOf(name, nodes));
    };
    group("level progress", {hud->progressBG, hud->progressPoint});
    group("mode countdown", {hud->snowBall_progressBG, hud->snowBall_progressIcon});
    group("speed", {hud->gameSpeedBtn});
    group("pause", {hud->quitGame});
    group("auto-aim", {hud->autoFireBtn, hud->autoFireButtonOn, hud->autoFireCountLab});
    Element powerUp{"power-up", {}};
    addShown(powerUp, hud->powerUpBtn);
    for (e2d::Node* child : hud->powerUpBtn->getChildren())
        addShown(powerUp, child);
    out.push_back(powerUp);
    group("fury", {hud->cannonEnergyBG, hud->cannonEnergyIcon});
    for (ssize_t i = 0; i < battle->getSkillBtnArray()->count(); ++i)
        group("skill button " + std::to_string(i + 1),
            {dynamic_cast<e2d::Node*>(battle->getSkillBtnArray()->getObjectAtIndex(i))});
    return out;
}

class HudLayout : public HudFixture {
protected:
    // Every skill up to the count (of the three weapons' buttons) at level 1, the rest locked.
    static void skills(int count)
    {
        data()->setUserSkill4Level(count >= 1 ? 1 : 0);
        data()->setUserSkill3Level(count >= 2 ? 1 : 0);
        data()->setUserSkill2Level(count >= 3 ? 1 : 0);
    }
    // The sting mask worn: its button takes a place of the row.
    static void wearSting(GameScene* b)
    {
        b->setFaceMaskID(13);
        auto* sting =
            dynamic_cast<FaceMaskInfoDTO*>(GameConfig::getInstance()->getFaceMaskInfoDic()->objectForKey("13"));
        ASSERT_NE(sting, nullptr);
        b->setFaceMaskLevelDTO(dynamic_cast<FaceMaskLevelInfo*>(sting->getFaceMaskLevelDic()->objectForKey("1")));
        b->initfaceMaskSkill(13);
    }
    // The battle layer of the mode with the HUD set up as the battle's set-up leaves it.
    template <class Battle> StandIn<Battle>* openMode(int mode)
    {
        auto* b = StandIn<Battle>::make();
        b->setCannonBallArray(e2d::__Array::create());
        b->setMonsterArray(e2d::__Array::create());
        b->setSkillBtnArray(e2d::__Array::create());
        b->setSlowActionScale(1.0f);
        b->setGameSpeedScale(1.5f);
        b->setGameMode(mode);
        scene->addChild(b);
        auto* h = dynamic_cast<HudLayer*>(screens::openScreenFile("hud.sbi"));
        EXPECT_NE(h, nullptr);
        if (!h)
            return nullptr;
        b->setHud(h);
        b->addChild(h, GameScene::kHudZ);
        b->configureHud();
        b->setGameState(GameScene::kStateRunning);
        frame();
        return b;
    }
};

TEST_F(HudLayout, NoElementCoversAnotherWithAnyRowMaskModeAndTheWidestFigures)
{
    data()->setAutofireUnlockGuideState(2);
    data()->setCannonFurySkillState(2);
    data()->setAutoSightCount(99);
    struct Mode {
        const char* name;
        int mode;
    };
    for (const Mode& m : {Mode{"campaign", 0}, Mode{"snowball", 1}, Mode{"air force", 3}})
        for (int count = 0; count <= 3; ++count)
            for (bool mask : {false, true}) {
                SCOPED_TRACE(
                    std::string(m.name) + ", " + std::to_string(count) + " skills" + (mask ? " and a mask" : ""));
                data()->setUserMoney(9999999);
                data()->setUserDiamond(9999999);
                skills(count);
                GameScene* b = m.mode == 3 ? static_cast<GameScene*>(openMode<GameScene_HitAirForceMode>(m.mode))
                                           : openMode<GameScene>(m.mode);
                ASSERT_NE(b, nullptr);
                auto* h = dynamic_cast<HudLayer*>(b->getHud());
                if (mask)
                    wearSting(b);
                b->isPowerUpShown = true;
                h->slideInPowerUp();
                frames(0.5f);
                h->setPowerUpCostDiamond(HudLayer::kTopPowerUpCost);
                h->showPowerUpCost();
                for (const std::string& o : overlaps(campaignElements(h, b)))
                    ADD_FAILURE() << o;
                b->removeFromParentAndCleanup(true);
                frame();
            }
}

TEST_F(HudLayout, TheOnlineHudsElementsStandApartWithAFullRow)
{
    skills(3);
    openBattle();
    auto* online = dynamic_cast<HudLayer_Battle_1P*>(screens::openScreenFile("1v1_1p.sbi"));
    ASSERT_NE(online, nullptr);
    hud->removeFromParentAndCleanup(true);
    battle->setHud(online);
    battle->addChild(online, GameScene::kHudZ);
    battle->setSkillBtnArray(e2d::__Array::create());
    battle->initSkillArray();
    wearSting(battle);
    ASSERT_EQ(battle->getSkillBtnArray()->count(), 4);
    // The own field shows the skill row and the caught monsters, the opponent's the send slots.
    e2d::Node* row = online->skilItem1->getParent();
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "the own field" : "the opponent's field");
        row->setVisible(own);
        online->monster_get_list->setVisible(own);
        online->putMonsterListLayer->setVisible(!own);
        frame();
        std::vector<Element> elements;
        auto group = [&elements](const std::string& name, std::initializer_list<const e2d::Node*> nodes) {
            elements.push_back(elementOf(name, nodes));
        };
        group("own icon", {online->p1Icon});
        group("opponent's icon", {online->p2Icon});
        group("own progress", {online->selfProgressBG});
        group("opponent's progress", {online->otherProgressBG});
        group("pause", {online->quitGame});
        group("monster column", {online->monster_get_list});
        for (e2d::Node* slot : online->putMonsterListLayer->getChildren())
            group("send slot", {slot});
        for (ssize_t i = 0; i < battle->getSkillBtnArray()->count(); ++i)
            group("skill button " + std::to_string(i + 1),
                {dynamic_cast<e2d::Node*>(battle->getSkillBtnArray()->getObjectAtIndex(i))});
        for (const std::string& o : overlaps(elements))
            ADD_FAILURE() << o;
    }
}

// A purchase stops the button's blink; the slide that brings it in goes on to its place, and a
// second offer starts from the place, not from where the last slide left it.
TEST_F(HudLayout, ThePowerUpComesToItsPlaceWhenBoughtDuringItsSlide)
{
    data()->setUserDiamond(5000);
    openBattle();
    const e2d::Vec2 home = hud->powerUpBtn->getPosition();
    battle->isPowerUpShown = true;
    hud->slideInPowerUp();
    frame();
    ASSERT_NE(hud->powerUpBtn->getPosition(), home) << "sliding in";
    const int before = data()->getUserDiamond();
    tap(hud->powerUpBtn);
    ASSERT_EQ(data()->getUserDiamond(), before - 2) << "bought while it slides";
    frames(0.5f);
    EXPECT_EQ(hud->powerUpBtn->getPosition(), home);

    hud->powerUpBtn->setPosition(home + e2d::Vec2(-150, 10));
    hud->slideInPowerUp();
    frames(0.5f);
    EXPECT_EQ(hud->powerUpBtn->getPosition(), home);
    EXPECT_NE(hud->powerUpBtn->getActionByTag(HudLayer::kPowerUpBlinkTag), nullptr) << "it blinks at rest";
}

class HudHints : public HudLayout {
protected:
    // The campaign battle with its HUD, as the fixture's members.
    void openCampaign()
    {
        field = openMode<GameScene>(0);
        ASSERT_NE(field, nullptr);
        hud = dynamic_cast<HudLayer*>(field->getHud());
        hud->setGameSpeedLevel(1);
    }
    // A fresh campaign battle past its opening guide, the automatic aim turned on and its hint shown.
    void openWithAutoAimHint()
    {
        data()->init();
        data()->setGameBeginGuideState(5);
        data()->setAutofireUnlockGuideState(2);
        data()->setAutoSightCount(3);
        ASSERT_NO_FATAL_FAILURE(openCampaign());
        tap(hud->autoFireBtn);
        ASSERT_EQ(hints().size(), 1u) << "the automatic aim's hint";
    }
    // The HUD's prompt boxes as shown now.
    std::vector<e2d::Node*> hints() const
    {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : hud->getChildren())
            if (dynamic_cast<PromptBoxSpr*>(child) && shownInTree(child))
                out.push_back(child);
        return out;
    }
    StandIn<GameScene>* field = nullptr;
};

TEST_F(HudHints, NoHintCoversAControlOfTheHud)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"the pause during the opening guide", [] { data()->setGameBeginGuideState(2); }, [this] { hud->closeGame(); }},
        {"the locked speed button", [] { data()->setGameSpeedLevelGuideState(1); }, [this] { tap(hud->gameSpeedBtn); }},
        {"the automatic aim turned on", [] { data()->setAutoSightCount(3); }, [this] { tap(hud->autoFireBtn); }},
        {"the automatic aim turned off by the field", [] { data()->setAutoSightCount(3); },
            [this] {
                tap(hud->autoFireBtn);
                field->switchAutoAimOff(hud);
            }},
        {"the fury's first full bar",
            [] {
                data()->setUserChapter(1);
                data()->setUserCheckPoint(4);
                data()->setUserDifficulty(1);
            },
            [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data()->init();
        data()->setAutofireUnlockGuideState(2);
        data()->setCannonFurySkillState(2);
        data()->setGameSpeedLevelGuideState(2);
        skills(3);
        c.setUp();
        openCampaign();
        field->isPowerUpShown = true;
        hud->slideInPowerUp();
        frames(0.3f);
        c.show();
        frame();
        const std::vector<e2d::Node*> shown = hints();
        ASSERT_EQ(shown.size(), 1u);
        Element hint{"the hint", {screens::shownExtent(shown[0])}};
        for (const Element& element : campaignElements(hud, field))
            if (std::string o = overlap(hint, element); !o.empty())
                ADD_FAILURE() << o;
        field->removeFromParentAndCleanup(true);
        frame();
    }
}

TEST_F(HudHints, AScreenOpenedOverTheBattleClosesTheHints)
{
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"the pause", [this] { hud->closeGame(); }},
        {"the shop", [this] { hud->showShopLayerSelector(); }},
        {"the automatic aim's purchase", [this] { hud->showBuyAutoSightLayerSelector(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openWithAutoAimHint());
        c.open();
        frame();
        EXPECT_EQ(field->getGameState(), GameScene::kStatePaused);
        EXPECT_TRUE(hints().empty());
        field->removeFromParentAndCleanup(true);
        frame();
    }
}

// The panels the battle's end opens go through the battle's one opener: the win panel closes the
// hints as every screen over the battle does, the endless run's result keeps them beside it.
TEST_F(HudHints, TheEndsPanelsCloseTheHintsSaveTheRunsResult)
{
    const struct {
        const char* what;
        std::function<e2d::Node*()> open;
        bool hintsStay;
    } cases[] = {
        {"the win panel", [this] { return static_cast<e2d::Node*>(field->openWinPanel()); }, false},
        {"the endless run's result", [this] { return static_cast<e2d::Node*>(field->openEndlessResult({})); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openWithAutoAimHint());
        e2d::Node* panel = c.open();
        ASSERT_NE(panel, nullptr);
        frame();
        EXPECT_EQ(panel->getParent(), field);
        EXPECT_FALSE(screenchecks::isRegistered(hud->quitGame)) << "the panel holds the HUD's buttons";
        EXPECT_EQ(hints().size(), c.hintsStay ? 1u : 0u);
        field->removeFromParentAndCleanup(true);
        frame();
    }
}

} // namespace
