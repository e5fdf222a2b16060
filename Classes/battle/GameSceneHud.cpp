// The battle layer's parts that go through the HUD, the skill buttons, the maps' hazards and
// the battle's report seams.
#include <array>
#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/MainTaskManager.h"
#include "toolkit/ScreenSupport.h"

#include "base/StringUtils.h"
#include "battle/BattleReports.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_4.h"
#include "monsters/MonsterShip.h"
#include "screens/HudLayer.h"
#include "screens/SkillBtn.h"
#include "toolkit/BattleSound.h"
#include "versus/HudLayer_Battle_1P.h"

namespace {

// The gap kept between the HUD and a boat or a health bar.
constexpr float kHudClearance = 4.0f;

} // namespace

// The value is an amount of change and may be negative, as when breakIce passes -1.
void GameScene::reportTaskProgress(float value, int udid)
{
    // The mirrored opponent field replays the opponent's battle: its progress is not ours.
    if (m_GameVSState == kVsMirroredField)
        return;
    battlereports::taskProgress(value, udid);
}

void GameScene::playBattleEffect(const char* file) { battlesound::playEffect(file, false, 1.0f, 0.0f, 1.0f); }

// The HUD may be of another type, such as the online battle's, so methods that need HudLayer check
// its type and otherwise do nothing.
bool GameScene::hasHudLayer() const { return dynamic_cast<HudLayer*>(m_Hud) != nullptr; }

e2d::Node* GameScene::campaignHud() const { return hasHudLayer() ? m_Hud : nullptr; }

// When it returns false, bottom is left as it was, so the caller must test the result before using
// it.
bool GameScene::topRowBottom(float& bottom) const
{
    auto* hud = dynamic_cast<HudLayer*>(campaignHud());
    if (hud)
        bottom = hud->topBandBottom();
    return hud != nullptr;
}

e2d::Label* GameScene::hudGainCounter(e2d::Node* hud, int kind)
{
    auto* layer = dynamic_cast<HudLayer*>(hud);
    if (!layer)
        return nullptr;
    // Kind 2 stands for diamonds, and any other kind gets the money label.
    return kind == 2 ? layer->diamondLab : layer->moneyLab;
}

void GameScene::addHudGain(e2d::Node* hud, int kind, int amount)
{
    if (auto* layer = dynamic_cast<HudLayer*>(hud))
        layer->addGain(kind, amount);
}

void GameScene::keepBoatAboveSkillRow(MonsterBase* boat)
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    auto* ship = dynamic_cast<MonsterShip*>(boat);
    e2d::Node* parent = boat ? boat->getParent() : nullptr;
    if (!hud || !ship || !ship->shipSpr || !parent)
        return;
    // Boats sail in from the right edge, through the skill row's columns.
    const float rise = hud->skillRowTop() + kHudClearance - screens::shownExtent(ship->shipSpr).getMinY();
    if (rise <= 0.0f)
        return;
    screens::shiftInWorld(boat, e2d::Vec2(0.0f, rise));
}

// Lowers health bars that would reach into the HUD's top band and lets them return once there is
// room. For each bar it remembers the monster's own height for it, the home, and the height left
// here, which lets the next frame tell the two apart.
void GameScene::keepBarsBelowTopBand()
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (!hud || !m_MonsterArray)
        return;
    const float limit = hud->topBandBottom() - kHudClearance;
    // Filled into a kept buffer and swapped, so a frame allocates nothing once it has grown.
    std::vector<BarPlace>& kept = BarPlacesNext;
    kept.clear();
    for (e2d::Ref* object : *m_MonsterArray) {
        auto* monster = dynamic_cast<MonsterBase*>(object);
        e2d::Node* bar = monster && monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
        // The bar's holder must hang directly on the monster, because the shift below is worked
        // out in the monster's units.
        if (!bar || bar->getParent() != monster)
            continue;
        // A height other than the one left here was set by the monster: its new home.
        float home = bar->getPositionY();
        for (const BarPlace& p : BarPlaces)
            if (p.bar == bar && p.placed == home)
                home = p.home;
        // Put back before measuring, so the shift is worked out from the home height and does not
        // build up from frame to frame.
        bar->setPositionY(home);
        const e2d::Vec2 top =
            bar->convertToWorldSpace(e2d::Vec2(0.5f * bar->getContentSize().width, bar->getContentSize().height));
        if (top.y > limit) {
            // Lowered by the excess, in the monster's own units.
            const float excess =
                monster->convertToNodeSpace(top).y - monster->convertToNodeSpace(e2d::Vec2(top.x, limit)).y;
            bar->setPositionY(home - excess);
        }
        kept.push_back({bar, home, bar->getPositionY()});
    }
    // Bars not met in this frame were not copied, so the swap forgets them.
    BarPlaces.swap(kept);
}

