// The monster and hazard projectiles: what each init sets (boxes in points or over the content
// scale), the magma's eruption and hurt list, the flame's frames, the floating bomb's explosion,
// and the factories, which give null and leave nothing in the pool when a picture is missing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "2d/Director.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "battle/BattleRunner.h"
#include "battle/CannonShells.h"
#include "battle/DropMoneyItem.h"
#include "battle/HazardBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "platform/linux/FileUtilsLinux.h"
#include "renderer/TextureCache.h"

namespace {

using battletest::BattleFixture;

// Gives the tests a running battle to put projectiles into. startBattle() has to come before
// place(), because field is null until then. Tests that step the battle count sixty steps to the
// second. The last test starts no battle, so it loads the picture sheets itself.
class HazardBulletsTest : public BattleFixture {
protected:
    void TearDown() override
    {
        // The runner goes before the base class takes down its own set-up, with a frame run in
        // between. field points into the runner's battle, so it must not be used from here on.
        runner.reset();
        frame();
        BattleFixture::TearDown();
    }

    // Level 111 in its running state at the speed of the step itself.
    void startBattle()
    {
        BattleRunSettings settings;
        settings.levelKey = 111;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        // The loop stops as soon as the battle runs. The limit of 400 steps turns a battle that
        // doesn't get there into a failed assertion below instead of an endless loop.
        for (int n = 0; n < 400 && runner->battle()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(runner->battle()->getGameState(), GameScene::kStateRunning);
        // At scale 1 a step moves actions on by its own length, which the step counts in the
        // animation tests rely on: 180 steps are three seconds.
        director->getScheduler()->setTimeScale(1.0f);
        field = runner->battle()->getGame();
    }

    // Hands back the pointer it was given, type and all, so a create() call can be wrapped in it.
    // A null is recorded as a failure and still returned, so the caller has to check before using
    // it. Being a child of the field keeps the projectile alive once the autorelease pool is
    // emptied.
    template <class Ball> Ball* place(Ball* ball, e2d::Vec2 at = e2d::Vec2(500.0f, 300.0f))
    {
        EXPECT_NE(ball, nullptr);
        if (ball) {
            field->addChild(ball, 300);
            ball->setPosition(at);
        }
        return ball;
    }

    // The number of the family whose frame the sprite shows, or 0.
    static int shownSheetFrame(e2d::Sprite* sprite, const char* format, int last)
    {
        char name[64];
        // Frames are numbered from 1, which leaves 0 free to mean that no frame of the family is
        // shown. A name the cache doesn't hold gives null and is passed over.
        for (int n = 1; n <= last; ++n) {
            std::snprintf(name, sizeof name, format, n);
            e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            if (frame && sprite->isFrameDisplayed(frame))
                return n;
        }
        return 0;
    }

    std::unique_ptr<BattleRunner> runner;
    // Borrowed from the runner's battle, not owned. It is set as the last act of startBattle(),
    // after the battle has been seen running.
    PlayLayer* field = nullptr;
};

// In the table below, x and y are fractions of the projectile's content size. By the time a Box
// reaches expectBox() they have been turned into points.
struct Box {
    float width, height, anchorX, anchorY, x, y;
};

// The null assertion leaves this helper alone, so the calling loop goes on to the next box; `what`
// tells in the output which projectile failed.
void expectBox(e2d::Node* box, const Box& want, const char* what)
{
    ASSERT_NE(box, nullptr) << what;
    EXPECT_FLOAT_EQ(box->getContentSize().width, want.width) << what;
    EXPECT_FLOAT_EQ(box->getContentSize().height, want.height) << what;
    EXPECT_FLOAT_EQ(box->getAnchorPoint().x, want.anchorX) << what;
    EXPECT_FLOAT_EQ(box->getAnchorPoint().y, want.anchorY) << what;
    EXPECT_FLOAT_EQ(box->getPositionX(), want.x) << what;
    EXPECT_FLOAT_EQ(box->getPositionY(), want.y) << what;
}

// `make` is a function, not a finished projectile, so each one is created in the loop just before
// its checks. `attack` is expected of both the base attack and the current one.
struct Kind {
    const char* name;
    std::function<CannonBall*()> make;
    int id;
    float attack, tail, anchorX, anchorY, scale;
    // Boxes as fractions of the content size (w, h, anchor, position) or in points; the points
    // are divided by the content scale when `scaled`.
    bool contentBoxes;
    // The flags govern width and height; the position is a fraction of the content size for either
    // setting. When contentBoxes is true, `scaled` has no effect.
    Box body, range;
    bool scaled;
};

TEST_F(HazardBulletsTest, EachKindsInitSetsItsIdentityAttackAnchorAndBoxes)
{
    startBattle();
    // The director's content scale; the magma's boxes are in points whatever it is.
    const float contentScale = director->getContentScaleFactor();
    {
        const Kind kinds[] = {
            {"magma", [] { return BulletMagma::create(); }, 19, 10, 0.06f, 0.5f, 0.0f, 1.0f, false,
                {80, 250, 0, 0, 0.3f, 0}, {80, 250, 0, 0, 0.3f, 0}, false},
            {"rock", [] { return BulletVolcannoFire::create(); }, 20, 1, 0.06f, 1.0f, 0.5f, 0.6f, true,
                {1, 1, 0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 0, 0, 0.5f, 0.5f}, false},
            {"flame", [] { return BulletFire::create(); }, 21, 1, 0.06f, 0.5f, 0.0f, 1.0f, true,
                {1, 1, 0, 0, 0.5f, 0.5f}, {1, 1, 0, 0, 0.5f, 0.5f}, false},
            {"bomb", [] { return BulletMonsterBomb::create(); }, 22, 500, 0.06f, 0.5f, 0.5f, 1.0f, false,
                {50, 50, 0.5f, 0.5f, 0.5f, 0.5f}, {300, 200, 0.5f, 0.5f, 0.5f, 0.5f}, true},
            {"floating bomb", [] { return BulletOnWater::create(); }, 23, 500, 0.06f, 0.5f, 0.5f, 1.0f, false,
                {50, 50, 0.5f, 0.5f, 0.5f, 0.5f}, {300, 200, 0.5f, 0.5f, 0.5f, 0.5f}, true},
            {"snowball", [] { return BulletSnowBall::create(); }, 25, 0, 0.03f, 0.5f, 0.5f, 1.0f, false,
                {35, 185, 0.5f, 0.5f, 0.5f, 0.5f}, {160, 100, 0.5f, 0.5f, 0.5f, 0.5f}, true},
        };
        for (const Kind& k : kinds) {
            const std::string what = k.name;
            CannonBall* ball = place(k.make());
            ASSERT_NE(ball, nullptr) << what;
            EXPECT_EQ(ball->getBulletID(), k.id) << what;
            EXPECT_FLOAT_EQ(ball->getBaseAttack(), k.attack) << what;
            EXPECT_FLOAT_EQ(ball->getAttack(), k.attack) << what;
            EXPECT_FLOAT_EQ(ball->getTailTimer(), k.tail) << what;
            EXPECT_EQ(ball->getHitType(), 1) << what;
            EXPECT_FALSE(ball->getIsBoom()) << what;
            EXPECT_FLOAT_EQ(ball->getAnchorPoint().x, k.anchorX) << what;
            EXPECT_FLOAT_EQ(ball->getAnchorPoint().y, k.anchorY) << what;
            EXPECT_FLOAT_EQ(ball->getScale(), k.scale) << what;
            // The ground offset is drawn at random, so the test holds it to the half-open range
            // from -25 up to but not including 25. The rock's scripted draw in the next test pins
            // the lower end.
            EXPECT_GE(ball->getOnGroundOffSetY(), -25.0f) << what;
            EXPECT_LT(ball->getOnGroundOffSetY(), 25.0f) << what;
            const e2d::Size size = ball->getContentSize();
            const float over = k.scaled ? contentScale : 1.0f;
            for (const auto& [node, want] :
                {std::make_pair(ball->bodyBox(), k.body), std::make_pair(ball->rangeBox(), k.range)}) {
                // Worked on as a copy, since the table is const. With a content scale of 2 the
                // bomb's 300 by 200 range box is expected as 150 by 100, while the magma's 80 by
                // 250 stays as it is. A flame with a content size of 100 by 60 would be expected
                // to have boxes of 100 by 60 at (50, 30).
                Box expected = want;
                if (k.contentBoxes) {
                    expected.width *= size.width;
                    expected.height *= size.height;
                } else {
                    expected.width /= over;
                    expected.height /= over;
                }
                // Outside the branch because positions are fractions for each row, those with
                // boxes in points included: the magma's boxes stand at 0.3 of its content width.
                expected.x *= size.width;
                expected.y *= size.height;
                expectBox(node, expected, what.c_str());
            }
        }
    }
}

TEST_F(HazardBulletsTest, OwnFieldsStartAsTheirMakersExpect)
{
    startBattle();
    // Not put on the field: the autorelease pool holds it, and no frame is stepped after this that
    // would empty the pool before the checks are done.
    BulletMagma* magma = BulletMagma::create();
    ASSERT_NE(magma, nullptr);
    EXPECT_FLOAT_EQ(magma->LiveTime, 2.0f);
    ASSERT_NE(magma->getHitArray(), nullptr);
    EXPECT_EQ(magma->getHitArray()->count(), 0);
    EXPECT_EQ(magma->getBaseSize().width, 0.0f);
    EXPECT_FLOAT_EQ(magma->getRotation(), 0.0f);

    // On the field, whose clean-up ends the flame's endless frames with the battle.
    BulletFire* flame = place(BulletFire::create());
    ASSERT_NE(flame, nullptr);
    EXPECT_FLOAT_EQ(flame->BurnInterval, 0.5f);
    ASSERT_NE(flame->getHitArray(), nullptr);
    EXPECT_NE(flame->getHitArray(), magma->getHitArray()) << "each its own list";

    BulletMonsterBomb* bomb = BulletMonsterBomb::create();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->BombState, BulletMonsterBomb::kBombArmed);

