#pragma once
// Demonstration 6 (root of "GuideLayer6.sbi"): the versus battle on one screen. The own field
// (`layer1`, hero in "faxing01") and the opponent's (`layer2`, hero in "faxing02", hidden until
// the script slides it in) each hold a cannon, a hero and ten monsters; a versus HUD shows
// the two players' icons, a progress bar per player, the monsters got and the monsters to
// send, and three skill slots. After a slow-motion drag both cannons fire on their own every
// 0.8 s at their field's leftmost monster; the reward monster's death flies an energy spark
// to the HUD, the view slides to the opponent's field, a monster is sent there and the view
// slides back. The script ends at step 9.
//
// The fields share three things with the own cannon: field 2's shots leave from `cannon`'s
// muzzle, its projectiles burst on the same ground line, and its monsters' death bursts are
// drawn in `layer1`.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

namespace e2d {
class Label;
}

class Guide_6 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_6)
    ~Guide_6() override;

    // The step the script stops at, and what the help page writes once it has seen it.
    static constexpr int kEndStep = 9;
    static constexpr int kWatchedStep = 11;
    // The spawn number of the own field's reward monster.
    static constexpr int kRewardUDID = 99;
    // The HUD cells of the monster kind the script shows.
    static constexpr int kShownKindTag = 3;

    // One monster of a field: the table row it takes its stats from, the id it carries, its
    // speed, blood and x.
    struct Row {
        int table;
        int id;
        float speed;
        float blood;
        float x;
    };

    bool init() override;
    // Builds both fields and the HUD.
    void onEnter() override;

    // The own field, the pointing hand, overlay and aim dots, and the schedules; the node
    // argument is not used.
    void initGameLayer(e2d::Node* unused);
    // The opponent's field.
    void initGameLayer2();
    // The HUD's lists, bars and skill icons.
    void initHudLayer();

    // Every 0.8 s from step 2 on: both heroes and cannons play their shot and both fire.
    void autoFire(float dt);
    // One ball in the field's layer from `cannon`'s muzzle: along `cannon`'s angle in steps 3
    // and 4, else aimed at the field's leftmost monster with the field's cannon turned to it.
    void cannonFire(e2d::Node* parent, int field);
    using Guide_Base::cannonFire;

    GAME_FIELD_RETAIN(e2d::__Array*, CannonBallArray2)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterArray2)

    // Scene-file members (weak: the layer's tree holds them).
    e2d::Sprite* cannonPoint1 = nullptr;
    e2d::Sprite* personPoint1 = nullptr;
    e2d::Sprite* monsterPoint1 = nullptr;
    e2d::Sprite* mineSprPoint1 = nullptr;
    e2d::Sprite* flag1 = nullptr;
    e2d::Sprite* cannonPoint2 = nullptr;
    e2d::Sprite* personPoint2 = nullptr;
    e2d::Sprite* monsterPoint2 = nullptr;
    e2d::Sprite* mineSprPoint2 = nullptr;
    e2d::Sprite* flag2 = nullptr;
    e2d::Sprite* skilItem4 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;
    e2d::Sprite* skilItem2 = nullptr;
    e2d::Layer* layer1 = nullptr;
    e2d::Layer* layer2 = nullptr;
    e2d::Layer* putMonsterListLayer = nullptr;
    e2d::Sprite* monster_get_list = nullptr;
    e2d::Layer* skillIconLayer = nullptr;
    e2d::Sprite* p2Icon = nullptr;
    e2d::Sprite* p1Icon = nullptr;
    e2d::Sprite* otherProgressBG = nullptr;
    e2d::Sprite* selfProgressBG = nullptr;
    e2d::Sprite* selfProgressPoint = nullptr;
    e2d::Sprite* otherProgressPoint = nullptr;

    // The opponent's field (weak: children of `layer2`) and the two bars (children of their
    // frames).
    e2d::Sprite* person2 = nullptr;
    Cannon* cannon2 = nullptr;
    e2d::ProgressTimer* selfProgress = nullptr;
    e2d::ProgressTimer* otherProgress = nullptr;

    // The HUD cell of the kind in a list, and a cell's parts; null when missing.
    static e2d::Node* cellOf(e2d::Node* list, int kind);
    static e2d::Label* counterOf(e2d::Node* node);

protected:
    Guide_6();
    const char* className() const override { return "Guide_6"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    // The fields' monsters are made by initGameLayer and initGameLayer2.
    void addMonsters() override { }
    void runStep(float dt) override;
    // Both fields' projectiles, the removal, both fields' monsters and bars, and the removal
    // of the last monster that died.
    void battlePass(float dt) override;

private:
    // The field's ten monsters into its layer and list.
    void addFieldMonsters(e2d::Layer* field, e2d::__Array* list, const Row* rows, bool reward);
    // A monster of the table row on its height band at x in the field; null (logged) when the
    // row or the monster is missing.
    MonsterBase* addBandedMonster(
        e2d::Layer* field, e2d::__Array* list, int tableId, int monsterId, float speed, float blood, float x);
    // The drag's end: the hand becomes the tapping hand.
    void endFirstDrag();
    // The hand shown, pointing at the node, fading away after the pause.
    void pointHandAt(e2d::Node* node, bool fadeAfterPause);
    void opponentViewOn();
    void opponentViewOff();
    // The monster of kind 2 goes to the opponent's field, marked as sent by player 1.
    void sendMonster();
    // One field's projectiles against its monsters, puffs into its layer.
    void fieldShots(e2d::__Array* shots, e2d::__Array* targets, e2d::Node* field, float dt);
    // One field's monsters; the last dead one becomes `dead`; the field's bar follows its
    // leftmost counted monster.
    void fieldMonsters(e2d::__Array* list, e2d::Node* field, bool own, float dt, MonsterBase*& dead);
    // The energy spark from the dead reward monster to its HUD cell.
    void flySpark(MonsterBase* monster, e2d::Node* field);
    void sparkArrived(e2d::Node* spark);
};

E2D_SCREEN_LOADER(Guide_6, LayerLoader)
