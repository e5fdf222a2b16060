// A flood of the opponent's well-formed events through the session's receipt, in every state
// of the match: what is kept (queued records, the mirror's monsters and projectiles) stays
// within its bounds, the mirror plays on and the result events still end the match.
#include <algorithm>
#include <vector>

#include "GameEventKeys.h"
#include "MirrorFixture.h"
#include "ServerRequestHandler.h"
#include "battle/PlayLayer.h"
#include "harness/OpponentQueues.h"
#include "realtime/common/ValueObject.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/EventData.h"

namespace {

using mirrortest::kWalker;
using Relay::Common::Hashtable;
using Relay::Common::ValueObject;

Hashtable record(std::initializer_list<std::pair<unsigned char, Relay::Common::Object>> values)
{
    Hashtable data;
    for (const auto& v : values)
        data.put(v.first, v.second);
    return data;
}
Relay::Common::Object whole(int v) { return ValueObject<int>(v); }
Relay::Common::Object real(float v) { return ValueObject<float>(v); }

// One of each battle event that queues records, as this game sends them.
std::vector<std::pair<int, Hashtable>> battleEvents(int n)
{
    std::vector<Hashtable> monsters(40, record({{2, whole(n)}, {5, real(1000)}, {6, real(300)}}));
    const Relay::Common::Object list = ValueObject<const Hashtable*>(monsters.data(), 40);
    return {
        {3, record({{1, whole(kWalker)}, {2, whole(n)}, {9, whole(0)}})},
        {4, record({{1, whole(1)}, {2, whole(n)}, {3, real(30)}})},
        {5, record({{2, whole(n)}, {3, real(1)}, {4, whole(1)}, {5, real(1000)}})},
        {6, record({{2, whole(n - 50)}})},
        {7, record({{2, whole(n)}})},
        {8, record({{2, whole(n)}, {4, whole(n - 1)}})},
        {9, record({{2, whole(n)}, {4, whole(n - 1)}})},
        {10, record({{1, whole(10)}})},
        {11, record({{2, whole(n)}, {8, real(1)}, {7, real(0.5f)}})},
        {12, record({{2, whole(n)}})},
        {13, record({{1, whole(1)}})},
        {14, record({{1, list}})},
        {15, record({{2, whole(n)}, {5, real(1000)}})},
        {16, record({{1, list}})},
        {17, record({{1, whole(kWalker)}})},
    };
}

class OpponentFloodTest : public mirrortest::MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        GameConfig::getInstance()->setGameReadyState(GameConfig::kInLobby);
        GameConfig::getInstance()->setGameResultState(GameConfig::kResultNone);
        session = RealtimeListenerHandler::getInstance();
    }
    void TearDown() override
    {
        GameConfig::getInstance()->setGameReadyState(GameConfig::kInLobby);
        GameConfig::getInstance()->setGameResultState(GameConfig::kResultNone);
        GameConfig::getInstance()->setVsGamePutMonsterArray(nullptr);
        MirrorFixture::TearDown();
    }

    void deliver(int code, const Hashtable& data)
    {
        Hashtable parameters;
        parameters.put(Relay::Lite::EventKey::DATA, data);
        session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }
    // The opponent's levels, taken on the readiness screen: a match under way.
    void startMatch()
    {
        // A frame of its own, after whatever the last one took.
        session->updateService(1.0f / 60.0f);
        GameConfig::getInstance()->setGameReadyState(GameConfig::kReadinessOpen);
        deliver(GameEventCode::SEND_USER_SKILL_INFO,
            record({{1, whole(1)}, {2, whole(0)}, {3, whole(0)}, {4, whole(0)}, {5, whole(0)}, {6, whole(0)}}));
        ASSERT_EQ(GameConfig::getInstance()->getGameReadyState(), GameConfig::kOpponentLevels);
    }
    // Frames of the game, each with as many battle events as the session takes in a frame.
    void flood(int frameCount)
    {
        for (int f = 0; f < frameCount; ++f) {
            session->updateService(1.0f / 60.0f);
            for (int n = 0; n < RealtimeListenerHandler::kMaxEventsPerFrame;) {
                for (const auto& event : battleEvents(++serial)) {
                    deliver(event.first, event.second);
                    ++n;
                }
            }
            frame();
        }
    }
    // Records waiting in every queue, the sent monsters' list with them; the largest queue.
    static int queued(int* largest = nullptr)
    {
        std::vector<e2d::__Array*> queues = e2dtest::opponentQueues(opponent());
        queues.push_back(GameConfig::getInstance()->getVsGamePutMonsterArray());
        int total = 0;
        int most = 0;
        for (e2d::__Array* q : queues) {
            const int count = q ? static_cast<int>(q->count()) : 0;
            total += count;
            most = std::max(most, count);
        }
        if (largest)
            *largest = most;
        return total;
    }
    // The opponent reports its defeat, then sees this one's: the match ends lost, as it would.
    void endMatch()
    {
        GameConfig* config = GameConfig::getInstance();
        session->updateService(1.0f / 60.0f);
        config->setGameReadyState(GameConfig::kOpponentLevels);
        config->setGameResultState(GameConfig::kResultUnderWay);
        deliver(GameEventCode::RESULT_INFO, record({{1, whole(2)}}));
        EXPECT_FLOAT_EQ(opponent()->getDeadLine(), 0.1f);
        deliver(GameEventCode::RESULT_INFO, record({{1, whole(1)}}));
        EXPECT_EQ(config->getGameResultState(), GameConfig::kResultLost);
    }

    RealtimeListenerHandler* session = nullptr;
    int serial = 100;
};

