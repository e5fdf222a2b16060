/*
 * Presents a newly gained skill or battle feature on a mock-up of the battle HUD, then hands
 * control back to the battle. The chosen level's key and guideMode pick a table row, which
 * supplies the pictures, the flight and the method that ends the show. initSkillInfo dresses the
 * screen on entry; when "fadeInAction" ends, skillRunAnimation sends the item to its control and
 * starts a timer for the end method. The row is looked up again for the flight, so guideMode and
 * the chosen level must be set before entry and stay unchanged until then.
 */
#include "meta/SkillGetGuide.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "data/tables/WeaponPictures.h"
#include "data/tables/WeaponRows.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "screens/HudLayer.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// How the presented item reaches the mock-up HUD.
enum class Flight {
    Skill,    // a skill's copy on a curve to its slot, which fades in
    FadeAway, // the mines: the icon fades where it stands
    Fury,     // the fury's burning copy to the energy icon, whose group fades in
    Speed,    // the speed copy to the speed button
    AutoFire, // the auto-fire copy to its icon, the count fading in
};

// One presentation. With weapon 0 both name and word must be set, because they are turned into
// strings; with a weapon number they are not read and may be null. A null copy means that nothing
// flies.
struct Presentation {
    int key;
    int mode; // 0: any guideMode
    const char* icon;
    int weapon; // a weapon's title and words by its number; 0: the two below
    const char* name;
    const char* word;
    const char* titles; // "%d" for 1 to 5
    Flight flight;
    const char* copy;
    // Read only for Flight::Skill, where slot - 1 indexes an array of four; the other rows leave
    // it 0.
    int slot; // the landing slot of a skill, 1 to 4
    // Seconds from the start of the flight to the end method. It must outlast the movement: the
    // skills' curve takes 0.75 of its 0.8, the fading mines 0.4 of 0.5, the straight flights 0.6
    // of 0.7.
    float endAfter;
    void (SkillGetGuide::*end)();
};

const char kSkillTitles[] = "skill_unlock_%d.png";
const char kSystemTitles[] = "system_unlock_%d.png";

// The presentations by level key: skills 2, 3 and 4 after the wins of 1-1, 1-4 and 2-2, the
// mines at the start of 1-3 and the fury after its win, double speed at 1-6, auto-fire at 2-1.
const Presentation kPresentations[] = {
    {tables::kWeaponGiftLevels[1], 0, "skill_1.png", 2, nullptr, nullptr, kSkillTitles, Flight::Skill,
        "person_skill_2.png", 4, 0.8f, &SkillGetGuide::skillGetEnd},
    {tables::kWeaponGiftLevels[2], 0, "skill_2.png", 3, nullptr, nullptr, kSkillTitles, Flight::Skill,
        "person_skill_3.png", 3, 0.8f, &SkillGetGuide::skillGetEnd},
    {tables::kWeaponGiftLevels[3], 0, "skill_3.png", 4, nullptr, nullptr, kSkillTitles, Flight::Skill,
        "person_skill_4.png", 2, 0.8f, &SkillGetGuide::skillGetEnd},
    {131, 1, "mine_icon.png", 0, "mine_unlock.png", "mine_unlock_word.png", kSystemTitles, Flight::FadeAway, nullptr, 0,
        0.5f, &SkillGetGuide::mineGetEnd},
    {131, 2, "violent_icon_guide.png", 0, "violent_unlock.png", "violent_unlock_word.png", kSystemTitles, Flight::Fury,
        "violent_icon_guide.png", 0, 0.7f, &SkillGetGuide::violentGetEnd},
    {161, 0, "speedup_icon.png", 0, "speed_up_unlock.png", "speed_up_unlock_word.png", kSystemTitles, Flight::Speed,
        "speedup_2_1.png", 0, 0.7f, &SkillGetGuide::mineGetEnd},
    {211, 0, "auto_icon.png", 0, "automitic_unlock.png", "automitic_unlock_word.png", kSystemTitles, Flight::AutoFire,
        "automitic_icon.png", 0, 0.7f, &SkillGetGuide::autofireGetEnd},
};

