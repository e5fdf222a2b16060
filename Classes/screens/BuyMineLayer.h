#pragma once
// The mine offer at the start of a battle (root of "mine_get.sbi"), over the battle layer while
// the battle waits in state 6: the mines owned, the price of one more (500 gold, then 4 and 10
// diamonds; at most 3, the first one free during the first-mine guide) and the start button,
// which lays the battle's mine on the play field and lets the battle go on (state 13).
#include <array>

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
}

class BuyMineLayer : public e2d::Layer,
                     public scenebuilder::SBMemberVariableAssigner,
                     public ZBButtonDelegate,
                     public scenebuilder::SBAnimationManagerDelegate,
                     public scenebuilder::NodeLoaderListener {
public:
    static constexpr int kMostMines = 3;
    // Tag of the guide prompt and of the refusal prompt.
    static constexpr int kPromptTag = 1024;
    // The play field's z-order of the laid mine.
    static constexpr int kMineZ = 502;
    // The currencies of minePriceType.
    static constexpr int kGold = 1;
    static constexpr int kDiamonds = 2;

    E2D_CREATE_FUNC(BuyMineLayer)
    ~BuyMineLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    void removeButton() override;
    // The eight members must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // The start button: plays "fadeout", whose end goes on with the battle.
    void moveoutLayerAction();
    // The price of the next mine, the labels and which buttons are live.
    void setMineCountLab();
    void buyMineSelector();
    void showCanNotBuyAlert();
    // Lays the battle's mine, sets state 13, hands the buttons to the HUD and removes the screen.
    void startGameSelector();

    // The first-mine guide: not yet shown, at the frontier 1-3 easy.
    static bool isGuideActive();
    int getMinePrice() const { return minePrice; }
    int getMinePriceType() const { return minePriceType; }

    e2d::Sprite* startGame = nullptr;
    e2d::Sprite* buyBtn = nullptr;
    e2d::Label* countLab = nullptr;
    e2d::Label* minePriceLab = nullptr;
    e2d::Sprite* maxWord = nullptr;
    e2d::Sprite* priceIcon = nullptr;
    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;

protected:
    BuyMineLayer() = default;

private:
    std::array<scenemembers::Slot, 8> members();
    // Empties the registry, then registers the start button (going on through "fadeout", or at
    // once) and the buy button (buying, or refusing) as asked.
    enum class Start { None, Fadeout, AtOnce };
    enum class Buy { None, Buys, Refuses };
    void registerButtons(Start start, Buy buy);
    // The mines the battle starts with: the owned ones, one more with face mask 9.
    static int battleMines();
    // The payment currency of minePriceType.
    int currency() const;

    int minePrice = 0;
    int minePriceType = 0;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(BuyMineLayer, LayerLoader)
