#pragma once
// The common part of the sign-in and the registration dialog: a phone field and a masked
// password field placed by two marker sprites, a back button, and one action that sends the
// phone number with the password's digest while a wait overlay (tag 98, z 12) covers the
// screen for at most the account screens' request limit, counted in frames. On "Flags" "0" the
// player is signed in with the phone field's text, the lobby beneath is asked for the friend
// list and the dialog closes; on "1" the failure notice opens over it; every other reply, and
// no reply by the limit, only ends the wait.
#include "2d/Sprite.h"
#include "accounts/CountedReplyWait.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/EditBox.h"
#include "network/HttpResponse.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ZBButton.h"

class UserCentreDialog : public e2d::Sprite,
                         public PanelTouches,
                         public scenebuilder::SBMemberVariableAssigner,
                         public ZBButtonDelegate,
                         public e2d::extension::EditBoxDelegate {
public:
    ~UserCentreDialog() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // Takes "backBtn", "namePosSpr", "pwdPosSpr" and "registerBtn" (sprites).
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    void removeButton() override;

    // Sends the request, once at a time.
    void loginSelector();
    // Hands the buttons back to the parent and leaves it.
    void closeLayerSelector();

    bool isSending() const { return _isSending; }
    e2d::extension::EditBox* getPhoneEditBox() const { return _phoneEditBox.get(); }
    e2d::extension::EditBox* getPasswordEditBox() const { return _passwordEditBox.get(); }

    e2d::Sprite* backBtn = nullptr; // nodes of the scene file's tree
    e2d::Sprite* namePosSpr = nullptr;
    e2d::Sprite* pwdPosSpr = nullptr;
    e2d::Sprite* registerBtn = nullptr;

protected:
    UserCentreDialog()
        : PanelTouches(this, Space::ThroughParent)
    {
    }
    // The sign-in dialog takes no touch while its request is out.
    bool claimsTouch(const TouchAt& at) override;

    // What the two dialogs do differently.
    virtual const char* screenName() const = 0;
    virtual const char* endpoint() const = 0;
    virtual const char* requestTag() const = 0;
    // The failure notice's box type.
    virtual int failureBoxType() const = 0;
    // Whether touches are claimed while a request is in flight.
    virtual bool claimsTouchesWhileSending() const = 0;

private:
    void onReply(e2d::network::HttpResponse* response);

    int _maskID = 0;
    bool _isLock = false;
    bool _isSending = false;
    CountedReplyWait _wait;
    e2d::RefPtr<e2d::extension::EditBox> _phoneEditBox;
    e2d::RefPtr<e2d::extension::EditBox> _passwordEditBox;
};