// The first fitting row wins. Key 131 stands in two rows told apart by mode: 1 gives the mines, 2
// the fury, and 3 would match neither. Key 161 has mode 0 and so gives double speed whatever
// guideMode is.
const Presentation* presentationFor(int key, int mode)
{
    for (const Presentation& p : kPresentations)
        if (p.key == key && (p.mode == 0 || p.mode == mode))
            return &p;
    return nullptr;
}

// Null both when no level is chosen and when its key has no row, so callers test just once.
const Presentation* chosenPresentation(int mode)
{
    CheckPointDTO* chosen = GameConfig::getInstance()->getChoosedDto();
    return chosen ? presentationFor(chosen->levelKey(), mode) : nullptr;
}

// The fury's flames over an icon, looping.
void addFuryFire(e2d::Sprite* icon)
{
    e2d::Sprite* fire = e2d::Sprite::create("violent_fire_1.png");
    if (!icon || !fire)
        return;
    // Placed by fractions of the icon's size: on an icon of 100 by 100 the flames sit at (48.1,
    // 94.2), close to its top edge.
    const e2d::Size size = icon->getContentSize();
    fire->setPosition(e2d::Vec2(0.481f * size.width, 0.942f * size.height));
    fire->setScale(2.0f);
    // As a child of the icon the fire moves and shrinks with it, which the flying fury copy relies
    // on.
    icon->addChild(fire);
    fire->runAction(screens::loopPictureFrames("violent_fire_%d.png", 1, 3, 0.1f));
}

// A node shown from opacity 0, fading in after the wait.
void fadeInFromNothing(e2d::Node* node, float wait, float duration)
{
    if (!node)
        return;
    // Needed for nodes hidden earlier, such as the skill slots. Opacity drops to 0 in the same
    // step, so the node does not flash up before the fade.
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(e2d::Sequence::create(e2d::DelayTime::create(wait), e2d::FadeTo::create(duration, 255), nullptr));
}

} // namespace

bool SkillGetGuide::init()
{
    if (!e2d::Layer::init())
        return false;
    // The default suits rows for any mode and the mines; the fury's row needs 2, set after
    // creation.
    guideMode = 1;
    return true;
}

std::vector<scenemembers::Slot> SkillGetGuide::members()
{
    using scenemembers::slot;
    return {slot("skill_GetIcon", skill_GetIcon), slot("skilItem1", skilItem1), slot("skilItem2", skilItem2),
        slot("skilItem3", skilItem3), slot("skilItem4", skilItem4), slot("skillIconLayer", skillIconLayer),
        slot("skillNameSpr", skillNameSpr), slot("skillWordSpr", skillWordSpr), slot("gameSpeedBtn", gameSpeedBtn),
        slot("autoFireBtn", autoFireBtn), slot("autoFireCountLab", autoFireCountLab),
        slot("autoFireIcon", autoFireIcon), slot("cannonEnergyIcon", cannonEnergyIcon), slot("title1", title1),
        slot("title2", title2), slot("title3", title3), slot("title4", title4), slot("title5", title5)};
}

void SkillGetGuide::onEnter()
{
    ScenePanel::onEnter();
    initSkillInfo();
}

// There is nothing to press here: the presentation ends by its own timer.
void SkillGetGuide::addButton() { }

void SkillGetGuide::removeButton() { }

