// Hits and blood changes on monsters of the battle: what a hit takes, the boss's layer cap,
// the floating numbers, the speech on a cannon ball's hit, and healing within the maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "MonsterFieldFixture.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "label/Label.h"
#include "label/LabelBMFont.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "renderer/TextureAtlas.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

using monstermove::MonsterField;
using monstermove::rawFor;

class MonsterDamage : public MonsterField {
protected:
    void TearDown() override
    {
        // A projectile that never entered the field keeps its own actions until cleaned up.
        for (const e2d::RefPtr<CannonBall>& shot : shots)
            shot->cleanup();
        shots.clear();
        MonsterField::TearDown();
    }
    // Keeps the projectile for the clean-up.
    CannonBall* kept(CannonBall* shot)
    {
        shots.emplace_back(shot);
        return shot;
    }
    std::vector<e2d::RefPtr<CannonBall>> shots;

    // A plain cannon ball of the attack and bullet id. Making one draws from the random
    // stream, so a test scripts its draws after.
    CannonBall* ball(float attack, int bulletID = 2)
    {
        CannonBall* shot = kept(CannonBall::create());
        shot->setAttack(attack);
        shot->setBulletID(bulletID);
        return shot;
    }
    // The one number a change floated onto the field, or null.
    e2d::LabelBMFont* numberSince(const std::vector<e2d::Node*>& before)
    {
        e2d::LabelBMFont* found = nullptr;
        int count = 0;
        for (e2d::Node* node : newChildren(before)) {
            if (auto* label = dynamic_cast<e2d::LabelBMFont*>(node)) {
                found = label;
                ++count;
            }
        }
        EXPECT_LE(count, 1);
        return found;
    }
    // Runs the number's life through; whether it ever showed, and whether it is gone.
    struct Life {
        bool shown;
        bool removed;
    };
    Life follow(e2d::LabelBMFont* label)
    {
        e2d::RefPtr<e2d::LabelBMFont> keep(label);
        bool shown = false;
        for (int n = 0; n < 90 && label->getParent(); ++n) {
            runner->step();
            shown = shown || label->isVisible();
        }
        return Life{shown, label->getParent() == nullptr};
    }
    // Runs the number's life through; the most its shown box ever reached into the node's (its
    // overlap's height, 0 for none) and its highest top.
    struct Path {
        float into = 0.0f;
        float top = 0.0f;
    };
    Path pathBy(e2d::LabelBMFont* label, e2d::Node* node)
    {
        e2d::RefPtr<e2d::LabelBMFont> keep(label);
        Path path;
        for (int n = 0; n < 90 && label->getParent(); ++n) {
            runner->step();
            if (!label->getParent() || !label->isVisible())
                continue;
            const e2d::Rect number = screens::shownExtent(label), other = screens::shownExtent(node);
            path.top = std::max(path.top, number.getMaxY());
            const float across =
                std::min(number.getMaxX(), other.getMaxX()) - std::max(number.getMinX(), other.getMinX());
            const float into =
                std::min(number.getMaxY(), other.getMaxY()) - std::max(number.getMinY(), other.getMinY());
            if (across > 0.0f)
                path.into = std::max(path.into, into);
        }
        return path;
    }
};

