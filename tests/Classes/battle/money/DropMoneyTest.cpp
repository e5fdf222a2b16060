// Dropped money: an item falls, lands once, bounces, flies to its HUD counter and is credited
// there, then leaves the battle's list, one item a frame; in the shore map's sea it is lost.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "2d/ActionInterval.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "battle/BattleRunner.h"
#include "battle/DropMoneyItem.h"
#include "battle/PlayLayer.h"
#include "label/Label.h"
#include "maps/Chapter_3.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "toolkit/BattleSound.h"

namespace {

using battletest::BattleFixture;

e2d::Vec2 worldOf(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

class DropMoneyTest : public BattleFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        frame();
        BattleFixture::TearDown();
    }

    // An air-force battle on the map of the level key, in its running state.
    void startBattle(int levelKey)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 7;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("stone_water_spr.plist");
        battle = runner->battle();
        battle->setGameMode(3);
        for (int n = 0; n < 400 && battle->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
        field = battle->getGame();
        hud = dynamic_cast<HudLayer*>(battle->getHud());
        ASSERT_NE(field, nullptr);
        ASSERT_NE(hud, nullptr);
        groundTop = field->ground->getPositionY() + field->ground->getContentSize().height;
    }

    // An item as a money carrier leaves it: on the field, in the list, falling 500 a second.
    DropMoneyItem* drop(int type, int count, e2d::Vec2 at, bool falling = true)
    {
        DropMoneyItem* item = DropMoneyItem::create();
        EXPECT_NE(item, nullptr);
        item->setItemType(type);
        item->setItemCount(count);
        item->setPosition(at);
        field->addChild(item, 600);
        battle->getDropMoneyArray()->addObject(item);
        if (falling)
            item->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.0f, e2d::Vec2(0.0f, -500.0f))));
        return item;
    }

    // Frames until the battle's running frame has run once more: a frame whose due automatic
    // shot finds no monster ends before the battle clock and the money pass.
    void pass()
    {
        const float clock = battle->getBattleTime();
        for (int n = 0; n < 3 && battle->getBattleTime() == clock; ++n)
            runner->step();
        ASSERT_NE(battle->getBattleTime(), clock);
    }

    bool listed(DropMoneyItem* item) const { return battle->getDropMoneyArray()->containsObject(item); }

    // Steps until the condition holds; the frames it took, or -1.
    template <typename Condition> int stepUntil(Condition condition, int most)
    {
        for (int n = 1; n <= most; ++n) {
            runner->step();
            if (condition())
                return n;
        }
        return -1;
    }

    // The splashes on the field, at any of their 14 frames.
    int splashes() const
    {
        std::vector<e2d::SpriteFrame*> frames;
        for (int n = 1; n <= 14; ++n)
            if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                    "stone_water_" + std::to_string(n) + ".png"))
                frames.push_back(frame);
        int count = 0;
        for (e2d::Node* child : field->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                for (e2d::SpriteFrame* frame : frames)
                    if (sprite->isFrameDisplayed(frame)) {
                        ++count;
                        break;
                    }
        return count;
    }

    std::unique_ptr<BattleRunner> runner;
    PlayLayer* field = nullptr;
    HudLayer* hud = nullptr;
    float groundTop = 0.0f;
};

