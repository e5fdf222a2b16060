// The worn face mask's skill button and the skills that launch nothing: the god effect of
// mask 16 (skill 5), the ghost effect of mask 17 (skill 6), the fear of mask 19 (skill 9) and
// mask 21's skill 13, which only cools down.
#include <vector>

#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/GameSceneSkillSupport.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "screens/SkillBtn.h"
#include "versus/HitMonsterObj.h"
#include "versus/OnlineSenders.h"

namespace {

constexpr int kFaceMaskButtonTag = 4;
constexpr int kGodSkillEvent = 10;
constexpr int kGhostSkillEvent = 11;
constexpr int kGhostSkillID = 11;
// The effect loops have eight images, so one turn at this rate lasts two thirds of a second.
constexpr float kSkillEffectFrame = 1.0f / 12.0f;

// Both wizard classes count as fearful whatever their flag says. Standing monsters and those
// already in fear are refused, so a second use does not start the fear again on the same monster.
bool canFear(MonsterBase* monster)
{
    const bool fearful =
        monster->getIsCanFear() || dynamic_cast<MonsterWizard_2*>(monster) || dynamic_cast<MonsterWizard_1*>(monster);
    const int state = monster->getState();
    return fearful && !monster->getIsInvincible() && !monster->getIsInGrass() && state != MonsterBase::kStateInAir &&
        state != MonsterBase::kStateDying && state != MonsterBase::kStateFinished && monster->getSpeed() > 0.0f &&
        !monster->getIsFearState();
}

} // namespace

// Each character of properties is one digit naming a property the caller is about to read: "12"
// asks for properties 1 and 2. Numbers above 9 cannot be written this way. Callers must stop on
// false, before they read the values.
bool GameScene::faceMaskDataUsable(const char* properties, const char* what)
{
    // Points at the first digit whose property has no text. It also stays null when the level row
    // itself is absent, so the result below tests both.
    const char* missing = nullptr;
    if (getFaceMaskLevelDTO()) {
        for (const char* p = properties; *p && !missing; ++p)
            if (!faceMaskPropertyText(*p - '0'))
                missing = p;
    }
    const bool usable = getFaceMaskLevelDTO() && !missing;
    // The flag lets only the first failure reach the log, whichever caller meets it.
    if (!usable && !FaceMaskDataLogged) {
        FaceMaskDataLogged = true;
        if (missing)
            e2d::log("battle: face mask %d at level %d has no property %c; %s", m_FaceMaskID, m_FaceMaskLevel, *missing,
                what);
        else
            e2d::log("battle: face mask %d has no level %d in the mask table; %s", m_FaceMaskID, m_FaceMaskLevel, what);
    }
    return usable;
}

void GameScene::initfaceMaskSkill(int faceMaskId)
{
    // The air-force mode's own skill bar takes the first slots: the mask's button goes third.
    const std::array<e2d::Sprite*, 4> places = skillPlaces();
    // The slot serves as a template: the button takes its parent, position and scale, and a slot
    // that is in no parent gives no button.
    e2d::Sprite* slot = m_GameMode == 3 ? places[2] : places[0];
    if (!slot->getParent())
        return;
    const SkillBtn::FaceMaskButton* row = SkillBtn::faceMaskButton(faceMaskId);
    // row->reads lists the properties this mask depends on, so the cool-down read further down has
    // been checked here.
    if (!row || !faceMaskDataUsable(row->reads, "the mask gives no skill button"))
        return;
    SkillBtn* button = SkillBtn::create();
    if (!button)
        return;
    // A cool-down property of 0 means that the row's fixed time counts; any other number is looked
    // up at the mask's level.
    const float coolDown = row->coolDownProperty != 0 ? faceMaskProperty(row->coolDownProperty) : row->coolDown;
    button->initSkillBtn(
        e2d::__String::create("progressBar_SkillImg.png"), e2d::__String::create(row->icon), 1, coolDown, row->skillID);
    button->setView(this);
    slot->getParent()->addChild(button, 0, kFaceMaskButtonTag);
    button->setPosition(slot->getPosition());
    button->setScale(slot->getScale());
    places[0]->setVisible(false);
    // From here on eachSkillButton also visits the mask's own button, which is why startSkill6 has
    // to tell it apart by its skill ID.
    if (m_SkillBtnArray)
        m_SkillBtnArray->addObject(button);
}