TEST_F(MonsterDamage, AHitTakesTheAttackTimesTheFuryScaleAndTheBossAtMostItsLayer)
{
    startBattle();
    struct Case {
        const char* what;
        std::function<MonsterBase*()> make;
        bool inGrass;
        float fury;
        float layer; // the generic boss's LayerBlood
        float attack;
        float loss;
        const char* text; // null: no number at all
        bool shown;
    };
    auto walker = [this] { return place<MonsterBase>(3, e2d::Vec2(700, 300)); };
    auto boss = [this] { return place<MonsterBoss>(992, e2d::Vec2(700, 300)); };
    auto boss3 = [this] { return place<MonsterBoss_3>(994, e2d::Vec2(700, 300)); };
    const Case cases[] = {
        {"in grass", walker, true, 1, 0, 10, 0, nullptr, false},
        {"plain", walker, false, 1, 0, 10, 10, "-10", true},
        {"fury power-up", walker, false, 2, 0, 10, 20, "-20", true},
        {"a fraction", walker, false, 1, 0, 12.9f, 12.9f, "-12", true},
        {"below one", walker, false, 1, 0, 0.7f, 0.7f, "-0", false},
        {"boss beyond its layer", boss, false, 1, 30, 50, 30, "-50", true},
        {"boss within its layer", boss, false, 1, 30, 20, 20, "-20", true},
        {"boss exactly its layer", boss, false, 1, 30, 30, 30, "-30", true},
        {"third boss", boss3, false, 1, 0, 50, 50, "-50", true},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        m->setIsInGrass(c.inGrass);
        if (auto* b = dynamic_cast<MonsterBoss*>(m))
            b->setLayerBlood(c.layer);
        GameConfig::getInstance()->setFuryDiamondAttackScale(c.fury);
        const float blood = m->getBlood();
        const std::vector<e2d::Node*> before = children();
        m->onHurt(ball(c.attack));
        EXPECT_NEAR(blood - m->getBlood(), c.loss, 1e-3) << c.what;
        if (auto* b = dynamic_cast<MonsterBoss*>(m)) {
            EXPECT_FLOAT_EQ(b->getLayerBlood(), c.layer) << c.what;
        }
        e2d::LabelBMFont* number = numberSince(before);
        if (!c.text) {
            EXPECT_EQ(number, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(number, nullptr) << c.what;
        EXPECT_EQ(number->getString(), c.text) << c.what;
        EXPECT_EQ(number->getFntFile(), "font_fight2.fnt") << c.what;
        const Life life = follow(number);
        EXPECT_EQ(life.shown, c.shown) << c.what;
        EXPECT_TRUE(life.removed) << c.what;
    }
}

TEST_F(MonsterDamage, TheDamageNumberRisesFromAboveTheBarAndABigShellsIsYellowAndLarger)
{
    startBattle();
    struct Case {
        const char* what;
        std::function<CannonBall*()> make;
        float scale;
        bool yellow;
    };
    const Case cases[] = {
        {"cannon ball", [this] { return ball(10); }, 0.6f, false},
        {"big shell",
            [this] {
                CannonBall* shot = kept(BulletBig::create());
                shot->setAttack(10);
                return shot;
            },
            0.7f, true},
    };
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300), 480);
        m->setScale(0.8f);
        const std::vector<e2d::Node*> before = children();
        CannonBall* shot = c.make();
        // No wait before it shows.
        GameRandom::getInstance()->script({0});
        m->onHurt(shot);
        e2d::LabelBMFont* number = numberSince(before);
        ASSERT_NE(number, nullptr) << c.what;
        e2d::RefPtr<e2d::LabelBMFont> keep(number);
        const e2d::Vec2 bar = m->bloodBar->getParent()->getPosition();
        EXPECT_NEAR(number->getPositionX(), 700 + bar.x * 0.8f, 1e-3) << c.what;
        EXPECT_GT(number->getPositionY(), 300 + bar.y * 0.8f) << c.what;
        EXPECT_EQ(number->getLocalZOrder(), 630) << c.what;
        EXPECT_FLOAT_EQ(number->getScaleX(), 5 * c.scale) << c.what;
        EXPECT_FLOAT_EQ(number->getScaleY(), 0.001f * c.scale) << c.what;
        EXPECT_EQ(number->getOpacity(), 180) << c.what;
        EXPECT_EQ(number->getLabel()->getColor() == e2d::Color3B::YELLOW, c.yellow) << c.what;
        const float y = number->getPositionY();
        runFor(0.5f); // popped, and on its way up at its base scale
        EXPECT_FLOAT_EQ(number->getScaleX(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(number->getScaleY(), c.scale) << c.what;
        EXPECT_GT(number->getPositionY(), y + 30) << c.what;
        runFor(0.45f);
        EXPECT_EQ(number->getParent(), nullptr) << "gone after 0.95 s" << c.what;
    }
}

// A number never passes through its monster's bar or the speech bubble over it, wherever the
// monster stands: above them where the HUD's top row leaves room, else under them.
TEST_F(MonsterDamage, ANumberKeepsClearOfItsMonstersBarAndBubble)
{
    startBattle();
    for (float y : {300.0f, 480.0f, 560.0f, 600.0f}) {
        for (bool talking : {false, true}) {
            SCOPED_TRACE(std::to_string(y) + (talking ? ", talking" : ""));
            MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, y), 480);
            if (talking)
                m->showSpeech("talk_hitby_1.sbi", 5.0f);
            e2d::Node* bubble = m->getChildByTag(MonsterBase::kTalkTag);
            ASSERT_EQ(bubble != nullptr, talking);
            const std::vector<e2d::Node*> before = children();
            GameRandom::getInstance()->script({0});
            m->onHurt(ball(10));
            e2d::LabelBMFont* number = numberSince(before);
            ASSERT_NE(number, nullptr);
            e2d::RefPtr<e2d::LabelBMFont> keep(number);
            EXPECT_LE(pathBy(number, talking ? bubble : m->bloodBar->getParent()).into, 0.0f);
            if (talking) {
                GameRandom::getInstance()->script({0});
                m->onHurt(ball(10));
                e2d::LabelBMFont* next = numberSince(children());
                if (next)
                    EXPECT_LE(pathBy(next, m->bloodBar->getParent()).into, 0.0f);
            }
            game()->getMonsterArray()->removeObject(m);
            m->removeFromParentAndCleanup(true);
        }
    }
}

