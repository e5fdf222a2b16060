// The falling ice block: its pictures by hits, the fall, the breaking, its life, and the
// battle's view of a field that holds nothing but blocks.
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "StatusFixture.h"
#include "maps/Chapter_2_Ice.h"
#include "renderer/TextureCache.h"

namespace {

using statustest::StatusFixture;

// Plays a falling ice block through a running battle and compares it with pictures looked up by
// maximum hits and hits left, so frameOf(3, 2) asks for chapter_2_fall_ice_3_2.png. The drop
// helper builds a block, puts it on the field and starts its fall; tests then advance the battle
// with steps and read the block back. Counts must be set before the picture is refreshed, and
// dropEnd makes the block hittable. Whether a block is in the battle's monster array decides if
// the battle handles it, so tests that drive hits or life by hand leave it out.
e2d::SpriteFrame* frameOf(int maxHits, int hitsLeft)
{
    return e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "chapter_2_fall_ice_" + std::to_string(maxHits) + "_" + std::to_string(hitsLeft) + ".png");
}

class FallingIce : public StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(311);
    }

    // A block as the ice map drops it: row 84 without a skeleton, its counts, its first
    // picture, high above x, falling onto the walking line and then hittable.
    Chapter_2_Ice* drop(int hits, float x, bool listed = true)
    {
        Chapter_2_Ice* block = Chapter_2_Ice::create();
        MonsterInfoDTO* r = monstertest::row(84);
        // The row's values go in first, so the life and hit counts set below are the ones that
        // stand.
        monstertest::setStatsFromRow(block, r);
        block->setLiveTimer(10.0f);
        block->setHitCount(hits);
        block->setMaxHitCount(hits);
        // Picks the picture from both counts, so it comes after them; without it the block would
        // still show the 2_1 picture it was created with.
        block->showHitCountFrame();
        block->bloodBar->getParent()->setVisible(false);
        block->setPosition(e2d::Vec2(x, 1100.0f));
        block->setScale(r->getMonsterScale());
        field->addChild(block, 500);
        // A wait of 0.1 s and a fall of 0.7 s put dropEnd at 0.8 s, frame 48 at 60 frames a
        // second. The step counts in the tests below rest on this.
        block->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
            e2d::EaseSineIn::create(e2d::MoveTo::create(0.7f, e2d::Vec2(x, field->monsterPointPos.y))),
            e2d::CallFuncN::create(block, E2D_CALLFUNCN_SELECTOR(Chapter_2_Ice::dropEnd)), nullptr));
        if (listed)
            battle->getMonsterArray()->addObject(block);
        // Holds until dropEnd lifts it; no frame has run yet, so the block is never hittable in
        // the air.
        block->setIsInvincible(true);
        return block;
    }

    // Finds the base by texture identity: the cache hands back the same object for the same file
    // name. The ice sprite itself is left out, so only an added sprite counts.
    static bool hasBase(Chapter_2_Ice* block)
    {
        e2d::Texture2D* base = e2d::Director::getInstance()->getTextureCache()->addImage("chapter_2_fall_ice_base.png");
        for (e2d::Node* child : block->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                if (sprite != block->iceSpr && sprite->getTexture() == base)
                    return true;
        return false;
    }
};

TEST_F(FallingIce, ANewBlockIsInvincibleWithTheFirstPictureAndGivesNoEnergy)
{
    Chapter_2_Ice* block = Chapter_2_Ice::create();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(block->getLiveTimer(), 1.0f);
    EXPECT_FALSE(block->getIsCanBomb());
    // The created counts, 3 of 1, do not belong to the 2_1 picture checked below. A spawner has to
    // set both counts and refresh the picture, as drop does.
    EXPECT_EQ(block->getHitCount(), 3);
    EXPECT_EQ(block->getMaxHitCount(), 1);
    EXPECT_FLOAT_EQ(block->getBlood(), 1.0f);
    EXPECT_TRUE(block->getIsInvincible());
    EXPECT_FALSE(block->getIsAddCannonEnergy());
    EXPECT_EQ(block->getFather(), nullptr);
    EXPECT_EQ(block->getMonsterSkeleton(), nullptr);
    ASSERT_NE(block->iceSpr, nullptr);
    EXPECT_EQ(block->iceSpr->getParent(), block);
    EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(2, 1)));
    EXPECT_EQ(block->iceSpr->getAnchorPoint(), e2d::Vec2(0.5f, 0.1f));
    EXPECT_EQ(block->iceSpr->getPosition(), e2d::Vec2(0.0f, 0.0f));
}

TEST_F(FallingIce, ABlockPassesShotsWhileFallingAndShowsItsBaseOnceLanded)
{
    Chapter_2_Ice* block = drop(3, 500.0f);
    EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(3, 3)));
    // 40 frames are 0.67 s, still short of the landing at 0.8 s.
    steps(40);
    EXPECT_TRUE(block->getIsInvincible());
    EXPECT_FALSE(hasBase(block));
    EXPECT_GT(block->getPositionY(), field->monsterPointPos.y);
    // 52 frames in total are 0.87 s, so the fall has ended and dropEnd has run.
    steps(12);
    EXPECT_FALSE(block->getIsInvincible());
    EXPECT_TRUE(hasBase(block));
    EXPECT_FLOAT_EQ(block->getPositionY(), field->monsterPointPos.y);
    EXPECT_EQ(block->getState(), MonsterBase::kStateWalking);
}

