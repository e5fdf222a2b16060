// The steps after the last wave of a won level: a new weapon skill or face mask in its gift
// box (dropped in, tapped open, presented), the fury unlock, or straight on to the result.
#include <functional>

#include "GuideFixture.h"

namespace {

using guidetest::GuideFixture;
using AwardPath = std::vector<int>;

class AwardPathTest : public GuideFixture {
protected:
    // The level started and brought to its running state, then its wave plan done.
    void winLevel(int chapter, int checkPoint, int difficulty)
    {
        startLevel(chapter, checkPoint, difficulty);
        playToTheBattle();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
        // The states of the start path are dropped here, so every expected path below begins with
        // 17, the skill award check.
        path.clear();
        battle->setGameState(GameScene::kStateSkillAwardCheck);
        // Noted by hand because runUntilWaiting records a state only after a frame, when the
        // battle may already have left the check.
        note(GameScene::kStateSkillAwardCheck);
        runUntilWaiting();
        // A gift box drops in on its own.
        for (int n = 0; n < 120 && box() &&
             (battle->getGameState() == GameScene::kStateSkillAward ||
                 battle->getGameState() == GameScene::kStateMaskAward);
             ++n) {
            // runUntilWaiting has already returned at 11 or 19, while the box is still dropping.
            // These frames carry the battle on to 28 or 30, where the box can be tapped. Without a
            // box, as at the fury unlock, the loop ends at once.
            frame();
            note(battle->getGameState());
        }
    }
    void frontier(int chapter, int checkPoint, int difficulty)
    {
        data()->setUserChapter(chapter);
        data()->setUserCheckPoint(checkPoint);
        data()->setUserDifficulty(difficulty);
    }
    // Looks for the closed picture first and then the open one, so the same call finds the box
    // before and after the tap. Null means that neither picture shows.
    e2d::Sprite* box() const
    {
        e2d::Sprite* closed = childShowing("getskill_box_close.png");
        return closed ? closed : childShowing("getskill_box_open.png");
    }
};

TEST_F(AwardPathTest, ANewSkillDropsInItsBoxOpensOnATapAndItsPresentationLeadsToTheWin)
{
    struct Case {
        int chapter, level;
    };
    for (const Case& c : {Case{1, 1}, Case{1, 4}, Case{2, 2}}) {
        SCOPED_TRACE(c.chapter * 10 + c.level);
        // The level won is the frontier itself. Level 1-1 won with the frontier in chapter 2
        // brings no box, as a later test checks.
        frontier(c.chapter, c.level, 1);
        winLevel(c.chapter, c.level, 1);
        EXPECT_EQ(path, (AwardPath{17, 11, 28}));
        e2d::Sprite* award = box();
        ASSERT_NE(award, nullptr);
        EXPECT_FLOAT_EQ(award->getScale(), 0.7f);
        EXPECT_EQ(award->getOpacity(), 255);
        EXPECT_EQ(award->getPosition(), e2d::Vec2(568, 320)) << "at the window's centre";
        EXPECT_EQ(battle->getDimOverlay()->getLocalZOrder(), overHud());
        EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 255);
        EXPECT_EQ(award->getLocalZOrder(), overHud() + 1);
        ASSERT_NE(award->getChildByTag(99), nullptr) << "the hand";
        // The hand is a child of the box and takes on its scale of 0.7, so its own scale of 1.5 /
        // 0.7, about 2.14, shows it at 1.5.
        EXPECT_FLOAT_EQ(award->getChildByTag(99)->getScale(), 1.5f / 0.7f);

        // A tap beside the box does nothing.
        tap(e2d::Vec2(100, 100));
        EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillBoxArrived);
        // Emptied so that front() below is the first sound of the tap and not one from the battle
        // or the drop.
        sounds.clear();
        tap(award->getPosition());
        EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillBoxTouched);
        EXPECT_EQ(award->getChildByTag(99), nullptr);
        EXPECT_TRUE(shows(award, "getskill_box_open.png"));
        ASSERT_FALSE(sounds.effects().empty());
        EXPECT_EQ(sounds.effects().front(), "Sound_UI_BoxOpen.mp3");
        EXPECT_FLOAT_EQ(battle->getSlowActionScale(), 1.0f) << "the tap is not an aim";

        seconds(0.45f);
        e2dtest::StandInScreen* presentation = screen("SkillGetGuide");
        ASSERT_NE(presentation, nullptr);
        EXPECT_EQ(presentation->getLocalZOrder(), overHud());
        seconds(0.4f);
        // The box is looked up again instead of reading `award`, which may no longer point to a
        // living sprite.
        EXPECT_EQ(box(), nullptr) << "the box has faded and gone";

        endScreen("SkillGetGuide", GameScene::kStateWon);
        EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
        scene->removeAllChildren();
    }
}