// The HUD's top row is drawn over the field: a number rising from a flier high up stays under the
// row's controls, and clear of its bar.
TEST_F(MonsterDamage, ANumberFromHighUpStaysUnderTheHudsTopRow)
{
    startBattle();
    auto* hud = dynamic_cast<HudLayer*>(game()->getHud());
    ASSERT_NE(hud, nullptr);
    const float ceiling = hud->topBandBottom();
    for (float y : {300.0f, 480.0f, 600.0f}) {
        SCOPED_TRACE(y);
        // Under the speed button.
        MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(990, y), 480);
        const std::vector<e2d::Node*> before = children();
        GameRandom::getInstance()->script({0});
        m->onHurt(ball(10));
        e2d::LabelBMFont* number = numberSince(before);
        ASSERT_NE(number, nullptr);
        e2d::RefPtr<e2d::LabelBMFont> keep(number);
        const Path path = pathBy(number, m->bloodBar->getParent());
        EXPECT_GT(path.top, 0.0f) << "it showed";
        EXPECT_LE(path.top, ceiling + 0.5f) << "ran behind the top row";
        EXPECT_LE(path.into, 0.0f) << "ran through its bar";
        game()->getMonsterArray()->removeObject(m);
        m->removeFromParentAndCleanup(true);
    }
}

// A number whose label is gone from the field is shown again by that label when the text and
// font are the same, set up as a new label would be: same letters, colours, size and state.
// (The battle's own monsters float numbers meanwhile too.)
TEST_F(MonsterDamage, ANumberGoneByLendsItsLabelToTheNextOfTheSameText)
{
    startBattle();
    auto big = [this](float attack) {
        CannonBall* shot = kept(BulletBig::create());
        shot->setAttack(attack);
        return shot;
    };
    struct Case {
        const char* what;
        std::function<CannonBall*()> make;
        const char* text;
        bool yellow;
        int lender; // the case whose label shows this number, -1 for a label of its own
    };
    const Case cases[] = {
        {"first -10", [this] { return ball(10); }, "-10", false, -1},
        {"yellow -10 after a white one", [&] { return big(10); }, "-10", true, 0},
        {"white -10 after a yellow one", [this] { return ball(10); }, "-10", false, 0},
        {"another text", [this] { return ball(7); }, "-7", false, -1},
        {"the first text again", [this] { return ball(10); }, "-10", false, 0},
    };
    // The field keeps every label it makes (up to far more than these), so these stay valid.
    std::vector<e2d::LabelBMFont*> shownBy;
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300), 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->setBlood(m->getMaxblood());
        const std::vector<e2d::Node*> before = children();
        CannonBall* shot = c.make();
        GameRandom::getInstance()->script({0});
        m->onHurt(shot);
        e2d::LabelBMFont* number = numberSince(before);
        ASSERT_NE(number, nullptr);
        if (c.lender >= 0)
            EXPECT_EQ(number, shownBy[static_cast<size_t>(c.lender)]);
        else
            EXPECT_EQ(std::count(shownBy.begin(), shownBy.end(), number), 0);
        shownBy.push_back(number);

        e2d::LabelBMFont* fresh = e2d::LabelBMFont::create(c.text, "font_fight2.fnt");
        ASSERT_NE(fresh, nullptr);
        if (c.yellow)
            fresh->setColor(e2d::Color3B::YELLOW);
        fresh->setOpacity(180);
        EXPECT_EQ(number->getString(), c.text);
        EXPECT_EQ(number->getContentSize(), fresh->getContentSize());
        EXPECT_EQ(number->getOpacity(), 180);
        EXPECT_TRUE(number->isVisible());
        EXPECT_FLOAT_EQ(number->getScaleX(), 5 * (c.yellow ? 0.7f : 0.6f));
        e2d::Label* shown = number->getLabel();
        e2d::Label* made = fresh->getLabel();
        EXPECT_EQ(shown->getColor(), made->getColor());
        EXPECT_EQ(shown->getDisplayedColor(), made->getDisplayedColor());
        EXPECT_EQ(shown->getDisplayedOpacity(), made->getDisplayedOpacity());
        const ssize_t quads = made->getTextureAtlas()->getTotalQuads();
        ASSERT_EQ(shown->getTextureAtlas()->getTotalQuads(), quads);
        ASSERT_GT(quads, 0);
        EXPECT_EQ(std::memcmp(shown->getTextureAtlas()->getQuads(), made->getTextureAtlas()->getQuads(),
                      sizeof(e2d::V3F_C4B_T2F_Quad) * static_cast<size_t>(quads)),
            0)
            << "the letters' corners, colours and texture coordinates";
        EXPECT_TRUE(follow(number).removed);
    }
}

