// The combo-win offer and the two-defeats tip over the real level map: the five-mask chooser
// and its arrows, the 5-diamond trial with its shortage prompt, the challenge record with the
// lent mask and the iris into a campaign loading screen, and the back button.
#include <algorithm>
#include <vector>

#include "2d/LayerColor.h"
#include "OffersFixture.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "meta/NotEnoughSpr.h"
#include "screens/ComboWinTipLayer.h"

namespace {

using offerstest::OffersFixture;

// Opens the offer through the real map, then reads its chooser by place and mask id. The helpers
// go through the offer member, so openOffer() has to succeed before they are used.
class ComboWinTipTest : public OffersFixture {
protected:
    // The map after three wins in a row (or two defeats), with the offer it opened.
    ComboWinTipLayer* openOffer(bool twoDefeats = false)
    {
        // The count is set before the map is opened, because the map decides on the offer as it
        // opens.
        if (twoDefeats)
            data()->setComboLoseCount(2);
        else
            data()->setComboWinCount(3);
        // Null when the map does not open; callers check for it before they touch the offer.
        if (!openMap())
            return nullptr;
        offer = nodes::firstChildOf<ComboWinTipLayer>(map);
        EXPECT_NE(offer, nullptr);
        return offer;
    }
    // One place in the chooser is one window wide, so dividing by this gives positions that do not
    // depend on the layout's size.
    float window() const { return offer->maskmoveLayerBG->getContentSize().width; }
    // The icons' mask ids from left to right, with their places in window widths.
    std::vector<std::pair<float, int>> places() const
    {
        std::vector<std::pair<float, int>> out;
        // An icon carries its mask id as a string in its user object, and a missing one would
        // crash here.
        for (e2d::Node* icon : offer->getMaskContainer()->getChildren())
            out.push_back(
                {icon->getPositionX() / window(), dynamic_cast<e2d::__String*>(icon->getUserObject())->intValue()});
        // The children's order need not be the order on screen after a slide. Pairs sort by place
        // first, which gives left to right.
        std::sort(out.begin(), out.end());
        return out;
    }
    void arrow(e2d::Sprite* which)
    {
        tap(which);
        // Long enough for the slide to finish, so the next tap finds the chooser at rest.
        frames(0.35f);
    }