void GameScene::refreshHudLabels()
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (!hud)
        return;
    UserData* data = UserData::getInstance();
    // Other screens write these labels too: the text is formatted again unless the label still
    // shows what this wrote for the same value, where setting it would change nothing.
    auto show = [](e2d::Label* label, int value, ShownCount& shown) {
        if (!shown.text.empty() && shown.value == value && label->getString() == shown.text)
            return;
        HudLayer::showCount(label, value);
        shown.value = value;
        shown.text = label->getString();
    };
    if (hud->moneyLab)
        show(hud->moneyLab, data->getUserMoney() + hud->getAddGold(), HudMoneyShown);
    if (hud->diamondLab)
        show(hud->diamondLab, data->getUserDiamond() + hud->getAddDiamond(), HudDiamondShown);
}

void GameScene::configureHud()
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (!hud)
        return;
    UserData* data = UserData::getInstance();
    // The elements are set up before the lines below show, hide or repaint them.
    hud->initElements(m_FaceMaskID);
    auto showParent = [](e2d::Node* node, bool visible) {
        if (node && node->getParent())
            node->getParent()->setVisible(visible);
    };
    const bool timed = m_GameMode == 1 || m_GameMode == 3;
    if (timed) {
        // These lengths are also the divisors in stepHudProgress; both places must change
        // together, or the bar would not start full.
        hud->modeTimeLeft = m_GameMode == 1 ? 200.0f : 120.0f;
        if (hud->autoFireBtn)
            hud->autoFireBtn->setVisible(false);
    }
    showParent(hud->progressBG, !timed);
    showParent(hud->snowBall_progressBG, timed);
    showParent(hud->cannonEnergyBG, data->getCannonFurySkillState() != 1);

    initSkillArray();

    const int saved = data->getGameSpeedLevel();
    if (saved == 2 || saved == 1) {
        hud->setGameSpeedLevel(saved);
        screens::showPicture(hud->gameSpeedBtn, saved == 2 ? "speedup_2_1.png" : "speedup_1_1.png");
    }
    // The scale follows the HUD's level, which may have been set before this method. At other
    // levels the scale keeps its value.
    if (hud->getGameSpeedLevel() == 2)
        m_GameSpeedScale = 2.2f;
    else if (hud->getGameSpeedLevel() == 1)
        m_GameSpeedScale = 1.5f;
}

void GameScene::stepHudProgress(float dt)
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (!hud)
        return;
    if (m_GameMode == 1 || m_GameMode == 3) {
        hud->modeTimeLeft -= dt;
        // The bar shows the time left, so it runs down: 50 of 200 seconds gives 25 percent.
        if (hud->snowBall_progressBar)
            hud->snowBall_progressBar->setPercentage(hud->modeTimeLeft * 100.0f / (m_GameMode == 1 ? 200.0f : 120.0f));
        // The flag lets this happen once. Without it, each later frame would start another endless
        // pulse on the icon.
        if (hud->modeTimeLeft < 30.0f && !hud->modeTimeWarned) {
            hud->modeTimeWarned = true;
            if (hud->snowBall_progressIcon)
                hud->snowBall_progressIcon->runAction(e2d::RepeatForever::create(
                    e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleTo::create(0.3f, 1.4f)),
                        e2d::EaseSineOut::create(e2d::ScaleTo::create(0.3f, 1.0f)), nullptr)));
        }
    } else if (hud->progressBar) {
        // Outside the timed modes the bar fills up: 45 of 180 seconds gives 25 percent. A zero
        // duration shows an empty bar and avoids a division by zero.
        hud->progressBar->setPercentage(BattleDuration != 0.0f ? BattleTime / BattleDuration * 100.0f : 0.0f);
    }
}

