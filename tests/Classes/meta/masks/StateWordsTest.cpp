// Words that say a state (已…, 未…, a top reached) are shown only where that state holds. The
// pictures are found in the pack's own descriptions by their words, and every one the meta
// screens show is held to the state the screen was given: the mask list and detail, the shop's
// mask page and the upgrade panel, each in every state of its subject.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "../StateWords.h"
#include "MaskFixture.h"
#include "data/ShopItemDTO.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "meta/UpgradeItem.h"
#include "renderer/TextureCache.h"

namespace {

using masktest::MaskFixture;
using namespace statewords;

// Holds each state picture on a screen to the data the test has set. expectTrueUnder collects the
// pictures shown under a node, holds judges each one by the cell, row or detail around it, and
// claimsSeen keeps which claims were met, so that a test can prove it had something to judge.
class StateWordsTest : public MaskFixture {
protected:
    void SetUp() override
    {
        MaskFixture::SetUp();
        pictures = statePictures();
    }

    // Whether the claim holds for what the node is shown beside, by the states the test set.
    ::testing::AssertionResult holds(const Shown& shown)
    {
        const StatePicture& picture = pictures[shown.picture];
        // 0 means the picture is not beside a mask. A detail without a chosen id counts as mask 1.
        // A shop item counts only with commodity type 5, whose commodity number is the mask id; a
        // state picture on other goods ends in the failure at the bottom.
        int mask = 0;
        if (auto* detail = ancestorOf<MaskDetailedInfo>(shown.node))
            mask = detail->getChoosedID() == 0 ? 1 : detail->getChoosedID();
        else if (auto* cell = ancestorOf<MaskItem>(shown.node))
            mask = cell->getMaskID();
        else if (auto* item = ancestorOf<ShopItem>(shown.node))
            if (ShopItemDTO* sold = item->getItemDTO(); sold && sold->getCommodityType() == 5)
                mask = static_cast<int>(sold->getCommodityNum());
        if (mask != 0) {
            // A new mask is owned as much as a seen one, hence the comparison from kNewlyOwned
            // upwards.
            const bool owned = data()->getFaceMaskState(mask) >= MaskItem::kNewlyOwned;
            // The worn id may name a mask that isn't owned; such a mask does not count as worn.
            const bool worn = owned && data()->getFaceMaskID() == mask;
            bool truth = false;
            switch (picture.claim) {
            case Claim::Owned: truth = owned; break;
            case Claim::NotOwned: truth = !owned; break;
            case Claim::Equipped: truth = worn; break;
            case Claim::NotEquipped: truth = !worn; break;
            // The remaining claims, such as AtTop and Locked, are about skills; a mask that is
            // locked must be called NotOwned instead.
            default:
                return ::testing::AssertionFailure()
                    << shown.picture << " (" << picture.caption << ") says the mask " << mask << " is "
                    << nameOf(picture.claim) << ", which no mask can be";
            }
            if (truth)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                << shown.picture << " (" << picture.caption << ") says the mask " << mask << " is "
                << nameOf(picture.claim) << "; its state is " << data()->getFaceMaskState(mask) << ", the worn mask "
                << data()->getFaceMaskID();
        }
        if (auto* row = ancestorOf<UpgradeItem>(shown.node)) {
            const int skill = row->getTag();
            // Looked up with count first, since plain indexing would add a level of 0 and make a
            // Locked claim true. A skill the test never set gets -1 and fails as Locked.
            const int level = skillLevels.count(skill) ? skillLevels[skill] : -1;
            bool truth = false;
            if (picture.claim == Claim::AtTop)
                truth = level == row->getSkillMaxLevel();
            else if (picture.claim == Claim::Locked)
                truth = level == 0;
            if (truth)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                << shown.picture << " (" << picture.caption << ") says the skill " << skill << " is "
                << nameOf(picture.claim) << " at level " << level << " of " << row->getSkillMaxLevel();
        }
        // A picture in an unknown place fails rather than being skipped, so a new screen with
        // state words needs its own branch above.
        return ::testing::AssertionFailure() << shown.picture << " (" << picture.caption
                                             << ") is shown beside nothing this check knows" << chain(shown.node);
    }

    // Type and tag of the node and each of its parents up to the root, to locate the picture from
    // the failure message.
    static std::string chain(e2d::Node* node)
    {
        std::string out;
        for (; node; node = node->getParent())
            out += std::string(" < ") + typeid(*node).name() + ":" + std::to_string(node->getTag());
        return out;
    }
    void expectTrueUnder(e2d::Node* root, const std::string& where)
    {
        // With no state picture under the root this loop checks nothing and passes, which is why
        // the tests look at claimsSeen at their end.
        for (const Shown& shown : shownUnder(root, pictures)) {
            EXPECT_TRUE(holds(shown)) << where;
            claimsSeen.insert(pictures[shown.picture].claim);
        }
    }

