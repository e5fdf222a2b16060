#pragma once
// The HUD of the local field in an online battle (root of "1v1_1p.sbi", z-order 950 on the
// field): both players' avatars, the two progress bars the field feeds every frame, the skill
// slots, the five catch counters of the own view and the five send buttons of the opponent's
// view. Touching the opponent's avatar slides the mirror field in; the own avatar slides it
// out. Touches it does not claim reach the battle, so the player keeps aiming through it.
#include <array>

#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

class CatchMonsterInfoDTO;
class GameScene_Battle_1P;
class MonsterBase;

class HudLayer_Battle_1P : public e2d::Layer,
                           public PanelTouches,
                           public scenebuilder::SBMemberVariableAssigner,
                           public ZBButtonDelegate,
                           public scenebuilder::NodeLoaderListener {
public:
    static constexpr int kCatchSlots = 5;

    E2D_CREATE_FUNC(HudLayer_Battle_1P)
    ~HudLayer_Battle_1P() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual e2d::__Array* getSkillBtnArray() const { return SkillBtnArray.get(); }
    virtual void setSkillBtnArray(e2d::__Array* array) { SkillBtnArray = array; }
    void addButton() override;
    void removeButton() override;
    virtual int getGameSpeedLevel() const { return GameSpeedLevel; }
    virtual void setGameSpeedLevel(int level) { GameSpeedLevel = level; }
    virtual int getAddGold() const { return AddGold; }
    virtual void setAddGold(int gold) { AddGold = gold; }
    virtual e2d::__Dictionary* getCatchMonsterDic() const { return CatchMonsterDic.get(); }
    virtual void setCatchMonsterDic(e2d::__Dictionary* dic) { CatchMonsterDic = dic; }

    // Every scene-file member must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // Builds the bars and the avatars; the face-mask id is accepted and not used.
    void initElements(int faceMaskId);
    // The five catch records, bound to the two lists.
    void initCatchMonsterLayer();
    // Sends one caught monster of the slot (game event 17); nothing while its count is 0.
    void putMonsterSelector(int slot);

    // The catch slot (1 to 5) a monster of the own field fills when it finishes, 0 for none.
    static int catchSlotOf(const MonsterBase* monster);
    // The monster id of a slot (a send carries it); 0 for any other number.
    static int slotMonsterId(int slot);
    // A finished monster of the own field counts in its slot (never one the opponent sent).
    void catchMonster(const MonsterBase* monster);
    // The slot's record; null outside 1 to 5 or before initCatchMonsterLayer.
    CatchMonsterInfoDTO* catchRecord(int slot) const;

    // ---- members ----
    e2d::RefPtr<e2d::__Array> SkillBtnArray;
    int GameSpeedLevel = 2;
    int AddGold = 0;
    e2d::RefPtr<e2d::__Dictionary> CatchMonsterDic;
    e2d::Sprite* skilItem1 = nullptr;
    e2d::Sprite* skilItem2 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;
    e2d::Sprite* skilItem4 = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* p1Icon = nullptr;
    e2d::Sprite* p2Icon = nullptr;
    e2d::Layer* putMonsterListLayer = nullptr;
    e2d::Sprite* monster_get_list = nullptr;
    e2d::Sprite* selfProgressBG = nullptr;
    e2d::Sprite* selfProgressPoint = nullptr;
    e2d::Sprite* otherProgressBG = nullptr;
    e2d::Sprite* otherProgressPoint = nullptr;
    e2d::Sprite* prompt1p = nullptr;
    e2d::Sprite* prompt2p = nullptr;
    e2d::RefPtr<e2d::ProgressTimer> selfProgressBar;
    e2d::RefPtr<e2d::ProgressTimer> otherProgressBar;

protected:
    HudLayer_Battle_1P()
        : PanelTouches(this, Space::InPanel)
    {
    }
    // A touch that starts on a control stays with the HUD; the icons and the monster buttons
    // act on their release, which the battle gets too.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& at) override;
    void panelTouchCancelled(const TouchAt& at) override;

private:
    std::array<scenemembers::Slot, 15> members();
    // The local field this HUD sits on; null when the parent is something else.
    GameScene_Battle_1P* field();
    void showOpponent();
    void hideOpponent();
    // The avatar picture clipped to the icon; the icon keeps its frame without a picture.
    void clipAvatar(e2d::Sprite* icon, e2d::Texture2D* picture);
};

E2D_SCREEN_LOADER(HudLayer_Battle_1P, LayerLoader)