    // The rock draws its ground offset, then its turn: whole degrees of the raw value.
    GameRandom::getInstance()->script({0, 725});
    BulletVolcannoFire* rock = BulletVolcannoFire::create();
    ASSERT_NE(rock, nullptr);
    EXPECT_FLOAT_EQ(rock->getOnGroundOffSetY(), -25.0f);
    // 725 is two full turns of 360 and 5 over. Were the two draws taken in the other order, the
    // offset would get the 725 and both checks would fail.
    EXPECT_FLOAT_EQ(rock->getRotation(), 5.0f);

    BulletSnowBall* snowball = BulletSnowBall::create();
    ASSERT_NE(snowball, nullptr);
    EXPECT_FLOAT_EQ(snowball->getRotation(), 0.0f);
    EXPECT_EQ(snowball->getBaseSize().width, snowball->getContentSize().width);
    EXPECT_EQ(snowball->getBaseSize().height, snowball->getContentSize().height);
    ASSERT_NE(snowball->getHitArray(), nullptr);
    EXPECT_EQ(snowball->getHitArray()->count(), 0);
    EXPECT_FLOAT_EQ(snowball->RollSpeed, 0.0f);
    // Its second picture lies over it at its centre, see-through.
    e2d::Sprite* cover = nullptr;
    // Children that aren't sprites are passed over, and the last sprite found is the one kept.
    for (e2d::Node* child : snowball->getChildren())
        if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
            cover = sprite;
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), 10);
    EXPECT_EQ(cover->getOpacity(), 180);
    EXPECT_FLOAT_EQ(cover->getPositionX(), snowball->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(cover->getPositionY(), snowball->getContentSize().height / 2);
    EXPECT_EQ(cover->getTexture(), snowball->getTexture());
}

