// A chapter page filled from the saved state: locks, the next level, the cleared marks, the
// daily-task badge, the try-out badge (once, however often the page is filled) and the refresh.
#include "LevelMapFixture.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

using levelmaptest::LevelMapFixture;

// Opens chapter pages over a saved state written beforehand and checks what their eight level
// icons show. openPage loads the page from its scene file, fills it for a chapter, adds it to the
// scene and runs a frame. What the save holds at the fill decides the icons, so the chapter,
// level, clears and daily tasks are set first, and a later change needs a new page or a refresh.
// icon looks in the page opened last.
class ChapterPageTest : public LevelMapFixture {
protected:
    CheckPointLayer* openPage(int page)
    {
        layer = dynamic_cast<CheckPointLayer*>(screens::openScreenFile("checkpointLayer.sbi"));
        EXPECT_NE(layer, nullptr);
        // A method that returns a value cannot use a fatal assertion, so a failed load is recorded
        // above and handed back as null for the caller to assert on.
        if (!layer)
            return nullptr;
        layer->initChapterInfo(page);
        scene->addChild(layer);
        frame();
        return layer;
    }
    CheckPointItem* icon(int level) const { return layer->levelIcon(level); }
    // Packs the three pictures into decimal digits, so that one number also reveals two showing at
    // once, as 110 would. The picture stands for how many difficulties are cleared, not which:
    // easy and hard together light normalSpr and give 10.
    static int marks(CheckPointItem* item)
    {
        return (item->easySpr->isVisible() ? 1 : 0) + (item->normalSpr->isVisible() ? 10 : 0) +
            (item->hardSpr->isVisible() ? 100 : 0);
    }
    // Held by the scene. Opening another page only moves this pointer; the former page stays in
    // the scene unless a test removes it.
    CheckPointLayer* layer = nullptr;
};

TEST_F(ChapterPageTest, TheFrontierPageLocksTheLevelsAfterTheNextOne)
{
    data()->setUserCheckPoint(3);
    ASSERT_NE(openPage(1), nullptr);
    EXPECT_TRUE(shows(layer->checkPointNameSpr, "scene_name_1.png"));
    EXPECT_TRUE(shows(layer->checkPointBg, "checkPoint_bg_1.jpeg"));
    for (int level = 1; level <= 8; ++level) {
        ASSERT_NE(icon(level), nullptr) << level;
        EXPECT_EQ(icon(level)->getIsLock(), level > 3) << level;
        EXPECT_EQ(icon(level)->lockSpr->isVisible(), level > 3) << level;
        EXPECT_EQ(icon(level)->getIsNewPoint(), level == 3) << level;
    }
    EXPECT_TRUE(shows(icon(3), "new_point.png"));
    EXPECT_TRUE(shows(icon(2), "unlock_point.png"));
    EXPECT_TRUE(shows(icon(2)->pointNumSpr, "point_2.png"));
    EXPECT_TRUE(shows(icon(8), "boss_point.png")) << "level 8 keeps the scene file's picture";

    // The saved level is still 3, but it counts only on the page of the saved chapter, so page 1
    // now has no lock and no next level.
    data()->setUserChapter(2);
    openPage(1);
    EXPECT_FALSE(icon(8)->getIsLock()) << "an earlier page locks nothing";
    EXPECT_FALSE(icon(3)->getIsNewPoint());

    data()->setUserChapter(1);
    data()->setUserCheckPoint(8);
    openPage(1);
    EXPECT_TRUE(shows(icon(8), "boss_new.png"));
}

TEST_F(ChapterPageTest, TheMarkCountsTheClearedDifficultiesAndTheBadgesShowOnce)
{
    data()->setUserChapter(2);
    setCleared(111);
    setCleared(121);
    setCleared(123);
    for (int d = 1; d <= 3; ++d)
        setCleared(140 + d);
    // Read as a level key, 153 is level 1-5, the one icon to get the badge; 996 names no level of
    // this page and adds none.
    store()->setIntegerForKey("dailyTask_ID_2", 153);
    store()->setIntegerForKey("dailyTask_ID_1", 996);
    ASSERT_NE(openPage(1), nullptr);
    EXPECT_EQ(marks(icon(1)), 1);
    EXPECT_EQ(marks(icon(2)), 10) << "easy and hard: two of three";
    EXPECT_EQ(marks(icon(3)), 0);
    EXPECT_EQ(marks(icon(4)), 100);
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(icon(level)->newTaskTag->isVisible(), level == 5) << level;

    EXPECT_TRUE(icon(3)->trySpr->isVisible()) << "level 1-3 lends a try-out";
    EXPECT_FALSE(icon(2)->trySpr->isVisible());
    layer->initChapterInfo(1);
    EXPECT_EQ(childrenTagged(icon(3)->trySpr, CheckPointItem::kTryIconTag).size(), 1u) << "once on a refill";
    // Beyond the upper end of the 10 to 13 s range, so the badge is gone whichever delay was
    // drawn.
    frames(13.5f);
    EXPECT_FALSE(icon(3)->trySpr->isVisible()) << "the badge blinks out after 10 to 13 s";
}