TEST_F(FallingIce, EachHitShowsThePictureOfTheHitsLeftAndTheLastBreaksTheBlock)
{
    struct Case {
        int hits;
    } cases[] = {{2}, {3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        // Not in the battle's list: the monster pass would take the broken block away.
        Chapter_2_Ice* block = drop(c.hits, 500.0f, false);
        steps(52);
        ASSERT_FALSE(block->getIsInvincible());
        EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(c.hits, c.hits)));
        // With 3 hits this runs for 2 and 1 left, with 2 hits only for 1 left; the breaking hit is
        // taken apart from the loop.
        for (int left = c.hits - 1; left > 0; --left) {
            block->takeHit();
            EXPECT_EQ(block->getHitCount(), left);
            EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(c.hits, left)));
            EXPECT_FALSE(block->getIsInvincible());
        }
        const float blood = block->getBlood();
        block->takeHit();
        EXPECT_EQ(block->getHitCount(), 0);
        // The block stops being hittable with the breaking hit itself, not when its blood drops
        // later.
        EXPECT_TRUE(block->getIsInvincible());
        EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(c.hits, 1))) << "the last picture fades";
        // 20 frames are 0.33 s, before the break at 0.4 s; the 10 more below reach 0.5 s, when the
        // blood is -1.
        steps(20);
        EXPECT_FLOAT_EQ(block->getBlood(), blood) << "broken only 0.4 s later, and a hit takes no blood";
        EXPECT_LT(block->iceSpr->getOpacity(), 255);
        steps(10);
        EXPECT_FLOAT_EQ(block->getBlood(), -1.0f);
        steps(5);
        EXPECT_EQ(block->iceSpr->getOpacity(), 0);
    }
}

TEST_F(FallingIce, AMissingPictureKeepsTheOneShownWithOneLogLine)
{
    Chapter_2_Ice* block = drop(3, 500.0f);
    // No picture exists for 4 of 4, so the refresh has to fall back on the 3_3 picture already
    // shown.
    block->setMaxHitCount(4);
    block->setHitCount(4);
    testing::internal::CaptureStdout();
    block->showHitCountFrame();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(block->iceSpr->isFrameDisplayed(frameOf(3, 3)));
    const size_t first = log.find("chapter_2_fall_ice_4_4.png");
    EXPECT_NE(first, std::string::npos) << log;
    // The first line break must be the last character, which means one line. An empty log would
    // also pass here, because npos equals size() - 1 for size 0, so the name check above is needed
    // too.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

TEST_F(FallingIce, AnUnhitBlockFadesBelowHalfASecondLeftAndIsDueTenSecondsAfterItsSpawn)
{
    // The battle's monster step is played here, so the block is not in its list.
    Chapter_2_Ice* block = drop(2, 500.0f, false);
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    int fadeFrame = 0;
    // The life is counted down before each battle frame. The limit of 1000 ends the loop if the
    // block never becomes due.
    while (!block->countDownLife(dt) && frames < 1000) {
        ++frames;
        // Zero means no fade seen yet, which works because frames is already at least 1 here.
        if (block->getIsCanBomb() && !fadeFrame) {
            fadeFrame = frames;
            EXPECT_LT(block->getLiveTimer(), 0.5f);
            // On the first frame below 0.5 s the timer can have passed the mark by at most one dt.
            EXPECT_GE(block->getLiveTimer(), 0.5f - dt);
        }
        steps(1);
    }
    // 10 s at 60 frames a second, with one frame of room for rounding in the repeated subtraction;
    // the fade is due at 9.5 s, frame 570.
    EXPECT_NEAR(frames, 600, 1);
    EXPECT_NEAR(fadeFrame, 570, 1);
    // Removed about half a second into its 0.7 s fade.
    EXPECT_GT(block->iceSpr->getOpacity(), 0);
    // After 0.5 s of a 0.7 s fade an even fade leaves about 255 * 0.2 / 0.7 = 73, well inside
    // these bounds.
    EXPECT_LT(block->iceSpr->getOpacity(), 128);
    EXPECT_TRUE(block->countDownLife(dt)) << "stays due";
}

TEST_F(FallingIce, AFieldHoldingNothingButBlocksIsClear)
{
    EXPECT_TRUE(battle->isFieldClear()) << "empty";
    drop(2, 500.0f);
    drop(3, 700.0f);
    EXPECT_TRUE(battle->isFieldClear()) << "blocks only";
    MonsterBase* walker = place<MonsterBase>(1101, 900.0f);
    EXPECT_FALSE(battle->isFieldClear());
    // Taking the walker out of the array alone clears the field again, while the two blocks stay
    // in it.
    battle->getMonsterArray()->removeObject(walker);
    EXPECT_TRUE(battle->isFieldClear());
}

TEST_F(FallingIce, TheCallbacksActOnlyOnABlock)
{
    MonsterBase* walker = place<MonsterBase>(1101, 900.0f);
    const size_t children = walker->getChildren().size();
    // This block only receives the calls; the walker is the node passed in. Neither may change:
    // the walker keeps its blood, hittable state and children, and the block keeps its blood.
    Chapter_2_Ice* callbacks = Chapter_2_Ice::create();
    callbacks->dieAnimation(walker);
    callbacks->dropEnd(walker);
    EXPECT_FLOAT_EQ(walker->getBlood(), walker->getMaxblood());
    EXPECT_FALSE(walker->getIsInvincible());
    EXPECT_EQ(walker->getChildren().size(), children);
    EXPECT_FLOAT_EQ(callbacks->getBlood(), 1.0f);
}

} // namespace