void SkillGetGuide::initSkillInfo()
{
    // The slots are used without a null check, here and in the flight, so the screen file must
    // provide them.
    for (e2d::Sprite* slot : {skilItem1, skilItem2, skilItem3, skilItem4})
        slot->setVisible(false);
    // The mock-up shows only the control the item lands on: its speed button would stand bright
    // over the dim on the real one.
    gameSpeedBtn->setVisible(false);
    const Presentation* shown = chosenPresentation(guideMode);
    if (!shown) {
        // Its openers keep to the table: any other level would wait for an end that never comes.
        e2d::log("skill presentation: nothing to present for this level (guideMode %d)", guideMode);
        return;
    }
    screens::showPicture(skill_GetIcon, shown->icon);
    // A weapon's pictures come from its number, the others straight from the row.
    const std::string name = shown->weapon ? tables::newWeaponTitlePicture(shown->weapon) : shown->name;
    const std::string word = shown->weapon ? tables::newWeaponWordsPicture(shown->weapon) : shown->word;
    screens::showPicture(skillNameSpr, name.c_str());
    screens::showPicture(skillWordSpr, word.c_str());
    // Each title node gets its own numbered picture: for a skill, title2 shows
    // "skill_unlock_2.png".
    e2d::Sprite* titles[] = {title1, title2, title3, title4, title5};
    for (int n = 1; n <= 5; ++n) {
        char picture[32];
        std::snprintf(picture, sizeof picture, shown->titles, n);
        screens::showPicture(titles[n - 1], picture);
    }
    if (shown->flight == Flight::Fury)
        addFuryFire(skill_GetIcon);
    if (shown->flight == Flight::AutoFire)
        autoFireBtn->setVisible(true);
    // Brings back the button hidden above, for the one flight that lands on it.
    if (shown->flight == Flight::Speed)
        gameSpeedBtn->setVisible(true);
}

void SkillGetGuide::completedAnimationSequenceNamed(const char* name)
{
    // Other sequences, among them the "fadeOutAction" started below, must not launch the flight a
    // second time.
    if (!name || std::strcmp(name, "fadeInAction") != 0)
        return;
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeOutAction");
    skillRunAnimation();
}

void SkillGetGuide::skillRunAnimation()
{
    const Presentation* shown = chosenPresentation(guideMode);
    if (!shown)
        return;
    // Every position is taken in the space of the node the copy flies in.
    e2d::Node* hudMock = skilItem4->getParent();
    // The fury's copy flies on this layer at its own z-order, the other copies inside the mock-up
    // HUD.
    e2d::Node* copyParent = shown->flight == Flight::Fury ? static_cast<e2d::Node*>(this) : hudMock;
    // Goes through world space because the icon and the targets need not share a parent with the
    // copy.
    auto at = [copyParent](e2d::Node* member) { return copyParent->convertToNodeSpace(nodes::worldPosition(member)); };

    e2d::Sprite* copy = nullptr;
    // The icon is hidden only once a copy stands in its place. If the picture cannot be loaded the
    // icon stays, the target still fades in and the end method still runs.
    if (shown->copy && copyParent && (copy = e2d::Sprite::create(shown->copy)) != nullptr) {
        copy->setPosition(at(skill_GetIcon));
        copyParent->addChild(copy, shown->flight == Flight::Fury ? kFuryCopyZ : 0);
        skill_GetIcon->setVisible(false);
    }

    switch (shown->flight) {
    case Flight::Skill: {
        e2d::Sprite* slots[] = {skilItem1, skilItem2, skilItem3, skilItem4};
        // Slots count from 1: the row for weapon 2 has slot 4 and lands on skilItem4.
        e2d::Sprite* slot = slots[shown->slot - 1];
        if (copy) {
            const e2d::Vec2 start = copy->getPosition();
            // Both control points are this one, which gives a single bend. With skilItem4 at x 500
            // and a start at y 300 it lies at (450, 180).
            const e2d::Vec2 bend(at(skilItem4).x * 0.9f, start.y * 0.6f);
            e2d::e2dBezierConfig curve;
            curve.controlPoint_1 = bend;
            curve.controlPoint_2 = bend;
            curve.endPosition = at(slot) + e2d::Vec2(0.0f, 12.0f);
            // The ease starts the copy slowly and speeds it up toward the slot.
            copy->runAction(e2d::Spawn::create(e2d::EaseSineIn::create(e2d::BezierTo::create(0.75f, curve)),
                e2d::ScaleTo::create(0.4f, 1.0f), nullptr));
        }
        // Starts together with the flight and takes 0.7 s against the curve's 0.75, so the slot is
        // fully shown just before the copy lands.
        fadeInFromNothing(slot, 0.0f, 0.7f);
        break;
    }
    case Flight::FadeAway: skill_GetIcon->runAction(e2d::FadeTo::create(0.4f, 0)); break;
    case Flight::Fury:
        if (copy) {
            // Gives the copy the icon's content width before it shrinks: an icon 90 wide and a
            // copy 60 wide make 1.5.
            copy->setScale(skill_GetIcon->getContentSize().width / copy->getContentSize().width);
            addFuryFire(copy);
            copy->runAction(e2d::Spawn::create(
                e2d::MoveTo::create(0.6f, at(cannonEnergyIcon)), e2d::ScaleTo::create(0.5f, 0.5f), nullptr));
        }
        fadeInFromNothing(cannonEnergyIcon->getParent(), 0.0f, 0.3f);
        break;
    case Flight::Speed:
        if (copy)
            copy->runAction(e2d::MoveTo::create(0.6f, at(gameSpeedBtn)));
        break;
    case Flight::AutoFire:
        if (copy)
            copy->runAction(e2d::Spawn::create(
                e2d::MoveTo::create(0.6f, at(autoFireIcon)), e2d::ScaleTo::create(0.5f, 0.8f), nullptr));
        fadeInFromNothing(autoFireCountLab, 0.0f, 0.5f);
        break;
    }

    // The timer runs on this layer and not on the copy, so the end comes even when nothing flew.
    // The method pointer is captured by value because this local is gone by then.
    void (SkillGetGuide::*end)() = shown->end;
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(shown->endAfter), e2d::CallFunc::create([this, end] { (this->*end)(); }), nullptr));
}

