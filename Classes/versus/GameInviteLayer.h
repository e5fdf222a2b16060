#pragma once
// The invitation dialog over the online lobby ("PVP_send_game.sbi"), opened by a tap on a
// friend's card: its send button invites the card's player (game event 20, ready state 1) and
// shows the waiting sprite for the invitation's wait, during which no button of the lobby
// reacts.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"
#include "versus/OnlineWaits.h"

class LoadingMaskSprite;

class GameInviteLayer : public e2d::Sprite,
                        public PanelTouches,
                        public scenebuilder::SBMemberVariableAssigner,
                        public scenebuilder::NodeLoaderListener,
                        public ZBButtonDelegate {
public:
    // How long the waiting sprite of a sent invitation shows at most; the lobby's wait ends it.
    static constexpr float kWaitSeconds = onlinewaits::kInvitation.seconds;

    E2D_CREATE_FUNC(GameInviteLayer)
    ~GameInviteLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Takes "closeBtn" and "sendInviteBtn" (sprites); both must be in the file.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    void addButton() override;
    void removeButton() override;

    void closeLayerSelector();
    // Nothing without an own number or a chosen card in the lobby.
    void sendGameInviteSelector();

    // "PVP_game_send_success.sbi" at local z-order 12 on `parent`, centred, with the buttons
    // taken from `from` (the sprite owns none); after kWaitSeconds the buttons go back to the
    // parent and the sprite goes. `word`, when given, is shown in its wordSpr. Null (logged)
    // when the file cannot be read.
    static LoadingMaskSprite* showSentWait(e2d::Node* parent, e2d::Node* from, const char* word);

    e2d::Sprite* closeBtn = nullptr; // nodes of the scene file's tree
    e2d::Sprite* sendInviteBtn = nullptr;

protected:
    GameInviteLayer()
        : PanelTouches(this, Space::ThroughParent)
    {
    }

private:
    int _maskID = 0;
    bool _isLock = false;
};

E2D_SCREEN_LOADER(GameInviteLayer, SpriteLoader)
