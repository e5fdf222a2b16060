// The face-mask and main-task builders on small fixture files.
#include <string>

#include "CsvFixture.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"

namespace {

// Builds a full row of 18 fields. The parameters are not in column order: price comes after pic
// here but before it in the row, and price, props and tail are themselves comma lists of two, six
// and four fields, so an argument must keep its number of commas.
std::string maskRow(const std::string& id, const std::string& name, const std::string& level,
                     const std::string& props = "5,6,empty,empty,empty,empty", const std::string& pic = "p.sbi",
                     const std::string& price = "100,2", const std::string& tail = "1,1,2,3")
{
    return id + "," + name + "," + level + "," + price + ",2," + pic + ",x," + props + "," + tail + "\n";
}

// Returns nullptr for a missing key, which the tests below use to show that a property was not
// stored.
e2d::__String* text(e2d::__Dictionary* dic, const char* key)
{
    return static_cast<e2d::__String*>(dic->objectForKey(key));
}

using FaceMaskBuilder = CsvFixture;

TEST_F(FaceMaskBuilder, GathersLevelsByMaskInFirstRowOrder)
{
    // Mask 3 appears three times in full, once at level 0 and twice at level 1, with mask 5 in
    // between. The row "3,short,2" has too few fields and is skipped, so mask 3 ends up with two
    // levels, not three.
    writeFile("maskInfo.csv",
              maskRow("3", "first", "0") + maskRow("5", "five", "0", "1,empty,3,empty,empty,empty", "Empty") +
                  maskRow("3", "second", "1", "7,8,9,empty,empty,empty", "empty", "12.5,2.0", "0,9,4,2\r") +
                  "3,short,2\n" + maskRow("3", "third", "1", "9,empty,empty,empty,empty,empty"));
    GameConfig* config = GameConfig::create();
    config->initFaceMaskInfo();
    e2d::__Dictionary* masks = config->getFaceMaskInfoDic();
    ASSERT_EQ(masks->count(), 2u);
    // Keys keep the order in which the masks first appear in the file; the later rows of mask 3 do
    // not move it behind mask 5.
    EXPECT_STREQ(static_cast<e2d::__String*>(masks->allKeys()->getObjectAtIndex(0))->getCString(), "3");

    auto* mask = static_cast<FaceMaskInfoDTO*>(masks->objectForKey("3"));
    ASSERT_NE(mask, nullptr);
    // Name, list order and buy state come from the mask's first row. The second row says "second"
    // and has 0 and 9 in its tail, yet "first", 1 and 1 remain.
    EXPECT_STREQ(mask->getFaceMaskName()->getCString(), "first");
    EXPECT_EQ(mask->getItemListOrder(), 1);
    EXPECT_EQ(mask->getNeedBuyState(), 1);
    ASSERT_EQ(mask->getFaceMaskLevelDic()->count(), 2u);
    auto* level1 = static_cast<FaceMaskLevelInfo*>(mask->getFaceMaskLevelDic()->objectForKey("1"));
    EXPECT_EQ(text(level1->getPropertyDic(), "1")->compare("9"), 0);  // the later row wins
    // The later row replaces the level as a whole and is not merged into it: of the earlier 7, 8
    // and 9 nothing is left beside the new 9.
    EXPECT_EQ(level1->getPropertyDic()->count(), 1u);
    auto* level0 = static_cast<FaceMaskLevelInfo*>(mask->getFaceMaskLevelDic()->objectForKey("0"));
    // Of the six property fields "5,6,empty,empty,empty,empty" only the two with a value are
    // stored.
    EXPECT_EQ(level0->getPropertyDic()->count(), 2u);
    EXPECT_EQ(level0->getMaskQuality(), 2);
    EXPECT_EQ(level0->getMaskStarCOunt(), 3);
    EXPECT_EQ(text(level0->getPropertyPicDic(), "1")->compare("p.sbi"), 0);

    auto* five = static_cast<FaceMaskInfoDTO*>(masks->objectForKey("5"));
    auto* fiveLevel = static_cast<FaceMaskLevelInfo*>(five->getFaceMaskLevelDic()->objectForKey("0"));
    // Only the lower-case word "empty" means no value; "Empty" is kept as an ordinary picture
    // name.
    EXPECT_EQ(text(fiveLevel->getPropertyPicDic(), "1")->compare("Empty"), 0);
    EXPECT_NE(text(fiveLevel->getPropertyDic(), "1"), nullptr);
    // A property's key is its column, counted from 1, and gaps are not closed up: "1,empty,3"
    // fills keys 1 and 3 and leaves 2 out.
    EXPECT_EQ(text(fiveLevel->getPropertyDic(), "2"), nullptr);
    EXPECT_NE(text(fiveLevel->getPropertyDic(), "3"), nullptr);

    // The price needs a file of its own, because above the row with 12.5 was overwritten by a
    // later row of the same level.
    writeFile("maskInfo.csv", maskRow("3", "a", "0", "1,empty,empty,empty,empty,empty", "empty", "12.5,2.0"));
    config->initFaceMaskInfo();
    auto* only = static_cast<FaceMaskInfoDTO*>(config->getFaceMaskInfoDic()->objectForKey("3"));
    auto* priced = static_cast<FaceMaskLevelInfo*>(only->getFaceMaskLevelDic()->objectForKey("0"));
    EXPECT_FLOAT_EQ(priced->getUpgradePriceCount(), 12.5f);
    EXPECT_FLOAT_EQ(priced->getUpgradePriceType(), 2.0f);
    EXPECT_EQ(priced->getPropertyPicDic()->count(), 0u);

    // Without the file the rebuild ends with an empty table and does not keep the masks of the
    // previous one.
    removeFile("maskInfo.csv");
    config->initFaceMaskInfo();
    EXPECT_EQ(config->getFaceMaskInfoDic()->count(), 0u);
}

using TaskBuilder = CsvFixture;

TEST_F(TaskBuilder, BothDictionariesInFileOrderAndSavedKeysExist)
{
    // The first field is the id and the tenth the UDID. The row "4,x,2" is too short and must be
    // skipped, and the second row ends in a carriage return that must not spoil its last number.
    writeFile("taskInfo_break.csv", "5,note,1,10,0,t5.png,1,12.9,0,10005,junk,1,2,1\n"
                                    "3,x,2,3.5,1,t3.png,4,-1.5,2,10003,x,0,0,2\r\n"
                                    "4,x,2\n"
                                    "9,x,3,1,0,t9.png,5,8,0,10009,x,0,1,3\n");
    GameConfig* config = GameConfig::create();
    // Saved before the build, to show later that building the tasks does not overwrite progress
    // that already exists.
    e2d::UserDefault::getInstance()->setIntegerForKey("mainTask_Progress_10005", 7);
    config->initTaskInfo();
    e2d::__Dictionary* byId = config->getMainTaskInfoDic();
    e2d::__Dictionary* byUdid = config->getMainTaskInfoDicByUDID();
    ASSERT_EQ(byId->count(), 3u);
    ASSERT_EQ(byUdid->count(), 3u);
    // File order, not numeric order: 3 comes after 5.
    const char* order[] = {"5", "3", "9"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(static_cast<e2d::__String*>(byId->allKeys()->getObjectAtIndex(i))->getCString(), order[i]);

    auto* five = static_cast<MainTaskItemInfo*>(byId->objectForKey("5"));
    // Both dictionaries hold the same object, so a change made through one is seen through the
    // other.
    EXPECT_EQ(byUdid->objectForKey("10005"), five);
    // The fraction is cut off and not rounded: 12.9 gives 12 and, for task 3 below, -1.5 gives -1.
    EXPECT_EQ(five->getTaskRewardCount(), 12);
    EXPECT_EQ(five->getTaskType(), 1);
    EXPECT_FLOAT_EQ(five->getMaxProgress(), 10.0f);
    EXPECT_STREQ(five->getTaskPNGName()->getCString(), "t5.png");
    EXPECT_EQ(five->getAutoPutOutTaskState(), 1);
    EXPECT_EQ(five->getJumpType(), 2);
    auto* three = static_cast<MainTaskItemInfo*>(byId->objectForKey("3"));
    EXPECT_EQ(three->getTaskRewardCount(), -1);
    EXPECT_EQ(three->getTaskFloor(), 2);
    EXPECT_EQ(three->getTaskCountState(), 1);
    // This is the last field of the row with the Windows line end, read as 2 despite the carriage
    // return behind it.
    EXPECT_EQ(three->getTaskOpenCondition(), 2);

    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("mainTask_Progress_10005"), 7);
    // The default of -5 tells a stored 0 from a key that does not exist. The build therefore wrote
    // the zeros for 10009 and 10003, while the skipped row 4 has no key and gives -5.
    EXPECT_EQ(store->getIntegerForKey("mainTask_Complete_State_10009", -5), 0);
    EXPECT_EQ(store->getIntegerForKey("mainTask_Progress_10003", -5), 0);
    EXPECT_EQ(store->getIntegerForKey("mainTask_Progress_4", -5), -5);

    // A file without rows clears both dictionaries; neither keeps tasks from the earlier build.
    writeFile("taskInfo_break.csv", "");
    config->initTaskInfo();
    EXPECT_EQ(config->getMainTaskInfoDic()->count(), 0u);
    EXPECT_EQ(config->getMainTaskInfoDicByUDID()->count(), 0u);
}

} // namespace
