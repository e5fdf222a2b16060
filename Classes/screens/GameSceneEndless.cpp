// What the snowball and the air-force scenes share: the run's set-up, its start, the worn
// mask's level and the end of the run with its booking and result panel.
#include <cstdio>
#include <string>

#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/UserDefault.h"
#include "battle/GameScene.h"
#include "battle/GameSceneSkillSupport.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/HudLayer.h"
#include "screens/SkillBtn.h"
#include "shell/TDTalkingDataManager.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace {

// The format must take exactly one int. The text is copied into the returned string, so the local
// buffer may end here, and snprintf cuts anything longer than 63 characters.
std::string endlessText(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Daily slot 5 counts the runs of both modes.
constexpr int kEndlessDailySlot = 5;
constexpr int kEndlessMaskButtonTag = 4;

} // namespace

// Each mode's init calls this once GameScene::init has succeeded. It counts the run as it starts,
// so a run that is broken off still counts for the daily slot.
void GameScene::setUpEndlessRun(int gameMode, int waveCount)
{
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const std::string progressKey = endlessText("dailyTask_Progress_%d", kEndlessDailySlot);
    const int progress = store->getIntegerForKey(progressKey.c_str()) + 1;
    store->setIntegerForKey(progressKey.c_str(), progress);
    // The equality writes the state once, as the count passes 2: the first run stores 1 and leaves
    // the state alone, the second makes it claimable, and a third leaves whatever state stands by
    // then.
    if (progress == 2)
        store->setIntegerForKey(
            endlessText("dailyTask_State_%d", kEndlessDailySlot).c_str(), UserData::kDailyTaskClaimable);
    reportTaskProgress(1.0f, 10062);
    GameConfig::getInstance()->setEndlessWaveCount(waveCount);
    setIsEndlessMode(true);
    setGameMode(gameMode);
}

// The test is strict, so a time left of exactly 0 still runs. Without a HudLayer the answer is
// false, and the modes then do not end a run by time.
bool GameScene::endlessTimeIsUp() const
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    return hud && hud->modeTimeLeft < 0.0f;
}

// Runs in kStateGuideStart and leaves the battle in kStateBeforeStart. modePlan names the
// GameConfig method that gives the mode's wave plan. The snowball mode comes back here after each
// plan it wins, so everything below must stand being done again in the middle of a run.
void GameScene::prepareEndlessRun(GameWaveInfo* (GameConfig::*modePlan)())
{
    UserData* data = UserData::getInstance();
    if (auto* hud = dynamic_cast<HudLayer*>(m_Hud)) {
        hud->modeTimeWarned = false;
        // The labels show the saved sum plus what this run has collected but not yet paid: 500
        // saved and 30 collected read 530.
        HudLayer::showCount(hud->moneyLab, hud->getAddGold() + data->getUserMoney());
        HudLayer::showCount(hud->diamondLab, data->getUserDiamond() + hud->getAddDiamond());
    }
    if (e2d::Sprite* dress = faceMaskSprite())
        dress->setVisible(false);

    SkillBtn* maskButton = nullptr;
    // The walk resets each button and only remembers the mask button; taking it out waits until
    // the walk is over.
    eachSkillButton([&maskButton](SkillBtn* button) {
        button->setCoolDownTimer(0.0f);
        button->setCoolDownTime(button->getBaseCoolDownTime());
        removeChildrenTagged(button, kMaskEffectTag);
        if (e2d::ProgressTimer* shade = button->getCoolDownShade())
            shade->setPercentage(0.0f);
        if (button->getTag() == kEndlessMaskButtonTag)
            maskButton = button;
    });
    if (maskButton) {
        // The array may hold the last reference.
        e2d::RefPtr<SkillBtn> keep(maskButton);
        maskButton->removeFromParentAndCleanup(true);
        m_SkillBtnArray->removeObject(maskButton, true);
    }

    // The mask's effects go back to neutral, with both scales at 1, so nothing from an earlier
    // plan reaches into the next one.
    MaskSkillTimeLeft = 0.0f;
    GodAttackScale = 1.0f;
    GhostCoolDownScale = 1.0f;
    MaskSkillActive = false;
    setFaceGod_Ghost_State(kMaskPowerNone);

    GameConfig* config = GameConfig::getInstance();
    config->initEndlessWaveInfo();
    setMonsterRefreshInfo((config->*modePlan)());
    BattleTime = 0.0f;
    BattleDuration = config->getMaxTimer();
    setMineCount(data->getMineCount());
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // Set last, because the next update acts on this state and expects the plan, the times and the
    // buttons to be in place.
    setGameState(kStateBeforeStart);
}