TEST_F(AwardPathTest, ANewFaceMaskComesInABoxTaggedWithTheMask)
{
    struct Case {
        int chapter, level, mask;
    };
    for (const Case& c : {Case{1, 5, 1}, Case{2, 8, 3}, Case{3, 8, 7}, Case{4, 8, 4}}) {
        SCOPED_TRACE(c.mask);
        data()->init();
        // The frontier lies beyond all four levels, so the path passes the skill check without a
        // stop at 11, and the unowned mask alone brings the box.
        frontier(6, 1, 1);
        data()->setFaceMaskState(c.mask, UserData::kMaskUnowned);
        winLevel(c.chapter, c.level, 1);
        EXPECT_EQ(path, (AwardPath{17, 18, 19, 30}));
        e2d::Sprite* award = box();
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(award->getTag(), c.mask);
        tap(award->getPosition());
        EXPECT_EQ(battle->getGameState(), GameScene::kStateMaskBoxTouched);
        seconds(0.45f);
        e2dtest::StandInScreen* presentation = screen("FaceMaskGetGuide");
        ASSERT_NE(presentation, nullptr);
        EXPECT_EQ(presentation->buttonsTaken, 1);
        endScreen("FaceMaskGetGuide", GameScene::kStateAwardsDone);
        // The whole path since the win: four states up to the landed box, 31 from the tap, 20 set
        // by endScreen, then 8 and 12 on the battle's own.
        EXPECT_EQ(path, (AwardPath{17, 18, 19, 30, 31, 20, 8, 12}));
        scene->removeAllChildren();
    }
}

TEST_F(AwardPathTest, WithoutAnAwardTheWinGoesStraightToTheResult)
{
    struct Case {
        const char* name;
        int chapter, level, difficulty;
        std::function<void(UserData*)> saved;
    };
    const Case cases[] = {
        {"level 1-1 won behind the frontier", 1, 1, 1, [](UserData* d) { d->setUserChapter(2); }},
        {"a level without an award", 1, 2, 1, [](UserData* d) { d->setUserCheckPoint(2); }},
        {"level 1-5 with its mask owned", 1, 5, 1,
            [](UserData* d) {
                d->setUserChapter(3);
                d->setFaceMaskState(1, UserData::kMaskNew);
                d->setFaceMaskOpenState(1);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->init();
        frontier(1, 1, 1);
        // Applied after frontier, so that a case can override the 1-1 it has just set.
        c.saved(data());
        winLevel(c.chapter, c.level, c.difficulty);
        // 18 leads straight to 20: the 19 of a mask award is left out.
        EXPECT_EQ(path, (AwardPath{17, 18, 20, 8, 12}));
        EXPECT_EQ(box(), nullptr);
        scene->removeAllChildren();
    }
    // Read after the loop, this is the value of the last case, which set it to 1 before winning
    // 1-5.
    EXPECT_EQ(data()->getFaceMaskOpenState(), 2) << "winning 1-5 opens the masks even without a box";
}

TEST_F(AwardPathTest, TheFuryUnlockOfLevel131IsPresentedWithoutABox)
{
    frontier(1, 3, 1);
    winLevel(1, 3, 1);
    // The path stops at 11 and never reaches 28, since no box has to land.
    EXPECT_EQ(path, (AwardPath{17, 11}));
    EXPECT_EQ(box(), nullptr);
    e2dtest::StandInScreen* presentation = screen("SkillGetGuide");
    ASSERT_NE(presentation, nullptr);
    EXPECT_EQ(presentation->getLocalZOrder(), overHud());
    frames(60);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillAward) << "the battle waits for the presentation";
    // Its own backdrop fades out: the battle's dim keeps the HUD out of sight beneath it.
    EXPECT_EQ(battle->getDimOverlay()->getLocalZOrder(), overHud());
    EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 255);
    // Both have the same z order, so the order of arrival decides: the earlier node is drawn first
    // and lies beneath.
    EXPECT_LT(battle->getDimOverlay()->getOrderOfArrival(), presentation->getOrderOfArrival())
        << "the dim lies under the presentation";
    endScreen("SkillGetGuide", GameScene::kStateWon);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
}

} // namespace
