#include "monsters/MonsterWizard_2.h"

#include "2d/ActionInterval.h"
#include "base/Director.h"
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
    auto* battle = dynamic_cast<GameScene*>(scene);
    const int versus = battle ? battle->getGameVSState() : GameScene::kVsSinglePlayer;
    switch (m_Stage) {
    case 0:
        if (m_ChargeTimer <= 0.0f) {
            m_ChargeTimer = 0.0f;
            setStage(1);
        } else {
            if (getPositionX() < e2d::Director::getInstance()->getWinSize().width)
                m_ChargeTimer -= dt;
            MonsterBase::move(dt, scene);
        }
        break;
    case 1:
        if (m_ChargeTimer > 0.0f) {
            m_ChargeTimer -= dt;
        } else if (versus != GameScene::kVsLocalField && versus != GameScene::kVsSinglePlayer) {
            MonsterBase::move(dt, scene);
        } else if (m_State != kStateWalking) {
            // stands and waits
        } else if (m_IsFearState) {
            MonsterBase::move(dt, scene);
        } else {
            auto spelled = [](MonsterBase* m) { return m->getIsAddBlood(); };
            MonsterBase* target = wizardcast::pickTarget(wizardcast::candidates(battle, this, true, spelled));
            if (target) {
                if (versus == GameScene::kVsLocalField)
                    OnlineSenders::get()->monsterWizard_2Skill(m_MonsterUDID, target->getMonsterUDID());
                castSkillAddBlood(scene, target);
                m_ChargeTimer = wizardcast::kCastStand;
                setStage(2);
            } else {
                setStage(0);
                m_ChargeTimer = wizardcast::drawBetween(10.0f, 25.0f);
            }
        }
        break;
    case 2:
        if (m_ChargeTimer > 0.0f) {
            m_ChargeTimer -= dt;
        } else {
            setStage(0);
            m_ChargeTimer = wizardcast::drawBetween(10.0f, 25.0f);
            if (m_MonsterSkeleton)
                m_MonsterSkeleton->setAnimation(0, "move", true);
        }
        break;
    default: break;
    }
    wizardcast::refreshBar(this);
}

void MonsterWizard_2::castSkillAddBlood(e2d::Node* scene, e2d::Node* targetNode)
{
    m_ChargeTimer = wizardcast::kSpellTimer;
    auto* target = dynamic_cast<MonsterBase*>(targetNode);
    if (!target || target->getIsAddBlood())
        return;
    target->setIsAddBlood(true);
    if (m_MonsterSkeleton)
        m_MonsterSkeleton->setAnimation(0, "castspell", false);
    wizardcast::removeBubbles(target);
    showSpeech("talk_mwssf.sbi", kReactionSpeechSeconds);

    e2d::Sprite* cast =
        wizardcast::playSheet(this, "wizard_2_cast_Spell_spr.plist", "wizard_2_cast_Spell_%d.png", 12, false);
    cast->setScale(2.0f * m_MonsterBodyProportion);
    cast->setAnchorPoint(e2d::Vec2(0.5f, 0.2f));
    cast->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));

    // Both branches scale the target's clock with the caster's fire factor: kept as the battle
    // has always played.
    const auto targetTimeScale = [this, target] {
        return target->getMonsterBaseTimeScale() * target->getAcceleratedAniScale() * target->getAddBloodAniScale() *
            target->getBulletSlowSpdScale() * m_FireAcceleratedAniScale;
    };
    auto* battle = dynamic_cast<GameScene*>(scene);
    if (battle && battle->getFaceMaskID() == 14) {
        target->runAction(e2d::ScaleBy::create(kGrowSeconds, 0.66f));
        target->setAddBloodAniScale(1.5f);
        if (target->monsterScheduler)
            target->monsterScheduler->setTimeScale(targetTimeScale());
        return;
    }

    e2d::Sprite* glow = wizardcast::playImages(target, "wizard_2_Spell_Big_%d.png", 5);
    glow->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    glow->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    glow->setScale(target->getMonsterBodyProportion());
    glow->setLocalZOrder(-2);

    e2d::__Dictionary* heals = GameConfig::getInstance()->getWizard_Hot_InfoDic();
    auto* heal = heals ? dynamic_cast<Wizard_Hot_Info*>(heals->objectForKey(std::to_string(m_MonsterID))) : nullptr;
    if (heal) {
        target->setHotTimer(kFirstTick);
        target->setHotTime(heal->getHotTime());
        target->setHotBlood(heal->getHotBlood());
    }
    target->runAction(e2d::ScaleBy::create(kGrowSeconds, 1.5f));
    target->setAddBloodAniScale(0.8f);
    if (skel::SkeletonAnimation* skeleton = target->getMonsterSkeleton())
        skeleton->setTimeScale(targetTimeScale());
}