// The records are keyed by the mask's ID as decimal text, so mask 16 is looked up under "16". With
// an ID below 1 or no record, the level and its info both stay as they were.
void GameScene::refreshWornFaceMaskLevel()
{
    const int mask = getFaceMaskID();
    if (mask < 1)
        return;
    e2d::__Dictionary* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
    auto* record = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(endlessText("%d", mask))) : nullptr;
    if (!record) {
        e2d::log("endless run: face mask %d has no record; its level stays as it was", mask);
        return;
    }
    const int level = UserData::getInstance()->getFaceMaskLevel(mask);
    setFaceMaskLevel(level);
    e2d::__Dictionary* levels = record->getFaceMaskLevelDic();
    // A level without an entry sets the info to null; the info of the former level is not kept.
    setFaceMaskLevelDTO(
        levels ? dynamic_cast<FaceMaskLevelInfo*>(levels->objectForKey(endlessText("%d", level))) : nullptr);
}

// The property that holds the percentage differs from mask to mask. A value of 20 gives 0.2, which
// adds 30 to 150 collected gold; a mask not listed here gives no bonus.
float GameScene::endlessBonusFraction() const
{
    int property = 0;
    switch (getFaceMaskID()) {
    case 3: property = 1; break;
    case 16:
    case 17: property = 4; break;
    case 18: property = 3; break;
    case 19: property = 2; break;
    default: return 0.0f;
    }
    return faceMaskProperty(property) / 100.0f;
}

EndLessFaildLayer* GameScene::openEndlessResult(const EndlessTakings& takings)
{
    // The run's figures are written before the panel enters; the HUD's hints stay up beside it.
    EndLessFaildLayer* panel = nullptr;
    // The lambda fills the locals by reference and panel is read right after the call, so
    // openOverBattle has to run it before it returns.
    e2d::Node* screen = openOverBattle(
        "EndLessFaildLayer.sbi", kEndlessResultZ, true,
        [&](e2d::Node* opened) {
            panel = dynamic_cast<EndLessFaildLayer*>(opened);
            if (!panel)
                return;
            panel->goldCount = takings.gold;
            panel->additionGoldCount = takings.bonus;
            panel->diamondCount = takings.diamonds;
            panel->sunkCount = sunkMoneyCount;
            panel->timeUp = endlessTimeIsUp();
        },
        HudHints::kKeep);
    if (!panel) {
        // A screen with some other root has opened. The buttons are switched from it back to the
        // HUD before it is removed, while both nodes still exist.
        if (screen) {
            if (m_Hud)
                ZBButton::getInstance()->changeLayer(screen, m_Hud);
            screen->removeFromParent();
        }
        e2d::log("endless run: \"EndLessFaildLayer.sbi\" gives no result panel; the run is booked all the same");
    }
    return panel;
}

// Reached from kStateLost, both when the time is up and when the battle is lost. The sums are
// booked before the panel opens, so the booking does not depend on the panel. Without a HudLayer
// nothing is booked and the panel gets the takings' default values.
void GameScene::endEndlessRun()
{
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    EndlessTakings takings;
    if (auto* hud = dynamic_cast<HudLayer*>(m_Hud)) {
        takings.gold = static_cast<float>(hud->getAddGold());
        takings.diamonds = static_cast<float>(hud->getAddDiamond());
        takings.bonus = endlessBonusFraction() * takings.gold;
        // Truncated once, after gold and bonus are added.
        UserData* data = UserData::getInstance();
        const float gold = takings.gold;
        const float bonus = takings.bonus;
        // With 1000 saved, 155 gold and a bonus of 23.25 the sum is 1178.25, and 1178 is stored.
        data->setUserMoney(static_cast<int>(static_cast<float>(data->getUserMoney()) + gold + bonus));
        data->setUserDiamond(static_cast<int>(static_cast<float>(data->getUserDiamond()) + takings.diamonds));
        TDTalkingDataManager::getInstance()->onReward(takings.diamonds, "夺宝掉落钻石");
        data->setDiamondBySnowBallMode(
            static_cast<int>(static_cast<float>(data->getDiamondBySnowBallMode()) + takings.diamonds));
        data->setMoneyBySnowBallMode(
            static_cast<int>(static_cast<float>(data->getMoneyBySnowBallMode()) + gold + bonus));
        for (int task : {10026, 10027, 10028, 10029})
            reportTaskProgress(gold + bonus, task);
        // The labels add these counts to the saved sums, which now include them; left standing,
        // the gains would be shown twice and could be booked again.
        hud->setAddGold(0);
        hud->setAddDiamond(0);
    }
    openEndlessResult(takings);
    // Leaving kStateLost keeps the next update from booking the run a second time. It also makes
    // HudLayer::addGain turn away coins that land from now on.
    setGameState(kStateEnded);
    pauseArray(m_CannonBallArray.get());
    pauseArray(m_MonsterArray.get());
}