void GameScene::clearHudAutoAim()
{
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    if (!hud)
        return;
    if (hud->autofireOpenEft)
        hud->autofireOpenEft->setColor(e2d::Color3B::GRAY);
    hud->removeHints();
}

void GameScene::closeHudHints()
{
    if (auto* hud = dynamic_cast<HudLayer*>(m_Hud))
        hud->closeAllHints();
}

std::array<e2d::Sprite*, 4> GameScene::skillPlaces() const
{
    std::array<e2d::Sprite*, 4> places = {nullptr, nullptr, nullptr, nullptr};
    if (auto* hud = dynamic_cast<HudLayer*>(m_Hud))
        places = {hud->skilItem1, hud->skilItem2, hud->skilItem3, hud->skilItem4};
    else if (auto* online = dynamic_cast<HudLayer_Battle_1P*>(m_Hud))
        places = {online->skilItem1, online->skilItem2, online->skilItem3, online->skilItem4};
    // An absent slot gets an empty sprite, so callers can use the four places without null tests.
    // Such a sprite has no parent.
    for (e2d::Sprite*& place : places)
        if (!place)
            place = e2d::Sprite::create();
    return places;
}

void GameScene::initSkillArray()
{
    const std::array<e2d::Sprite*, 4> places = skillPlaces();
    UserData* data = UserData::getInstance();
    struct Row {
        int level;
        const char* icon;
        float coolDown;
        int skillID;
        e2d::Sprite* place;
    };
    float missileCoolDown = 24.0f;
    // Mask 7 shortens the missile's wait by a percentage: a property of 25 gives 24 * 0.75 = 18
    // seconds.
    if (m_FaceMaskID == 7)
        missileCoolDown *= 1.0f - faceMaskProperty(2) / 100.0f;
    const Row rows[] = {
        {data->getUserSkill4Level(), "person_skill_4.png", 45.0f, 2, places[1]},
        {data->getUserSkill3Level(), "person_skill_3.png", 30.0f, 3, places[2]},
        {data->getUserSkill2Level(), "person_skill_2.png", missileCoolDown, 4, places[3]},
    };
    for (const Row& row : rows) {
        // A skill with no level gets no button, though its slot is still hidden at the end.
        if (row.level <= 0)
            continue;
        SkillBtn* button = SkillBtn::create();
        if (!button)
            continue;
        button->initSkillBtn(e2d::__String::create("progressBar_SkillImg.png"), e2d::__String::create(row.icon), 1,
            row.coolDown, row.skillID);
        button->setView(this);
        // Buttons are added to the parent of the second slot but take positions from their own
        // slots, so these slots need to share one parent.
        if (e2d::Node* parent = places[1]->getParent())
            parent->addChild(button);
        button->setPosition(row.place->getPosition());
        // The row is laid out in its slots: a button takes its slot's size too.
        button->setScale(row.place->getScale());
        m_SkillBtnArray->addObject(button);
    }
    // The slots are placeholders, hidden once their positions and scales have been copied to the
    // buttons.
    for (e2d::Sprite* place : places)
        place->setVisible(false);
}

void GameScene::updateSkillButtons(float dt)
{
    for (ssize_t i = 0; i < m_SkillBtnArray->count(); ++i) {
        auto* button = dynamic_cast<SkillBtn*>(m_SkillBtnArray->getObjectAtIndex(i));
        if (!button)
            break;
        button->update(dt);
    }
}

// These two map types have hazards that run on the battle's clock; on other maps this does
// nothing.
void GameScene::tickMapHazards(float dt)
{
    if (auto* volcano = dynamic_cast<Chapter_1*>(m_ChapterBg))
        volcano->tick(dt, this);
    else if (auto* ice = dynamic_cast<Chapter_4*>(m_ChapterBg))
        ice->tick(dt, this);
}
