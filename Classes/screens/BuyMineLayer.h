#pragma once
// The mine offer at the start of a battle (root of "mine_get.sbi"), over the battle layer while
// the battle waits in state 6: the mines owned, the price of one more (500 gold, then 4 and 10
// diamonds; at most 3, the first one free during the first-mine guide) and the start button,
// which lays the battle's mine on the play field and lets the battle go on (state 13).
#include "2d/Sprite.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}

class BuyMineLayer : public ScenePanel {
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

    // The prices, and during the first-mine guide its prompt at the buy button.
    void onEnter() override;
    void addButton() override;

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
    e2d::Sprite* menuBG = nullptr;

protected:
    BuyMineLayer()
        : ScenePanel("BuyMineLayer", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { startGameSelector(); }
    // Registers the start button (going on through "fadeout", or at once) and the buy button
    // (buying, or refusing) as asked; registerButtons empties the registry first.
    enum class Start { None, Fadeout, AtOnce };
    enum class Buy { None, Buys, Refuses };
    void registerButtons(Start start, Buy buy);
    void addButtons(Start start, Buy buy);
    // The mines the battle starts with: the owned ones, one more with face mask 9.
    static int battleMines();
    // The payment currency of minePriceType.
    int currency() const;

    int minePrice = 0;
    int minePriceType = 0;
};

E2D_SCREEN_LOADER(BuyMineLayer, LayerLoader)
