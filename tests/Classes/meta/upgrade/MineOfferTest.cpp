// The mine offer that a campaign battle opens in its state 14 once mines are unlocked: the
// price ladder, the first-mine guide, the refusal and the start, which lays the mines on the
// real play field and lets the battle run.
#include <string>
#include <vector>

#include "BattlePurchaseFixture.h"
#include "base/LegacyArray.h"
#include "battle/BulletMine.h"
#include "battle/PlayLayer.h"
#include "label/Label.h"
#include "label/LabelBMFont.h"
#include "screens/BuyMineLayer.h"

namespace {

using upgradetest::BattlePurchaseFixture;

// Plays the mine offer from the battle's start to the laid mines: openOffer runs the battle until
// it waits, and the tests then buy, are refused or press the start. Stored mines, gold and
// diamonds are set before openOffer, because the offer takes its price, its count and its buttons
// from them as it opens; one test changes them afterwards on purpose. After the start the battle
// keeps its own mine count, which the label on the field shows, while one mine node stands for the
// mines that are left.
class MineOfferTest : public BattlePurchaseFixture {
protected:
    void SetUp() override
    {
        BattlePurchaseFixture::SetUp();
        // State 2 in both guides gives the plain offer with its ordinary prices. The first-mine
        // test sets the buying guide back to 1.
        data()->setMineUnlockGuideState(2);
        data()->setMineBuyGuideState(2);
    }
    BuyMineLayer* openOffer()
    {
        startBattle();
        // startBattle also stops at a battle that is already running, so this check is what tells
        // that the offer came first.
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer);
        offer = onBattle<BuyMineLayer>();
        EXPECT_NE(offer, nullptr);
        return offer;
    }
    std::vector<BulletMine*> laidMines() const
    {
        std::vector<BulletMine*> mines;
        // Looks through the play field's direct children for mine nodes. Their number is not the
        // number of mines left: three mines still lie as one node, and the count comes from
        // getMineCount.
        for (e2d::Node* child : battle()->getGame()->getChildren())
            if (auto* mine = dynamic_cast<BulletMine*>(child))
                mines.push_back(mine);
        return mines;
    }
    // A missing label gives a text that matches no expected figure, so the check fails with a
    // readable message instead of reading through null.
    static std::string text(e2d::Label* label) { return label ? label->getString() : "(none)"; }

    BuyMineLayer* offer = nullptr;
};

TEST_F(MineOfferTest, TheBattleWaitsForTheOfferAndItsStartLaysTheMinesOnThePlayField)
{
    // Two stored mines and the one that mask 9 adds make the 3 shown on the offer and on the
    // field; the store still says 2 at the end.
    data()->setMineCount(2);
    data()->setFaceMaskID(9);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 998);
    EXPECT_TRUE(isRegistered(offer->startGame)) << "the HUD handed its buttons over";
    EXPECT_FALSE(isRegistered(hud()->quitGame));
    EXPECT_EQ(text(offer->countLab), "x3") << "mask 9 brings one more";
    seconds(1.0f);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer) << "the battle waits";
    // Nothing is laid while the offer is open; the start button is what lays the mines.
    EXPECT_TRUE(laidMines().empty());

    tap(offer->startGame);
    // Gives the offer's fadeout time to end before the test looks for its removal.
    seconds(0.4f);
    EXPECT_EQ(onBattle<BuyMineLayer>(), nullptr);
    EXPECT_EQ(battle()->getMineCount(), 3);
    std::vector<BulletMine*> mines = laidMines();
    // One node for all three mines, which go off one after another from the same place.
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_EQ(mines[0]->getLocalZOrder(), 502);
    EXPECT_EQ(mines[0]->getPosition(), battle()->getGame()->mineSprPointPos);
    // The mine also has to be in the battle's list of cannon balls, not just drawn on the field.
    EXPECT_TRUE(battle()->getCannonBallArray()->containsObject(mines[0]));
    e2d::LabelBMFont* label = battle()->getMineCountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "x3");
    // The label stands 30 points above the mine's own place.
    EXPECT_FLOAT_EQ(label->getPositionY(), battle()->getGame()->mineSprPointPos.y + 30.0f);
    EXPECT_FLOAT_EQ(label->getScale(), 0.4f);
    EXPECT_TRUE(isRegistered(hud()->quitGame)) << "the buttons are back with the HUD";
    // The battle does not have to be running the moment the offer is gone, so the state is
    // awaited, for at most 300 frames.
    runUntilRunning();
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    EXPECT_FLOAT_EQ(speed(), battle()->getSlowActionScale() * battle()->getGameSpeedScale());
    EXPECT_EQ(data()->getMineCount(), 2) << "laying spends none";
}