    // Not owned: once the offer has left the map this must not be used until openOffer() sets it
    // again.
    ComboWinTipLayer* offer = nullptr;
};

TEST_F(ComboWinTipTest, TheMapOpensEitherTipWithTheChooserOnMaskSixteen)
{
    for (bool twoDefeats : {false, true}) {
        SCOPED_TRACE(twoDefeats ? "guide_fail_twice.sbi" : "guide_win_3times.sbi");
        ASSERT_NE(openOffer(twoDefeats), nullptr);
        EXPECT_EQ(offer->getBoxID(), twoDefeats ? ComboWinTipLayer::kTwoDefeatsBox : 0);
        EXPECT_EQ(offer->getLastNode(), map);
        EXPECT_EQ(data()->getComboWinCount(), 0);
        EXPECT_EQ(GameConfig::getInstance()->getComboWinTryFaceMask(), 0);
        EXPECT_EQ(offer->getCurrentIndex(), 1);
        EXPECT_EQ(offer->getCurrentMaskID(), 16);
        EXPECT_TRUE(shows(offer->maskNameLab, "mask_name_16.png"));
        EXPECT_EQ(offer->getMaskScrollView()->getParent(), offer->maskmoveLayerBG);
        EXPECT_EQ(offer->maskmoveLayerBG->getChildrenCount(), 1) << "the chooser replaces what the file put there";
        // Places are in window widths, so only 0.5 lies in the middle of the window. Two icons
        // wait on either side of it, and mask 16 is the one in view.
        const std::vector<std::pair<float, int>> expected = {
            {-1.5f, 19}, {-0.5f, 23}, {0.5f, 16}, {1.5f, 17}, {2.5f, 18}};
        EXPECT_EQ(places(), expected);
        EXPECT_TRUE(isRegistered(offer->btn1));
        EXPECT_TRUE(isRegistered(offer->btn2));
        EXPECT_FALSE(isRegistered(bannerOf(map)->gotoShop)) << "the offer holds the buttons";
    }
}

TEST_F(ComboWinTipTest, TheArrowsSlideOnePlaceAndWrapAroundTheFiveMasks)
{
    struct Case {
        const char* name;
        std::vector<int> steps; // +1 the right arrow, -1 the left one
        int middle;
    };
    // The ring runs 16, 17, 18, 19, 23 and back to 16. Two lefts go from 16 to 23 to 19, and one
    // right returns to 23; five steps either way come full circle.
    const Case cases[] = {
        {"one right", {1}, 17},
        {"one left from the start", {-1}, 23},
        {"five rights return", {1, 1, 1, 1, 1}, 16},
        {"five lefts return", {-1, -1, -1, -1, -1}, 16},
        {"two left, one right", {-1, -1, 1}, 23},
        {"three rights", {1, 1, 1}, 19},
    };
    for (const Case& c : cases) {
        ASSERT_NE(openOffer(), nullptr) << c.name;
        for (int step : c.steps) {
            tap(step > 0 ? offer->maskRightBtn : offer->maskLeftBtn);
            // Checked before the slide's frames have run: an icon with the new index as its tag
            // has to exist already at the tap.
            EXPECT_TRUE(offer->getMaskContainer()->getChildByTag(offer->getCurrentIndex())) << c.name;
            frames(0.35f);
        }
        EXPECT_EQ(offer->getCurrentMaskID(), c.middle) << c.name;
        EXPECT_TRUE(shows(offer->maskNameLab, ("mask_name_" + std::to_string(c.middle) + ".png").c_str())) << c.name;
        std::vector<float> xs;
        for (const auto& [place, id] : places()) {
            xs.push_back(place);
            if (std::abs(place - 0.5f) < 0.01f) {
                EXPECT_EQ(id, c.middle) << c.name << ": the picked mask stands in the middle";
            }
        }
        ASSERT_EQ(xs.size(), 5u);
        // The five icons must again stand at -1.5, -0.5, 0.5, 1.5 and 2.5. An icon not carried
        // round to the other end would leave a gap that a later step slides into view.
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], -1.5f + static_cast<float>(i), 0.01f) << c.name << ": the five places stay filled";
    }
}

TEST_F(ComboWinTipTest, TheNameChangesAtTheReleaseBeforeTheSlideEnds)
{
    ASSERT_NE(openOffer(), nullptr);
    // The touch begins away from the arrow and ends on it, so what counts here is where the finger
    // is lifted.
    touch("begin", 0, 0);
    const e2d::Vec2 at = offer->convertToWorldSpace(offer->maskRightBtn->getPosition());
    touch("end", at.x, at.y);
    EXPECT_EQ(offer->getCurrentMaskID(), 17);
    EXPECT_TRUE(shows(offer->maskNameLab, "mask_name_17.png"));
    const std::vector<std::pair<float, int>> before = {{-1.5f, 19}, {-0.5f, 23}, {0.5f, 16}, {1.5f, 17}, {2.5f, 18}};
    // No frame has run since the release, so the picked mask and its name have changed while the
    // icons stand where they were.
    EXPECT_EQ(places(), before) << "the icons have not moved yet";
    touch("begin", 568, 600);
    touch("end", 568, 600);
    frames(0.35f);
    EXPECT_EQ(offer->getCurrentMaskID(), 17) << "a release elsewhere moves nothing";
}

