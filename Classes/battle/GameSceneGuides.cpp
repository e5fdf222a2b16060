// The battle's steps between its set-up and the running battle (unlock presentations,
// face-mask try-outs, the demonstration guide, the mine offer, the start prompts) and after
// the last wave of a won level (the new skill or face mask in its gift box). Each step runs
// in one frame and then waits for the screen it opened to set the next state.
#include <cstdio>
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "data/tables/WeaponRows.h"
#include "meta/FaceMaskTryOutGuide.h"
#include "meta/SkillGetGuide.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace {

constexpr int kPromptTag = 1024;
constexpr int kSkillPromptTag = 1025;
constexpr int kHandTag = 99;
constexpr int kMineOfferZ = 998;
constexpr int kPromptZ = 10;
// A prompt shown as it is added, not after a wait.
constexpr float kShownAtOnce = -1.0f;

// The masks lent for a try-out: the level key, the mask, when its prompt shows, and the
// number that tells "prompt10.sbi" what to show.
struct LentMask {
    int key, mask;
    float promptDelay;
};
const LentMask kLentMasks[] = {{171, 5, 18.0f}, {261, 18, 28.0f}, {361, 17, 40.0f}, {461, 16, 18.0f}};

const LentMask* lentMask(int key)
{
    for (const LentMask& lent : kLentMasks)
        if (lent.key == key)
            return &lent;
    return nullptr;
}

int maskPromptNumber(int mask)
{
    switch (mask) {
    case 5: return 5;
    case 16: return 10;
    case 17: return 11;
    case 18: return 12;
    default: return 0;
    }
}

// The levels that open the demonstration guide at every start.
const int kDemonstrationKeys[] = {111, 112, 121, 122, 151, 212, 231, 271, 311, 331, 371, 411, 412, 451};

bool isDemonstrationKey(int key)
{
    for (int k : kDemonstrationKeys)
        if (k == key)
            return true;
    return false;
}

// A mask the player has been shown but does not own yet.
bool maskNotOwned(int mask)
{
    const int state = UserData::getInstance()->getFaceMaskState(mask);
    return state == UserData::kMaskUnowned || state == UserData::kMaskOnSale;
}

} // namespace

e2d::Node* GameScene::openOverBattle(
    const char* file, int z, bool takeButtons, const std::function<void(e2d::Node*)>& beforeAdding, HudHints hints)
{
    e2d::Node* screen = screens::openScreenFile(file);
    if (!screen)
        return nullptr;
    if (hints == HudHints::kClose)
        closeHudHints();
    if (beforeAdding)
        beforeAdding(screen);
    if (takeButtons && m_Hud)
        ZBButton::getInstance()->changeLayer(m_Hud, screen);
    addChild(screen, z);
    return screen;
}

e2d::Node* GameScene::openDemonstration() { return openOverBattle("GuideLayer_BG_1.sbi", kGuideZ, true); }

e2d::Node* GameScene::openSkillPresentation(int guideMode, bool takeButtons)
{
    // The presentation's own backdrop fades out as its item flies to the mock-up HUD: the
    // battle's dim, raised over the real HUD, keeps that HUD out of sight beneath it.
    dimOverHud();
    return openOverBattle("skillGetGuideLayer.sbi", overHudZ(), takeButtons, [guideMode](e2d::Node* screen) {
        if (auto* presentation = dynamic_cast<SkillGetGuide*>(screen))
            presentation->guideMode = guideMode;
    });
}

void GameScene::dimOverHud()
{
    closeHudHints();
    if (!DimOverlay)
        return;
    DimOverlay->stopAllActions();
    DimOverlay->runAction(e2d::FadeTo::create(0.2f, 255));
    AimDimmed = false;
    DimOverlay->setLocalZOrder(overHudZ());
}

void GameScene::liftDimUnderHud()
{
    // Raised over the HUD for a presentation, it is put back when a start one ends.
    if (!DimOverlay || DimOverlay->getLocalZOrder() == kDimZ)
        return;
    DimOverlay->stopAllActions();
    DimOverlay->setLocalZOrder(kDimZ);
    DimOverlay->runAction(e2d::FadeTo::create(0.2f, 0));
}

int GameScene::overHudZ() const { return HudLayer::kOverBattleZ; }

