// The readiness screen read from the pack: the owned masks' pages and their arrows, choosing
// and dressing a mask, its stars, both player cards, the countdown and the iris into the
// online battle's loading screen, and what a lost connection stops.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/LayerColor.h"
#include "LobbyFixture.h"
#include "data/CheckPointDTO.h"
#include "data/FaceMaskInfo.h"
#include "label/Label.h"
#include "screens/LoadingView.h"
#include "versus/CombatReadinessLayer.h"
#include "versus/OnlineSenders.h"

namespace {

using lobbytest::LobbyFixture;

// Opens the readiness screen from the pack on a scene of its own and drives it with taps and
// frames. The save and GameConfig feed the screen, so a test sets the owned masks, the worn mask
// and the opponent first and calls openReadiness afterwards. The helpers then read the result
// back: slot finds the n-th owned mask's node, maskIn the mask id hanging on it, pageWidth the
// distance the strip travels for one page. The readiness pointer is replaced at each opening, so
// nodes taken from an earlier screen must not be used after it.
class ReadinessTest : public LobbyFixture {
protected:
    // The screen alone on a new scene, with the buttons handed to it.
    CombatReadinessLayer* openReadiness()
    {
        readiness = dynamic_cast<CombatReadinessLayer*>(screens::openScreenFile("pvp2_menu.sbi"));
        EXPECT_NE(readiness, nullptr);
        // A null screen is reported above and handed back, so that the caller's ASSERT_NE ends the
        // test before anything touches it.
        if (!readiness)
            return nullptr;
        e2d::Scene* screenScene = e2d::Scene::create();
        // Buttons left by an earlier screen go first; otherwise a test that opens the screen
        // several times, or counts the registered buttons, would still find the old ones.
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, readiness);
        screenScene->addChild(readiness);
        director->replaceScene(screenScene);
        frame();
        return readiness;
    }
    // Exactly these masks are owned (states 3 and 4 both count).
    static void own(std::initializer_list<int> ids)
    {
        // The ids are first put on sale, so masks owned in an earlier table row do not stay owned.
        for (int id = 1; id <= 40; ++id)
            data()->setFaceMaskState(id, UserData::kMaskOnSale);
        for (int id : ids)
            data()->setFaceMaskState(id, id % 2 ? 3 : 4);
    }
    static void ownFirst(int count)
    {
        // With an empty list own just clears the ownership. ownFirst(9) then gives masks 1, 3, 5,
        // 7, 9 state 3 and masks 2, 4, 6, 8 state 4.
        own({});
        for (int id = 1; id <= count; ++id)
            data()->setFaceMaskState(id, id % 2 ? 3 : 4);
    }
    e2d::Node* slot(int n) const
    {
        // n counts from 1 through all pages, unlike the slot's tag, which starts again at 1 on
        // each page. Past the last owned mask the result is null, which maskIn turns into 0.
        e2d::__Array* slots = readiness->getMaskItemArray();
        return n <= slots->count() ? static_cast<e2d::Node*>(slots->getObjectAtIndex(n - 1)) : nullptr;
    }
    static int maskIn(e2d::Node* slotNode)
    {
        // The mask's record hangs on the icon inside the slot, not on the slot itself. A missing
        // slot, icon or record gives 0, which is no mask's id in these tests.
        e2d::Node* icon = slotNode ? slotNode->getChildByTag(CombatReadinessLayer::kIconTag) : nullptr;
        auto* mask = icon ? dynamic_cast<FaceMaskInfoDTO*>(icon->getUserObject()) : nullptr;
        return mask ? mask->getFaceMaskID() : 0;
    }
    static bool isBlue(e2d::Node* node) { return node->getColor() == e2d::e2dBLUE; }
    float pageWidth() const { return readiness->moveLayerBG->getContentSize().width; }

    CombatReadinessLayer* readiness = nullptr;
};