TEST_F(DropMoneyTest, AGoldItemLandsOnceFliesToItsCounterIsCreditedAndThenLeaves)
{
    startBattle(111);
    data()->setUserMoney(100);
    hud->setAddGold(4);
    DropMoneyItem* item = drop(DropMoneyItem::kGold, 7, e2d::Vec2(400.0f, groundTop + 50.0f));
    e2d::RefPtr<DropMoneyItem> hold(item);

    ASSERT_GT(stepUntil([&] { return item->getIsBoom(); }, 20), 0);
    EXPECT_EQ(item->getItemState(), DropMoneyItem::kMoving);

    // The bounce comes down on the ground again: the flight is not started over, so it ends
    // within jump + at most 1 s of waiting + the flight to the counter.
    const int credited = stepUntil([&] { return hud->getAddGold() != 4; }, 3 * 60);
    ASSERT_GT(credited, 0);
    EXPECT_LE(credited, static_cast<int>((0.7f + 1.0f + 0.7f) * 60) + 2);
    EXPECT_EQ(item->getItemState(), DropMoneyItem::kCredited);
    EXPECT_EQ(hud->getAddGold(), 11);
    EXPECT_EQ(hud->moneyLab->getString(), "111");
    EXPECT_EQ(data()->getUserMoney(), 100) << "the pickups are only counted on the HUD";
    // It arrived where the counter is on the screen.
    EXPECT_NEAR(worldOf(item).x, worldOf(hud->moneyLab).x, 1.0f);
    EXPECT_NEAR(worldOf(item).y, worldOf(hud->moneyLab).y, 1.0f);
    EXPECT_TRUE(listed(item));

    pass();
    EXPECT_FALSE(listed(item));
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(hud->getAddGold(), 11) << "credited once";
}

TEST_F(DropMoneyTest, TheBounceMovesAlongTheGroundByTheFirstDrawAndWaitsTheThird)
{
    startBattle(111);
    battle->setGameMode(0); // the pass is run by hand here, after the frame's other draws
    DropMoneyItem* item = drop(DropMoneyItem::kGold, 1, e2d::Vec2(400.0f, groundTop - 1.0f), false);
    // r1 = 0.75 moves the bounce 22.5 to the right; r3 = 0.5 waits half a second.
    GameRandom::getInstance()->script({0x60000000u, 0, 0x40000000u});
    battle->dropMoneyItemCheck(0.0f);
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
    ASSERT_TRUE(item->getIsBoom());
    const e2d::Vec2 start = item->getPosition();
    for (int n = 0; n < 48; ++n) { // 0.8 s: the jump is over, the wait is not
        runner->step();
        battle->dropMoneyItemCheck(0.0f);
    }
    EXPECT_NEAR(item->getPositionX(), start.x + 22.5f, 0.01f);
    EXPECT_NEAR(item->getPositionY(), start.y, 0.01f);
    EXPECT_EQ(item->getItemState(), DropMoneyItem::kMoving);
}

struct Credit {
    int type, count, savedMoney, savedDiamonds, pickedGold, pickedDiamonds;
    int gold, diamonds;
    const char* moneyText;
    const char* diamondText;
};

TEST_F(DropMoneyTest, AnArrivedItemIsCreditedToTheCounterOfItsType)
{
    const Credit cases[] = {
        {DropMoneyItem::kDiamond, 3, 50, 10, 0, 2, 0, 5, "50", "15"},
        {DropMoneyItem::kGold, 7, 100, 10, 4, 2, 11, 2, "111", "12"},
        {3, 9, 100, 10, 4, 2, 4, 2, "104", "12"}, // no such type: nothing credited
    };
    startBattle(111);
    for (const Credit& c : cases) {
        data()->setUserMoney(c.savedMoney);
        data()->setUserDiamond(c.savedDiamonds);
        hud->setAddGold(c.pickedGold);
        hud->setAddDiamond(c.pickedDiamonds);
        // High above the ground and at its counter: the next pass credits it.
        DropMoneyItem* item = drop(c.type, c.count, e2d::Vec2(300.0f, groundTop + 400.0f), false);
        item->setIsBoom(true);
        item->setItemState(DropMoneyItem::kArrived);
        pass();
        EXPECT_EQ(item->getItemState(), DropMoneyItem::kCredited) << c.type;
        EXPECT_EQ(hud->getAddGold(), c.gold) << c.type;
        EXPECT_EQ(hud->getAddDiamond(), c.diamonds) << c.type;
        EXPECT_EQ(hud->moneyLab->getString(), c.moneyText) << c.type;
        EXPECT_EQ(hud->diamondLab->getString(), c.diamondText) << c.type;
        pass();
        EXPECT_FALSE(listed(item)) << c.type;
    }
}

