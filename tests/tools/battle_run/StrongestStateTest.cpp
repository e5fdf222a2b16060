// Chapter 4 hard played by the player bot from the strongest state the campaign reaches without
// bought diamonds: the save the campaign had at chapter 4 hard (strongest-state.txt, its store's
// entries), with every weapon at its top level, the skill mask at its fourth star worn (the
// fifth wants more diamonds than the main tasks and the login calendar bring) and the diamonds
// those left after it, which go into the tries of a level nothing else can be bought for. Each
// level must be won within a few tries (a seed a try), as the campaign's player takes them; a
// level lost in all of them fails. The whole chapter takes minutes (labelled long); CI plays
// 4-2 hard, the shortest of the levels won from that state, and 4-7 hard, whose chargers of
// 8 000 blood are the chapter's hardest.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../../Classes/battle/BattleFixture.h"
#include "PlayerBot.h"
#include "base/UserDefault.h"
#include "battle/BattleRunner.h"
#include "meta/UpgradeItem.h"
#include "monsters/MonsterBase.h"

namespace {

// Tries of a level, as many as a round of the campaign gives it.
constexpr int kTries = 3;
// An hour of battle at 60 frames a second: a battle that never ends is a loss.
constexpr long kMostFrames = 60L * 60 * 60;

class StrongestStateTest : public battletest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The campaign's save, entry by entry: key, kind (1 whole number, 2 number, 3 text), value.
        std::ifstream file(E2D_SOURCE_DIR "/tests/tools/battle_run/strongest-state.txt");
        ASSERT_TRUE(file) << "no strongest-state.txt";
        e2d::UserDefault* store = e2d::UserDefault::getInstance();
        int entries = 0;
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string key, value;
            int kind = 0;
            ASSERT_TRUE(fields >> key >> kind) << line;
            std::getline(fields >> std::ws, value);
            if (kind == 1)
                store->setIntegerForKey(key.c_str(), std::stoi(value));
            else if (kind == 2)
                store->setFloatForKey(key.c_str(), std::stof(value));
            else
                store->setStringForKey(key.c_str(), value);
            ++entries;
        }
        ASSERT_GT(entries, 0);
        data()->init();
        UserData* d = data();
        d->setUserSkill1Level(UpgradeItem::kTopLevel);
        d->setUserSkill2Level(UpgradeItem::kTopLevel);
        d->setUserSkill3Level(UpgradeItem::kTopLevel);
        d->setUserSkill4Level(UpgradeItem::kTopLevel);
        d->setFaceMaskState(kSkillMask, UserData::kMaskSeen);
        d->setFaceMaskLevel(kSkillMask, kFourthStar);
        d->setFaceMaskID(kSkillMask);
        // The diamonds left after the mask and its stars, and the gold of a replay or two for
        // the mine the offer sells.
        d->setUserDiamond(kDiamondsLeft);
        d->setUserMoney(kGold);
    }

    // The level's battle from the seed to its end: won or not. A loss is told in `lost`.
    bool wins(int levelKey, std::uint32_t seed)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = seed;
        // The bot answers the screens before the battle, as the campaign's player does.
        settings.closeStartScreens = false;
        BattleRunner runner(settings, nullptr);
        if (!runner.start())
            return false;
        PlayerBot bot(PlayerBotSettings{seed, true, 0});
        int state = 0;
        for (long n = 0; n < kMostFrames; ++n) {
            bot.frame(runner.battle());
            runner.step();
            state = runner.battle()->getGameState();
            if (state == GameScene::kStateSkillAwardCheck || state == GameScene::kStateLost)
                break;
        }
        GameScene* field = runner.battle();
        if (state != GameScene::kStateSkillAwardCheck) {
            auto* crossed = dynamic_cast<MonsterBase*>(field->getKillMonster());
            lost += " seed " + std::to_string(seed) + ": lost at " + std::to_string(field->getBattleTime()) +
                " s to monster " + std::to_string(crossed ? crossed->getMonsterID() : 0) + " (blood " +
                std::to_string(crossed ? crossed->getBlood() : 0.0f) + " left), " +
                std::to_string(field->getMonsterArray() ? field->getMonsterArray()->count() : 0) +
                " monsters on the field;";
        }
        return state == GameScene::kStateSkillAwardCheck;
    }

    // The seed of the first won try, 0 when every try was lost. The state is the same before
    // every try: a lost battle takes nothing the next needs, and the gold is set again.
    std::uint32_t firstWonSeed(int levelKey)
    {
        lost.clear();
        // A level still to win: the bot plays it at the normal speed.
        e2d::UserDefault::getInstance()->setIntegerForKey(
            ("userCheckPointState_" + std::to_string(levelKey)).c_str(), 0);
        for (std::uint32_t seed = 1; seed <= kTries; ++seed) {
            data()->setUserMoney(kGold);
            data()->setUserDiamond(kDiamondsLeft);
            const bool won = wins(levelKey, seed);
            frame();
            if (won)
                return seed;
        }
        return 0;
    }

    std::string lost;
    static constexpr int kSkillMask = 17;
    static constexpr int kGold = 10000;
    static constexpr int kFourthStar = 4;
    // The main tasks the campaign finishes and the thirty login days give 1 305 diamonds; the
    // mask (988) and its stars to the fourth (30, 60, 120) take 1 198.
    static constexpr int kDiamondsLeft = 1305 - 1198;
};

TEST_F(StrongestStateTest, WinsTwoHardWithinItsTries)
{
    EXPECT_NE(firstWonSeed(423), 0u) << "4-2 hard lost in all " << kTries << " tries:" << lost;
}

TEST_F(StrongestStateTest, WinsSevenHardWithinItsTries)
{
    EXPECT_NE(firstWonSeed(473), 0u) << "4-7 hard lost in all " << kTries << " tries:" << lost;
}

TEST_F(StrongestStateTest, LongWinsEveryLevelOfChapterFourHardWithinItsTries)
{
    for (int key : {413, 423, 433, 443, 453, 463, 473, 483})
        EXPECT_NE(firstWonSeed(key), 0u) << key << " lost in all " << kTries << " tries:" << lost;
}

} // namespace