TEST_F(ReadinessTest, TheOwnedMasksFillPagesOfEightOpeningOnTheWornMasksPage)
{
    const struct {
        const char* name;
        int owned; // masks 1..owned, in the table's list order
        int worn;
        int pages;
        int firstPage;
    } table[] = {
        {"eight", 8, 3, 1, 1},
        {"nine, the ninth worn", 9, 9, 2, 2},
        {"nine, none worn", 9, 0, 2, 1},
        {"worn but not owned", 4, 12, 1, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        ownFirst(c.owned);
        data()->setFaceMaskID(c.worn);
        ASSERT_NE(openReadiness(), nullptr);
        EXPECT_EQ(readiness->getMaxPageCount(), c.pages);
        EXPECT_EQ(readiness->getPageCount(), c.firstPage);
        // Page 1 rests at x 0 and page 2 at minus one page width. The row whose worn mask is not
        // owned expects page 0, hence plus one page width.
        EXPECT_FLOAT_EQ(readiness->getScrollContainer()->getPositionX(), (1 - c.firstPage) * pageWidth());
        ASSERT_EQ(readiness->getMaskItemArray()->count(), c.owned);
        for (int n = 1; n <= c.owned; ++n) {
            EXPECT_EQ(maskIn(slot(n)), n);
            // Mask 8 has tag 8, and mask 9 has (9 - 1) % 8 + 1 = 1, the first slot of page 2.
            EXPECT_EQ(slot(n)->getTag(), (n - 1) % 8 + 1) << "slot of mask " << n;
            EXPECT_EQ(isBlue(slot(n)), n == c.worn) << n;
        }
        // The slots past the owned masks show that they are empty.
        int empty = 0;
        for (e2d::Node* page : readiness->getScrollContainer()->getChildren())
            for (int s = 1; s <= 8; ++s)
                empty += shows(dynamic_cast<e2d::Sprite*>(page->getChildByTag(s)), "pvp_mask_slot_empty.png") ? 1 : 0;
        // Nine owned masks on two pages leave 2 * 8 - 9 = 7 empty slots; eight on one page leave
        // none.
        EXPECT_EQ(empty, c.pages * 8 - c.owned);
        for (int n = 1; n <= c.owned; ++n)
            EXPECT_TRUE(shows(dynamic_cast<e2d::Sprite*>(slot(n)), "pvp_mask_slot.png")) << n;
        EXPECT_EQ(readiness->getChoosedID(), c.worn);
        // The chosen id follows the save even for a mask that is not owned, but the record does
        // not: with 12 worn and masks 1 to 4 owned, the id is 12 and the record null.
        EXPECT_EQ(readiness->getChoosedItemDTO() != nullptr, c.worn >= 1 && c.worn <= c.owned);
        // Nine owned and none worn hides the name sprite; the words for no mask belong to the case
        // where nothing is owned.
        EXPECT_EQ(readiness->faceMaskNameSpr->isVisible(), c.worn >= 1);
        if (c.worn >= 1) {
            EXPECT_TRUE(shows(readiness->faceMaskNameSpr, ("mask_name_" + std::to_string(c.worn) + ".png").c_str()));
        }
    }
}

TEST_F(ReadinessTest, WithNoMaskOnePageSaysSoAndDressingKeepsTheWornId)
{
    own({});
    data()->setFaceMaskID(0);
    ASSERT_NE(openReadiness(), nullptr);
    EXPECT_EQ(readiness->getMaxPageCount(), 1);
    EXPECT_EQ(readiness->getScrollContainer()->getChildrenCount(), 1);
    EXPECT_TRUE(shows(readiness->faceMaskNameSpr, "pvp_nomask_words.png"));
    EXPECT_FALSE(readiness->starLayer->isVisible());
    EXPECT_EQ(readiness->getMaskItemArray()->count(), 0);
    // One page exists even without a mask, and all eight of its slots are empty.
    e2d::Node* page = readiness->getScrollContainer()->getChildren().at(0);
    for (int s = 1; s <= 8; ++s)
        EXPECT_TRUE(shows(dynamic_cast<e2d::Sprite*>(page->getChildByTag(s)), "pvp_mask_slot_empty.png")) << s;
    tap(readiness->chooseTheMask);
    EXPECT_EQ(data()->getFaceMaskID(), 0);
}

TEST_F(ReadinessTest, TheArrowsTurnOnePageAtATimeAndOnlyWhereThereIsOne)
{
    ownFirst(9);
    data()->setFaceMaskID(1);
    ASSERT_NE(openReadiness(), nullptr);
    // The resting position is read from the screen, so the later checks measure the travel of the
    // strip and not a fixed coordinate.
    const float x0 = readiness->getScrollContainer()->getPositionX();
    tap(readiness->leftMaskLayer);
    // Longer than a page move takes; the same wait further down ends with getIsPageMoving false.
    frames(0.4f);
    EXPECT_EQ(readiness->getPageCount(), 1) << "no page before the first";

    tap(readiness->rightMaskLayer);
    EXPECT_EQ(readiness->getPageCount(), 2) << "counted at the start of the move";
    EXPECT_TRUE(readiness->getIsPageMoving());
    tap(readiness->rightMaskLayer); // during the move: ignored
    // Page 2 is the last, so the right tap just before would be refused even at rest. It is this
    // left tap that would bring the count back to 1 if a running move did not block the arrows.
    tap(readiness->leftMaskLayer);
    EXPECT_EQ(readiness->getPageCount(), 2);
    frames(0.4f);
    EXPECT_FALSE(readiness->getIsPageMoving());
    EXPECT_NEAR(readiness->getScrollContainer()->getPositionX(), x0 - pageWidth(), 0.5f);
    EXPECT_TRUE(shows(readiness->rightMaskLayer, "right.png"));
    tap(readiness->rightMaskLayer);
    frames(0.4f);
    EXPECT_EQ(readiness->getPageCount(), 2) << "no page after the last";

    tap(readiness->leftMaskLayer);
    frames(0.4f);
    EXPECT_EQ(readiness->getPageCount(), 1);
    EXPECT_NEAR(readiness->getScrollContainer()->getPositionX(), x0, 0.5f);
}

TEST_F(ReadinessTest, ATapSelectsAMaskAndOnlyTheDressButtonWearsIt)
{
    // The owned ids have gaps, so slot number and mask id differ: slots 1, 2 and 3 hold masks 2, 5
    // and 7.
    own({2, 5, 7});
    data()->setFaceMaskID(2);
    data()->setFaceMaskLevel(5, 3);
    ASSERT_NE(openReadiness(), nullptr);
    ASSERT_EQ(maskIn(slot(2)), 5);
    // Just the tapped slot may be blue afterwards. Slot 1 holds the worn mask 2, so its colour
    // must go although mask 2 stays worn until the button is tapped.
    tapCentre(slot(2));
    EXPECT_EQ(readiness->getChoosedID(), 5);
    EXPECT_TRUE(isBlue(slot(2)));
    EXPECT_FALSE(isBlue(slot(1)));
    EXPECT_FALSE(isBlue(slot(3)));
    EXPECT_TRUE(shows(readiness->faceMaskNameSpr, "mask_name_5.png"));
    // Mask 5 has four stars; at level 3 two of them are filled.
    int shown = 0, filled = 0;
    for (e2d::Node* star : readiness->starLayer->getChildren()) {
        shown += star->isVisible();
        // The child with tag 1 is the filled picture of a star. It counts only on a visible star,
        // since the strip also holds stars this mask does not use.
        filled += star->isVisible() && star->getChildByTag(1)->isVisible();
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(data()->getFaceMaskID(), 2) << "selecting wears nothing";

    tap(readiness->chooseTheMask);
    EXPECT_EQ(data()->getFaceMaskID(), 5);
}

TEST_F(ReadinessTest, TheCardsShowBothPlayersAndTheRandomOpponentAsQuestionMarks)
{
    signIn("111", "Ann");
    addFriend("222", "Bo");
    // The friend and the fetched card share the number 222 but differ in name, so the label tells
    // which source was used.
    config()->getPvpUserInfoDtoArray()->addObject(player("222", "Bo (card)"));
    const struct {
        const char* other;
        const char* shown;
    } table[] = {{"222", "Bo (card)"}, {"000000", "???"}};
    for (const auto& c : table) {
        // Set before the screen opens, so each row gets a new screen built for its own opponent.
        config()->setOtherUserPhoneNum(e2d::__String::create(c.other));
        ASSERT_NE(openReadiness(), nullptr);
        EXPECT_EQ(readiness->selfItem->wechatName->getString(), "Ann");
        EXPECT_EQ(readiness->selfItem->nameLab->getString(), "VeltaID:111");
        EXPECT_EQ(readiness->otherItem->wechatName->getString(), c.shown) << "a fetched card wins over a friend";
        EXPECT_EQ(readiness->otherItem->nameLab->isVisible(), std::string(c.other) != "000000");
    }
}

TEST_F(ReadinessTest, TheCountdownEndsInTheIrisAndTheOnlineLoadingScreen)
{
    ASSERT_NE(openReadiness(), nullptr);
    EXPECT_EQ(readiness->timingLab->getString(), "10");
    // The figure reads 10, 9, ... 0 in turn over ten seconds of frames; then the buttons go.
    std::vector<std::string> shown{"10"};
    int count = 0;
    // The loop ends when the dress button is taken out of the registry. The bound of 700 frames
    // turns a countdown that never ends into a failed check instead of an endless loop.
    for (; count < 700 && isRegistered(readiness->chooseTheMask); ++count) {
        frame();
        // A figure is noted only when it changes, so one that was skipped, or came back later,
        // would break the comparison with the full list.
        if (readiness->timingLab->getString() != shown.back())
            shown.push_back(readiness->timingLab->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // Ten seconds at sixty frames each make 600; three frames either way are allowed for rounding
    // of the summed frame times.
    EXPECT_NEAR(count, 600, 3);
    EXPECT_EQ(registeredButtons(), 0);
    // By the time the buttons are gone, the battle's level must already stand in GameConfig.
    CheckPointDTO* level = config()->getChoosedDto();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelKey(), 999);
    EXPECT_EQ(level->getCostStrength(), 5);
    EXPECT_STREQ(level->getCheckPointName()->getCString(), "13");
    EXPECT_FLOAT_EQ(level->getRewardMoney(), 3000.0f);
    // The iris is a clipping node on the readiness screen itself, so it must be there before the
    // scene switch.
    EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(readiness), nullptr);

    // Long enough for the iris to close and the scene to change. From here the test works with the
    // running scene, no longer with the readiness screen.
    frames(0.9f);
    e2d::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    LoadingView* loading = nodes::firstChildOf<LoadingView>(running);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getGameType(), 2);

    // The loader of the online battle then reports the levels once and waits for the opponent's.
    RecordingOnlineSenders::shared()->clear();
    frames(4.0f);
    const std::vector<std::string>& sent = RecordingOnlineSenders::shared()->calls();
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 can match only at the start, so the comparison with 0 means "begins
    // with".
    EXPECT_EQ(sent[0].rfind("sendUserSkillInfo ", 0), 0u) << sent[0];
    EXPECT_EQ(director->getRunningScene(), running) << "waiting for ready state 8";
}

TEST_F(ReadinessTest, ALostConnectionStopsTheCountdownOrTheSceneSwitch)
{
    // At 4 seconds the countdown is still running. At 10.3 it has reached 0 and the iris is
    // closing, but the loading screen has not started yet.
    for (float lostAt : {4.0f, 10.3f}) {
        SCOPED_TRACE(lostAt);
        // The first row ends with the connection marked as lost, which must not reach the second
        // row's screen.
        resetMatchState();
        ASSERT_NE(openReadiness(), nullptr);
        e2d::Scene* before = director->getRunningScene();
        frames(lostAt);
        config()->setGameLostConnectState(GameConfig::kConnectionLost);
        // The screen gets one frame to notice the loss before its figure is read as the one that
        // must stay.
        frame();
        const std::string shown = readiness->timingLab->getString();
        // Longer than the whole countdown and the iris together, so a timer that went on in either
        // row would have switched the scene by now.
        frames(12.0f);
        EXPECT_EQ(director->getRunningScene(), before) << "no loading screen starts";
        EXPECT_EQ(readiness->timingLab->getString(), shown) << "the countdown stopped";
        EXPECT_EQ(readiness->getParent(), before) << "the screen stays";
    }
}

} // namespace