TEST_F(HazardBulletsTest, TheEruptionPlaysThirtySevenFramesInOnePointEightyFiveSecondsAndStays)
{
    startBattle();
    BulletMagma* magma = place(BulletMagma::create());
    ASSERT_NE(magma, nullptr);
    magma->start();
    // Read before the first step, so frame 1 has to be on show as soon as start() returns. It also
    // gives the list the element that back() needs in the loop.
    std::vector<int> shown{shownSheetFrame(magma, "lava_Injection_%d.png", 13)};
    int lastChange = 0;
    for (int n = 1; n <= 180; ++n) { // three seconds
        runner->step();
        const int now = shownSheetFrame(magma, "lava_Injection_%d.png", 13);
        // Only changes are noted, so a frame held for several steps counts once. No two neighbours
        // in the expected sequence are equal, the jump from 10 back to 3 included, so nothing is
        // lost by this.
        if (now != shown.back()) {
            shown.push_back(now);
            lastChange = n;
        }
    }
    // Frames 1 and 2, four passes over 3 to 10, then 11 to 13: 2 + 32 + 3 = 37 frames, at 0.05 s
    // each 1.85 s.
    std::vector<int> want = {1, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int n = 3; n <= 10; ++n)
            want.push_back(n);
    want.insert(want.end(), {11, 12, 13});
    EXPECT_EQ(shown, want);
    // The 37th frame comes at 36 × 0.05 s (give or take the action's first tick and the
    // rounding of the summed steps) and stays: the animation neither loops nor restores.
    EXPECT_NEAR(lastChange, 108, 2);
    EXPECT_EQ(magma->getParent(), field);
    EXPECT_FLOAT_EQ(magma->getPositionX(), 500.0f);
    EXPECT_FLOAT_EQ(magma->getPositionY(), 300.0f);
}

