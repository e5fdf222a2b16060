// The masks the player owns, in the list's order: a mask counts from its newly obtained state on.
#include <gtest/gtest.h>

#include <vector>

#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "data/UserData.h"

namespace {

// Sets the states of the first and the last mask in the list and checks which masks then count as
// owned, and in what order. The masks are compared by ID through this helper, which keeps the
// order it is given. The states live in the shared UserData, so the test saves them first and puts
// them back at the end.
std::vector<int> ids(const std::vector<FaceMaskInfoDTO*>& masks)
{
    std::vector<int> out;
    for (FaceMaskInfoDTO* mask : masks)
        out.push_back(mask->getFaceMaskID());
    return out;
}

TEST(FaceMaskRecords, AMaskIsOwnedFromItsNewlyObtainedStateOn)
{
    const std::vector<FaceMaskInfoDTO*> all = facemasks::inListOrder();
    ASSERT_GE(all.size(), 2u);
    const int first = all.front()->getFaceMaskID(), last = all.back()->getFaceMaskID();
    UserData* data = UserData::getInstance();
    std::vector<int> before;
    for (FaceMaskInfoDTO* mask : all)
        before.push_back(data->getFaceMaskState(mask->getFaceMaskID()));
    struct Case {
        int firstState, lastState;
        std::vector<int> owned;
    };
    // The second row owns nothing, so states 1 and 2 both lie below kOwnedState. The last row
    // shows that the order follows the list, not the state.
    const Case cases[] = {
        {0, 0, {}},
        {2, 1, {}},
        {facemasks::kOwnedState, 0, {first}},
        {0, facemasks::kOwnedState + 1, {last}},
        {facemasks::kOwnedState + 1, facemasks::kOwnedState, {first, last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstState << " " << c.lastState);
        for (FaceMaskInfoDTO* mask : all)
            data->setFaceMaskState(mask->getFaceMaskID(), 0);
        data->setFaceMaskState(first, c.firstState);
        data->setFaceMaskState(last, c.lastState);
        EXPECT_EQ(ids(facemasks::ownedInListOrder()), c.owned);
    }
    for (size_t i = 0; i < all.size(); ++i)
        data->setFaceMaskState(all[i]->getFaceMaskID(), before[i]);
}

} // namespace