namespace {

// The words under the strip claim a state: "未装备面具" that no mask is worn, a mask's name that
// this owned mask is worn. Each shows only in its state. (A worn id the save holds for a mask
// not owned is named as the existing rule has it: see the pages' test.)
TEST_F(ReadinessTest, TheMaskWordsClaimOnlyTheWornStateTheSaveHolds)
{
    const struct {
        const char* what;
        std::vector<int> owned;
        int worn;
    } cases[] = {
        {"nothing owned, nothing worn", {}, 0},
        {"two owned, one of them worn", {2, 3}, 3},
        {"two owned, the other worn", {2, 3}, 2},
        {"two owned, none worn", {2, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own({});
        for (int id : c.owned)
            data()->setFaceMaskState(id, id % 2 ? 3 : 4);
        data()->setFaceMaskID(c.worn);
        ASSERT_NE(openReadiness(), nullptr);
        // Worn id 0 is in none of the owned lists, so the rows without a worn mask expect no name.
        const bool wornOwned = std::find(c.owned.begin(), c.owned.end(), c.worn) != c.owned.end();
        const bool noMaskWords =
            readiness->faceMaskNameSpr->isVisible() && shows(readiness->faceMaskNameSpr, "pvp_nomask_words.png");
        // With two masks owned and none worn neither the words nor a name may show. Visibility is
        // part of both checks, because a hidden sprite can still hold a picture.
        EXPECT_EQ(noMaskWords, c.owned.empty()) << "says no mask is worn";
        // All ids that own resets are tried, so a wrong mask's name is found as well as a missing
        // one.
        for (int id = 1; id <= 40; ++id) {
            char name[40];
            std::snprintf(name, sizeof name, "mask_name_%d.png", id);
            const bool named = readiness->faceMaskNameSpr->isVisible() && shows(readiness->faceMaskNameSpr, name);
            EXPECT_EQ(named, wornOwned && id == c.worn) << "names mask " << id;
        }
        readiness = nullptr;
    }
}

} // namespace