TEST_F(ComboWinTipTest, FiveDiamondsPayTheTrialAndFourOpenTheDiamondPrompt)
{
    struct Case {
        int diamonds;
        bool starts;
        int left;
    };
    // The price is 5: 5 leaves 0 and 12 leaves 7. With 4 or 0 nothing is taken and the prompt
    // comes instead.
    for (const Case& c : {Case{5, true, 0}, Case{4, false, 4}, Case{12, true, 7}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.diamonds);
        // An earlier case may have left its level chosen, which would spoil the check for none in
        // the cases that cannot pay.
        clearChosenLevel();
        data()->setUserDiamond(c.diamonds);
        ASSERT_NE(openOffer(), nullptr);
        // Two steps right move the choice from 16 to 17 to 18, the mask expected in the
        // configuration below.
        arrow(offer->maskRightBtn);
        arrow(offer->maskRightBtn);
        tap(offer->btn2);
        EXPECT_EQ(data()->getUserDiamond(), c.left);
        EXPECT_EQ(nodes::firstChildOf<ComboWinTipLayer>(map), nullptr) << "the offer leaves either way";
        EXPECT_EQ(data()->getStrength(), 15) << "the challenge's cost is not charged";
        EXPECT_EQ(data()->getStrengthFullTime(), now() - 10);
        GameConfig* config = GameConfig::getInstance();
        auto* prompt = nodes::firstChildOf<NotEnoughSpr>(map);
        if (!c.starts) {
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kChallengeDiamond);
            EXPECT_EQ(prompt->getLastNode(), map);
            EXPECT_EQ(prompt->getLocalZOrder(), 12);
            EXPECT_EQ(prompt->getPosition(), e2d::Vec2(568, 320));
            EXPECT_TRUE(isRegistered(prompt->btn1)) << "the prompt took the buttons";
            EXPECT_EQ(config->getChoosedDto(), nullptr);
            EXPECT_FALSE(config->getIsChallengeEpicMode());
            // What follows holds only for a trial that starts; without enough diamonds no level is
            // chosen and no iris runs.
            continue;
        }
        EXPECT_EQ(prompt, nullptr);
        CheckPointDTO* level = config->getChoosedDto();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelKey(), 479);
        EXPECT_EQ(level->getCostStrength(), 8);
        EXPECT_EQ(level->getIsTry(), 0);
        EXPECT_STREQ(level->getCheckPointName()->getCString(), "13");
        EXPECT_STREQ(level->getCheckPointTip()->getCString(), "");
        EXPECT_FLOAT_EQ(level->getRewardMoney(), 8000.0f);
        EXPECT_TRUE(config->getIsChallengeEpicMode());
        EXPECT_EQ(config->getComboWinTryFaceMask(), 18) << "the mask in the middle at the press";
        // The iris is a child of the map and not of the offer, so it goes on after the offer has
        // been removed.
        auto* iris = nodes::firstChildOf<e2d::ClippingNode>(map);
        ASSERT_NE(iris, nullptr) << "the iris runs on in the map";
        EXPECT_TRUE(iris->isInverted());
        // Together the two waits place the loading screen between 0.7 and 0.9 s after the press.
        frames(0.7f);
        EXPECT_EQ(loader(), nullptr) << "not before the iris has shut";
        frames(0.2f);
        ASSERT_NE(loader(), nullptr);
        EXPECT_EQ(loader()->getGameType(), 0) << "a campaign battle";
    }
}

TEST_F(ComboWinTipTest, BackFadesOutAndTheMapAndItsBannerTakeTheButtonsBack)
{
    ASSERT_NE(openOffer(), nullptr);
    // Moves the choice to mask 23 first, so that the 0 checked at the end shows a real choice
    // being dropped.
    arrow(offer->maskLeftBtn);
    tap(offer->btn1);
    EXPECT_NE(nodes::firstChildOf<ComboWinTipLayer>(map), nullptr) << "until the fade-out ends";
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<ComboWinTipLayer>(map), nullptr);
    EXPECT_TRUE(isRegistered(bannerOf(map)->gotoShop));
    EXPECT_EQ(data()->getComboWinCount(), 0) << "the offer is forfeited";
    EXPECT_EQ(GameConfig::getInstance()->getComboWinTryFaceMask(), 0) << "the choice is not kept";
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
}

TEST_F(ComboWinTipTest, WithAnotherScreenBehindBackHandsNoButtonsBack)
{
    ASSERT_NE(openOffer(), nullptr);
    auto* other = e2d::Layer::create();
    map->addChild(other);
    // A plain layer takes the map's place as the screen behind, so back has no level map to return
    // the buttons to.
    offer->setLastNode(other);
    tap(offer->btn1);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<ComboWinTipLayer>(map), nullptr) << "removed in every case";
    EXPECT_FALSE(isRegistered(bannerOf(map)->gotoShop)) << "only a level map gets the buttons back";
}

} // namespace