TEST_F(HazardBulletsTest, TheHurtListKnowsEachMonsterByIdentity)
{
    startBattle();
    BulletMagma* magma = BulletMagma::create();
    ASSERT_NE(magma, nullptr);
    // Plain nodes will do in place of monsters, because the list is searched by identity.
    e2d::Node* thrown = e2d::Node::create();
    e2d::Node* other = e2d::Node::create();
    EXPECT_FALSE(magma->isHurted(thrown)) << "empty list";
    magma->getHitArray()->addObject(thrown);
    EXPECT_TRUE(magma->isHurted(thrown));
    EXPECT_FALSE(magma->isHurted(other));

    // Handing over the list it holds keeps it; another list replaces it.
    e2d::__Array* held = magma->getHitArray();
    // A setter that released the old list before retaining the new one could free the very list it
    // is being handed, so the same pointer and its content are both checked afterwards.
    magma->setHitArray(held);
    EXPECT_EQ(magma->getHitArray(), held);
    EXPECT_TRUE(magma->isHurted(thrown));
    magma->setHitArray(e2d::__Array::create());
    EXPECT_FALSE(magma->isHurted(thrown));
    // With no list at all the question still has an answer: nobody has been hurt.
    magma->setHitArray(nullptr);
    EXPECT_FALSE(magma->isHurted(thrown));
}

TEST_F(HazardBulletsTest, TheFlameBurnsThroughItsSixteenPicturesForever)
{
    startBattle();
    BulletFire* flame = place(BulletFire::create());
    ASSERT_NE(flame, nullptr);
    e2d::TextureCache* textures = director->getTextureCache();
    // The texture cache gives the same texture object for a file it has already loaded, so
    // comparing pointers tells which picture the flame shows.
    auto picture = [&](int n) { return textures->addImage("bulletFire_" + std::to_string(n) + ".png"); };
    // A picture lasts 0.05 s, three frames; each check is inside a picture's time whether
    // the first frame of the action counts or not.
    EXPECT_EQ(flame->getTexture(), picture(1));
    // Picture 2 covers the fourth to sixth picture-steps: five steps, or four if the first tick
    // counts as nothing, both fall inside it.
    runner->run(5);
    EXPECT_EQ(flame->getTexture(), picture(2));
    runner->run(45); // 16 pictures later the flame starts over
    EXPECT_EQ(flame->getTexture(), picture(1));
    // A round is 16 × 3 = 48 steps. At step 50 the flame was 2 steps into its second round, on
    // picture 1; at step 95 it is 47 steps in, or 46 without the first tick, and picture 16 is up
    // from 45 to 47.
    runner->run(45);
    EXPECT_EQ(flame->getTexture(), picture(16));
}

