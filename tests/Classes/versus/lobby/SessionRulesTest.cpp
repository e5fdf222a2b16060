// The session's state rules on GameConfig that every session applies, and the scripted
// stand-in's record, over a plain running scene (for the lost-connection dialog).
#include "LobbyFixture.h"
#include "versus/LostConnectLayer.h"

namespace {

using lobbytest::LobbyFixture;

// Puts GameConfig into a chosen ready state, calls one session rule and reads back the ready
// state, the lost-connection state and the dialogs on the running scene. Invitations and answers
// go through OnlineSession's static functions, joins, leaves and drops through the scripted
// session. The state lives in GameConfig and on the running scene, so each table row sets or
// clears what the row before it left.
class SessionRulesTest : public LobbyFixture {
protected:
    static void setOwn(const char* number)
    {
        // A null number stands for a player without one; the tables use it to show that it does
        // not match an empty string.
        config()->setSelfUserPhoneNum(number ? e2d::__String::create(number) : nullptr);
    }
    std::vector<LostConnectLayer*> dialogs() const
    {
        // The dialogs are copied into a vector, so a caller can remove them from the scene while
        // it walks the result.
        std::vector<LostConnectLayer*> out;
        for (e2d::Node* child : director->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<LostConnectLayer*>(child))
                out.push_back(dialog);
        return out;
    }
};

TEST_F(SessionRulesTest, AnInvitationIsTakenOnlyByItsInvitedPlayerInTheLobby)
{
    const struct {
        const char* own;
        int ready;
        const char* invited;
        bool taken;
    } table[] = {
        {"111", 0, "111", true},
        {"111", 1, "111", false},
        {"111", 3, "111", false},
        {"111", 0, "112", false},
        {nullptr, 0, "", false},
        {"000000", 0, "000000", true}, // the random invitation reaches only "000000"
        {"111", 0, "111\"", false},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(c.own ? c.own : "<none>") + " in " + std::to_string(c.ready) + " for " + c.invited);
        setOwn(c.own);
        config()->setGameReadyState(c.ready);
        // Cleared in each row, so a refused invitation can be told from a taken one by the number
        // staying null.
        config()->setOtherUserPhoneNum(nullptr);
        EXPECT_EQ(OnlineSession::takeInvitation("222", c.invited), c.taken);
        // A taken invitation moves state 0 to 2; a refused one leaves the state as it was, also in
        // states 1 and 3.
        EXPECT_EQ(readyState(), c.taken ? 2 : c.ready);
        if (c.taken)
            EXPECT_STREQ(config()->getOtherUserPhoneNum()->getCString(), "222");
        else
            EXPECT_EQ(config()->getOtherUserPhoneNum(), nullptr);
    }
}

TEST_F(SessionRulesTest, AnAnswerMovesOnlyTheWaitingInviter)
{
    const struct {
        const char* own;
        int ready;
        const char* inviting;
        int answer;
        int readyAfter;
        const char* room;
    } table[] = {
        {"111", 1, "111", 1, 4, "111"},
        {"11\"1", 1, "11\"1", 1, 4, "11\"1"}, // the inviter's room keeps its quotes
        {"111", 1, "111", 2, 0, ""},
        {"111", 1, "111", 7, 0, ""},
        {"111", 0, "111", 1, 0, ""},
        {"111", 4, "111", 2, 4, ""},
        {"111", 1, "112", 1, 1, ""},
        {nullptr, 1, "", 1, 1, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(c.own ? c.own : "<none>") + " answer " + std::to_string(c.answer));
        setOwn(c.own);
        config()->setGameReadyState(c.ready);
        config()->setGameLostConnectState(GameConfig::kConnectionLost);
        EXPECT_EQ(OnlineSession::takeAnswer(c.inviting, c.answer), c.room);
        EXPECT_EQ(readyState(), c.readyAfter);
        // The lost mark set above is cleared only when a waiting inviter is turned down, from
        // state 1 to 0. A player already in state 0 also ends in 0 but keeps the mark.
        EXPECT_EQ(config()->getGameLostConnectState(), c.readyAfter == 0 && c.ready == 1 ? 0 : 1);
    }
    // The invitee's form of the name loses every quote, inside and outside, while the inviter's
    // room in the table keeps the inner one.
    EXPECT_EQ(OnlineSession::inviteeRoomName("\"11\"1\""), "111");
}

