/*
 * Casts a spell that makes a monster grow and heal over time, stepping through the stages of
 * wizardcast::step. move only describes this kind of wizard; castSkillAddBlood does the work once
 * startCast has accepted and marked the target. Face mask 14 turns the effect round: the target
 * shrinks and its clock runs faster, with no glow and no healing.
 */
#include "monsters/MonsterWizard_2.h"

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "base/LegacyDictionary.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "monsters/MonsterWizard_1.h"
#include "skel/SkeletonAnimation.h"
#include "versus/OnlineSenders.h"

#include <string>

namespace {
constexpr float kGrowSeconds = 0.6f;
constexpr float kFirstTick = 0.1f;
bool healing(MonsterBase* monster) { return monster->getIsAddBlood(); }
} // namespace

MonsterWizard_2* MonsterWizard_2::create() { return finishCreate(new MonsterWizard_2()); }

MonsterWizard_2::MonsterWizard_2() { m_ChargeTimer = 5.0f; }

bool MonsterWizard_2::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setChargeTimer(wizardcast::drawBetween(5.0f, 10.0f));
    return true;
}

void MonsterWizard_2::move(float dt, e2d::Node* scene)
{
    const wizardcast::Kind heal{true, false, true, healing, &OnlineSenders::monsterWizard_2Skill,
        [](MonsterBase* wizard, e2d::Node* on, MonsterBase* target) {
            static_cast<MonsterWizard_2*>(wizard)->castSkillAddBlood(on, target);
        },
        [](MonsterBase*) {
            return wizardcast::Rest{"move", 10.0f, 25.0f};
        }};
    wizardcast::step(this, m_Stage, m_ChargeTimer, dt, scene, heal);
}

void MonsterWizard_2::castSkillAddBlood(e2d::Node* scene, e2d::Node* targetNode)
{
    MonsterBase* target =
        wizardcast::startCast(this, m_ChargeTimer, targetNode, healing, [](MonsterBase* m) { m->setIsAddBlood(true); },
            true, {"wizard_2_cast_Spell_spr.plist", "wizard_2_cast_Spell_%d.png", 12, 0.2f});
    if (!target)
        return;

    // Both branches scale the target's clock with the caster's fire factor: kept as the battle
    // has always played.
    const auto targetTimeScale = [this, target] {
        // Reads the target's factors at the moment of the call, so setAddBloodAniScale has to run
        // before it in both branches.
        return target->getMonsterBaseTimeScale() * target->getAcceleratedAniScale() * target->getAddBloodAniScale() *
            target->getBulletSlowSpdScale() * m_FireAcceleratedAniScale;
    };
    auto* battle = dynamic_cast<GameScene*>(scene);
    if (battle && battle->getFaceMaskID() == 14) {
        // With the other factors at 1 the scheduler runs at 1.5, while the body goes down to 0.66
        // of its present size.
        target->runAction(e2d::ScaleBy::create(kGrowSeconds, 0.66f));
        target->setAddBloodAniScale(1.5f);
        if (target->monsterScheduler)
            target->monsterScheduler->setTimeScale(targetTimeScale());
        return;
    }

    // Five images at 0.05 s each loop every 0.25 s.
    e2d::Sprite* glow = wizardcast::playImages(target, "wizard_2_Spell_Big_%d.png", 5);
    glow->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    glow->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    glow->setScale(target->getMonsterBodyProportion());
    glow->setLocalZOrder(-2);

    e2d::__Dictionary* heals = GameConfig::getInstance()->getWizard_Hot_InfoDic();
    // The heal figures are looked up by the caster's monster id, written as a decimal string.
    // Without a record the target still glows and grows, but its heal timer and amounts stay
    // untouched.
    auto* heal = heals ? dynamic_cast<Wizard_Hot_Info*>(heals->objectForKey(std::to_string(m_MonsterID))) : nullptr;
    if (heal) {
        target->setHotTimer(kFirstTick);
        target->setHotTime(heal->getHotTime());
        target->setHotBlood(heal->getHotBlood());
    }
    // ScaleBy multiplies the present scale, so a monster at 0.8 ends at 1.2 after 0.6 s. Its
    // animation slows to 0.8 meanwhile.
    target->runAction(e2d::ScaleBy::create(kGrowSeconds, 1.5f));
    target->setAddBloodAniScale(0.8f);
    if (skel::SkeletonAnimation* skeleton = target->getMonsterSkeleton())
        skeleton->setTimeScale(targetTimeScale());
}
