// GameConfig as a holder: the singleton, the builder order, start values, object-field
// ownership, the versus reset and the friend record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"

namespace {

// Checks GameConfig and FriendInfoDTO as holders of tables, numbers and counted objects. Ownership
// is read from reference counts: a setter takes one reference to the new object and lets go of the
// one before, and a destroyed holder lets go of what it still has. Objects from create() live
// inside a scoped AutoreleasePool, so the end of that scope is where the friend records are
// destroyed and the counts fall back.
TEST(GameConfigHolder, OneInstanceBuildsEveryTableOnceInOrder)
{
    std::vector<std::string> ran;
    // The observer is handed the name of each builder as it runs. It captures the local vector by
    // reference, so it must not stay set after this test.
    GameConfig::setBuilderObserver([&](const char* name) { ran.emplace_back(name); });
    {
        e2d::AutoreleasePool pool("builder order");
        ASSERT_NE(GameConfig::create(), nullptr);
    }
    // Taken off before getInstance() below, which could otherwise add more names to the list, and
    // before the vector goes out of scope.
    GameConfig::setBuilderObserver(nullptr);
    const std::vector<std::string> expected = {
        "initSkillDtoArray",      "initGameSkillInfo",      "initMonsterDTOInfo", "initAirForceInfoAdd",
        "initDradonInfoAdd",      "initVehiclesDTOInfo",    "initShopIAPInfo",    "initDailyRewardInfo",
        "initFaceMaskInfo",       "initBombMonsterDTOInfo", "initMoneyMonsterDTOInfo",
        "initWizardInfoDic",      "initEndlessRewardList",  "initTaskInfo"};
    // Comparing the whole list catches a builder that is missing, runs twice or runs out of turn.
    EXPECT_EQ(ran, expected);

    GameConfig* first = GameConfig::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameConfig::getInstance(), first);
    EXPECT_EQ(first->getMonsterCarryBombDtoDic()->count(), 73u);
    // A key without an entry gives null, so callers must check the result.
    EXPECT_EQ(first->getMonsterDtoDic()->objectForKey("1110"), nullptr);
}

TEST(GameConfigHolder, StartValues)
{
    e2d::AutoreleasePool pool("start values");
    GameConfig* c = GameConfig::create();
    EXPECT_EQ(c->getMaxTimer(), 0);
    EXPECT_EQ(c->getGameSetFPS(), 60);
    EXPECT_EQ(c->getFuryDiamondAttackScale(), 1);
    EXPECT_FALSE(c->getIsChallengeEpicMode());
    ASSERT_NE(c->getUserSelfDto(), nullptr);
    EXPECT_EQ(c->getUserSelfDto()->getFriendPhoneNum(), nullptr);
    // The friend and versus player arrays exist from the start and are merely empty, while the
    // array of monsters to put stays null until resetGameData() makes it.
    ASSERT_NE(c->getFriendInfoDtoArray(), nullptr);
    EXPECT_EQ(c->getFriendInfoDtoArray()->count(), 0);
    ASSERT_NE(c->getPvpUserInfoDtoArray(), nullptr);
    EXPECT_EQ(c->getPvpUserInfoDtoArray()->count(), 0);
    EXPECT_EQ(c->getVsGamePutMonsterArray(), nullptr);
    EXPECT_EQ(c->getSelfUserPhoneNum(), nullptr);
    EXPECT_EQ(c->getOtherUserPhoneNum(), nullptr);
    EXPECT_EQ(c->getChoosedDto(), nullptr);
    EXPECT_EQ(c->getMonsterRefreshInfo(), nullptr);
    EXPECT_EQ(c->getRefreshArray(), nullptr);
    const int zeroes[] = {c->getRefreshMonsterUDID(), c->getTryFaceMaskID(), c->getTryFaceMaskState(),
                          c->getEndlessWaveCount(), c->getGameReadyState(), c->getGameLostConnectState(),
                          c->getGameResultState(), c->getUserCenterLoginState(), c->getComboWinTryFaceMask(),
                          c->getSkill1Level(), c->getSkill4Level()};
    for (int z : zeroes) EXPECT_EQ(z, 0);
    EXPECT_EQ(c->getTempTestGameSpeed(), 0);
}