// The lent mask's icon sits inside its try-out badge, whatever its id's scale, and so clear of
// the chapter's title above the icons.
TEST_F(ChapterPageTest, EveryTryOutIconSitsInItsBadgeClearOfTheChapterTitle)
{
    // The saved position is the last level of the fourth page, so no icon on the four pages is
    // locked.
    data()->setUserChapter(4);
    data()->setUserCheckPoint(8);
    for (int mask : {1, 3, 4, 7})
        data()->setFaceMaskState(mask, UserData::kMaskUnowned); // the try-outs lent only while the mask is locked
    // A node's box on the screen, its scale included.
    auto onScreen = [](e2d::Node* node) {
        // Converts two opposite corners and then orders them, so a node flipped by a negative
        // scale still gives a box with positive size. Two corners are enough only while the node
        // is not rotated.
        const e2d::Vec2 a = node->convertToWorldSpace(e2d::Vec2::ZERO);
        const e2d::Vec2 b = node->convertToWorldSpace(e2d::Vec2(node->getContentSize()));
        return e2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    int badges = 0;
    for (int page = 1; page <= 4; ++page) {
        ASSERT_NE(openPage(page), nullptr);
        const e2d::Rect title = onScreen(layer->checkPointNameSpr);
        for (int level = 1; level <= 8; ++level) {
            CheckPointItem* item = icon(level);
            if (!item->trySpr->isVisible())
                continue;
            ++badges;
            e2d::Node* lent = item->trySpr->getChildByTag(CheckPointItem::kTryIconTag);
            ASSERT_NE(lent, nullptr);
            const e2d::Rect badge = onScreen(item->trySpr), shown = onScreen(lent);
            SCOPED_TRACE(std::to_string(page) + "-" + std::to_string(level));
            // Five percent of slack: a badge 60 wide admits an icon up to 63.
            EXPECT_LE(shown.size.width, badge.size.width * 1.05f) << "the icon is wider than its badge";
            EXPECT_LE(shown.size.height, badge.size.height * 1.05f) << "the icon is taller than its badge";
            EXPECT_FALSE(shown.intersectsRect(title)) << "the icon covers the chapter title";
            // Beside its node: off every node, its own too, and off every node's stars.
            for (int other = 1; other <= 8; ++other) {
                CheckPointItem* node = icon(other);
                EXPECT_FALSE(badge.intersectsRect(onScreen(node))) << "the badge covers node " << other;
                // The stars are measured whether or not they are visible, so the badge also stays
                // clear of marks that appear after a later clear.
                for (e2d::Sprite* stars : {node->easySpr, node->normalSpr, node->hardSpr})
                    EXPECT_FALSE(badge.intersectsRect(onScreen(stars))) << "the badge covers the stars of " << other;
            }
        }
        scene->removeChild(layer);
    }
    // Icons without a visible badge skip every check above, so without this count the test would
    // pass on pages that show none.
    EXPECT_GE(badges, 10) << "the campaign's try-outs";
}

TEST_F(ChapterPageTest, TheMapRefreshesItsPageAfterAClear)
{
    data()->setUserCheckPoint(2);
    auto* map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    frame();
    // The icon is fetched before the refresh and read again after it, so the refresh has to update
    // the icons in place. This page belongs to the map and openPage is not used, so icon() would
    // have no page here.
    CheckPointItem* second = map->getCurrentPageLayer()->levelIcon(2);
    EXPECT_EQ(marks(second), 0);
    setCleared(121);
    data()->setUserCheckPoint(3);
    map->refreshLevelIcons();
    EXPECT_EQ(marks(second), 1);
    EXPECT_TRUE(map->getCurrentPageLayer()->levelIcon(3)->getIsNewPoint());
}

} // namespace