TEST_F(MonsterDamage, OneCannonBallHitInAHundredSpeaksAndBubblesNeverStack)
{
    startBattle();
    struct Case {
        const char* what;
        int bulletID;
        bool boss3;
        std::vector<std::uint32_t> draws; // the last one is the number's wait
        bool speaks;
    };
    const Case cases[] = {
        {"speaks", 1, false, {rawFor(0.995), rawFor(0.5), 0}, true},
        {"below the chance", 1, false, {rawFor(0.98), 0}, false},
        {"another projectile: no draw", 2, false, {0}, false},
        {"the third boss: no draw", 1, true, {0}, false},
    };
    for (const Case& c : cases) {
        MonsterBase* m =
            c.boss3 ? place<MonsterBoss_3>(994, e2d::Vec2(700, 300)) : place<MonsterBase>(3, e2d::Vec2(700, 300));
        CannonBall* shot = ball(1, c.bulletID);
        GameRandom* random = GameRandom::getInstance();
        random->clearScript();
        for (std::uint32_t raw : c.draws)
            random->script({raw});
        random->script({rawFor(0.125)}); // a marker the hit must leave
        m->onHurt(shot);
        EXPECT_EQ(random->scriptedLeft(), 1u) << c.what;
        EXPECT_EQ(m->getChildByTag(MonsterBase::kTalkTag) != nullptr, c.speaks) << c.what;
        random->clearScript();
    }

    // A mirrored, scaled monster: the bubble reads the right way at the bar, for 2.5 s, and
    // a second one replaces it.
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
    m->setMoveDir(-1);
    m->setScaleX(-0.8f);
    m->setScaleY(0.8f);
    for (double pick : {0.1, 0.9}) {
        CannonBall* shot = ball(1, 1);
        GameRandom::getInstance()->script({rawFor(0.999), rawFor(pick), 0});
        m->onHurt(shot);
    }
    int bubbles = 0;
    for (e2d::Node* child : m->getChildren())
        bubbles += child->getTag() == MonsterBase::kTalkTag ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
    e2d::Node* bubble = m->getChildByTag(MonsterBase::kTalkTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), -1.25f);
    EXPECT_EQ(bubble->getPosition(), m->bloodBar->getParent()->getPosition());
    runFor(2.4f);
    EXPECT_EQ(m->getChildByTag(MonsterBase::kTalkTag), bubble);
    runFor(0.2f);
    EXPECT_EQ(m->getChildByTag(MonsterBase::kTalkTag), nullptr);
}

