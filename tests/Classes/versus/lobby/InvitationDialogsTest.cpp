// The two invitation dialogs over the real lobby: sending (and its waiting sprite) and
// answering (agree, refuse, the time-out and an agreement after the inviter has left).
#include <algorithm>
#include <functional>
#include <vector>

#include "../../ScreenChecks.h"
#include "../../screens/contact_sheet/DimCover.h"
#include "LobbyFixture.h"
#include "accounts/AccountAlert.h"
#include "label/Label.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/PresentedScreen.h"
#include "versus/FriendItem.h"
#include "versus/GameInviteLayer.h"
#include "versus/OnlineWaits.h"
#include "versus/PVP_InviteAgreeLayer.h"
#include "versus/SendFriendInviteLayer.h"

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

// With the realtime server down an invitation would reach nobody: both ways of inviting say so
// at once, send nothing, leave the lobby open and connect again; once connected, the next press
// invites.
TEST_F(InvitationDialogsTest, WithNoConnectionAnInvitationSaysSoAtOnceAndTheNextPressRetries)
{
    enum Way { FriendsCard, RandomCard };
    const struct {
        const char* name;
        Way way;
        const char* sent;
    } cases[] = {
        {"a friend's card", FriendsCard, "sendSelfPhoneNum 111 222"},
        {"the random card", RandomCard, "sendSelfPhoneNum 111 000000"},
    };
    const auto invite = [this](Way way) {
        if (way == RandomCard) {
            for (FriendItem* card : cards())
                if (card->getCardType() == FriendItem::kRandomOpponentCard)
                    tapCentre(card);
            frames(4.5f); // past the random search's latest send
            return;
        }
        auto* dialog = openOverBattleMenu<GameInviteLayer>("PVP_send_game.sbi");
        ASSERT_NE(dialog, nullptr);
        battleMenu->setChooseItemDTO(bo());
        tap(dialog->sendInviteBtn);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresentedScreen::dismissAll();
        resetMatchState();
        session()->reset();
        session()->setServerDown(true);
        invite(c.way);
        EXPECT_EQ(session()->calls(), std::vector<std::string>{"connect"}) << "nothing sent; connecting again";
        EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kNoConnectionWords}) << "said at once";
        EXPECT_EQ(readyState(), GameConfig::kInLobby);
        EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr) << "no wait for an answer";
        EXPECT_EQ(nodes::firstChildOf<GameInviteLayer>(battleMenu), nullptr);
        EXPECT_FALSE(battleMenu->getIsRandomInvitePending());
        tapCentre(PresentedScreen::front()->member("confirm"));
        EXPECT_TRUE(alerts().empty());

        // Connected again: the same press invites.
        session()->setServerDown(false);
        invite(c.way);
        EXPECT_EQ(session()->calls().back(), c.sent);
        EXPECT_EQ(readyState(), GameConfig::kInviteSent);
        EXPECT_TRUE(alerts().empty());
        frames(onlinewaits::kInvitation.seconds + 0.5f);
    }
}

// The answer dialog counts down what is left of the answer time under the inviter's name, in
// whole seconds rounded up, from the full time (or what the inviter's card left of it) to its end.
TEST_F(InvitationDialogsTest, TheAnswerDialogCountsDownWhatIsLeftOfTheAnswerTime)
{
    const struct {
        float left;
        const char* words;
    } words[] = {
        {onlinewaits::kAnswer.seconds, "10秒后自动拒绝"},
        {9.99f, "10秒后自动拒绝"},
        {9.0f, "9秒后自动拒绝"},
        {8.2f, "9秒后自动拒绝"},
        {0.01f, "1秒后自动拒绝"},
        {0.0f, "0秒后自动拒绝"},
        {-0.5f, "0秒后自动拒绝"},
    };
    for (const auto& w : words)
        EXPECT_EQ(PVP_InviteAgreeLayer::countdownWords(w.left), w.words) << w.left;

    PVP_InviteAgreeLayer* dialog = invitationFromBo();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->countdown, nullptr);
    EXPECT_EQ(dialog->countdown->getString(), "10秒后自动拒绝");
    EXPECT_TRUE(dialog->countdown->isVisible());
    const e2d::Rect name = screens::worldBox(dialog->inviteName), count = screens::worldBox(dialog->countdown);
    EXPECT_LT(count.getMaxY(), name.getMinY() + 1.0f) << "under the inviter's name, clear of it";
    frames(2.5f);
    EXPECT_EQ(dialog->countdown->getString(), "8秒后自动拒绝");
    frames(7.0f);
    EXPECT_EQ(dialog->countdown->getString(), "1秒后自动拒绝");
    frames(1.0f);
    EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr) << "the time ran out";
}