TEST_F(OpponentFloodTest, BeforeAndAfterAMatchNothingIsKept)
{
    struct Case {
        const char* name;
        int ready;
        bool matchBefore;
    };
    const Case cases[] = {
        {"in the lobby before any match", GameConfig::kInLobby, false},
        {"on the readiness screen", GameConfig::kReadinessOpen, false},
        {"on the result panel after a match", GameConfig::kInLobby, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.matchBefore)
            startMatch();
        GameConfig::getInstance()->setGameReadyState(c.ready);
        flood(4);
        EXPECT_EQ(queued(), 0);
        startMatch();
        EXPECT_EQ(queued(), 0);
        endMatch();
    }
}

TEST_F(OpponentFloodTest, WhileTheMirrorIsNotYetReplayingTheQueuesFillToTheirBoundAndNoFurther)
{
    startMatch();
    // The loading screen: no mirror yet. The lists of 40 monsters fill their queues first.
    flood(12);
    int largest = 0;
    const int loading = queued(&largest);
    EXPECT_EQ(largest, RealtimeListenerHandler::kMaxQueuedRecords / 40 * 40);
    flood(2);
    EXPECT_LE(queued(&largest), loading + 2 * RealtimeListenerHandler::kMaxEventsPerFrame);
    EXPECT_LE(largest, RealtimeListenerHandler::kMaxQueuedRecords);

    // The mirror's opening: it waits, and the queues stay bounded.
    createMirror();
    flood(2);
    EXPECT_LE(queued(&largest), 15 * RealtimeListenerHandler::kMaxQueuedRecords);
    EXPECT_LE(largest, RealtimeListenerHandler::kMaxQueuedRecords);

    // A new match empties them; once the mirror runs, its first spawn is replayed.
    startMatch();
    EXPECT_EQ(queued(), 0);
    seconds(1.0f);
    for (int n = 0; n < 120 && mirror->getGameState() != GameScene::kStateRunning; ++n)
        frame();
    ASSERT_EQ(mirror->getGameState(), GameScene::kStateRunning);
    session->updateService(1.0f / 60.0f);
    deliver(GameEventCode::ADD_MONSTER, record({{1, whole(kWalker)}, {2, whole(7)}, {9, whole(0)}}));
    frame();
    EXPECT_EQ(numbers(), std::vector<int>{7});
    endMatch();
}

TEST_F(OpponentFloodTest, TheRunningMirrorKeepsWithinItsBoundsAndPlaysOn)
{
    startMatch();
    runningMirror();
    flood(3);
    EXPECT_EQ(mirror->getGameState(), GameScene::kStateRunning);
    EXPECT_EQ(static_cast<int>(mirror->getMonsterArray()->count()), GameScene_Battle_2P::kMaxMonsters);
    EXPECT_LE(static_cast<int>(mirror->getCannonBallArray()->count()), GameScene_Battle_2P::kMaxProjectiles);
    EXPECT_LE(queued(), RealtimeListenerHandler::kMaxQueuedRecords) << "only the sent monsters wait";

    // The flood over, its records still replay: a death reaches its monster.
    MonsterBase* alive = nullptr;
    for (e2d::Ref* object : *mirror->getMonsterArray()) {
        auto* monster = dynamic_cast<MonsterBase*>(object);
        if (monster && monster->getState() != MonsterBase::kStateDying &&
            monster->getState() != MonsterBase::kStateFinished && numbered(monster->getMonsterUDID()) == monster) {
            alive = monster;
            break;
        }
    }
    ASSERT_NE(alive, nullptr);
    session->updateService(1.0f / 60.0f);
    deliver(GameEventCode::MONSTER_DIE, record({{2, whole(alive->getMonsterUDID())}}));
    frame();
    EXPECT_TRUE(alive->getState() == MonsterBase::kStateDying || alive->getState() == MonsterBase::kStateFinished)
        << alive->getState();
    endMatch();
}

TEST_F(OpponentFloodTest, AfterItsDefeatTheMirrorIsSentNothingMore)
{
    startMatch();
    runningMirror();
    deliver(GameEventCode::ADD_MONSTER, record({{1, whole(kWalker)}, {2, whole(1)}, {9, whole(0)}}));
    frame();
    numbered(1)->setPositionX(mirror->getGame()->deathLinePos.x - 10.0f);
    frame();
    ASSERT_EQ(mirror->getGameState(), GameScene::kStateLost);
    frame();
    flood(4);
    EXPECT_EQ(queued(), static_cast<int>(GameConfig::getInstance()->getVsGamePutMonsterArray()->count()));
    EXPECT_EQ(numbers(), std::vector<int>{1});
    endMatch();
    // The next match's queues take records again.
    startMatch();
    deliver(GameEventCode::MONSTER_DIE, record({{2, whole(1)}}));
    EXPECT_EQ(waiting(&GameConfig_Opponent::getDeadMonsterArray), 1);
}

} // namespace