TEST_F(HazardBulletsTest, TheFloatingBombsExplosionStandsASecondBesideItAndAgainWhenAskedAgain)
{
    startBattle();
    BulletOnWater* bomb = place(BulletOnWater::create(), e2d::Vec2(640.0f, 220.0f));
    ASSERT_NE(bomb, nullptr);
    bomb->setLocalZOrder(333);
    // Finds the explosions by the frame they show, as bombAnimation()'s result isn't used here. A
    // sprite drops out of the list when it leaves the field or shows no frame of this family.
    auto blasts = [&] {
        std::vector<e2d::Sprite*> out;
        for (e2d::Node* child : field->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child);
                sprite && shownSheetFrame(sprite, "mine_bomb_Eft_%d.png", 20))
                out.push_back(sprite);
        return out;
    };
    bomb->bombAnimation(runner->battle());
    ASSERT_EQ(blasts().size(), 1u);
    e2d::Sprite* blast = blasts().front();
    EXPECT_FLOAT_EQ(blast->getScale(), 2.0f);
    EXPECT_EQ(blast->getUserObject(), runner->battle());
    // One above the 333 given to the bomb, so the explosion is drawn over it.
    EXPECT_EQ(blast->getLocalZOrder(), 334);
    EXPECT_FLOAT_EQ(blast->getPositionX(), 640.0f);
    EXPECT_FLOAT_EQ(blast->getPositionY(), 220.0f + 0.26f * blast->getContentSize().height);
    runner->run(30);
    bomb->bombAnimation(runner->battle());
    EXPECT_EQ(blasts().size(), 2u) << "a second call shows a second explosion";
    // The first explosion is now 63 steps old, past its 60, and the second 33. Thirty more steps
    // bring the second to 63 as well; the three spare steps absorb the first tick and rounding.
    runner->run(33); // the first one's 20 frames of 0.05 s are over
    EXPECT_EQ(blasts().size(), 1u);
    runner->run(30);
    EXPECT_TRUE(blasts().empty());
    EXPECT_EQ(bomb->getParent(), field) << "the bomb is the hit pass's to remove";
}

TEST_F(HazardBulletsTest, AFactoryWhosePictureIsMissingGivesNullAndLeavesNothingInThePool)
{
    // Returning the common base e2d::Ref lets factories of unrelated classes share one table.
    const std::vector<std::pair<const char*, std::function<e2d::Ref*()>>> factories = {
        {"DropMoneyItem", [] { return DropMoneyItem::create(); }},
        {"BulletMonsterBomb", [] { return BulletMonsterBomb::create(); }},
        {"BulletIceSlow", [] { return BulletIceSlow::create(); }},
        {"BulletOnWater", [] { return BulletOnWater::create(); }},
        {"BulletSnowBall", [] { return BulletSnowBall::create(); }},
        {"BulletShrapnel", [] { return BulletShrapnel::create(); }},
        {"BulletMagma", [] { return BulletMagma::create(); }},
        {"BulletVolcannoFire", [] { return BulletVolcannoFire::create(); }},
        {"BulletFire", [] { return BulletFire::create(); }},
    };
    e2d::AutoreleasePool* pool = e2d::PoolManager::getInstance()->getCurrentPool();

    // With the pictures and the loading screen's sheets each one is made, autoreleased.
    for (const std::string& sheet : BattleRunner::preloadedSheets())
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    for (const auto& [name, make] : factories) {
        e2d::Ref* made = make();
        ASSERT_NE(made, nullptr) << name;
        // The pool holding the object shows that the factory autoreleased it, so the caller has
        // nothing to release.
        EXPECT_TRUE(pool->contains(made)) << name;
        // On the running scene, whose clean-up ends the endless actions some kinds start.
        scene->addChild(static_cast<e2d::Node*>(made));
    }

    // Without them none is, and the pool is as it was.
    e2d::SpriteFrameCache::destroyInstance();
    director->getTextureCache()->removeAllTextures();
    const std::vector<std::string> roots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({folder.path() + "/nothing"});
    e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/nothing/"});
    // File lookups are cached too; without this, paths found earlier would still lead to the real
    // pictures.
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    for (const auto& [name, make] : factories) {
        // Counted anew for each factory. One that autoreleased its object before finding the
        // picture missing would return null yet leave the count one higher.
        const size_t before = pool->getObjectCount();
        EXPECT_EQ(make(), nullptr) << name;
        EXPECT_EQ(pool->getObjectCount(), before) << name;
    }
    // The bundle roots are static and outlast this test, so the saved ones are put back, and
    // lookups made under the empty folder are dropped.
    e2d::FileUtilsLinux::setBundleRoots(roots);
    e2d::FileUtils::getInstance()->purgeCachedEntries();
}

} // namespace