void GameScene::chooseStartGuide()
{
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    GameConfig* config = GameConfig::getInstance();
    config->setTryFaceMaskID(0);
    config->setTryFaceMaskState(GameConfig::kTryOutNone);

    UserData* data = UserData::getInstance();
    const int key = levelKey();
    const bool mines = key == 131 && data->getMineUnlockGuideState() == 1;
    const bool doubleSpeed = key == 161 && data->getDoubleSpeedUnlockGuideState() == 1;
    const bool autoFire = key == 211 && data->getAutofireUnlockGuideState() == 1;
    if (mines || doubleSpeed || autoFire) {
        // Flags go to 2 before the screen shows, so an interrupted guide is not shown again.
        if (mines)
            data->setMineUnlockGuideState(2);
        if (doubleSpeed)
            data->setDoubleSpeedUnlockGuideState(2);
        if (autoFire) {
            data->setAutofireUnlockGuideState(2);
            data->setAutoSightCount(data->getAutoSightCount() + 3);
        }
        openSkillPresentation(1, true);
        m_GameState = kStateUnlockGuide;
        return;
    }
    const LentMask* lent = lentMask(key);
    if (lent && maskNotOwned(lent->mask)) {
        if (e2d::Node* guide = screens::openScreenFile("mask_guide2.sbi")) {
            if (auto* tryOut = dynamic_cast<FaceMaskTryOutGuide*>(guide))
                tryOut->setFaceMaskID(lent->mask);
            if (m_Hud)
                ZBButton::getInstance()->changeLayer(m_Hud, guide);
            addChild(guide, kGuideZ);
        }
        config->setTryFaceMaskID(lent->mask);
        m_GameState = kStateUnlockGuide;
        return;
    }
    m_GameState = kStateDemonstrationCheck;
}

void GameScene::chooseDemonstration()
{
    // A start presentation has ended: the battle comes back out from under its dim.
    liftDimUnderHud();
    if (!isDemonstrationKey(levelKey())) {
        m_GameState = kStateMineOfferCheck;
        return;
    }
    openDemonstration();
    m_GameState = kStateDemonstration;
}

void GameScene::chooseMineOffer()
{
    // The mines have been presented (the first start of level 131).
    if (UserData::getInstance()->getMineUnlockGuideState() != 2) {
        m_GameState = kStateBeforeStart;
        return;
    }
    openOverBattle("mine_get.sbi", kMineOfferZ, true);
    m_GameState = kStateMineOffer;
}

e2d::Node* GameScene::addStartPrompt(
    const char* file, int tag, const char* userObject, e2d::Node* parent, e2d::Vec2 position, float shownAfter, int z)
{
    if (!parent)
        return nullptr;
    e2d::Node* prompt = screens::openScreenFile(file);
    if (!prompt)
        return nullptr;
    prompt->setTag(tag);
    if (userObject)
        prompt->setUserObject(e2d::__String::create(userObject));
    prompt->setPosition(position);
    parent->addChild(prompt, z);
    screens::keepInsideDesignArea(prompt);
    if (shownAfter >= 0.0f) {
        prompt->setVisible(false);
        prompt->runAction(e2d::Sequence::create(e2d::DelayTime::create(shownAfter), e2d::Show::create(), nullptr));
    }
    return prompt;
}

void GameScene::addStartPrompts(HudLayer* hud, int key)
{
    UserData* data = UserData::getInstance();
    // Over a skill slot: in the slot's parent, 0.4 of the slot's height above it (the bubbles'
    // files anchor them by their foot, so that the button they point at shows whole).
    auto above = [this](const char* file, const char* what, e2d::Sprite* slot, float delay) {
        if (!slot)
            return;
        const e2d::Vec2 at(slot->getPositionX(), slot->getPositionY() + 0.4f * slot->getContentSize().height);
        addStartPrompt(file, kSkillPromptTag, what, slot->getParent(), at, delay, kPromptZ);
    };

    struct SkillPrompt {
        int key;
        int (UserData::*flag)();
        void (UserData::*setFlag)(int);
        const char* what;
        e2d::Sprite* slot;
        float delay;
    };
    const SkillPrompt skills[] = {
        {121, &UserData::getUserSkill2GuideState, &UserData::setUserSkill2GuideState, "4", hud->skilItem4, 8.0f},
        {151, &UserData::getUserSkill3GuideState, &UserData::setUserSkill3GuideState, "3", hud->skilItem3, 28.0f},
        {231, &UserData::getUserSkill4GuideState, &UserData::setUserSkill4GuideState, "2", hud->skilItem2, 25.0f},
    };
    for (const SkillPrompt& p : skills) {
        if (p.key != key || (data->*p.flag)() != 1)
            continue;
        (data->*p.setFlag)(2);
        above("prompt9.sbi", p.what, p.slot, p.delay);
    }
    if (key == 161 && data->getGameSpeedLevelGuideState() == 1 && hud->gameSpeedBtn) {
        data->setGameSpeedLevelGuideState(2);
        hud->placeHintUnder(addStartPrompt("prompt6.sbi", kPromptTag, nullptr, hud, e2d::Vec2::ZERO, kShownAtOnce, 0),
            hud->gameSpeedBtn);
    }
    if (key == 211) {
        if (data->getAutoAttackGuideState() == 1 && hud->autoFireBtn) {
            data->setAutoAttackGuideState(2);
            hud->placeHintUnder(
                addStartPrompt("prompt3.sbi", kPromptTag, nullptr, hud, e2d::Vec2::ZERO, kShownAtOnce, 0),
                hud->autoFireBtn);
        } else if (data->getAutoAttackGuideState() == 2) {
            data->setAutoAttackGuideState(3);
        }
    }

    float maskDelay = 0.0f;
    if (const LentMask* lent = lentMask(key)) {
        m_FaceMaskID = lent->mask;
        maskDelay = lent->promptDelay;
    }
    if (m_FaceMaskID != 0 && maskNotOwned(m_FaceMaskID)) {
        char what[16];
        std::snprintf(what, sizeof what, "%d", maskPromptNumber(m_FaceMaskID));
        above("prompt10.sbi", what, hud->skilItem1, maskDelay);
    }
}

