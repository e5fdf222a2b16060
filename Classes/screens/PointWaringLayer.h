#pragma once
// The level advice (root of "point_pay_attention.sbi"), shown in place of a campaign start when
// the player's weapon skill or face mask is below what the level asks for. The weapon advice
// offers start-anyway (the strength charge and the iris into the battle) and go-and-upgrade;
// the two face-mask advices (boxes 41 and 42) offer only the face-mask screen and close.
#include <functional>
#include <string>

#include "base/RefPtr.h"
#include "data/CheckPointDTO.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class PointWaringLayer : public ScenePanel {
public:
    // The two face-mask advices.
    static constexpr int kMaskLevel2Box = 41;
    static constexpr int kMaskLevel3Box = 42;

    E2D_CREATE_FUNC(PointWaringLayer)

    // The box's picture shows as the advice enters.
    void onEnter() override;
    bool init() override;
    // The level to start; retained.
    virtual CheckPointDTO* getChoosesDto() const { return ChoosesDto.get(); }
    virtual void setChoosesDto(CheckPointDTO* level) { ChoosesDto = level; }
    void addButton() override;
    virtual int getBoxID() const { return BoxID; }
    virtual void setBoxID(int id) { BoxID = id; }

    // The picture of a weapon box (skill s, required level r: "pay_attention_word_s_(r-1).png")
    // or of a face-mask box; empty for a box the advice rule never gives.
    static std::string picture(int boxId);
    static bool isMaskBox(int boxId) { return boxId == kMaskLevel2Box || boxId == kMaskLevel3Box; }

    // Shows the box's picture; the face-mask boxes swap the buttons for btn3 and close.
    void initPicture();
    // Start anyway: "fadeout", then startGame.
    void moveoutLayerStartGame();
    // Takes the level's strength, then startGameSelector.
    void startGame();
    // The chosen level and the iris into the loading screen; the screen leaves at once.
    void startGameSelector();
    // To the upgrade screen over a new main menu.
    void backToMenu();
    // To the face-mask screen over a new main menu.
    void gotoMaskLayer();
    // Back to the screen beneath (and its banner); nothing is taken.
    void closeLayerSelector();

    e2d::Sprite* btn1 = nullptr;
    e2d::Sprite* btn2 = nullptr;
    e2d::Sprite* btn3 = nullptr;
    e2d::Sprite* closeShopLayer = nullptr;
    e2d::Sprite* wordSpr = nullptr;

protected:
    // The file names no backdrop, so none fades in; the buttons are given a touch where the
    // screen has it.
    PointWaringLayer()
        : ScenePanel("PointWaringLayer", Style::Timelined, Space::OnScreen)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { startGame(); }
    // The screen file over the place beneath the advice at z-order 10, in the advice's stead;
    // prepare, when given, sets the screen up before it enters.
    void openOverPlaceBeneath(const char* fileName, const std::function<void(e2d::Node*)>& prepare = nullptr);

    e2d::RefPtr<CheckPointDTO> ChoosesDto;
    int BoxID = 0;
};

E2D_SCREEN_LOADER(PointWaringLayer, LayerLoader)