TEST(GameConfigHolder, ObjectFieldsOwnOneReference)
{
    e2d::AutoreleasePool pool("ownership");
    GameConfig* c = GameConfig::create();
    e2d::__String* a = e2d::__String::create("13800000000");
    e2d::__String* b = e2d::__String::create("000000");
    // The tests compare against this starting count, because a string fresh from create() already
    // carries a reference that is not the config's.
    const unsigned base = a->getReferenceCount();

    c->setOtherUserPhoneNum(a);
    EXPECT_EQ(a->getReferenceCount(), base + 1);
    c->setOtherUserPhoneNum(a);  // the object already held: no change
    EXPECT_EQ(a->getReferenceCount(), base + 1);
    // Swapping moves the config's one reference: with a starting count of 1, the first string goes
    // 1, 2, 2 and back to 1 while the second goes from 1 to 2.
    c->setOtherUserPhoneNum(b);
    EXPECT_EQ(a->getReferenceCount(), base);
    EXPECT_EQ(b->getReferenceCount(), base + 1);
    c->setOtherUserPhoneNum(nullptr);
    EXPECT_EQ(b->getReferenceCount(), base);
    EXPECT_EQ(c->getOtherUserPhoneNum(), nullptr);

    e2d::__Dictionary* dic = e2d::__Dictionary::create();
    c->setMonsterDtoDic(dic);
    // One reference comes from create() and one from the config.
    EXPECT_EQ(dic->getReferenceCount(), 2u);
    EXPECT_EQ(c->getMonsterDtoDic(), dic);
}

TEST(GameConfigHolder, ResetStartsEachVersusMatchAfresh)
{
    e2d::AutoreleasePool pool("reset");
    GameConfig* c = GameConfig::create();
    // Stands for a number left over from an earlier match, which the reset must bring back to 0.
    c->setRefreshMonsterUDID(17);
    c->resetGameData();
    e2d::__Array* first = c->getVsGamePutMonsterArray();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 0);
    EXPECT_EQ(c->getRefreshMonsterUDID(), 0);
    EXPECT_EQ(c->getGameResultState(), GameConfig::kResultUnderWay);

    first->addObject(e2d::__String::create("queued"));
    // The test's own reference keeps the old array alive after the reset, so that its count can
    // still be read. It also keeps the address in use, so the new array cannot land there and make
    // the pointer comparison below fail.
    first->retain();
    const unsigned held = first->getReferenceCount();
    c->setRefreshMonsterUDID(4);
    c->setGameResultState(GameConfig::kResultWon);
    c->resetGameData();
    EXPECT_NE(c->getVsGamePutMonsterArray(), first);
    EXPECT_EQ(c->getVsGamePutMonsterArray()->count(), 0);
    EXPECT_EQ(first->getReferenceCount(), held - 1);  // let go by the config
    EXPECT_EQ(c->getRefreshMonsterUDID(), 0);
    EXPECT_EQ(c->getGameResultState(), GameConfig::kResultUnderWay);
    first->release();
}

TEST(FriendRecord, FieldsStartEmptyAndTextsAreHeld)
{
    e2d::__String* name = e2d::__String::create("玩家");
    // Keeps the text alive on the test's own reference, whatever happens to the record, so its
    // count can be read after the record is gone.
    name->retain();
    const unsigned base = name->getReferenceCount();
    {
        e2d::AutoreleasePool pool("friend");
        FriendInfoDTO* f = FriendInfoDTO::create();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getFriendID(), 0);
        EXPECT_EQ(f->getFriendRank(), 0);
        EXPECT_EQ(f->getFriendState(), FriendInfoDTO::kIconNotLoaded);
        EXPECT_EQ(f->getFriendName(), nullptr);
        EXPECT_EQ(f->getFriendIcon(), nullptr);
        EXPECT_EQ(f->getWeChatIcon(), nullptr);
        f->setFriendName(name);
        f->setFriendPhoneNum(e2d::__String::create("13800000000"));
        EXPECT_EQ(name->getReferenceCount(), base + 1);
    }
    // Leaving the pool's scope destroyed the record, which gave back the reference its setter had
    // taken.
    EXPECT_EQ(name->getReferenceCount(), base);
    name->release();
}

TEST(FriendRecord, HoldsTheLoadedPictureUntilDestroyed)
{
    // Made with new, so each texture starts at a count of 1 that belongs to the test and is
    // released at the end. The first then goes 2, 2, 1 as it is set, set again and replaced; the
    // second goes to 2 and back to 1 when the record is destroyed.
    auto* first = new e2d::Texture2D();
    auto* second = new e2d::Texture2D();
    {
        e2d::AutoreleasePool pool("friend picture");
        FriendInfoDTO* f = FriendInfoDTO::create();
        f->setWeChatIcon(first);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        f->setWeChatIcon(first);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        f->setWeChatIcon(second);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        EXPECT_EQ(f->getWeChatIcon(), second);
    }
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

} // namespace
