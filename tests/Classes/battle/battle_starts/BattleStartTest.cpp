// Every way into a battle on frames of irregular length, as a loaded machine or a window's first
// present gives them: a first frame of 100 to 500 ms, then frames of 20 to 250 ms, from seeded
// streams. Each start reaches its running state; the player's part at a start screen is the
// runner's.
#include <random>

#include "../../versus/pvp_local/PvpLocalFixture.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_2.h"
#include "tutorials/Guide_3.h"
#include "tutorials/Guide_4.h"
#include "tutorials/Guide_5.h"
#include "tutorials/Guide_6.h"

namespace {

// Frame lengths in seconds from a seeded stream.
class IrregularFrames {
public:
    // Equal seeds repeat the same lengths, so a failing seed can be run again. The standard fixes
    // the generator's numbers but not how the distribution maps them, so another standard library
    // may give other lengths.
    explicit IrregularFrames(unsigned seed)
        : _stream(seed)
    {
    }
    float next()
    {
        const bool first = _count++ == 0;
        std::uniform_real_distribution<float> length(first ? 0.1f : 0.02f, first ? 0.5f : 0.25f);
        return length(_stream);
    }

private:
    std::mt19937 _stream;
    int _count = 0;
};

const unsigned kFrameSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
// Later frames average 0.135 s, so 400 of them cover roughly 54 s of game time before a start
// counts as stuck.
constexpr int kFrameLimit = 400;

class BattleStartTest : public pvplocal::PvpLocalFixture {
protected:
    // Stops at the goal or at the frame limit without telling which, so callers check the goal
    // again afterwards. The runner must already be started.
    void runIrregular(unsigned frameSeed, const std::function<bool()>& arrived)
    {
        IrregularFrames lengths(frameSeed);
        // The goal is tested before each frame, so no further frame runs once it is reached.
        for (int n = 0; n < kFrameLimit && !arrived(); ++n) {
            director->runFrame(lengths.next(), false);
            // There may be no battle, as when a scene of the test's own is run, and then there is
            // no start screen to end.
            if (runner->battle())
                BattleRunner::endStartScreen(runner->battle());
        }
    }
};

struct BattleStart {
    const char* name;
    int gameType;
    // Chapter times 100, plus level times 10, plus difficulty: 213 is chapter 2, level 1,
    // difficulty 3. The modes without levels pass 0.
    int levelKey;
    // The save's guide flags, so that the start passes through its start screens.
    std::function<void(UserData*)> save;
};

TEST_F(BattleStartTest, EveryBattleStartReachesItsRunningStateOnIrregularFrames)
{
    const BattleStart starts[] = {
        {"campaign 1-1 with its demonstration", 0, 111, nullptr},
        {"campaign 1-3 with the mine guide and offer", 0, 131, [](UserData* d) { d->setMineUnlockGuideState(1); }},
        {"campaign 1-7 with the face-mask try-out", 0, 171, nullptr},
        {"campaign 1-2 without guides", 0, 112, nullptr},
        {"campaign 2-1 hard without guides", 0, 213, nullptr},
        {"snowball mode", 1, 0, nullptr},
        {"air-force mode", 3, 0, nullptr},
        {"online local field", 2, 0, nullptr},
    };
    for (const BattleStart& start : starts) {
        // Eight starts with eight seeds each make 64 battles, and each one gets a fresh runner.
        for (unsigned frameSeed : kFrameSeeds) {
            SCOPED_TRACE(testing::Message() << start.name << ", frames of seed " << frameSeed);
            // The order matters: the save is set up first, and the start's own guide flags go on
            // top of it before the runner is created.
            data()->init();
            if (start.save)
                start.save(data());
            GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
            BattleRunSettings settings;
            settings.gameType = start.gameType;
            settings.levelKey = start.levelKey;
            settings.seed = 3;
            runner = std::make_unique<BattleRunner>(settings);
            ASSERT_TRUE(runner->start());
            GameScene* battle = runner->battle();
            runIrregular(frameSeed, [battle] { return battle->getGameState() == GameScene::kStateRunning; });
            EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
            // The runner is destroyed and a frame passes before the next one is made. The raw
            // battle pointer is not used after this.
            runner.reset();
            frame();
        }
    }
}

struct DemonstrationStart {
    int number;
    int endStep;
};

TEST_F(BattleStartTest, EveryDemonstrationPlaysToItsEndOnIrregularFrames)
{
    const DemonstrationStart demonstrations[] = {{1, Guide_1::kEndStep}, {2, Guide_2::kEndStep}, {3, Guide_3::kEndStep},
        {4, Guide_4::kEndStep}, {5, Guide_5::kEndStep}, {6, Guide_6::kEndStep}};
    for (const DemonstrationStart& demonstration : demonstrations) {
        for (unsigned frameSeed : kFrameSeeds) {
            SCOPED_TRACE(
                testing::Message() << "demonstration " << demonstration.number << ", frames of seed " << frameSeed);
            char file[32];
            std::snprintf(file, sizeof file, "GuideLayer%d.sbi", demonstration.number);
            auto* guide = dynamic_cast<Guide_Base*>(screens::openScreenFile(file));
            ASSERT_NE(guide, nullptr);
            // The guide is the content of a scene built here, and the runner is given that scene
            // instead of making a battle from the settings.
            e2d::Scene* own = e2d::Scene::create();
            own->addChild(guide);
            BattleRunSettings settings;
            settings.seed = 3;
            runner = std::make_unique<BattleRunner>(settings);
            ASSERT_TRUE(runner->startScene(own));
            // The test is for equality, seen only between frames: a long frame that carried the
            // guide past its end step would never match, and the run would go on to the limit and
            // fail.
            runIrregular(frameSeed, [guide, &demonstration] { return guide->guideStep == demonstration.endStep; });
            EXPECT_EQ(guide->guideStep, demonstration.endStep);
            runner.reset();
            frame();
        }
    }
}

} // namespace