void GameScene::addMaskEffectSprites(bool god, float frameSeconds)
{
    const char* format = god ? "god_Skill_eft_%d.png" : "ghost_Skill_eft_%d.png";
    // Each loop gets the same tag, so the effects can be found on the buttons again by
    // kMaskEffectTag.
    eachSkillButton([format, frameSeconds](
                        SkillBtn* button) { addFrameLoop(button, format, 1, 8, frameSeconds, 2.4f, kMaskEffectTag); });
}

// Does nothing while a mask power runs, so a second call neither adds effects nor renews the time.
// Property 1 is the attack gain in percent and property 2 the duration.
void GameScene::startSkill5()
{
    if (MaskSkillActive)
        return;
    showSkillTalk("talk_usesll.sbi");
    if (m_GameVSState != kVsMirroredField)
        playBattleEffect("mask16_char1.mp3");
    addMaskEffectSprites(true, kSkillEffectFrame);
    const float p1 = faceMaskProperty(1);
    const float p2 = faceMaskProperty(2);
    MaskSkillActive = true;
    MaskSkillTimeLeft = p2;
    // A property of 30 gives a scale of 1.3, which applyFaceMaskAttack multiplies into the base
    // attack of each shot it is given.
    GodAttackScale = p1 / 100.0f + 1.0f;
    if (m_GameVSState == kVsLocalField)
        OnlineSenders::get()->castFaceMaskSKillSelector(kGodSkillEvent);
}

// Shares MaskSkillActive and MaskSkillTimeLeft with startSkill5, so the god and ghost powers
// exclude each other and one timer serves both.
void GameScene::startSkill6()
{
    if (MaskSkillActive)
        return;
    showSkillTalk("talk_usegmj.sbi");
    MaskSkillActive = true;
    const float p1 = faceMaskProperty(1);
    MaskSkillTimeLeft = faceMaskProperty(2);
    // Property 1 is the percentage taken off the cool-downs: 20 gives 0.8, and a button of 30
    // seconds then needs 24.
    GhostCoolDownScale = 1.0f - p1 / 100.0f;
    eachSkillButton([this](SkillBtn* button) {
        // A button still cooling down is ready a tenth of a second later; the ghost's own
        // button keeps its full cool-down.
        button->setCoolDownTimer(0.1f);
        // The shortened time comes from the button's base time, so an earlier shortening is not
        // applied twice.
        const float base = button->getBaseCoolDownTime();
        button->setCoolDownTime(button->getSkillID() == kGhostSkillID ? base : base * GhostCoolDownScale);
        addFrameLoop(button, "ghost_Skill_eft_%d.png", 1, 8, kSkillEffectFrame, 2.4f, kMaskEffectTag);
    });
    if (m_GameVSState == kVsLocalField)
        OnlineSenders::get()->castFaceMaskSKillSelector(kGhostSkillEvent);
}

// The mirrored field chooses no monsters itself. The local field decides who is frightened and
// sends the numbers, so both sides agree.
void GameScene::startSkill9()
{
    if (m_GameVSState == kVsMirroredField)
        return;
    // Every monster is tested before any is frightened.
    std::vector<MonsterBase*> frightened;
    // An empty entry ends the walk, while an entry of another class is only passed over.
    for (ssize_t i = 0; m_MonsterArray && i < m_MonsterArray->count(); ++i) {
        e2d::Ref* entry = m_MonsterArray->getObjectAtIndex(i);
        if (!entry)
            break;
        auto* monster = dynamic_cast<MonsterBase*>(entry);
        if (monster && canFear(monster))
            frightened.push_back(monster);
    }
    e2d::__Array* sent = e2d::__Array::create();
    // The record takes the monster's number, which is how the other side can tell which one to
    // frighten. With nobody frightened the local field still sends the list, empty.
    for (MonsterBase* monster : frightened) {
        HitMonsterObj* record = HitMonsterObj::create();
        record->setMonsterUDID(monster->getMonsterUDID());
        sent->addObject(record);
        monster->faceMaskFearSelector();
    }
    if (m_GameVSState == kVsLocalField)
        OnlineSenders::get()->faceMask_Fear_Skill(sent);
}

void GameScene::startSkill13()
{
    // Mask 21's button only cools down: its robot is the frame's.
}
