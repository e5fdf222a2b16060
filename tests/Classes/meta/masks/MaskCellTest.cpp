// One cell of the face-mask list read from the pack: its icon by state, the frame and star
// group of its quality and the stars of the saved level, for masks of the table and for a
// small hand-made entry.
#include "MaskFixture.h"

namespace {

using masktest::MaskFixture;

// The cells stand alone in a scene, without a list around them. A test writes the mask's state and
// level to the user data first, then has filled() build the cell, and last compares its sprites
// with the expected pictures.
class MaskCellTest : public MaskFixture {
protected:
    MaskItem* makeCell()
    {
        auto* cell = dynamic_cast<MaskItem*>(screens::openScreenFile("mask_cell.sbi"));
        EXPECT_NE(cell, nullptr);
        if (cell)
            scene->addChild(cell);
        return cell;
    }
    // A cell filled as the list fills it.
    MaskItem* filled(int id, FaceMaskInfoDTO* dto)
    {
        MaskItem* cell = makeCell();
        if (!cell)
            return nullptr;
        // The entry and the lock are set before initMaskItem() fills the cell. The lock is taken
        // from the saved state at this moment, so a test has to set the state before it calls
        // filled().
        cell->setItemDTO(dto);
        cell->setIsLock(data()->getFaceMaskState(id) == MaskItem::kLocked);
        cell->initMaskItem(id);
        return cell;
    }
    // A mask entry with the level rows 0 to 5 of one quality and star count.
    static FaceMaskInfoDTO* handMade(int id, int quality, int stars)
    {
        // The rows are stored under their level written as text, "0" to "5", and differ in nothing
        // but that level. A saved level above 5 therefore finds no row of its own.
        FaceMaskInfoDTO* mask = FaceMaskInfoDTO::create();
        mask->setFaceMaskID(id);
        mask->setFaceMaskLevelDic(e2d::__Dictionary::create());
        for (int level = 0; level <= 5; ++level) {
            FaceMaskLevelInfo* row = FaceMaskLevelInfo::create();
            row->setLevel(level);
            row->setMaskID(id);
            row->setMaskQuality(quality);
            row->setMaskStarCOunt(stars);
            mask->getFaceMaskLevelDic()->setObject(row, std::to_string(level));
        }
        return mask;
    }
    // The stars of the cell's group: visible, and lit.
    static std::vector<std::pair<bool, bool>> stars(MaskItem* cell)
    {
        // Reads the six stars by tag, 1 to 6, into one pair each. A star that is shown but not lit
        // gives {true, false}; lit is judged by the picture alone, whether or not the star is
        // visible.
        std::vector<std::pair<bool, bool>> out;
        for (int t = 1; t <= 6; ++t) {
            auto* star = dynamic_cast<e2d::Sprite*>(cell->getStarGroup()->getChildByTag(t));
            out.emplace_back(star->isVisible(), shows(star, "icon_mask_star_1.png"));
        }
        return out;
    }
};

TEST_F(MaskCellTest, TheIconFollowsTheState)
{
    struct Case {
        int state;
        const char* format;
    };
    // States 3 and 4 share the plain icon, so the icon tells locked, on sale and owned apart, but
    // not a new mask from one already seen.
    for (const Case& c : {Case{1, "facemask_icon%d_lock.png"}, Case{2, "facemask_icon%d_gray.png"},
             Case{3, "facemask_icon%d.png"}, Case{4, "facemask_icon%d.png"}}) {
        SCOPED_TRACE(c.state);
        data()->setFaceMaskState(12, c.state);
        MaskItem* cell = filled(12, entry(12));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getMaskID(), 12);
        EXPECT_TRUE(showsName(cell->getIcon(), picture(c.format, 12)));
        EXPECT_FLOAT_EQ(cell->getIcon()->getScale(), 0.6f);
        EXPECT_TRUE(showsName(cell->faceMaskNameSpr, "mask_name_12.png"));
        EXPECT_FALSE(cell->isChooseSpr->isVisible());
    }
}

