#pragma once
// The level pop-up over the map (root of "point.sbi"): the level's number, one tab per
// difficulty with its strength cost, lock and cleared star, the highest open difficulty
// chosen. Its start button checks strength and the level's advice, takes the strength and
// starts the battle through the iris and the loading screen; its close button gives the
// buttons back to the map.
#include "base/RefPtr.h"
#include "data/CheckPointDTO.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class CheckPointInfoLayer : public ScenePanel {
public:
    // The tag of the locked-tab prompt.
    static constexpr int kLockPromptTag = 99;

    E2D_CREATE_FUNC(CheckPointInfoLayer)
    ~CheckPointInfoLayer() override;

    bool init() override;
    // The timelines report to the pop-up as the backdrop fades in.
    void onEnter() override;
    // A touch ending on a tab chooses its difficulty, or shows why it is locked.
    void panelTouchEnded(const TouchAt& at) override;
    virtual CheckPointDTO* getChoosesDto() const { return _choosesDto.get(); }
    virtual void setChoosesDto(CheckPointDTO* dto) { _choosesDto = dto; }
    virtual int getCurrentChapter() const { return _currentChapter; }
    virtual void setCurrentChapter(int chapter) { _currentChapter = chapter; }
    virtual int getCurrentCheckPoint() const { return _currentCheckPoint; }
    virtual void setCurrentCheckPoint(int level) { _currentCheckPoint = level; }
    void addButton() override;

    // Fills the pop-up for chapter c, level l; the difficulty is not used for the tab.
    void initChapterInfo(int chapter, int level, int difficulty);
    void moveoutLayerAction();
    void moveoutLayerAction_startGame();
    void closeShop();
    void subStrengthSelector();
    void startGameSelector();
    // Removes a lock prompt with cleanup.
    void removeFromParent(e2d::Node* node);
    using e2d::Node::removeFromParent;

    bool getIsNormalLock() const { return _isNormalLock; }
    bool getIsHardLock() const { return _isHardLock; }
    int getCloseMode() const { return _closeMode; }

    e2d::Sprite* easy_new = nullptr;
    e2d::Sprite* easy_lock = nullptr;
    e2d::Sprite* easy_spr = nullptr;
    e2d::Label* easy_phy = nullptr;
    e2d::Sprite* easy_star_Spr = nullptr;
    e2d::Sprite* normal_spr = nullptr;
    e2d::Sprite* normal_new = nullptr;
    e2d::Sprite* normal_lock = nullptr;
    e2d::Label* normal_phy = nullptr;
    e2d::Sprite* normal_star_Spr = nullptr;
    e2d::Sprite* hard_spr = nullptr;
    e2d::Sprite* hard_new = nullptr;
    e2d::Sprite* hard_lock = nullptr;
    e2d::Label* hard_phy = nullptr;
    e2d::Sprite* hard_star_Spr = nullptr;
    e2d::Sprite* normal_spr_tip = nullptr;
    e2d::Sprite* hard_spr_tip = nullptr;
    e2d::Label* hard_spr_tip_lab = nullptr;
    e2d::Label* normal_spr_tip_lab = nullptr;
    e2d::Label* chapter_Name = nullptr;
    e2d::Sprite* closeShopLayer = nullptr;
    e2d::Sprite* startGame = nullptr;
    e2d::Sprite* menuBG = nullptr;

protected:
    CheckPointInfoLayer()
        : ScenePanel("CheckPointInfoLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    // The end of "fadeout": the close or the start the button chose.
    void fadedOut() override;
    // The record of the pop-up's level at difficulty 1 to 3; null outside the table.
    CheckPointDTO* record(int difficulty) const;
    void showCosts();
    void selectTab(int difficulty);
    void showTabLockPrompt(e2d::Sprite* tab);
    // The backdrop fades out and "fadeout" plays, then the close mode's way is taken; a file
    // without that timeline takes it at once.
    void closeBy(int closeMode);

    e2d::RefPtr<CheckPointDTO> _choosesDto;
    int _currentChapter = 1;
    int _currentCheckPoint = 1;
    bool _isNormalLock = false;
    bool _isHardLock = false;
    int _closeMode = 0;
};

E2D_SCREEN_LOADER(CheckPointInfoLayer, LayerLoader)