TEST_F(InvitationDialogsTest, SendingInvitesTheCardsPlayerAndBlocksTheLobbyForTheInvitationsWait)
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

    frames(GameInviteLayer::kWaitSeconds - 0.5f);
    EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
    EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
    // Unanswered, the invitation is withdrawn with its words.
    EXPECT_EQ(readyState(), GameConfig::kInLobby);
    EXPECT_EQ(config()->getOtherUserPhoneNum(), nullptr);
    ASSERT_NE(dynamic_cast<AccountAlert*>(PresentedScreen::front()), nullptr);
    EXPECT_STREQ(
        static_cast<AccountAlert*>(PresentedScreen::front())->message().c_str(), onlinewaits::kInvitation.words);
    PresentedScreen::dismissAll();

    // The next invitation names its own player.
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
        const char* words; // what the time-out says; null for nothing
    } table[] = {
        {"agree", Agree, {"agreePVPInvite", "joinRoom 222"}, 4, nullptr},
        {"refuse", Refuse, {"refusePVPInvite"}, 0, nullptr},
        {"time-out", TimeOut, {"letPVPInviteLapse"}, 0, onlinewaits::kAnswer.words},
        {"agree after a leave", AgreeAfterTheInviterLeft, {"refusePVPInvite"}, 0, nullptr},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        PresentedScreen::dismissAll();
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
        frame();
        EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
        EXPECT_EQ(session()->calls(), c.calls);
        EXPECT_EQ(readyState(), c.ready);
        EXPECT_EQ(config()->getGameLostConnectState(), GameConfig::kConnected);
        EXPECT_EQ(config()->getOtherUserPhoneNum() != nullptr, c.ready == 4);
        EXPECT_EQ(alerts(), c.words ? std::vector<std::string>{c.words} : std::vector<std::string>{});
        if (c.ready == 4) {
            // On the way to the match room the lobby waits under its sprite, which holds the buttons.
            EXPECT_NE(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
            EXPECT_FALSE(isRegistered(battleMenu->closeShopLayer));
            // Nobody comes: back in the public room, with the wait's words.
            frames(onlinewaits::kMatchRoom.seconds + 0.1f);
            EXPECT_EQ(alerts(), std::vector<std::string>{onlinewaits::kMatchRoom.words});
            EXPECT_EQ(readyState(), GameConfig::kInLobby);
            EXPECT_EQ(session()->calls().back(), "connect");
            EXPECT_EQ(nodes::firstChildOf<LoadingMaskSprite>(battleMenu), nullptr);
            EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
            continue;
        }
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
    EXPECT_EQ(session()->calls().back(), "letPVPInviteLapse");

    // A moment later, the time-out's notice closed, the card beneath takes presses again.
    EXPECT_EQ(PresentedScreen::presentedScreens().size(), 2u) << "each time-out said";
    PresentedScreen::dismissAll();
    frames(PVP_InviteAgreeLayer::kLatePressSeconds);
    tapAt(at.x, at.y);
    EXPECT_TRUE(battleMenu->getIsRandomInvitePending()) << "the card is live again";
}

// While the answer dialog shows, a press at its agree button's place is the dialog's whenever
// it comes, and so is a press on the strip that was already down when the invitation arrived:
// its release there, or after the dialog went, is no tap on the random card beneath.
TEST_F(InvitationDialogsTest, APressAtTheAnswersAgreePlaceNeverReachesTheCardBeneath)
{
    const auto randomCard = [this]() -> FriendItem* {
        for (FriendItem* card : cards())
            if (card->getCardType() == FriendItem::kRandomOpponentCard)
                return card;
        return nullptr;
    };
    const auto noSearch = [this] {
        EXPECT_FALSE(battleMenu->getIsRandomInvitePending());
        auto* wait = nodes::firstChildOf<LoadingMaskSprite>(battleMenu);
        EXPECT_TRUE(!wait || !shows(wait->wordSpr, "pvp_word_send_random.png"));
    };
    // Where the agree button shows, over the random card.
    e2d::Vec2 at;
    {
        PVP_InviteAgreeLayer* dialog = invitationFromBo();
        ASSERT_NE(dialog, nullptr);
        const e2d::Rect agree = screens::worldBox(dialog->agreeBtn);
        at = e2d::Vec2(agree.getMidX(), agree.getMidY());
        ASSERT_NE(randomCard(), nullptr);
        ASSERT_TRUE(screens::worldBox(randomCard()).containsPoint(at)) << "the case this guards";
        tap(dialog->refuseBtn);
        frames(1.0f);
        session()->reset();
    }

    // A press at the agree place at any moment of the dialog's ten seconds agrees.
    for (float after : {0.1f, PVP_InviteAgreeLayer::kLatePressSeconds + 0.1f, 5.0f, 9.8f}) {
        SCOPED_TRACE(after);
        resetMatchState();
        session()->reset();
        ASSERT_NE(invitationFromBo(), nullptr);
        frames(after);
        tapAt(at.x, at.y);
        frames(0.1f);
        noSearch();
        EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr) << "answered";
        ASSERT_FALSE(session()->calls().empty());
        EXPECT_EQ(session()->calls().front(), "agreePVPInvite");
    }

    // Down on the random card as the invitation arrives, released on the dialog's agree button.
    const struct {
        const char* name;
        float heldAfterTheDialog;
        bool dialogStays;
    } holds[] = {
        {"released while the dialog shows", 2.0f, true},
        {"released once the dialog refused by itself", PVP_InviteAgreeLayer::kAnswerSeconds + 1.0f, false},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(h.name);
        resetMatchState();
        session()->reset();
        touch("begin", at.x, at.y);
        frame();
        PVP_InviteAgreeLayer* dialog = invitationFromBo();
        ASSERT_NE(dialog, nullptr);
        frames(h.heldAfterTheDialog);
        touch("end", at.x, at.y);
        frames(0.1f);
        noSearch();
        EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu) != nullptr, h.dialogStays);
        EXPECT_NE(readyState(), GameConfig::kInviteSent);
        if (h.dialogStays) {
            tap(dialog->refuseBtn);
            frames(1.0f);
        }
        PresentedScreen::dismissAll();
        // The next press on the card is a tap on it.
        tapAt(at.x, at.y);
        EXPECT_TRUE(battleMenu->getIsRandomInvitePending()) << "the card is live again";
        frames(GameInviteLayer::kWaitSeconds + 0.5f);
    }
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
    PresentedScreen::dismissAll(); // the time-out's notice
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