TEST_F(MaskCellTest, TheQualityChoosesTheFrameAndTheStarGroup)
{
    struct Case {
        int quality;
        const char* frame;
        int group; // 0: none
    };
    // The tag of the star group is the quality plus 2: quality 1 has group 3 and quality 4 has
    // group 6. Quality 7 stands for a value outside that range, which must leave the cell without
    // a group.
    for (const Case& c : {Case{1, "icon_mask_green.png", 3}, Case{2, "icon_mask_blue.png", 4},
             Case{3, "icon_mask_purple.png", 5}, Case{4, "icon_mask_orange.png", 6}, Case{7, nullptr, 0}}) {
        SCOPED_TRACE(c.quality);
        data()->setFaceMaskState(20, UserData::kMaskSeen);
        MaskItem* cell = filled(20, handMade(20, c.quality, 4));
        ASSERT_NE(cell, nullptr);
        if (!c.group) {
            EXPECT_EQ(cell->getStarGroup(), nullptr);
            EXPECT_TRUE(shows(cell->faceMaskQuality, "icon_mask_green.png")) << "the file's frame stays";
            for (int tag = 3; tag <= 6; ++tag)
                EXPECT_FALSE(cell->getChildByTag(tag)->isVisible());
            // Ends the case here, because it has neither a frame name nor a star group for the
            // checks below to compare.
            continue;
        }
        EXPECT_TRUE(shows(cell->faceMaskQuality, c.frame));
        ASSERT_EQ(cell->getStarGroup(), cell->getChildByTag(c.group));
        // Walks through all four groups, so a second group left visible beside the right one fails
        // too.
        for (int tag = 3; tag <= 6; ++tag)
            EXPECT_EQ(cell->getChildByTag(tag)->isVisible(), tag == c.group) << tag;
    }
}

TEST_F(MaskCellTest, TheStarCountShowsStarsAndTheSavedLevelLightsThem)
{
    using Stars = std::vector<std::pair<bool, bool>>;
    struct Case {
        int starCount, level;
        Stars expected;
    };
    // The saved level lights one star fewer than its number, and the star count decides how many
    // are shown. With 6 stars at level 3, stars 1 and 2 are lit and 3 to 6 are shown unlit; with 3
    // stars at level 1 none is lit and 4 to 6 are hidden.
    const Case cases[] = {
        {3, 1, {{true, false}, {true, false}, {true, false}, {false, false}, {false, false}, {false, false}}},
        {6, 3, {{true, true}, {true, true}, {true, false}, {true, false}, {true, false}, {true, false}}},
        // A level without a row of its own reads as level 1: nothing lit.
        {4, 9, {{true, false}, {true, false}, {true, false}, {true, false}, {false, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data()->setFaceMaskState(21, UserData::kMaskSeen);
        data()->setFaceMaskLevel(21, c.level);
        // Quality 4 is the same in each case, so the star group stays the one with tag 6 and just
        // the count and the level vary.
        MaskItem* cell = filled(21, handMade(21, 4, c.starCount));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->getStarGroup(), nullptr);
        EXPECT_EQ(stars(cell), c.expected);
    }
}

TEST_F(MaskCellTest, TheTableGivesEveryMaskAQualityAndLevelThreeLightsTwoStars)
{
    data()->setFaceMaskState(1, UserData::kMaskSeen);
    data()->setFaceMaskLevel(1, 3);
    MaskItem* cell = filled(1, entry(1));
    ASSERT_NE(cell, nullptr);
    // The quality is read from the table and not written down here, so the test holds when the
    // table gives mask 1 another quality, as long as the cell has a group for it.
    const int quality = row(1, 1)->getMaskQuality();
    ASSERT_EQ(cell->getStarGroup(), cell->getChildByTag(2 + quality));
    int lit = 0;
    // Each lit star adds 1, as a bool counts as 0 or 1 in the sum; level 3 must give 3 - 1 = 2.
    for (const auto& star : stars(cell))
        lit += star.second;
    EXPECT_EQ(lit, 2);
}

TEST_F(MaskCellTest, AMaskWithoutATableEntryShowsLockedAndNothingElse)
{
    // With no entry there is no quality to choose a frame or star group from, so the cell must
    // manage with the id alone, which is enough for the locked icon.
    MaskItem* cell = filled(33, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(showsName(cell->getIcon(), "facemask_icon33_lock.png"));
    EXPECT_EQ(cell->getStarGroup(), nullptr);
}

} // namespace
