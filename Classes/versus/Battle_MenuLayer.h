#pragma once
// The online lobby (root of "pvp_menu.sbi"), opened over the main menu: the player's own card
// (the store-platform sign-in while signed out), a scrolling strip of the friends' cards with a
// random-opponent card and an add-friend card, the help page and a two-step first-use guide.
// Entering connects the session anew; a per-frame tick then watches the ready state: an
// invitation that arrives opens the answer dialog, both players in the private room open the
// readiness screen. Each wait the lobby arms (onlinewaits) ends with its words.
#include <memory>
#include <string>

#include "accounts/CountedReplyWait.h"
#include "accounts/ReplyWait.h"
#include "accounts/UserCentreLobby.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "math/Vec2.h"
#include "network/HttpResponse.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/PresentedScreen.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "versus/GameInviteLayer.h"
#include "versus/OnlineWaits.h"

namespace e2d {
class LayerColor;
class Sprite;
}
class FriendInfoDTO;
class FriendItem;

class Battle_MenuLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate, public UserCentreLobby {
public:
    // Node tags: the sign-in wait overlay and the guide's pointing hand.
    // What lies over the lobby: its masks, notices, words and dialogs, the later over the earlier.
    static constexpr int kOverLobbyZ = 12;
    static constexpr int kSignInMaskTag = 98;
    static constexpr int kGuideHandTag = 99;
    // A touch that moves this far between began and ended is a drag, never a tap.
    static constexpr float kDragDistance = 20.0f;
    // Nobody can answer an invitation to the random number: a random search that no answer has
    // ended by the time its waiting sprite goes ends with a word, and the lobby is back in ready
    // state 0, open to invitations again.
    static constexpr float kRandomSearchSeconds = onlinewaits::kRandomSearch.seconds;
    // How long that word stays.
    static constexpr float kNoOpponentWordSeconds = 2.0f;
    static constexpr const char* kNoOpponentWord = onlinewaits::kRandomSearch.picture;
    // The word of the waiting sprite while both players move to the match room.
    static constexpr const char* kEnteringRoomWord = "pvp_word_enter_room.png";
    // The notices of a friend list that did not come: the sign-in's wait ran out before it
    // (it is asked for once more, under no wait), or an answer held no list.
    static constexpr const char* kFriendListLateNotice = onlinewaits::kFriendList.words;
    static constexpr const char* kFriendListFailedNotice = "刷新好友列表失败";

    E2D_CREATE_FUNC(Battle_MenuLayer)
    ~Battle_MenuLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // A touch's start is kept: one that ends near it on a card is a tap on the card.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& at) override;

    // "fadeout" ends the lobby; "fadein" points the guide hand at the help button in guide state 1.
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    void removeButton() override;
    virtual int getShopPage() const { return _shopPage; }
    virtual void setShopPage(int page) { _shopPage = page; }
    virtual int getChoosedItemID() const { return _choosedItemID; }
    virtual void setChoosedItemID(int id) { _choosedItemID = id; }
    // The record of the card chosen for an invitation; read by the invitation dialog.
    virtual e2d::Ref* getChooseItemDTO() const { return _chooseItemDTO.get(); }
    virtual void setChooseItemDTO(e2d::Ref* record) { _chooseItemDTO = record; }
    void scrollViewDidScroll(e2d::extension::ScrollView* view) override;

    // Connects the session, resets the ready state and the lost flag, starts the tick.
    void enterGamePublicRoom();
    void tick(float dt);
    // Rebuilds the card strip from the friend list.
    void initCommodityList();
    // "WCGetFriends.ashx" for the own number; the reply rebuilds the strip, or says that no
    // list came.
    void requestFriendList() override;
    // "WCGetUserInfo.ashx" for the inviter, under the card's wait: the card opens the answer
    // dialog; no card by the wait's end, or a reply without one, refuses the invitation and says
    // so.
    void requestPvPInfo();
    FriendItem* getOwnUserCard() override;
    e2d::Node* getSignInPrompt() override;
    // The sign-in started from the own card failed, or found the player still signed out when
    // its wait ran out: the wait overlay goes and the sign-in failure notice shows, once a try.
    void signInFailed() override;

    // Buttons.
    void moveoutLayerAction();
    void openPVPGuide();
    void openRankListSelector();
    // The end of "fadeout": the session disconnects, the buttons go back to the menu.
    void closeShop();

    // The record of a phone number: a fetched player's card wins over a friend's; null when
    // neither list has it.
    static FriendInfoDTO* findPlayer(const std::string& phoneNumber);
    // Dresses a card as the random opponent: the random picture in place of the name, "???".
    static void showRandomOpponent(FriendItem* card);
    // Words for the next lobby to say in its first frame: why the player is back in it (a match
    // that could not start, from a screen the lobby replaced).
    static void sayOnOpening(const char* words);