// Each blast takes one mine off the label's count; the last one takes the label away with the
// mine, so no count is left standing on the field (nor seen through an end panel's dimming).
TEST_F(MineOfferTest, TheLabelCountsTheMinesLeftAndGoesWithTheLast)
{
    data()->setMineCount(2);
    ASSERT_NE(openOffer(), nullptr);
    tap(offer->startGame);
    seconds(0.4f);
    runUntilRunning();
    // The same label is read again after the last blast, which works because it is hidden then and
    // not removed.
    e2d::LabelBMFont* label = battle()->getMineCountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "x2");
    // A monster at the hero's feet sets the mine off; it re-arms when its blast ends.
    auto blast = [&] {
        // The first call may come before any monster has appeared, and the second after the first
        // blast has cleared the field, so each waits for one, up to 1800 frames.
        for (int n = 0; n < 60 * 30 && battle()->getMonsterArray()->count() == 0; ++n)
            frame();
        // A failed assertion leaves the lambda alone; the checks after the call still run.
        ASSERT_GT(battle()->getMonsterArray()->count(), 0);
        // Taken anew in each call, so the same steps serve for 2 to 1 and for 1 to 0.
        const int before = battle()->getMineCount();
        auto* monster = dynamic_cast<e2d::Node*>(battle()->getMonsterArray()->getObjectAtIndex(0));
        for (int n = 0; n < 60 * 5 && battle()->getMineCount() == before; ++n) {
            // Set again before each frame, as the monster moves by itself in between. The loop
            // ends once the count drops, or after 300 frames.
            monster->setPositionX(195.0f);
            frame();
        }
        ASSERT_EQ(battle()->getMineCount(), before - 1);
        // Lets the blast run out, so that the mine is armed again for the next call.
        seconds(3.0f);
    };
    blast();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "x1");
    // One mine is left, and its node is still on the field.
    EXPECT_EQ(laidMines().size(), 1u);
    blast();
    EXPECT_FALSE(label->isVisible()) << "the count goes with the last mine";
    EXPECT_TRUE(laidMines().empty());
}

TEST_F(MineOfferTest, WithoutMinesTheStartLaysNoneAndLeavesTheLabelHidden)
{
    data()->setMineCount(0);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_EQ(text(offer->countLab), "x0");
    tap(offer->startGame);
    seconds(0.4f);
    runUntilRunning();
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    EXPECT_TRUE(laidMines().empty());
    EXPECT_EQ(battle()->getMineCount(), 0);
    // The label exists even when no mine was laid; it is its visibility that tells the two cases
    // apart.
    EXPECT_FALSE(battle()->getMineCountLabel()->isVisible());
}

TEST_F(MineOfferTest, EachMineCostsMoreUpToThreeAndThenOnlyTheStartIsLeft)
{
    data()->setMineCount(0);
    // Exactly the whole ladder: 500 gold for the first mine, then 4 + 10 = 14 diamonds for the
    // second and third. Each purchase has to take from the right balance for the figures to come
    // out.
    data()->setUserMoney(500);
    data()->setUserDiamond(14);
    ASSERT_NE(openOffer(), nullptr);
    struct Step {
        const char* price;
        const char* icon;
        int gold, diamonds;
    };
    // The price shown before each purchase and the balances after it.
    const Step steps[] = {
        {"500", "upgrade_gold.png", 0, 14}, {"4", "upgrade_diamond.png", 0, 10}, {"10", "upgrade_diamond.png", 0, 0}};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // Read before the tap, as each purchase puts the next price on the button.
        EXPECT_EQ(text(offer->minePriceLab), steps[n].price);
        EXPECT_TRUE(shows(offer->priceIcon, steps[n].icon));
        EXPECT_TRUE(isRegistered(offer->buyBtn));
        tap(offer->buyBtn);
        EXPECT_EQ(data()->getMineCount(), n + 1);
        EXPECT_EQ(data()->getUserMoney(), steps[n].gold);
        EXPECT_EQ(data()->getUserDiamond(), steps[n].diamonds);
        EXPECT_EQ(text(offer->countLab), "x" + std::to_string(n + 1));
    }
    EXPECT_TRUE(offer->maxWord->isVisible());
    // The price is hidden through its parent, so it is the parent's flag that is read here.
    EXPECT_FALSE(offer->minePriceLab->getParent()->isVisible());
    EXPECT_TRUE(shows(offer->buyBtn, "cannot_buy.png"));
    // At three mines the button is out of the register, unlike a price that cannot be paid, where
    // a press still brings a prompt.
    EXPECT_FALSE(isRegistered(offer->buyBtn));
    EXPECT_TRUE(isRegistered(offer->startGame));
    tap(offer->buyBtn);
    EXPECT_EQ(data()->getMineCount(), 3);
}