TEST_F(SessionRulesTest, JoinsLeavesAndDropsByReadyState)
{
    const struct {
        int ready;
        int actors;
        int readyAfterJoin;
        int lostAfterLeave;
        std::size_t dialogsAfterLeave; // and again after the drop
    } table[] = {
        {4, 1, 4, 0, 0},
        {4, 2, 5, 0, 0},
        {4, 3, 4, 0, 0},
        {3, 2, 3, 1, 0},
        {5, 2, 5, 1, 1},
        {8, 2, 8, 1, 1},
        {0, 2, 0, 0, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE("ready " + std::to_string(c.ready) + ", " + std::to_string(c.actors) + " actors");
        resetMatchState();
        for (LostConnectLayer* dialog : dialogs())
            dialog->removeFromParentAndCleanup(true);
        config()->setGameReadyState(c.ready);
        // Only state 4 with exactly two actors moves on to 5; one or three actors leave it at 4.
        session()->receiveRoomJoin(c.actors);
        EXPECT_EQ(readyState(), c.readyAfterJoin);
        // The join may have moved 4 to 5, so the row's state is set again before the leave is
        // judged.
        config()->setGameReadyState(c.ready);
        session()->receiveRoomLeave();
        EXPECT_EQ(config()->getGameLostConnectState(), c.lostAfterLeave);
        ASSERT_EQ(dialogs().size(), c.dialogsAfterLeave);
        session()->receiveRoomLeave();
        EXPECT_EQ(dialogs().size(), 2 * c.dialogsAfterLeave) << "one dialog for every leave";

        session()->connect();
        // The leaves may have set the lost mark; it is reset so that the next check sees the
        // drop's own effect.
        config()->setGameLostConnectState(GameConfig::kConnected);
        session()->dropConnection();
        // State 3 differs here: a leave marks the connection as lost, a drop does not.
        EXPECT_EQ(config()->getGameLostConnectState(), c.ready >= 5 ? 1 : 0) << "the drop";
        // Two leaves and one drop, each with its own dialog in states 5 and 8, make three.
        EXPECT_EQ(dialogs().size(), 3 * c.dialogsAfterLeave);
        for (LostConnectLayer* dialog : dialogs()) {
            EXPECT_EQ(dialog->getLocalZOrder(), 10);
            EXPECT_EQ(dialog->getBoxType(), 0);
        }
    }
}

TEST_F(SessionRulesTest, TheDialogKeepsTheButtonsOfTheScreenInFrontAndAConnectDropsFirst)
{
    auto* mine = e2d::Sprite::create("shop_back_1.png");
    director->getRunningScene()->addChild(mine);
    screens::registerButton(
        mine, [] {}, "shop_back_2.png", "shop_back_1.png");
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    session()->connect();
    EXPECT_TRUE(dialogs().empty());
    session()->connect(); // drops the standing connection, whose status arrives inside
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(isRegistered(mine));
    EXPECT_TRUE(isRegistered(dialogs()[0]->btn2));
    session()->disconnect();
    EXPECT_EQ(dialogs().size(), 2u);
    session()->disconnect(); // nothing stands: no status
    EXPECT_EQ(dialogs().size(), 2u);
    // The drop inside the second connect is not recorded as a disconnect of its own.
    EXPECT_EQ(session()->calls(), (std::vector<std::string>{"connect", "connect", "disconnect", "disconnect"}));
}

} // namespace
