// The campaign player's moves on the game's screens from the level map. A mask on another page
// of the face-mask list than the worn one's is slid into view before its cell is touched, and
// the detail and the list are closed after the equip show has ended, so the banner opens the
// list again for the next move. On the task screen every reward offered is claimed in one
// visit: the pop-up of what a claim paid takes the touches until it has gone. The skill mask is
// bought in the shop with diamonds, and the shop and the mask's award are closed again. The
// table's summary keeps a level won when a later replay of it for gold is lost.
#include <gtest/gtest.h>

#include "../../Classes/meta/masks/MaskFixture.h"
#include "CampaignRun.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MainTaskManager.h"

namespace {

class CampaignMovesTest : public masktest::MaskFixture {
protected:
    // Any face-mask screen still open under the running scene.
    bool maskScreenOpen() const
    {
        e2d::Scene* running = director->getRunningScene();
        auto* map = running ? nodes::firstChildOf<CheckPointChooseLayer>(running) : nullptr;
        EXPECT_NE(map, nullptr);
        return map && nodes::firstChildOf<MaskChooseLayer>(map) != nullptr;
    }
};

TEST_F(CampaignMovesTest, WearsAMaskOnAnotherPageThenRaisesItWithTheScreensClosedBetween)
{
    // Owned in list order 1, 3, 4, 5, 8: mask 8 stands on the second page, the worn mask 1 on the first.
    setStates({{1, UserData::kMaskSeen}, {3, UserData::kMaskSeen}, {4, UserData::kMaskSeen}, {5, UserData::kMaskSeen},
        {8, UserData::kMaskSeen}});
    data()->setFaceMaskID(1);
    data()->setFaceMaskLevel(8, 1);
    data()->setUserDiamond(100);
    CampaignRun run(CampaignSettings{}, nullptr);

    ASSERT_TRUE(run.wearMask(8));
    EXPECT_EQ(data()->getFaceMaskID(), 8);
    EXPECT_FALSE(maskScreenOpen());

    // The banner's mask button answers again: the list, the detail and its diamond upgrade.
    ASSERT_TRUE(run.raiseMask(8));
    EXPECT_EQ(data()->getFaceMaskLevel(8), 2);
    EXPECT_EQ(data()->getUserDiamond(), 80);
    EXPECT_FALSE(maskScreenOpen());
    ASSERT_TRUE(run.raiseMask(8));
    EXPECT_EQ(data()->getFaceMaskLevel(8), 3);
    EXPECT_EQ(data()->getFaceMaskID(), 8);
}

TEST_F(CampaignMovesTest, BuysTheSkillMaskInTheShopThenRaisesAndWearsItThroughTheBanner)
{
    setStates({{1, UserData::kMaskSeen}, {8, UserData::kMaskSeen}, {17, UserData::kMaskOnSale}});
    data()->setFaceMaskID(8);
    data()->setUserDiamond(1100);
    CampaignRun run(CampaignSettings{}, nullptr);

    ASSERT_TRUE(run.buyMaskInShop(17));
    EXPECT_EQ(data()->getUserDiamond(), 112);
    EXPECT_FALSE(run.buyMaskInShop(17)) << "owned: the shop sells it no more";
    EXPECT_EQ(data()->getUserDiamond(), 112);

    // The shop and the award are gone: the banner's mask button answers.
    ASSERT_TRUE(run.raiseMask(17));
    EXPECT_EQ(data()->getFaceMaskLevel(17), 2);
    EXPECT_EQ(data()->getUserDiamond(), 82);
    ASSERT_TRUE(run.wearMask(17));
    EXPECT_EQ(data()->getFaceMaskID(), 17);
    EXPECT_FALSE(maskScreenOpen());
}

TEST_F(CampaignMovesTest, ClaimsEveryRewardTheTaskScreenOffersInOneVisit)
{
    // The third floor of main tasks is open; 1-3 cleared and three frozen at once are done,
    // each paying 10 diamonds.
    e2d::__Array* open = e2d::__Array::create();
    for (const char* id : {"4", "5", "6"})
        open->addObject(e2d::__String::create(id));
    MainTaskManager::getInstance()->setExistTaskArr(open);
    MainTaskManager::setCompleteState(10064, MainTaskManager::kComplete);
    MainTaskManager::setCompleteState(10001, MainTaskManager::kComplete);
    const int diamonds = data()->getUserDiamond();
    CampaignRun run(CampaignSettings{}, nullptr);

    run.claimTasks();
    EXPECT_EQ(data()->getUserDiamond(), diamonds + 20);
    EXPECT_EQ(MainTaskManager::getCompleteState(10064), MainTaskManager::kClaimed);
    EXPECT_EQ(MainTaskManager::getCompleteState(10001), MainTaskManager::kClaimed);
}

TEST(CampaignSummaryTest, ALevelStaysWonWhenALaterReplayForGoldOfItIsLost)
{
    auto row = [](int key, const char* result) {
        CampaignRow r;
        r.key = key;
        r.tries = 1;
        r.result = result;
        return r;
    };
    const std::vector<CampaignRow> rows = {row(183, "won"), row(313, "lost"), row(183, "lost (replay for gold)"),
        row(313, "won"), row(453, "lost"), row(183, "won (replay for gold)"), row(183, "lost (replay for gold)"),
        row(999, "wave 1")};
    const CampaignSummary summary = CampaignRun::summarize(rows);
    EXPECT_EQ(summary.levels, 3);
    EXPECT_EQ(summary.won, 2) << "183 and 313 won, 453 lost";
    EXPECT_EQ(summary.replays, 3);
    EXPECT_FALSE(summary.allWon);
}

} // namespace
