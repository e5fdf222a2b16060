// The two invitation dialogs over the real lobby: sending (and its waiting sprite) and
// answering (agree, refuse, the time-out and an agreement after the inviter has left).
#include "LobbyFixture.h"
#include "label/Label.h"
#include "toolkit/LoadingMaskSprite.h"
#include "versus/FriendItem.h"
#include "versus/GameInviteLayer.h"
#include "versus/PVP_InviteAgreeLayer.h"

namespace {

using lobbytest::LobbyFixture;

class InvitationDialogsTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        signIn("111", "Ann");
        addFriend("222", "Bo");
        ASSERT_NE(openLobby(), nullptr);
    }
    template <class T> T* openOverBattleMenu(const char* file)
    {
        auto* dialog = dynamic_cast<T*>(screens::openScreenFile(file));
        if (!dialog)
            return nullptr;
        buttons()->changeLayer(battleMenu, dialog);
        battleMenu->addChild(dialog);
        dialog->setPosition(e2d::Vec2(568, 320));
        frame();
        return dialog;
    }
    FriendInfoDTO* bo() const
    {
        return static_cast<FriendInfoDTO*>(config()->getFriendInfoDtoArray()->getObjectAtIndex(0));
    }
    // An invitation from Bo as the lobby's tick shows it.
    PVP_InviteAgreeLayer* invitationFromBo()
    {
        EXPECT_TRUE(session()->receiveInvitation("222", "111"));
        frame();
        return nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu);
    }
};

TEST_F(InvitationDialogsTest, SendingNeedsTheOwnNumberAndAChosenCard)
{
    auto* dialog = openOverBattleMenu<GameInviteLayer>("PVP_send_game.sbi");
    ASSERT_NE(dialog, nullptr);
    tap(dialog->sendInviteBtn); // no card chosen
    config()->setSelfUserPhoneNum(nullptr);
    battleMenu->setChooseItemDTO(bo());
    dialog->sendGameInviteSelector(); // no own number
    EXPECT_EQ(dialog->getParent(), battleMenu);
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_EQ(session()->calls().size(), 1u) << "only the lobby's connect";
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
}

TEST_F(InvitationDialogsTest, SendingInvitesTheCardsPlayerAndBlocksTheLobbyForTenSeconds)
{
    auto* dialog = openOverBattleMenu<GameInviteLayer>("PVP_send_game.sbi");
    ASSERT_NE(dialog, nullptr);
    battleMenu->setChooseItemDTO(bo());
    e2d::RefPtr<GameInviteLayer> keep(dialog);
    tap(dialog->sendInviteBtn);
    EXPECT_EQ(session()->calls().back(), "sendSelfPhoneNum 111 222");
    EXPECT_EQ(readyState(), GameConfig::kInviteSent);
    EXPECT_EQ(config()->getOtherUserPhoneNum(), bo()->getFriendPhoneNum()) << "the record's own text";
    EXPECT_EQ(dialog->getParent(), nullptr);
    auto* wait = nodes::firstChildOf<LoadingMaskSprite>(battleMenu);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getLocalZOrder(), 12);
    EXPECT_EQ(wait->getPosition(), e2d::Vec2(568, 320));
    EXPECT_EQ(registeredButtons(), 0);
    tap(battleMenu->closeShopLayer);
    frames(0.5f);
    EXPECT_EQ(lobbyOf(menu), battleMenu) << "no lobby button reacts under the waiting sprite";

    frames(9.5f);
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));

    // A second invitation while the first is unanswered overwrites the other number.
    addFriend("333", "Cy");
    dialog = openOverBattleMenu<GameInviteLayer>("PVP_send_game.sbi");
    battleMenu->setChooseItemDTO(config()->getFriendInfoDtoArray()->getObjectAtIndex(1));
    tap(dialog->sendInviteBtn);
    EXPECT_EQ(session()->calls().back(), "sendSelfPhoneNum 111 333");
    EXPECT_STREQ(config()->getOtherUserPhoneNum()->getCString(), "333");
    EXPECT_EQ(readyState(), GameConfig::kInviteSent);
    frames(10.2f);
}

