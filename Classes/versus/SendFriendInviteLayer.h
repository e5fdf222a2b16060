#pragma once
// The add-friend dialog over the online lobby ("PVP_send.sbi"): the player types another
// player's id and sends "WCAddFriend.ashx". Every press counts once towards main task 10031,
// whatever the answer, and sends a request (there is no wait). On "Flags" "0" the lobby's
// friend list is asked for again and the dialog closes; any other answer leaves it open.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/EditBox.h"
#include "network/HttpResponse.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

class SendFriendInviteLayer : public e2d::Sprite,
                              public PanelTouches,
                              public scenebuilder::SBMemberVariableAssigner,
                              public ZBButtonDelegate,
                              public e2d::extension::EditBoxDelegate {
public:
    E2D_CREATE_FUNC(SendFriendInviteLayer)
    ~SendFriendInviteLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // Takes "closeBtn" and "inviteBtn" (sprites).
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    void addButton() override;
    void removeButton() override;
    void editBoxEditingDidBegin(e2d::extension::EditBox* editBox) override;
    void editBoxEditingDidEnd(e2d::extension::EditBox* editBox) override;
    void editBoxReturn(e2d::extension::EditBox* editBox) override;
    void editBoxTextChanged(e2d::extension::EditBox* editBox, const std::string& text) override;

    void closeLayerSelector();
    void sendFriendInviteSelector();

    e2d::extension::EditBox* getPhoneEditBox() const { return _phoneEditBox.get(); }

    e2d::Sprite* closeBtn = nullptr; // nodes of the scene file's tree
    e2d::Sprite* inviteBtn = nullptr;

protected:
    SendFriendInviteLayer()
        : PanelTouches(this, Space::ThroughParent)
    {
    }

private:
    void onReply(e2d::network::HttpResponse* response);

    int _maskID = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::extension::EditBox> _phoneEditBox;
};

E2D_SCREEN_LOADER(SendFriendInviteLayer, SpriteLoader)