    // Keyed by picture file name.
    std::map<std::string, StatePicture> pictures;
    // Level by skill number, 1 to 4, filled by the upgrade test to match the user data.
    std::map<int, int> skillLevels;
    std::set<Claim> claimsSeen;
};

TEST_F(StateWordsTest, EveryPictureThatSaysAStateIsReadByTheCheck)
{
    // An empty map would let the loop below pass without a check.
    ASSERT_FALSE(pictures.empty());
    for (const auto& [name, picture] : pictures)
        EXPECT_TRUE(picture.known) << name << " says \"" << picture.caption
                                   << "\": a state no rule of this check reads";
    // Known pictures the word search must find, in case it finds some but misses others.
    for (const char* name : {"mask_nothave_bg.png", "shop_already_get.png", "upgrade_3.png", "upgrade_5.png"})
        EXPECT_EQ(pictures.count(name), 1u) << name << " is found by its words";
}

TEST_F(StateWordsTest, TheMaskScreensSayOnlyTheStateTheMaskIsIn)
{
    // The list and the detail of masks in each state, worn or not; the shop's mask page opened by
    // a detail's purchase beside masks owned and not.
    const struct {
        int id, state;
        // When false, mask 6 is worn instead, so another mask is worn in that case.
        bool worn;
    } cases[] = {
        {3, MaskItem::kSeen, true},
        {3, MaskItem::kSeen, false},
        {3, MaskItem::kNewlyOwned, false},
        {5, MaskItem::kOnSale, false},
        {3, MaskItem::kLocked, false},
        {7, MaskItem::kLocked, false},
    };
    for (const auto& c : cases) {
        const std::string where =
            "mask " + std::to_string(c.id) + " in state " + std::to_string(c.state) + (c.worn ? ", worn" : "");
        SCOPED_TRACE(where);
        // Later pairs overwrite earlier ones, so a case must not use masks 6 or 9.
        setStates({{c.id, c.state}, {6, MaskItem::kSeen}, {9, MaskItem::kOnSale}});
        data()->setFaceMaskID(c.worn ? c.id : 6);
        ASSERT_NE(openList(), nullptr);
        // Checked before the detail opens, because opening it turns a new mask into a seen one.
        expectTrueUnder(list, "the list");
        MaskDetailedInfo* detail = openDetail(c.id);
        ASSERT_NE(detail, nullptr);
        expectTrueUnder(detail, "the detail");
    }

    // The shop's masks (its own table) in turn on sale, owned, new and locked, the page opened by
    // the purchase of the one on sale.
    std::vector<int> sold;
    e2d::DictElement* element = nullptr;
    e2d::__Dictionary* shopMasks = GameConfig::getInstance()->getShopFaceMaskInfoDic();
    ASSERT_NE(shopMasks, nullptr);
    // The macro is the loop head and the two ifs are its body. The filter is the one holds uses to
    // tell a mask among shop items.
    E2DDICT_FOREACH(shopMasks, element)
    if (auto* item = dynamic_cast<ShopItemDTO*>(element->getObject()))
        if (item->getCommodityType() == 5)
            sold.push_back(static_cast<int>(item->getCommodityNum()));
    ASSERT_GE(sold.size(), 3u);
    const int kinds[] = {MaskItem::kOnSale, MaskItem::kSeen, MaskItem::kNewlyOwned, MaskItem::kLocked};
    for (size_t first = 0; first < 2; ++first) {
        setStates({});
        int onSale = 0;
        for (size_t n = 0; n < sold.size(); ++n) {
            // The four states are dealt in turn and shifted by one in the second round. Round 0
            // gives the first four masks on sale, seen, new, locked; round 1 gives seen, new,
            // locked, on sale, so there it is the fourth mask that can be bought.
            const int state = kinds[(n + first) % 4];
            data()->setFaceMaskState(sold[n], state);
            if (state == MaskItem::kOnSale && onSale == 0)
                onSale = sold[n];
        }
        // The shop is reached through a purchase, so a round needs a mask on sale.
        ASSERT_NE(onSale, 0);
        // With nothing worn, any picture claiming a mask is equipped would fail.
        data()->setFaceMaskID(0);
        ASSERT_NE(openList(), nullptr);
        MaskDetailedInfo* detail = openDetail(onSale);
        ASSERT_NE(detail, nullptr);
        // For a mask on sale this button is the purchase, which opens the shop as a child of the
        // list.
        tap(detail->chooseTheMask);
        frames(0.5f);
        auto* shop = nodes::firstChildOf<ShopLayer>(list);
        ASSERT_NE(shop, nullptr);
        expectTrueUnder(shop, "the shop's mask page");
    }
    EXPECT_TRUE(claimsSeen.count(Claim::NotOwned)) << "the search found the detail's 未拥有";
    EXPECT_TRUE(claimsSeen.count(Claim::Owned)) << "the search found the shop's 已拥有";
}

TEST_F(StateWordsTest, TheUpgradePanelSaysOnlyTheLevelEachSkillIsAt)
{
    // Levels of skills 1 to 4 in order: low ones, a mix, and all at 9.
    const struct {
        int levels[4];
    } cases[] = {
        {{0, 0, 0, 1}},
        {{1, 5, 0, 9}},
        {{9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        skillLevels.clear();
        // The levels go into the user data before the panel opens, and the same numbers into
        // skillLevels, which holds compares against.
        data()->setUserSkill1Level(c.levels[0]);
        data()->setUserSkill2Level(c.levels[1]);
        data()->setUserSkill3Level(c.levels[2]);
        data()->setUserSkill4Level(c.levels[3]);
        for (int skill = 1; skill <= 4; ++skill)
            skillLevels[skill] = c.levels[skill - 1];
        // The levels as the digits of one number: the second case is traced as 1509, the first as
        // 1.
        SCOPED_TRACE(c.levels[0] * 1000 + c.levels[1] * 100 + c.levels[2] * 10 + c.levels[3]);
        ASSERT_NE(openPanel(), nullptr);
        frames(0.5f);
        expectTrueUnder(panel, "the upgrade panel");
    }
    // Both claims must have turned up in some case, or the panel checks proved nothing about them.
    EXPECT_TRUE(claimsSeen.count(Claim::AtTop));
    EXPECT_TRUE(claimsSeen.count(Claim::Locked));
}

} // namespace