// A monster at the field's edge (walking in from the right, at the top) keeps its bubble's
// words inside the design area every window shows; one in the middle keeps it at its bar.
TEST_F(MonsterDamage, AHitBubbleAtTheFieldsEdgeKeepsItsWordsInSight)
{
    startBattle();
    struct Case {
        const char* what;
        e2d::Vec2 at;
        int dir;
    };
    const Case cases[] = {
        {"at the right edge", e2d::Vec2(1130, 300), -1},
        {"at the left edge", e2d::Vec2(4, 300), 1},
        {"at the top", e2d::Vec2(568, 636), -1},
        {"in the middle", e2d::Vec2(568, 300), -1},
    };
    const e2d::Size area = e2d::Director::getInstance()->getWinSize();
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, c.at);
        m->setMoveDir(c.dir);
        m->setScaleX(0.8f * static_cast<float>(c.dir));
        m->setScaleY(0.8f);
        CannonBall* shot = ball(1, 1);
        GameRandom::getInstance()->script({rawFor(0.999), rawFor(0.5), 0});
        m->onHurt(shot);
        e2d::Node* bubble = m->getChildByTag(MonsterBase::kTalkTag);
        ASSERT_NE(bubble, nullptr) << c.what;
        const e2d::Rect box = screens::shownExtent(bubble);
        constexpr float kRounding = 0.01f; // the world transform's float error
        EXPECT_GE(box.getMinX(), -kRounding) << c.what;
        EXPECT_LE(box.getMaxX(), area.width + kRounding) << c.what;
        EXPECT_GE(box.getMinY(), -kRounding) << c.what;
        EXPECT_LE(box.getMaxY(), area.height + kRounding) << c.what;
        if (c.at.x == 568 && c.at.y == 300) {
            EXPECT_EQ(bubble->getPosition(), m->bloodBar->getParent()->getPosition()) << c.what;
        }
        GameRandom::getInstance()->clearScript();
    }
}

TEST_F(MonsterDamage, BloodChangesStayWithinTheMaximumAndFloatTheirWholePart)
{
    startBattle();
    struct Case {
        float blood; // of a maximum of 20 (row 3)
        float change;
        float after;
        const char* text; // null: no number
        const char* font;
    };
    const Case cases[] = {
        {12, 0, 12, nullptr, nullptr},
        {10, 25, 20, "+25", "font_fight3.fnt"},
        {12, 0.4f, 12.4f, "+0", "font_fight3.fnt"},
        {12, -2.5f, 9.5f, "-2", "font_fight2.fnt"},
        {5, -30, -25, "-30", "font_fight2.fnt"},
    };
    for (const Case& c : cases) {
        MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
        ASSERT_FLOAT_EQ(m->getMaxblood(), 20.0f);
        m->setBlood(c.blood);
        const std::vector<e2d::Node*> before = children();
        const std::size_t draws = GameRandom::getInstance()->scriptedLeft();
        m->onAddblood(c.change);
        EXPECT_NEAR(m->getBlood(), c.after, 1e-4) << c.change;
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), draws);
        e2d::LabelBMFont* number = numberSince(before);
        if (!c.text) {
            EXPECT_EQ(number, nullptr) << c.change;
            continue;
        }
        ASSERT_NE(number, nullptr) << c.change;
        e2d::RefPtr<e2d::LabelBMFont> keep(number);
        EXPECT_EQ(number->getString(), c.text);
        EXPECT_EQ(number->getFntFile(), c.font);
        EXPECT_TRUE(number->isVisible()) << "shown from the start";
        EXPECT_FLOAT_EQ(number->getScaleX(), 3.0f);
        runFor(0.9f);
        EXPECT_EQ(number->getParent(), field());
        runFor(0.1f);
        EXPECT_EQ(number->getParent(), nullptr) << c.change;
    }

    // Off the field: the blood changes, no number is made.
    MonsterBase* loose = MonsterBase::create();
    monstertest::setUpFromRow(loose, monstertest::row(3));
    loose->setBlood(10);
    loose->onAddblood(-4);
    loose->onHurt(ball(3));
    EXPECT_FLOAT_EQ(loose->getBlood(), 3.0f);
    // The maximum on each side and at it.
    for (const auto& [change, after] : {std::pair{9.5f, 19.5f}, std::pair{10.0f, 20.0f}, std::pair{10.5f, 20.0f}}) {
        loose->setBlood(10);
        loose->onAddblood(change);
        EXPECT_FLOAT_EQ(loose->getBlood(), after) << change;
    }
}

TEST_F(MonsterDamage, TheHitHooksChangeNothing)
{
    startBattle();
    MonsterBase* m = place<MonsterBase>(3, e2d::Vec2(700, 300));
    const std::vector<e2d::Node*> before = children();
    const float blood = m->getBlood();
    m->showDeathScrap(game(), 1);
    m->showHurtAni(e2d::Vec2(700, 350));
    EXPECT_FLOAT_EQ(m->getBlood(), blood);
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    EXPECT_TRUE(newChildren(before).empty());
}

} // namespace