TEST_F(InvitationDialogsTest, EveryWayOfAnsweringLeavesTheDialogWithItsOwnOutcome)
{
    enum Way { Agree, Refuse, TimeOut, AgreeAfterTheInviterLeft };
    const struct {
        const char* name;
        Way way;
        std::vector<std::string> calls;
        int ready;
    } table[] = {
        {"agree", Agree, {"agreePVPInvite", "joinRoom 222"}, 4},
        {"refuse", Refuse, {"refusePVPInvite"}, 0},
        {"time-out", TimeOut, {"refusePVPInvite"}, 0},
        {"agree after a leave", AgreeAfterTheInviterLeft, {"refusePVPInvite"}, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        resetMatchState();
        session()->reset();
        PVP_InviteAgreeLayer* dialog = invitationFromBo();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->inviteName->getString(), "Bo(VeltaID:222)");
        EXPECT_TRUE(isRegistered(dialog->agreeBtn));
        EXPECT_FALSE(isRegistered(battleMenu->closeShopLayer));
        switch (c.way) {
        case Agree: tap(dialog->agreeBtn); break;
        case Refuse: tap(dialog->refuseBtn); break;
        case TimeOut:
            frames(9.9f);
            EXPECT_EQ(dialog->getParent(), battleMenu) << "still open";
            frames(0.2f);
            break;
        case AgreeAfterTheInviterLeft:
            session()->receiveRoomLeave(); // in ready state 3: the flag, no dialog
            EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnectionLost);
            tap(dialog->agreeBtn);
            break;
        }
        EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
        EXPECT_EQ(session()->calls(), c.calls);
        EXPECT_EQ(readyState(), c.ready);
        EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
        EXPECT_EQ(config()->getOtherUserPhoneNum() != nullptr, c.ready == 4);
        EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer)) << "the lobby's buttons are back";
        frames(10.5f);
        EXPECT_EQ(session()->calls(), c.calls) << "answered once: the removed dialog's timer is gone";
    }
}

// The answer's agree button lies over the random card: a press meant for it must not start a
// random search when the dialog has just refused by itself, whether the press was held through
// the time-out or began a moment after it on the button's place.
TEST_F(InvitationDialogsTest, APressMeantForATimedOutAnswerNeverReachesTheCardBeneath)
{
    const auto randomCard = [this]() -> FriendItem* {
        for (FriendItem* card : cards())
            if (card->getCardType() == FriendItem::kRandomOpponentCard)
                return card;
        return nullptr;
    };
    const auto untilGone = [this] {
        for (int n = 0; n < 700 && nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu); ++n)
            frame();
        ASSERT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
    };
    const auto nothingStarted = [this] {
        EXPECT_FALSE(battleMenu->getIsRandomInvitePending());
        EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
        EXPECT_EQ(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr);
        EXPECT_EQ(readyState(), GameConfig::kInLobby);
    };

    PVP_InviteAgreeLayer* dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    const e2d::Rect agree = screens::worldBox(dialog->agreeBtn);
    const e2d::Vec2 at(agree.getMidX(), agree.getMidY());
    ASSERT_NE(randomCard(), nullptr);
    ASSERT_TRUE(screens::worldBox(randomCard()).containsPoint(at)) << "the case this guards: the card lies beneath";

    SCOPED_TRACE("held through the time-out");
    frames(9.8f);
    touch("begin", at.x, at.y);
    untilGone();
    touch("end", at.x, at.y);
    frame();
    nothingStarted();

    // A second invitation, and a press that begins just after its dialog refused.
    dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    untilGone();
    tapAt(at.x, at.y);
    frames(0.1f);
    nothingStarted();
    EXPECT_EQ(session()->calls().back(), "refusePVPInvite");

    // A moment later the card beneath takes presses again.
    frames(PVP_InviteAgreeLayer::kLatePressSeconds);
    tapAt(at.x, at.y);
    EXPECT_TRUE(battleMenu->getIsRandomInvitePending()) << "the card is live again";
}

// Only the places of the timed-out dialog's buttons wait: a press on a card beside them, meant
// for the card, is taken at once.
TEST_F(InvitationDialogsTest, APressBesideTheTimedOutAnswersButtonsIsTakenAtOnce)
{
    PVP_InviteAgreeLayer* dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    const std::vector<FriendItem*> strip = cards();
    ASSERT_FALSE(strip.empty());
    const e2d::Rect card = screens::worldBox(strip[0]);
    const e2d::Vec2 at(card.getMidX(), card.getMaxY() - 10);
    ASSERT_TRUE(screens::worldBox(dialog).containsPoint(at)) << "under the dialog";
    for (e2d::Sprite* button : {dialog->agreeBtn, dialog->refuseBtn})
        ASSERT_FALSE(screens::worldBox(button).containsPoint(at)) << "beside its buttons";
    for (int n = 0; n < 700 && nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu); ++n)
        frame();
    ASSERT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
    tapAt(at.x, at.y);
    EXPECT_NE(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr) << "Bo's card opens its dialog";
}

TEST_F(InvitationDialogsTest, TheAnswerDialogNamesNobodyWithoutARecordOrANumber)
{
    for (bool withNumber : {false, true}) {
        config()->setOtherUserPhoneNum(withNumber ? e2d::__String::create("222") : nullptr);
        auto* dialog = dynamic_cast<PVP_InviteAgreeLayer*>(screens::openScreenFile("PVP_agree.sbi"));
        ASSERT_NE(dialog, nullptr);
        const std::string fromFile = dialog->inviteName->getString();
        if (!withNumber)
            dialog->setOtherInfo(bo());
        EXPECT_FLOAT_EQ(dialog->getAnswerTimeLeft(), 10.0f);
        battleMenu->addChild(dialog);
        EXPECT_EQ(dialog->inviteName->getString(), fromFile) << withNumber;
        battleMenu->removeChild(dialog, true);
    }
}

} // namespace