// No card shows itself chosen before a player chooses one, and each invitation dialog's dim lies
// over every card and button of the lobby.
TEST_F(InvitationDialogsTest, EachDialogsDimCoversTheWholeLobby)
{
    ASSERT_EQ(cards().size(), 3u) << "Bo, the random opponent and the friend search";
    for (FriendItem* card : cards())
        EXPECT_FALSE(card->choosedSpr && card->choosedSpr->isVisible()) << "card of type " << card->getCardType();
    const struct {
        const char* what;
        std::function<e2d::Node*()> open;
    } dialogs[] = {
        {"the invitation to a friend",
            [this] {
                tapCentre(cards().front());
                return nodes::firstChildOf<GameInviteLayer>(battleMenu);
            }},
        {"the friend search",
            [this] {
                tapCentre(cards().back());
                return nodes::firstChildOf<SendFriendInviteLayer>(battleMenu);
            }},
        {"an invitation's answer", [this] { return invitationFromBo(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        e2d::Node* dialog = d.open();
        ASSERT_NE(dialog, nullptr);
        frames(0.5f);
        for (const std::string& bright : dimcover::hudOverDim(director->getRunningScene(), battleMenu, dialog))
            ADD_FAILURE() << bright;
        // Nor does the menu beneath show a hint of its own over the lobby.
        std::vector<e2d::Node*> order;
        dimcover::drawOrder(director->getRunningScene(), order);
        const auto lobbyDrawn = std::find(order.begin(), order.end(), battleMenu);
        for (auto node = lobbyDrawn; node != order.end(); ++node) {
            bool inLobby = false;
            for (e2d::Node* n = *node; n && !inLobby; n = n->getParent())
                inLobby = n == battleMenu;
            if (!inLobby && dimcover::seen(*node))
                ADD_FAILURE() << "over the lobby: " << dimcover::describe(*node);
        }
        for (FriendItem* card : cards())
            EXPECT_FALSE(card->choosedSpr && card->choosedSpr->isVisible()) << "card of type " << card->getCardType();
        buttons()->changeLayer(dialog, battleMenu);
        dialog->removeFromParentAndCleanup(true);
        frame();
    }
}

// A word the lobby still shows when a dialog opens (the random search's "no opponent", up for
// two seconds) lies under the dialog's dim like the rest of the lobby.
TEST_F(InvitationDialogsTest, AWordOfTheLobbyStillUpLiesUnderADialogOpenedAfterIt)
{
    GameRandom::getInstance()->script({0x7fffffffu}); // the latest send, 4 s
    tapCentre(cards()[1]);
    ASSERT_TRUE(battleMenu->getIsRandomInvitePending());
    frames(Battle_MenuLayer::kRandomSearchSeconds + 0.2f);
    ASSERT_EQ(readyState(), GameConfig::kInLobby);
    e2d::Node* word = nullptr;
    for (e2d::Node* child : battleMenu->getChildren())
        if (shows(dynamic_cast<e2d::Sprite*>(child), Battle_MenuLayer::kNoOpponentWord))
            word = child;
    ASSERT_NE(word, nullptr) << "the search says it found nobody";
    tapCentre(cards().front());
    auto* dialog = nodes::firstChildOf<GameInviteLayer>(battleMenu);
    ASSERT_NE(dialog, nullptr);
    frames(0.5f);
    for (const std::string& bright : dimcover::hudOverDim(director->getRunningScene(), battleMenu, dialog))
        ADD_FAILURE() << "drawn over the dim: " << bright;
}

// What reaches the lobby while the invitation to a friend is open lies under the dialog's dim
// too: the friend list that comes late (which rebuilds the strip), the pictures of the friends'
// cards that come after it, and the own card's picture. No node of the lobby is drawn after
// the dim, and every pixel beyond the dialog's panel is drawn darker by the dim's share than
// without it, pictures included.
TEST_F(InvitationDialogsTest, WhatReachesTheLobbyUnderTheInvitationsDimIsDimmed)
{
    server->addUser("111", "a", "Ann");
    server->addUser("222", "b", "Bo");
    server->addUser("333", "c", "Cy");
    ASSERT_TRUE(server->makeFriends("111", "222"));
    ASSERT_TRUE(server->makeFriends("111", "333"));
    tapCentre(cards().front());
    auto* dialog = nodes::firstChildOf<GameInviteLayer>(battleMenu);
    ASSERT_NE(dialog, nullptr);
    e2d::LayerColor* dim = nullptr;
    for (e2d::Node* child : dialog->getChildren())
        if (!dim)
            dim = dynamic_cast<e2d::LayerColor*>(child);
    ASSERT_NE(dim, nullptr);
    // The dialog's own pictures, which lie on the dim.
    std::vector<e2d::Rect> panel;
    for (e2d::Node* child : dialog->getChildren())
        if (child != dim)
            panel.push_back(screens::worldBox(child));
    const float share = 1.0f - dim->getDisplayedOpacity() / 255.0f;
    frames(0.5f);

    const auto allDimmed = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const std::string& bright : dimcover::hudOverDim(director->getRunningScene(), battleMenu, dialog))
            ADD_FAILURE() << "drawn over the dim: " << bright;
        const e2dtest::PixelBuffer with = drawnInWindow(1e-6f, e2dtest::kBlack);
        dim->setVisible(false);
        const e2dtest::PixelBuffer without = drawnInWindow(1e-6f, e2dtest::kBlack);
        dim->setVisible(true);
        int bright = 0;
        for (int y = 2; y < 640; y += 6)
            for (int x = 2; x < 1136; x += 6) {
                if (std::any_of(panel.begin(), panel.end(),
                        [x, y](const e2d::Rect& r) { return r.containsPoint(e2d::Vec2(x, y)); }))
                    continue;
                const e2dtest::RGBA a = with.at(x, y), b = without.at(x, y);
                const auto dimmed = [share](int shown, int beneath) { return shown <= beneath * share + 3; };
                if (!dimmed(a.r, b.r) || !dimmed(a.g, b.g) || !dimmed(a.b, b.b)) {
                    if (++bright <= 5)
                        ADD_FAILURE() << "bright under the dim at (" << x << ", " << y << "): " << int(a.r) << ","
                                      << int(a.g) << "," << int(a.b) << " over " << int(b.r) << "," << int(b.g) << ","
                                      << int(b.b);
                }
            }
        EXPECT_EQ(bright, 0);
    };
    allDimmed("the dialog's opening");

    battleMenu->requestFriendList(); // asked again after the sign-in's wait, as a late list is
    settle();
    ASSERT_EQ(cards().size(), 4u) << "Bo, Cy, the random opponent and the friend search";
    allDimmed("the late friend list");
    settle(); // Cy's picture, asked for by the rebuilt strip
    ASSERT_NE(cards()[1]->getIconScrollView(), nullptr);
    allDimmed("a friend's picture");
    battleMenu->openRankList->changeFriendItem(
        nullptr, nullptr, director->getTextureCache()->addImage("user_default_icon.jpg"));
    allDimmed("the own card's picture");
    EXPECT_EQ(nodes::firstChildOf<GameInviteLayer>(battleMenu), dialog) << "still open";
}

// An invitation that comes while a dialog of the lobby is open answers over it; however the
// answer ends, that dialog has its buttons again, and its close hands them to the lobby.
TEST_F(InvitationDialogsTest, AnAnswerOverALobbyDialogGivesTheButtonsBackToThatDialog)
{
    const struct {
        const char* what;
        std::function<e2d::Sprite*()> open; // the dialog's close button
    } dialogs[] = {
        {"the invitation to a friend",
            [this]() -> e2d::Sprite* {
                tapCentre(cards().front());
                auto* d = nodes::firstChildOf<GameInviteLayer>(battleMenu);
                return d ? d->closeBtn : nullptr;
            }},
        {"the friend search",
            [this]() -> e2d::Sprite* {
                tapCentre(cards().back());
                auto* d = nodes::firstChildOf<SendFriendInviteLayer>(battleMenu);
                return d ? d->closeBtn : nullptr;
            }},
    };
    const struct {
        const char* what;
        std::function<void(PVP_InviteAgreeLayer*)> end;
    } answers[] = {
        {"refused", [this](PVP_InviteAgreeLayer* answer) { tap(answer->refuseBtn); }},
        {"unanswered", [this](PVP_InviteAgreeLayer*) { frames(onlinewaits::kAnswer.seconds + 1.0f); }},
        {"agreed, and the inviter never in the match room",
            [this](PVP_InviteAgreeLayer* answer) {
                tap(answer->agreeBtn);
                frames(onlinewaits::kMatchRoom.seconds + 0.5f);
            }},
    };
    for (const auto& d : dialogs)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(d.what) + ", " + a.what);
            PresentedScreen::dismissAll();
            resetMatchState();
            e2d::Sprite* close = d.open();
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(isRegistered(close));
            PVP_InviteAgreeLayer* answer = invitationFromBo();
            ASSERT_NE(answer, nullptr);
            EXPECT_FALSE(isRegistered(close)) << "the answer's buttons only";
            a.end(answer);
            EXPECT_EQ(nodes::firstChildOf<PVP_InviteAgreeLayer>(battleMenu), nullptr);
            EXPECT_EQ(readyState(), GameConfig::kInLobby);
            EXPECT_TRUE(isRegistered(close)) << "the dialog in front has its buttons again";
            EXPECT_FALSE(isRegistered(battleMenu->closeShopLayer)) << "nothing of the lobby under the dialog's dim";
            PresentedScreen::dismissAll(); // what a time-out said
            tap(close);
            EXPECT_TRUE(isRegistered(battleMenu->closeShopLayer));
        }
}
