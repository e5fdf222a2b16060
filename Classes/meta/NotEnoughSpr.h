#pragma once
// The one shortage prompt of the game (root of "not_enough.sbi"): gold, strength or diamonds
// are short. Its kind chooses the title, the buttons and where they lead: close (the buttons
// go back to LastNode), the shop on a page, and for gold the endless-mode menu once level
// 2-3 on easy is cleared. The opener sets the kind and LastNode before adding it.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/WholeFade.h"
#include "toolkit/ZBButton.h"

class NotEnoughSpr : public e2d::Sprite,
                     public PanelTouches,
                     public scenebuilder::SBMemberVariableAssigner,
                     public ZBButtonDelegate,
                     public scenebuilder::SBAnimationManagerDelegate {
public:
    // The kinds the openers use.
    static constexpr int kUpgradeGold = 1;
    static constexpr int kStrength = 2;
    static constexpr int kShopGold = 3;
    static constexpr int kShopDiamond = 4;
    static constexpr int kDiamondCloseOnly = 5;
    static constexpr int kMaskGold = 6;
    static constexpr int kMaskDiamond = 7;
    static constexpr int kChallengeDiamond = 10;

    E2D_CREATE_FUNC(NotEnoughSpr)
    ~NotEnoughSpr() override;

    bool init() override;
    void onEnter() override;
    // The file's "fadeout" fades the root, and the prompt with it as one picture.
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual e2d::Node* getLastNode() const { return _lastNode; }
    virtual void setLastNode(e2d::Node* node) { _lastNode = node; }
    void addButton() override;
    void removeButton() override;

    // The pictures of the kind.
    void initNotEnoughSpr();
    // True when the kind is a gold shortage and level 2-3 on easy is cleared: the endless
    // route is offered.
    bool hasGoldExtra() const;
    // True when the kind's shop button leads somewhere from here: kind 3 turns a shop beneath
    // to its first page and has nowhere to go over another screen; no shop page sells diamonds.
    bool hasShopRoute() const;
    // The words saying where what is short comes from, when the kind has them (the diamonds').
    e2d::Sprite* whereFromWords() const;

    void moveoutCloseLayer();
    void closeLayerSelector();
    void closeBuyAutoSightLayer();
    void gotoShop1Selector();
    void gotoShop2Selector();
    void gotoShop3Selector();
    void gotoShop4Selector();
    void gotoShop5Selector();
    void gotoShop6Selector();
    void gotoEndMode();

    // What the end of "fadeout" does.
    enum CloseMode { kNone = 0, kHandBack = 1, kRemoveOnly = 2 };
    int getCloseMode() const { return _closeMode; }

    e2d::Sprite* titleSpr = nullptr;
    e2d::Sprite* btn1 = nullptr;
    e2d::Sprite* btn2 = nullptr;
    e2d::Sprite* btn3 = nullptr;
    e2d::Sprite* btn4 = nullptr;
    e2d::Sprite* pos1 = nullptr;
    e2d::Sprite* pos2 = nullptr;
    e2d::Sprite* pos3 = nullptr;

protected:
    NotEnoughSpr()
        : PanelTouches(this, Space::OnScreen)
    {
    }

private:
    void playFadeout(int closeMode);
    void openShopOnParent(int page);
    // The shop beneath (LastNode) goes back to its first page and takes the buttons.
    void backToShopFirstPage();

    int _boxID = 0;
    bool _isLock = false;
    e2d::Node* _lastNode = nullptr; // not retained: usually the prompt's own parent
    int _closeMode = kNone;
    WholeFade _fade;
};

E2D_SCREEN_LOADER(NotEnoughSpr, SpriteLoader)