void GameScene::startRunning()
{
    applyBattleTimeScale();
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (hud)
        addStartPrompts(hud, levelKey());
    showTalkBubble("talk_starttalk_%d.sbi", 4);

    if (m_Person) {
        e2d::Sprite* mask = faceMaskSprite();
        if (m_FaceMaskID == 0) {
            if (mask)
                mask->setVisible(false);
        } else {
            // Only a HUD with skill places takes the mask's button.
            initfaceMaskSkill(m_FaceMaskID);
            if (mask) {
                char face[48], glow[48];
                std::snprintf(face, sizeof face, "mask_dress_face_%d.png", m_FaceMaskID);
                std::snprintf(glow, sizeof glow, "mask_dress_effect_big_%d.png", m_FaceMaskID);
                mask->setVisible(true);
                screens::showPicture(mask, face);
                screens::showPicture(dynamic_cast<e2d::Sprite*>(mask->getChildByTag(kFaceMaskTag)), glow);
                placeFaceMask();
            }
        }
    }
    m_GameState = kStateRunning;
}

void GameScene::chooseSkillAward()
{
    int chapter = 0, level = 0, difficulty = 0;
    chosenLevel(chapter, level, difficulty);
    UserData* data = UserData::getInstance();
    // Only the first win of a frontier level awards anything.
    const bool frontier = data->getUserChapter() == chapter && data->getUserCheckPoint() == level &&
        data->getUserDifficulty() == difficulty;
    const int key = chapter * 100 + level * 10 + difficulty;
    for (int weapon = 2; frontier && weapon <= tables::kWeaponCount; ++weapon)
        if (key == tables::kWeaponGiftLevels[static_cast<size_t>(weapon - 1)]) {
            pickUpNewSkillSelector(weapon);
            m_GameState = kStateSkillAward;
            return;
        }
    if (frontier && key == 131) {
        openSkillPresentation(2, false); // the fury presentation
        m_GameState = kStateSkillAward;
        return;
    }
    m_GameState = kStateMaskAwardCheck;
}

void GameScene::chooseMaskAward()
{
    UserData* data = UserData::getInstance();
    int mask = 0;
    switch (levelKey()) {
    case 151:
        mask = 1;
        if (data->getFaceMaskOpenState() == 1)
            data->setFaceMaskOpenState(2);
        break;
    case 281: mask = 3; break;
    case 381: mask = 7; break;
    case 481: mask = 4; break;
    default: break;
    }
    if (mask != 0 && data->getFaceMaskState(mask) == UserData::kMaskUnowned) {
        pickUpNewSkillSelector(mask + 100);
        m_GameState = kStateMaskAward;
        return;
    }
    m_GameState = kStateAwardsDone;
}

void GameScene::pickUpNewSkillSelector(int id)
{
    dimOverHud();
    e2d::Sprite* box = e2d::Sprite::create("getskill_box_close.png");
    if (!box)
        return;
    AwardBox = box;
    const e2d::Size size = getContentSize();
    addChild(box, (DimOverlay ? DimOverlay->getLocalZOrder() : overHudZ()) + 1);
    box->setScale(0.7f);
    box->setPosition(e2d::Vec2(0.5f * size.width, 1.4f * size.height));
    box->setOpacity(0);

    if (e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png")) {
        const e2d::Size boxSize = box->getContentSize();
        const e2d::Size handSize = hand->getContentSize();
        hand->setPosition(
            e2d::Vec2(0.35f * boxSize.width - 0.6f * handSize.width, 0.2f * boxSize.height - 0.6f * handSize.height));
        hand->setScale(1.5f / box->getScale());
        box->addChild(hand, 0, kHandTag);
        hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(1)));
    }
    if (id >= 101)
        box->setTag(id - 100);

    const e2d::Size window = e2d::Director::getInstance()->getWinSize();
    const int arrived = id <= 100 ? kStateSkillBoxArrived : kStateMaskBoxArrived;
    box->runAction(e2d::Sequence::create(e2d::FadeTo::create(0.3f, 255),
        e2d::EaseSineIn::create(e2d::MoveTo::create(0.5f, e2d::Vec2(0.5f * window.width, 0.5f * window.height))),
        e2d::CallFunc::create([this, arrived] { m_GameState = arrived; }), nullptr));
}
