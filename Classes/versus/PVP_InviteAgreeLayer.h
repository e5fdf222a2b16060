#pragma once
// The answer dialog over the online lobby ("PVP_agree.sbi"), opened when an invitation has
// arrived: it names the inviter and agrees or refuses; unanswered, it refuses by itself on
// the first frame 10 s after the invitation's arrival, and says so. An agreement given after
// the inviter has left is sent as a refusal.
#include <string>

#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"
#include "versus/OnlineSession.h"
#include "versus/OnlineWaits.h"

namespace e2d {
class Label;
}

class PVP_InviteAgreeLayer : public e2d::Sprite,
                             public PanelTouches,
                             public scenebuilder::SBMemberVariableAssigner,
                             public scenebuilder::NodeLoaderListener,
                             public ZBButtonDelegate {
public:
    // The time to answer.
    static constexpr float kAnswerSeconds = onlinewaits::kAnswer.seconds;
    // After the dialog refused by itself, the places of its buttons take the presses that begin
    // there for this long: a press meant for its agree button must not reach the lobby's card
    // beneath. Half a second covers a press already on its way as the dialog went (a reaction
    // and a tap take a few tenths of a second) and ends before the player can mean a press on
    // the card that the dialog uncovered.
    static constexpr float kLatePressSeconds = 0.5f;

    E2D_CREATE_FUNC(PVP_InviteAgreeLayer)
    ~PVP_InviteAgreeLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Takes "agreeBtn", "refuseBtn" (sprites) and "inviteName" (a label); all must be in the file.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // The inviter's FriendInfoDTO, set by the lobby before the dialog enters.
    virtual e2d::Ref* getOtherInfo() const { return _otherInfo.get(); }
    virtual void setOtherInfo(e2d::Ref* record) { _otherInfo = record; }
    void addButton() override;
    void removeButton() override;

    void agreeInviteSelector();
    void refuseInviteSelector();
    void tick(float dt);

    float getAnswerTimeLeft() const { return _answer.secondsLeft(); }
    // Set before the dialog enters when the invitation came some time before it (its inviter's
    // card was fetched first): the answer time counts from the invitation's arrival.
    void setAnswerTimeLeft(float seconds) { _answer.start(onlinewaits::kAnswer, seconds); }
    // The screen the dialog took the buttons from, which gets them back when it closes (while it
    // is still a child of the dialog's parent; else the parent does).
    void setButtonsBack(e2d::Node* holder) { _buttonsBack = holder; }
    // The refusal's event and state: ready state 0, no lost flag, no other player.
    static void refuseInvite();
    // The same state with the inviter told that nobody answered (the answer time, or the
    // inviter's card, ran out): no refusal was made.
    static void lapseInvite();
    // What the countdown under the inviter's name says with that much of the answer time left:
    // the whole seconds left, rounded up, so that it reads 1 until the very end.
    static std::string countdownWords(float secondsLeft);

    e2d::Sprite* agreeBtn = nullptr; // nodes of the scene file's tree
    e2d::Sprite* refuseBtn = nullptr;
    e2d::Label* inviteName = nullptr;
    // Made by the dialog under the inviter's name: what is left of the answer time.
    e2d::Label* countdown = nullptr;

protected:
    PVP_InviteAgreeLayer()
        : PanelTouches(this, Space::ThroughParent)
    {
    }

private:
    // The buttons back to the lobby, the dialog removed (which stops its tick).
    void closeOntoLobby();
    // The invitation's state cleared as a refusal's, with `send` telling the inviter.
    static void declineInvite(void (OnlineSession::*send)());
    void showCountdown();

    int _maskID = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::Ref> _otherInfo;
    e2d::RefPtr<e2d::Node> _buttonsBack;
    WaitCountdown _answer;
};

E2D_SCREEN_LOADER(PVP_InviteAgreeLayer, SpriteLoader)