TEST_F(DropMoneyTest, OneItemLeavesAFrameTheLaterOneFirst)
{
    startBattle(111);
    DropMoneyItem* first = drop(DropMoneyItem::kGold, 1, e2d::Vec2(300.0f, groundTop + 400.0f), false);
    DropMoneyItem* later = drop(DropMoneyItem::kGold, 1, e2d::Vec2(340.0f, groundTop + 400.0f), false);
    // One that never meets the ground: it keeps falling and stays listed.
    DropMoneyItem* lost = drop(DropMoneyItem::kGold, 1, e2d::Vec2(380.0f, groundTop + 400.0f), false);
    e2d::RefPtr<DropMoneyItem> hold(first);
    for (DropMoneyItem* item : {first, later}) {
        item->setIsBoom(true);
        item->setItemState(DropMoneyItem::kCredited);
    }
    pass();
    EXPECT_TRUE(listed(first));
    EXPECT_FALSE(listed(later));
    pass();
    EXPECT_FALSE(listed(first));
    EXPECT_EQ(first->getParent(), nullptr);
    runner->run(5);
    EXPECT_TRUE(listed(lost));
    EXPECT_EQ(battle->getDropMoneyArray()->count(), 1);
}

// Where an item stands against the shore point L of the sea map (world offsets from L).
struct Shore {
    const char* what;
    float dx, dy;
    bool landedBefore;
    bool listedAfter, landed;
    int sounds, splashes;
};

TEST_F(DropMoneyTest, RightOfTheShoreAnItemSinksFortyPointsAndIsLostWithOneSplash)
{
    const Shore cases[] = {
        {"over the water, not sunk yet", 60.0f, -30.0f, false, true, false, 0, 0},
        {"sunk below the shore point", 60.0f, -60.0f, false, false, true, 1, 1},
        {"sunk, already handled", 60.0f, -60.0f, true, false, true, 0, 0},
        {"over the land, on the ground", -60.0f, -60.0f, false, true, true, 0, 0},
        // The shore's own x is over the water; exactly 40 points down is not yet sunk.
        {"at the shore's x, sunk", 0.0f, -60.0f, false, false, true, 1, 1},
        {"exactly 40 points down", 60.0f, -40.0f, false, true, false, 0, 0},
        {"just past 40 points down", 60.0f, -40.5f, false, false, true, 1, 1},
    };
    startBattle(211);
    auto* shore = dynamic_cast<Chapter_3*>(battle->getChapterBg());
    ASSERT_NE(shore, nullptr);
    const e2d::Vec2 land = worldOf(shore->landPoint);
    ASSERT_LT(field->convertToNodeSpace(land - e2d::Vec2(0.0f, 60.0f)).y, groundTop)
        << "the sea is below the ground line";
    for (const Shore& c : cases) {
        const e2d::Vec2 target = land + e2d::Vec2(c.dx, c.dy);
        DropMoneyItem* item = drop(DropMoneyItem::kGold, 5, field->convertToNodeSpace(target), false);
        e2d::RefPtr<DropMoneyItem> hold(item);
        // The field's transform rounds: nudge the item to the world point itself, so that the
        // cases on the shore's x and at 40 points down stand exactly there.
        for (int n = 0; n < 16 && worldOf(item).x != target.x; ++n)
            item->setPositionX(std::nextafter(item->getPositionX(), worldOf(item).x < target.x ? 1e9f : -1e9f));
        for (int n = 0; n < 16 && worldOf(item).y != target.y; ++n)
            item->setPositionY(std::nextafter(item->getPositionY(), worldOf(item).y < target.y ? 1e9f : -1e9f));
        ASSERT_EQ(worldOf(item), target) << c.what;
        item->setIsBoom(c.landedBefore);
        const int before = splashes();
        hud->setAddGold(0);
        const size_t soundsBefore = runner->sounds().effects().size();
        pass();
        EXPECT_EQ(listed(item), c.listedAfter) << c.what;
        EXPECT_EQ(item->getIsBoom(), c.landed) << c.what;
        size_t inWater = 0;
        for (size_t n = soundsBefore; n < runner->sounds().effects().size(); ++n)
            inWater += runner->sounds().effects()[n] == "cannon_boom_inwater.caf";
        EXPECT_EQ(inWater, static_cast<size_t>(c.sounds)) << c.what;
        EXPECT_EQ(splashes() - before, c.splashes) << c.what;
        EXPECT_EQ(hud->getAddGold(), 0) << c.what;
        if (listed(item)) {
            battle->getDropMoneyArray()->removeObject(item);
            item->removeFromParent();
        }
    }
    // The splash plays once, where the item sank, and takes itself away.
    int sunk = 0;
    for (const Shore& c : cases)
        sunk += c.splashes;
    EXPECT_EQ(splashes(), sunk);
    EXPECT_EQ(battle->sunkMoneyCount, sunk) << "the run's result counts each drop lost at sea once";
    runner->run(40);
    EXPECT_EQ(splashes(), 0);
}