GameScene* SkillGetGuide::battle()
{
    auto* scene = dynamic_cast<GameScene*>(getParent());
    if (!scene)
        e2d::log("skill presentation: not over a battle; no state to hand on");
    return scene;
}

// Sets the state and moves the buttons to the HUD, but leaves this layer attached; removing it is
// up to the caller. Off a battle it changes nothing and answers null.
GameScene* SkillGetGuide::handBack(int state)
{
    GameScene* scene = battle();
    if (!scene)
        return nullptr;
    scene->setGameState(state);
    ZBButton::getInstance()->changeLayer(this, scene->getHud());
    return scene;
}

void SkillGetGuide::removeOverBattle()
{
    if (!getParent())
        return;
    // The end method runs from this layer's own action, so the layer must stay alive past its
    // removal.
    menupopup::keepUntilFrameEnd(this);
    getParent()->removeChild(this, true);
}

// Unlike mineGetEnd, this leaves the presentation on the battle.
void SkillGetGuide::skillGetEnd() { handBack(GameScene::kStateWon); }

void SkillGetGuide::violentGetEnd() { handBack(GameScene::kStateWon); }

// Also ends the double-speed presentation. handBack must come first, since it finds the battle
// through the parent that the removal clears.
void SkillGetGuide::mineGetEnd()
{
    handBack(GameScene::kStateDemonstrationCheck);
    removeOverBattle();
}

void SkillGetGuide::autofireGetEnd()
{
    if (GameScene* scene = handBack(GameScene::kStateDemonstrationCheck)) {
        // With a HUD of another type the cast gives null and showAutoFireOn does nothing.
        showAutoFireOn(dynamic_cast<HudLayer*>(scene->getHud()));
    }
    removeOverBattle();
}

// Shows the button on the real HUD with the stored count, 3 reading "x3"; the count itself is not
// changed.
void SkillGetGuide::showAutoFireOn(HudLayer* hud)
{
    if (!hud)
        return;
    char count[24];
    std::snprintf(count, sizeof count, "x%d", UserData::getInstance()->getAutoSightCount());
    hud->autoFireCountLab->setString(count);
    hud->autoFireBtn->setVisible(true);
}