TEST_F(MineOfferTest, APriceThatCannotBePaidIsRefusedWithAShortPrompt)
{
    data()->setMineCount(0);
    // One gold short of the first mine's 500.
    data()->setUserMoney(499);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_TRUE(shows(offer->buyBtn, "cannot_buy.png"));
    for (int press = 0; press < 2; ++press) {
        tap(offer->buyBtn);
        // The tagged prompts are counted after each press: two after the second press would mean
        // that they pile up.
        EXPECT_EQ(childrenTagged(offer, BuyMineLayer::kPromptTag).size(), 1u) << "a new prompt replaces the last";
    }
    EXPECT_EQ(data()->getMineCount(), 0);
    EXPECT_EQ(data()->getUserMoney(), 499);
    // Long enough for the prompt to have gone by itself, while the offer stays open and the battle
    // waits.
    seconds(1.2f);
    EXPECT_TRUE(childrenTagged(offer, BuyMineLayer::kPromptTag).empty());
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer);
}

TEST_F(MineOfferTest, AtTheFrontierOneThreeTheFirstMineIsFreeAndTheStartThenGoesOnAtOnce)
{
    // The free mine needs the guide still at 1; the chapter, checkpoint and difficulty below put
    // the player at the place where it is offered.
    data()->setMineBuyGuideState(1);
    data()->setUserChapter(1);
    data()->setUserCheckPoint(3);
    data()->setUserDifficulty(1);
    data()->setMineCount(0);
    // With no gold at all the purchase can succeed only if the mine is really free. The 4 diamonds
    // match the price that the second mine then shows.
    data()->setUserMoney(0);
    data()->setUserDiamond(4);
    ASSERT_NE(openOffer(), nullptr);
    EXPECT_EQ(text(offer->minePriceLab), "0");
    EXPECT_EQ(offer->startGame->getColor(), e2d::Color3B::GRAY);
    EXPECT_FALSE(isRegistered(offer->startGame));
    EXPECT_TRUE(isRegistered(offer->buyBtn));
    // The guide's prompt hangs on the buy button's parent, while the refusal's prompt, under the
    // same tag, hangs on the offer itself.
    EXPECT_EQ(childrenTagged(offer->buyBtn->getParent(), BuyMineLayer::kPromptTag).size(), 1u) << "the guide prompt";
    tap(offer->startGame);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer) << "the grey start does nothing";

    tap(offer->buyBtn);
    EXPECT_EQ(data()->getMineCount(), 1);
    EXPECT_EQ(data()->getUserMoney(), 0);
    // The purchase ends the guide, after which the start is live and the ordinary price ladder
    // goes on with the second mine.
    EXPECT_EQ(data()->getMineBuyGuideState(), 2);
    EXPECT_TRUE(childrenTagged(offer->buyBtn->getParent(), BuyMineLayer::kPromptTag).empty());
    EXPECT_EQ(offer->startGame->getColor(), e2d::Color3B::WHITE);
    EXPECT_EQ(text(offer->minePriceLab), "4");
    tap(offer->startGame);
    EXPECT_EQ(onBattle<BuyMineLayer>(), nullptr) << "gone at once, without its fadeout";
    EXPECT_NE(battle()->getGameState(), GameScene::kStateMineOffer);
    // The mine is laid although no fadeout was waited for.
    EXPECT_EQ(laidMines().size(), 1u);
}

// What the offer showed can change before the press: a count that reached three since, or a
// balance that fell below the price, buys nothing and takes nothing.
TEST_F(MineOfferTest, APressAfterTheCountOrTheBalanceChangedBuysNothing)
{
    struct Case {
        const char* name;
        int countAfter;
        bool balanceGone;
    };
    // Each case leaves one reason alone to refuse: a full count with plenty to pay with, or room
    // for a third mine with nothing to pay with.
    const Case cases[] = {{"the count at three", 3, false}, {"the balance gone", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->setMineCount(2);
        data()->setUserMoney(99999);
        data()->setUserDiamond(99999);
        ASSERT_NE(openOffer(), nullptr);
        ASSERT_TRUE(isRegistered(offer->buyBtn));
        // Changed behind the open offer, whose buy button is still registered from the count of 2
        // that it was opened with.
        data()->setMineCount(c.countAfter);
        if (c.balanceGone) {
            data()->setUserMoney(0);
            data()->setUserDiamond(0);
        }
        // Read after the changes, so that the comparison below catches whatever the press itself
        // takes.
        const int gold = data()->getUserMoney(), diamonds = data()->getUserDiamond();
        tap(offer->buyBtn);
        EXPECT_EQ(data()->getMineCount(), c.countAfter);
        EXPECT_EQ(data()->getUserMoney(), gold);
        EXPECT_EQ(data()->getUserDiamond(), diamonds);
    }
}

TEST_F(MineOfferTest, AStoredCountAboveThreeIsStoredBackAsThree)
{
    data()->setMineCount(5);
    ASSERT_NE(openOffer(), nullptr);
    // The stored value itself is brought down from 5 to 3 when the offer opens, not just the
    // figure shown.
    EXPECT_EQ(data()->getMineCount(), 3);
    EXPECT_EQ(text(offer->countLab), "x3");
    EXPECT_TRUE(offer->maxWord->isVisible());
}

} // namespace