TEST_F(DropMoneyTest, TheSplashStandsWhereTheItemSank)
{
    startBattle(211);
    auto* shore = dynamic_cast<Chapter_3*>(battle->getChapterBg());
    ASSERT_NE(shore, nullptr);
    const e2d::Vec2 sunk = worldOf(shore->landPoint) + e2d::Vec2(80.0f, -45.0f);
    drop(DropMoneyItem::kDiamond, 1, field->convertToNodeSpace(sunk), false);
    pass();
    e2d::SpriteFrame* first = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("stone_water_1.png");
    e2d::Sprite* water = nullptr;
    for (e2d::Node* child : field->getChildren())
        if (auto* sprite = dynamic_cast<e2d::Sprite*>(child); sprite && sprite->isFrameDisplayed(first))
            water = sprite;
    ASSERT_NE(water, nullptr);
    EXPECT_NEAR(worldOf(water).x, sunk.x, 0.01f);
    EXPECT_NEAR(worldOf(water).y, sunk.y, 0.01f);
    EXPECT_FLOAT_EQ(water->getScale(), 1.2f);
    EXPECT_EQ(water->getLocalZOrder(), static_cast<int>(field->monsterPointPos.y + 502.0f));
}

TEST_F(DropMoneyTest, OffTheSeaMapTheWaterRuleNeverApplies)
{
    startBattle(111);
    ASSERT_EQ(dynamic_cast<Chapter_3*>(battle->getChapterBg()), nullptr);
    DropMoneyItem* far = drop(DropMoneyItem::kGold, 1, e2d::Vec2(1000.0f, groundTop - 100.0f), false);
    pass();
    EXPECT_TRUE(far->getIsBoom()) << "landed";
    EXPECT_TRUE(listed(far));
    for (const std::string& effect : runner->sounds().effects())
        EXPECT_NE(effect, "cannon_boom_inwater.caf");
}

TEST_F(DropMoneyTest, AnItemWithoutItsPictureIsNotMadeAndLeavesNothingInThePool)
{
    e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/nothing/"});
    director->getTextureCache()->removeAllTextures();
    const std::vector<std::string> roots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({folder.path() + "/nothing"});
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    const size_t pooled = e2d::PoolManager::getInstance()->getCurrentPool()->getObjectCount();
    EXPECT_EQ(DropMoneyItem::create(), nullptr);
    EXPECT_EQ(e2d::PoolManager::getInstance()->getCurrentPool()->getObjectCount(), pooled);
    e2d::FileUtilsLinux::setBundleRoots(roots);
    e2d::FileUtils::getInstance()->purgeCachedEntries();

    DropMoneyItem* item = DropMoneyItem::create();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getItemType(), DropMoneyItem::kGold);
    EXPECT_EQ(item->getItemCount(), 0);
    EXPECT_FALSE(item->getIsBoom());
    EXPECT_EQ(item->getItemState(), DropMoneyItem::kMoving);
}

} // namespace
