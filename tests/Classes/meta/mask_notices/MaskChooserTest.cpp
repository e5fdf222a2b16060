// The endless runs' face-mask chooser read from its own scene file: the owned masks eight to a
// page, the start page of the worn mask, the two page areas, picking, putting on and taking off
// ("facemaskID"), the description with its stars and name picture, and the start that hands
// the mask and the speed to the waiting battle.
#include <vector>

#include "2d/LayerColor.h"
#include "MaskNoticeFixture.h"
#include "data/FaceMaskRecords.h"
#include "label/Label.h"
#include "meta/MaskItem.h"
#include "screens/EndlessChooseMaskLayer.h"
#include "screens/HudLayer.h"

namespace {

// Opens the chooser over prepared user data, taps it through the view and compares its pages,
// marks and saved mask with the store. A test first sets the owned masks with own() and mostly a
// worn mask, since both have to be stored before the screen opens. openChooser() then builds the
// screen, passes it the shared button registry and runs one frame. The store and the registry
// outlive a single chooser, so the looping tests remove its parent before the next case opens
// another.
class MaskChooserTest : public masknotices::MaskNoticeFixture {
protected:
    // The first `count` masks of the list order are owned (seen), every other one locked.
    std::vector<int> own(int count)
    {
        // The size of ids doubles as the counter. With count 2 it runs 0, 1, 2, so the first two
        // masks get state 4, then it stays at 2 and the rest get state 1. The whole list is
        // rewritten, so a smaller count after a larger one locks the surplus again.
        std::vector<int> ids;
        for (FaceMaskInfoDTO* mask : facemasks::inListOrder()) {
            const int id = mask->getFaceMaskID();
            const bool owned = static_cast<int>(ids.size()) < count;
            data()->setFaceMaskState(id, owned ? 4 : 1);
            if (owned)
                ids.push_back(id);
        }
        return ids;
    }
    // The chooser read from its file and added to the parent (a plain layer by default).
    EndlessChooseMaskLayer* openChooser(e2d::Node* parent = nullptr, int wave = 0)
    {
        auto* chooser = dynamic_cast<EndlessChooseMaskLayer*>(screens::openScreenFile("endless_mask_choose.sbi"));
        EXPECT_NE(chooser, nullptr);
        // EXPECT_NE only records a failure, so this return keeps the lines below from using a null
        // chooser. The cast gives null for a missing screen and also for a root of another class.
        if (!chooser)
            return nullptr;
        // The wave goes in before the chooser joins the tree, so its first frame already has it.
        // The label counts from one: wave 4 is read back as "5".
        chooser->setWaveCount(wave);
        // Each call without a parent makes its own layer, which lets a test drop layer and chooser
        // together through getParent().
        if (!parent) {
            parent = e2d::Layer::create();
            currentScene()->addChild(parent);
        }
        buttons()->changeLayer(parent, chooser);
        parent->addChild(chooser, 999);
        frame();
        return chooser;
    }
    static std::vector<MaskItem*> cells(EndlessChooseMaskLayer* chooser)
    {
        std::vector<MaskItem*> out;
        // The cast is unchecked and relies on the array holding MaskItem objects. The pointers are
        // borrowed, so they must not be used after the chooser is removed.
        for (e2d::Ref* cell : *chooser->getMaskItemArray())
            out.push_back(static_cast<MaskItem*>(cell));
        return out;
    }
    static int marked(EndlessChooseMaskLayer* chooser)
    {
        int n = 0;
        for (MaskItem* cell : cells(chooser))
            n += cell->isChooseSpr->isVisible();
        return n;
    }
    // The page node of the strip at the page, from 1 (the strip holds them left to right).
    static e2d::Node* pageNode(EndlessChooseMaskLayer* chooser, int page)
    {
        std::vector<e2d::Node*> pages(
            chooser->getPageStrip()->getChildren().begin(), chooser->getPageStrip()->getChildren().end());
        // Pages count from 1 and the vector from 0, so page 2 is pages[1]. A page outside the
        // strip, such as page 1 of an empty one, gives null.
        return page >= 1 && page <= static_cast<int>(pages.size()) ? pages[page - 1] : nullptr;
    }
    // One button serves both actions, so its current picture tells which one the next tap would
    // do.
    static bool takesOff(EndlessChooseMaskLayer* chooser) { return shows(chooser->chooseTheMask, "undress_1.png"); }
    static bool putsOn(EndlessChooseMaskLayer* chooser) { return shows(chooser->chooseTheMask, "dress_1.png"); }
};

TEST_F(MaskChooserTest, ListsTheOwnedMasksEightToAPageInListOrder)
{
    struct Case {
        int owned, pages, cellsOnLastPage;
    };
    // The counts sit around full pages: 8 must not open an empty second page, 9 puts one mask on
    // page 2, 17 is 8 + 8 + 1 and needs three pages, and 16 ends with a full second page.
    const Case cases[] = {{8, 1, 8}, {9, 2, 1}, {17, 3, 1}, {16, 2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        const std::vector<int> ids = own(c.owned);
        ASSERT_EQ(static_cast<int>(ids.size()), c.owned);
        EndlessChooseMaskLayer* chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getPageTotal(), c.pages);
        EXPECT_EQ(chooser->getPageCount(), 1) << "nothing worn";
        // This must be an ASSERT, because the loop below indexes the cells up to the owned count.
        ASSERT_EQ(chooser->getMaskItemArray()->count(), static_cast<ssize_t>(c.owned));
        for (int n = 0; n < c.owned; ++n)
            EXPECT_EQ(cells(chooser)[n]->getMaskID(), ids[n]) << n;
        e2d::Node* last = pageNode(chooser, c.pages);
        ASSERT_NE(last, nullptr);
        int shown = 0;
        // A page has all its slots under the tags 1 to kCellsPerPage, and unused ones are hidden,
        // not absent. With 9 masks, page 2 therefore has one visible slot.
        for (int slot = 1; slot <= EndlessChooseMaskLayer::kCellsPerPage; ++slot)
            shown += last->getChildByTag(slot)->isVisible();
        EXPECT_EQ(shown, c.cellsOnLastPage);
        EXPECT_EQ(cells(chooser).back()->getParent(), last) << "the last mask is on the last page";
        chooser->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskChooserTest, OpensOnTheWornMasksPage)
{
    const std::vector<int> ids = own(10);
    struct Case {
        int worn, page, marked;
    };
    // The ninth owned mask is on page 2; nothing worn, or a worn mask not owned, opens page 1.
    const Case cases[] = {
        {ids[8], 2, 1}, {ids[7], 1, 1}, {0, 1, 0}, {facemasks::inListOrder().back()->getFaceMaskID(), 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        data()->setFaceMaskID(c.worn);
        EndlessChooseMaskLayer* chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getPageCount(), c.page);
        // The strip moves left by one area width for each page before the current one: page 1
        // gives 0 and page 2 gives -width.
        EXPECT_FLOAT_EQ(
            chooser->getPageStrip()->getPositionX(), (1 - c.page) * chooser->moveLayerBG->getContentSize().width);
        // The worn id is the pick even when it has no cell. The last case shows no mark but can
        // still be taken off.
        EXPECT_EQ(chooser->getChoosedID(), c.worn);
        EXPECT_EQ(marked(chooser), c.marked) << "the worn mask's mark";
        EXPECT_EQ(takesOff(chooser), c.worn != 0) << "a worn mask can be taken off at once";
        chooser->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskChooserTest, ThePageAreasTurnOnePageAndNotPastEitherEndNorDuringAMove)
{
    // Seventeen masks make three pages, so page 2 has a neighbour on both sides.
    own(17);
    EndlessChooseMaskLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    const float width = chooser->moveLayerBG->getContentSize().width;
    e2d::Layer* strip = chooser->getPageStrip();
    tap(chooser->leftMaskLayer);
    EXPECT_EQ(chooser->getPageCount(), 1) << "no page before the first";
    EXPECT_FALSE(chooser->getIsMoving());

    // tap() runs two frames, so the move begun here is still under way at the checks and at the
    // second tap. The 0.3 seconds after that are 18 more frames, by which time it must have ended.
    tap(chooser->rightMaskLayer);
    EXPECT_EQ(chooser->getPageCount(), 2);
    EXPECT_TRUE(chooser->getIsMoving());
    tap(chooser->rightMaskLayer);
    EXPECT_EQ(chooser->getPageCount(), 2) << "a touch during the move is ignored";
    seconds(0.3f);
    EXPECT_FALSE(chooser->getIsMoving());
    EXPECT_NEAR(strip->getPositionX(), -width, 0.5f);

    tap(chooser->rightMaskLayer);
    // The wait lets the move finish; a tap made too early would be ignored and the page count
    // would not follow.
    seconds(0.35f);
    EXPECT_EQ(chooser->getPageCount(), 3);
    tap(chooser->rightMaskLayer);
    EXPECT_EQ(chooser->getPageCount(), 3) << "no page after the last";
    EXPECT_FALSE(chooser->getIsMoving());
    tap(chooser->leftMaskLayer);
    seconds(0.35f);
    EXPECT_EQ(chooser->getPageCount(), 2);
    EXPECT_NEAR(strip->getPositionX(), -width, 0.5f);
}

TEST_F(MaskChooserTest, PickingPuttingOnAndTakingOffSaveTheWornMaskAndMarkOnlyItsCell)
{
    const std::vector<int> ids = own(5);
    data()->setFaceMaskID(ids[1]);
    EndlessChooseMaskLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // These pointers are used after several taps, so the test depends on the chooser keeping its
    // cells when the mark or the tint changes.
    std::vector<MaskItem*> shown = cells(chooser);
    EXPECT_TRUE(shown[1]->isChooseSpr->isVisible());

    // Another mask: described, tinted, the put-on button.
    tap(shown[3]);
    EXPECT_EQ(chooser->getChoosedID(), ids[3]);
    EXPECT_TRUE(putsOn(chooser));
    EXPECT_EQ(shown[3]->getColor(), e2d::e2dBLUE);
    EXPECT_EQ(shown[1]->getColor(), e2d::e2dWHITE) << "only the picked cell is tinted";
    EXPECT_EQ(data()->getFaceMaskID(), ids[1]) << "picking saves nothing";

    // The button works on the pick. Here it saves ids[3] and moves the mark from cell 1 to cell 3;
    // the next tap finds that mask worn, saves 0 and clears the mark.
    tap(chooser->chooseTheMask);
    EXPECT_EQ(data()->getFaceMaskID(), ids[3]);
    EXPECT_EQ(marked(chooser), 1);
    EXPECT_TRUE(shown[3]->isChooseSpr->isVisible());
    EXPECT_TRUE(takesOff(chooser));

    tap(chooser->chooseTheMask);
    EXPECT_EQ(data()->getFaceMaskID(), 0);
    EXPECT_EQ(marked(chooser), 0);
    EXPECT_TRUE(putsOn(chooser));
    EXPECT_EQ(chooser->getChoosedID(), ids[3]) << "the pick stays";

    // Picking the worn mask offers the take-off.
    tap(chooser->chooseTheMask);
    // The tap before this one put ids[3] on again, as the pick had survived the take-off. The worn
    // mask is now ids[3], so cell 0 must offer putting on and cell 3 taking off.
    tap(shown[0]);
    EXPECT_TRUE(putsOn(chooser));
    tap(shown[3]);
    EXPECT_TRUE(takesOff(chooser));
}

TEST_F(MaskChooserTest, TheDescriptionShowsThePickedMasksStarsNameAndWords)
{
    const std::vector<int> ids = own(3);
    const int mask = ids[0];
    FaceMaskLevelInfo* third = facemasks::levelRow(mask, 3);
    // The level 3 case reads its row without a check of its own, so the test stops here if the
    // table lacks it.
    ASSERT_NE(third, nullptr);
    struct Case {
        int level, filled;
    };
    // The filled stars are one fewer than the level; a level without a row shows the first's.
    for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
        SCOPED_TRACE(c.level);
        data()->setFaceMaskLevel(mask, c.level);
        data()->setFaceMaskID(mask);
        EndlessChooseMaskLayer* chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        FaceMaskLevelInfo* row = facemasks::levelRow(mask, c.level);
        int visible = 0, filled = 0;
        // Each child of starLayer is one star place, and its child with tag 1 is the filled star.
        // Places and fillings are counted apart: level 3 must fill two, however many places the
        // row asks for, and at most six places show.
        for (e2d::Node* star : chooser->starLayer->getChildren()) {
            visible += star->isVisible();
            filled += star->getChildByTag(1)->isVisible();
        }
        EXPECT_EQ(visible, std::min(row->getMaskStarCOunt(), 6));
        EXPECT_EQ(filled, c.filled);
        EXPECT_TRUE(shows(
            chooser->faceMaskIntroduction1, ("endless_mask_words_maskx_" + std::to_string(mask) + ".png").c_str()));
        EXPECT_TRUE(shows(
            chooser->faceMaskIntroduction2, ("endless_mask_words_stars_" + std::to_string(mask) + ".png").c_str()));
        chooser->getParent()->removeFromParentAndCleanup(true);
    }

    struct Named {
        int mask;
        const char* picture;
    };
    // Masks 2, 6, 9, 10, 13 and 14 share the picture of mask 16, so a name picture cannot be built
    // from the id as the two description pictures are. Only three masks are owned here, so most of
    // these are worn without a cell and must still show a name.
    const Named names[] = {{1, "mask_free_name1.png"}, {3, "mask_free_name5.png"}, {8, "mask_gold_name1.png"},
        {16, "mask_try_name1.png"}, {17, "mask_try_name2.png"}, {19, "mask_gold_name4.png"}, {2, "mask_try_name1.png"},
        {6, "mask_try_name1.png"}, {9, "mask_try_name1.png"}, {10, "mask_try_name1.png"}, {13, "mask_try_name1.png"},
        {14, "mask_try_name1.png"}};
    for (const Named& n : names) {
        SCOPED_TRACE(n.mask);
        data()->setFaceMaskID(n.mask);
        data()->setFaceMaskLevel(n.mask, 1);
        EndlessChooseMaskLayer* chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(shows(chooser->faceMaskNameSpr, n.picture));
        chooser->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(MaskChooserTest, WithNoMaskOwnedNothingIsListedAndMaskOneIsDescribed)
{
    own(0);
    EndlessChooseMaskLayer* chooser = openChooser(nullptr, 4);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getPageTotal(), 0);
    EXPECT_EQ(chooser->getPageStrip()->getChildrenCount(), 0u);
    EXPECT_EQ(chooser->waveCountLab->getString(), "5");
    EXPECT_TRUE(shows(chooser->faceMaskNameSpr, "mask_free_name1.png"));
    EXPECT_FALSE(isRegistered(chooser->chooseTheMask)) << "no button until a pick";
    // There is no cell to tap, so a point inside the page area stands in for one. The position is
    // in the parent's space and has to be converted through the parent.
    const e2d::Vec2 middle =
        chooser->moveLayerBG->getParent()->convertToWorldSpace(chooser->moveLayerBG->getPosition() + e2d::Vec2(60, 60));
    tapAt(middle);
    tap(chooser->rightMaskLayer);
    // The page stays 1 although the total is 0, so turning forward must also stop when the page is
    // already above the total.
    EXPECT_EQ(chooser->getPageCount(), 1);
    EXPECT_EQ(chooser->getChoosedID(), 0);
    EXPECT_EQ(data()->getFaceMaskID(), 0);
}

TEST_F(MaskChooserTest, TheStartHandsTheWornMaskAndTheSpeedToTheBattleWhichStartsItsWave)
{
    const std::vector<int> ids = own(3);
    data()->setFaceMaskID(ids[2]);
    ASSERT_NE(openBattle(), nullptr);
    battle->setGameState(GameScene::kStateUnlockGuide); // waiting, as the chooser's opener leaves it
    // The scheduler starts at 1 and the battle's speed is 2, so reading 2 at the end shows that
    // the start applied the battle's speed.
    battle->setSlowActionScale(1.0f);
    battle->setGameSpeedScale(2.0f);
    director->getScheduler()->setTimeScale(1.0f);
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    EndlessChooseMaskLayer* chooser = openChooser(battle);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(isRegistered(chooser->startGame));
    EXPECT_FALSE(isRegistered(hud->quitGame));
    // The mask changes after the battle was opened with ids[2] saved. The battle must therefore
    // take the stored value at the start, not one it read earlier.
    tap(chooser->chooseTheMask); // takes the worn mask off
    EXPECT_EQ(data()->getFaceMaskID(), 0);
    // The start as its button runs it (the battle moves on from state 13 in its next frame).
    chooser->startGameSelector();
    // The chooser has left the battle by now, so the checks from here on go through the battle and
    // its HUD.
    EXPECT_EQ(nodes::firstChildOf<EndlessChooseMaskLayer>(battle), nullptr);
    EXPECT_EQ(battle->getFaceMaskID(), 0) << "the saved mask: none after the take-off";
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 2.0f);
    EXPECT_TRUE(isRegistered(hud->quitGame)) << "the HUD has the buttons";
    EXPECT_EQ(battle->getGameState(), GameScene::kStateBeforeStart);
}

} // namespace