    e2d::extension::ScrollView* getScrollView() const { return _scrollView.get(); }
    e2d::Layer* getScrollContainer() const { return _scrollContainer.get(); }
    float getRandomInviteDelay() const { return _randomInviteDelay; }
    bool getIsRandomInvitePending() const { return _isRandomInvitePending; }
    // Time left of a random search; negative when none runs.
    float getRandomSearchLeft() const
    {
        return _invitation.wait() == &onlinewaits::kRandomSearch ? _invitation.secondsLeft() : -1.0f;
    }
    // An invitation to `number` went out under `waitSprite`: its wait starts.
    void invitationSent(const std::string& number, LoadingMaskSprite* waitSprite);
    // Before an invitation goes out: with no connection to the realtime server it would reach
    // nobody, so the player is told at once and the lobby connects again (true); the next press
    // is the retry.
    bool sayIfNotConnected();

    e2d::Sprite* closeShopLayer = nullptr; // nodes of the scene file's tree, with bg_mask
    e2d::Sprite* menuBG = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Sprite* pageTag1 = nullptr;
    e2d::Sprite* pageTag2 = nullptr;
    e2d::Sprite* pageTag3 = nullptr;
    e2d::Sprite* inviteBattle = nullptr;
    FriendItem* openRankList = nullptr;
    e2d::Sprite* prompt = nullptr;
    e2d::Sprite* pvpGuide = nullptr;

protected:
    Battle_MenuLayer()
        : ScenePanel("Battle_MenuLayer", Style::Timelined)
    {
    }

private:
    // Every member must be in the file, of its class.
    std::vector<scenemembers::Slot> members() override;
    bool isSignedIn() const;
    // Closed, or gone with its scene: late replies leave it alone.
    bool isOpen() const;
    void placeGuideHand(e2d::Node* target);
    void removeGuideHand();
    void startRandomInvitation();
    void armInvitation(const TimedWait& wait, const std::string& number, LoadingMaskSprite* waitSprite);
    // The invitation's wait, each frame: an answer, a refusal or its time-out ends it.
    void watchInvitation(float dt);
    // Ends that wait; with words, they are said (the wait's picture, else a notice).
    void endInvitation(const char* words, const char* picture);
    // The wait for the other player in the match room, each frame of ready state 4.
    void watchMatchRoom(float dt);
    // The waiting sprite of the invitation or of the match room goes, the buttons back here.
    void closeWaitSprite();
    // The screen whose buttons are the ones in use: a dialog of the lobby, else the lobby.
    e2d::Node* buttonsHolder();
    // Opens a dialog's file over the lobby, centred, with the lobby's buttons handed to it.
    e2d::Node* openDialog(const char* fileName);
    // The dialog gets the answer time left of an invitation that arrived that long ago.
    void openAnswerDialog(FriendInfoDTO* inviter, float answerSecondsLeft);
    void onFriendList(e2d::network::HttpResponse* response, bool awaited);
    void onInviterCard(e2d::network::HttpResponse* response);
    // Whether the invitation whose card is fetched is still the one being answered; when not,
    // the wait ends with nothing said (another wait or the player took the lobby on).
    bool inviterCardStillWanted();
    // The wait ended with no card: the invitation refused, and said.
    void endInviterCard();

    int _shopPage = 1;
    int _choosedItemID = 0;
    e2d::RefPtr<e2d::Ref> _chooseItemDTO;
    e2d::Vec2 _touchBeganPos;
    float _randomInviteDelay = -1.0f;
    bool _isRandomInvitePending = false;
    // The invitation under way (the random search's or a friend's), and its number.
    WaitCountdown _invitation;
    std::string _invitedNumber;
    WaitCountdown _matchRoom;
    // The inviter's card being fetched: its number and its wait (closed at its end, so that a
    // late reply opens nothing).
    std::string _inviterCardNumber;
    CountedReplyWait _inviterCardWait;
    e2d::RefPtr<LoadingMaskSprite> _waitSprite;
    // The dialog the match room's waiting sprite took the buttons from, which gets them back
    // (none when the lobby had them: the lobby gets them back).
    e2d::RefPtr<e2d::Node> _waitSpriteHolder;
    bool _closed = false;
    // A sign-in from the own card waits for its answer, and the timer that ends the wait.
    bool _signInPending = false;
    e2d::RefPtr<e2d::Node> _signInTimer;
    // The wait of the sign-in and of the friend list it asks for: closed when the ten seconds
    // run out or the failure notice shows, so that no later answer signs in behind it.
    std::shared_ptr<ReplyWait> _signInWait;
    // The friend list asked for under that wait has not been answered yet.
    bool _friendListAwaited = false;
    // The notice that the friend list is asked for again, while it is shown: the list's arrival
    // takes it away, since what it says no longer holds.
    std::weak_ptr<PresentedScreen*> _friendListRetryNotice;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _scrollContainer;
};

E2D_SCREEN_LOADER(Battle_MenuLayer, LayerLoader)
