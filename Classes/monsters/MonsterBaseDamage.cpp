// MonsterBase: damage, healing and the start of a death.
#include "monsters/MonsterBase.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ProgressTimer.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/DropMoneyItem.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/PlayLayer.h"
#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"
#include "label/LabelBMFont.h"
#include "math/Color.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterShip.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kHitSpeechSeconds = 2.5f;
constexpr float kDeathSpeechSeconds = 1.5f;
constexpr float kDropFallPerSecond = 500.0f;

float randomFraction() { return GameRandom::getInstance()->fraction(); }

// Where bubbles and numbers hang, in the monster's own space: the blood bar's background.
e2d::Vec2 barAnchor(const MonsterBase* monster)
{
    const e2d::Node* background = monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
    return background ? background->getPosition() : e2d::Vec2::ZERO;
}

// What a hit needs of the projectile that made it.
struct Shot {
    float attack = 0.0f;
    int bulletID = 0;
    bool big = false; // a BulletBig: its number is yellow and larger
};

bool readShot(e2d::Node* projectile, Shot& shot)
{
    auto* ball = dynamic_cast<CannonBall*>(projectile);
    if (!ball)
        return false;
    shot.attack = ball->getAttack();
    shot.bulletID = ball->getBulletID();
    shot.big = dynamic_cast<BulletBig*>(ball) != nullptr;
    return true;
}

// How the number floats: the hidden start of a hit, whether it ever shows.
struct NumberStyle {
    float scale = 0.6f;
    bool yellow = false;
    bool delayed = false;
    bool shown = true;
};

// How far a number rises over its start, in its parent's points.
constexpr float kNumberRise = 80.0f;
// The least rise left to a number above its monster's bar under the HUD's top row; with less it
// rises to the bar from below instead.
constexpr float kLeastNumberRise = 24.0f;
// What a number keeps between itself and the bar or bubble it hangs over.
constexpr float kNumberGap = 4.0f;
// The number's tallest scale, in parts of its style's: its rise starts stretched to this.
constexpr float kNumberTallest = 1.1f;

// The box of what a number keeps clear of over its monster, in the field's space: the blood
// bar and the speech bubble over it. False for a monster without a bar.
bool numberClearOf(MonsterBase* monster, e2d::Node* field, e2d::Rect& clear)
{
    e2d::Node* bar = monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
    if (!bar)
        return false;
    const e2d::Rect world = screens::shownExtent(bar);
    e2d::Vec2 low = field->convertToNodeSpace(world.origin);
    e2d::Vec2 high = field->convertToNodeSpace(world.origin + e2d::Vec2(world.size.width, world.size.height));
    if (e2d::Node* bubble = monster->getChildByTag(MonsterBase::kTalkTag); bubble && bubble->isVisible()) {
        const e2d::Rect words = screens::shownExtent(bubble);
        low.y = std::min(low.y, field->convertToNodeSpace(words.origin).y);
        high.y = std::max(high.y, field->convertToNodeSpace(words.origin + e2d::Vec2(0.0f, words.size.height)).y);
    }
    clear = e2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    return true;
}

// The world height a rising number stays under: the bottom of the HUD's top row, which is drawn
// over the field (a flier's number would run behind its controls); none without a campaign HUD.
bool numberCeiling(e2d::Node* field, float& ceiling)
{
    for (e2d::Node* node = field; node; node = node->getParent())
        if (auto* battle = dynamic_cast<GameScene*>(node))
            return battle->topRowBottom(ceiling);
    return false;
}

void floatNumber(MonsterBase* monster, const std::string& text, const char* font, const NumberStyle& style)
{
    e2d::Node* parent = monster->getParent();
    if (!parent)
        return;
    // The field keeps the labels of numbers gone by and hands one of the same text out again.
    auto* field = dynamic_cast<PlayLayer*>(parent);
    e2d::LabelBMFont* label = field ? field->numberLabels().take(text, font) : e2d::LabelBMFont::create(text, font);
    if (!label) {
        e2d::log("monster %d: the number font \"%s\" cannot be read", monster->getMonsterID(), font);
        return;
    }
    const float s = style.scale;
    if (style.yellow)
        label->setColor(e2d::Color3B::YELLOW);
    const e2d::Vec2 b = barAnchor(monster);
    const float sy = monster->getScaleY();
    label->setPosition(
        monster->getPosition() + e2d::Vec2(b.x * sy, (b.y - 0.2f * monster->getMonsterBodyHeight()) * sy));
    float rise = kNumberRise;
    float ceiling = 0.0f;
    e2d::Rect clear;
    if (numberClearOf(monster, parent, clear)) {
        // The number rises from above the bar and its bubble, never through them; short of room
        // under the HUD's top row it rises to the bar from below.
        const float tall = label->getContentSize().height * kNumberTallest * s;
        const float below = label->getAnchorPoint().y * tall, above = tall - below;
        float y = clear.getMaxY() + kNumberGap + below;
        if (numberCeiling(parent, ceiling)) {
            const float under = parent->convertToNodeSpace(e2d::Vec2(0.0f, ceiling)).y;
            const float room = under - (y + above);
            if (room < kLeastNumberRise)
                y = std::min(clear.getMinY() - kNumberGap, under) - above - kNumberRise;
            else
                rise = std::min(rise, room);
        }
        label->setPositionY(y);
    } else if (numberCeiling(parent, ceiling)) {
        // Where its top ends up once risen, at its full scale.
        const e2d::Vec2 end = label->getPosition() +
            e2d::Vec2(0.0f, kNumberRise + (1.0f - label->getAnchorPoint().y) * label->getContentSize().height * s);
        const float over = parent->convertToWorldSpace(end).y - ceiling;
        if (over > 0.0f)
            label->setPositionY(label->getPositionY() -
                (parent->convertToNodeSpace(e2d::Vec2(0.0f, ceiling + over)).y -
                    parent->convertToNodeSpace(e2d::Vec2(0.0f, ceiling)).y));
    }
    label->setScaleX(5.0f * s);
    label->setScaleY(0.001f * s);
    label->setOpacity(180);

    auto* pop = e2d::Spawn::create(e2d::Sequence::create(e2d::ScaleTo::create(0.03f, 2.0f * s, 0.1f * s),
                                       e2d::ScaleTo::create(0.12f, 2.0f * s, 0.8f * s), nullptr),
        e2d::FadeTo::create(0.14f, 255), nullptr);
    e2d::FiniteTimeAction* fade = style.delayed
        ? static_cast<e2d::FiniteTimeAction*>(
              e2d::Sequence::create(e2d::DelayTime::create(0.3f), e2d::FadeTo::create(0.4f, 0), nullptr))
        : e2d::FadeTo::create(0.7f, 0);
    auto* rising = e2d::Spawn::create(e2d::MoveBy::create(0.8f, e2d::Vec2(0.0f, rise)),
        e2d::Sequence::create(
            e2d::ScaleTo::create(0.064f, 0.5f * s, kNumberTallest * s), e2d::ScaleTo::create(0.2f, s, s), nullptr),
        fade, nullptr);
    auto* remove = e2d::CallFuncN::create(monster, E2D_CALLFUNCN_SELECTOR(MonsterBase::removeFromParent));

    e2d::Vector<e2d::FiniteTimeAction*> steps;
    if (style.delayed) {
        steps.pushBack(e2d::Hide::create());
        steps.pushBack(e2d::DelayTime::create(randomFraction() * 0.3f));
        if (style.shown)
            steps.pushBack(e2d::Show::create());
    } else if (!style.shown) {
        steps.pushBack(e2d::Hide::create());
    }
    steps.pushBack(pop);
    steps.pushBack(rising);
    steps.pushBack(remove);
    label->runAction(e2d::Sequence::create(steps));
    parent->addChild(label, monster->getLocalZOrder() + 150);
}

// A dying monster is out of the fight: nothing hits it, it stands still, its bar is gone.
void leaveFight(MonsterBase* monster)
{
    if (monster->hitZone)
        monster->hitZone->setContentSize(e2d::Size(0.0f, 0.0f));
    monster->setSpeed(0.0f);
    if (monster->bloodBar && monster->bloodBar->getParent())
        monster->bloodBar->getParent()->setVisible(false);
}

// The carried-bomb row of a carrier, or null with a log line: two carrier ids have none.
BombInMonsterDTO* carriedRow(const MonsterBase* monster)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterCarryBombDtoDic();
    const std::string key = std::to_string(monster->getMonsterID());
    auto* row = table ? dynamic_cast<BombMonsterDTO*>(table->objectForKey(key)) : nullptr;
    BombInMonsterDTO* load = row ? row->getBombDTO() : nullptr;
    if (!load)
        e2d::log("monster %d: no carried-bomb row; its death drops nothing", monster->getMonsterID());
    return load;
}

// Where a drop goes: the battle's play field, in front of the walking line.
struct DropPlace {
    GameScene* battle = nullptr;
    PlayLayer* field = nullptr;
    int z = 0;
};

bool dropPlace(const MonsterBase* monster, e2d::Node* scene, DropPlace& place)
{
    place.battle = dynamic_cast<GameScene*>(scene);
    place.field = place.battle ? place.battle->getGame() : nullptr;
    if (!place.field) {
        e2d::log("monster %d: no play field to drop on", monster->getMonsterID());
        return false;
    }
    place.z = static_cast<int>(place.field->monsterPointPos.y + 300.0f);
    return true;
}

// The items and projectiles a death drops; null when one cannot be made.
e2d::Node* makeDropMoneyItem(int type, int count)
{
    DropMoneyItem* item = DropMoneyItem::create();
    if (!item)
        return nullptr;
    if (type == DropMoneyItem::kDiamond) {
        if (e2d::SpriteFrame* picture = screens::wholePictureFrame("boom_diamond.png"))
            item->setSpriteFrame(picture);
    }
    item->setItemType(type);
    item->setItemCount(count);
    return item;
}
e2d::Node* makeCarriedBomb(const BombInMonsterDTO* load)
{
    CannonBall* bomb = nullptr;
    switch (load->getBombType()) {
    case 1: bomb = BulletMonsterBomb::create(); break;
    case 2:
        if (BulletIceSlow* ice = BulletIceSlow::create()) {
            if (e2d::SpriteFrame* picture = screens::wholePictureFrame("monsterBomb_bomb2.png"))
                ice->setSpriteFrame(picture);
            // Its hit slows by its own values, not by the worn mask's.
            ice->IsFromMonster = true;
            ice->setSlowScale(load->getBombSlowScale());
            ice->setSlowTime(load->getBombSlowTime());
            bomb = ice;
        }
        break;
    case 3: bomb = BulletOnWater::create(); break;
    default: return nullptr;
    }
    if (!bomb)
        return nullptr;
    bomb->setBaseAttack(load->getBombAttack());
    bomb->setAttack(load->getBombAttack());
    if (e2d::Node* area = bomb->bodyBox())
        area->setContentSize(load->getBombZone());
    return bomb;
}

// The carried load as gold or diamonds, falling from where the carrier held it.
void dropCarriedMoney(MonsterBomb_Money* carrier, e2d::Sprite* carried, e2d::Node* scene)
{
    BombInMonsterDTO* load = carriedRow(carrier);
    DropPlace place;
    if (!load || !dropPlace(carrier, scene, place))
        return;
    const int type = load->getBombType();
    if (type != 1 && type != 2)
        return;
    const int count = static_cast<int>(
        load->getBombAttack() + static_cast<float>(static_cast<int>(randomFraction() * load->getBombSlowTime())));
    e2d::Node* item = makeDropMoneyItem(type, count);
    if (!item)
        return;
    item->setPosition(carried ? nodes::worldPosition(carried) : nodes::worldPosition(carrier));
    item->setScale(carrier->getScaleY());
    place.field->addChild(item, place.z);
    item->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.0f, e2d::Vec2(0.0f, -kDropFallPerSecond))));
    if (e2d::__Array* money = place.battle->getDropMoneyArray())
        money->addObject(item);
}

// The carried bomb as a live projectile of the battle.
void dropCarriedBomb(MonsterBomb1* carrier, e2d::Sprite* carried, e2d::Node* scene)
{
    BombInMonsterDTO* load = carriedRow(carrier);
    DropPlace place;
    if (!load || !dropPlace(carrier, scene, place))
        return;
    e2d::Node* bomb = makeCarriedBomb(load);
    if (!bomb)
        return;
    bomb->setPosition(carried ? nodes::worldPosition(carried) : nodes::worldPosition(carrier));
    bomb->setScale(carrier->getScaleY());
    place.field->addChild(bomb, place.z);
    if (load->getBombType() != 3)
        bomb->runAction(e2d::RepeatForever::create(e2d::MoveBy::create(1.0f, e2d::Vec2(0.0f, -kDropFallPerSecond))));
    if (e2d::__Array* shots = place.battle->getCannonBallArray())
        shots->addObject(bomb);
}

} // namespace

void MonsterBase::showSpeech(const char* file, float seconds)
{
    nodes::removeTagged(this, kTalkTag);
    e2d::Node* bubble = screens::openScreenFile(file);
    if (!bubble) {
        e2d::log("monster %d: the speech bubble \"%s\" cannot be read", getMonsterID(), file);
        return;
    }
    addChild(bubble);
    // Not mirrored, nor scaled, with the monster.
    bubble->setScale(1.0f / getScaleY());
    bubble->setScaleX(bubble->getScaleX() * static_cast<float>(getMoveDir()));
    bubble->setTag(kTalkTag);
    bubble->setPosition(barAnchor(this));
    // A monster at the field's edge keeps its words in sight.
    screens::keepInsideDesignArea(bubble);
    bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(seconds), e2d::Hide::create(),
        e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
}

void MonsterBase::onHurt(e2d::Node* projectile)
{
    if (m_IsInGrass)
        return;
    Shot shot;
    if (!readShot(projectile, shot)) {
        e2d::log("monster %d: a hit without a projectile is ignored", m_MonsterID);
        return;
    }
    const float damage = shot.attack * GameConfig::getInstance()->getFuryDiamondAttackScale();
    if (auto* boss = dynamic_cast<MonsterBoss*>(this)) {
        // One hit takes at most what is left of the boss's current layer.
        const float layer = boss->getLayerBlood();
        m_Blood -= layer <= damage ? layer : damage;
    } else {
        m_Blood -= damage;
        if (!dynamic_cast<MonsterBoss_3*>(this) && shot.bulletID == 1 && randomFraction() > 0.99f) {
            const int k = static_cast<int>(5.0f * randomFraction());
            char file[32];
            std::snprintf(file, sizeof file, "talk_hitby_%d.sbi", k >= 2 && k <= 4 ? k : 1);
            showSpeech(file, kHitSpeechSeconds);
        }
    }
    const int whole = static_cast<int>(damage);
    NumberStyle style;
    style.scale = shot.big ? 0.7f : 0.6f;
    style.yellow = shot.big;
    style.delayed = true;
    style.shown = whole > 0;
    floatNumber(this, "-" + std::to_string(whole), "font_fight2.fnt", style);
}

void MonsterBase::onAddblood(float amount)
{
    if (amount == 0.0f)
        return;
    if (m_Blood + amount >= m_Maxblood) {
        m_Blood = m_Maxblood;
    } else {
        m_Blood += amount;
    }
    if (!getParent())
        return;
    const int whole = static_cast<int>(amount);
    if (amount > 0.0f) {
        floatNumber(this, "+" + std::to_string(whole), "font_fight3.fnt", NumberStyle());
    } else {
        floatNumber(this, "-" + std::to_string(-whole), "font_fight2.fnt", NumberStyle());
    }
}

void MonsterBase::showDeathScrap(e2d::Node* /*scene*/, int /*count*/) { }

void MonsterBase::showHurtAni(e2d::Vec2 /*position*/) { }

void MonsterBase::checkMonsterDieSelector(e2d::Node* scene)
{
    if (m_State == kStateDying || m_State == kStateFinished)
        return;
    nodes::removeTagged(this, kTalkTag);
    // A freeze pauses the monster and its skeleton; the death must play.
    resume();
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton())
        skeleton->resume();
    m_State = kStateDying;
    nodes::removeTagged(this, kOverlayTag);

    if (m_IsDrowned) {
        m_IsInvincible = true;
        auto* sink = e2d::Sequence::create(
            e2d::JumpBy::create(0.7f, e2d::Vec2(-30.0f * static_cast<float>(m_MoveDir), -10.0f), 50.0f, 1),
            e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::monstersetDie)), nullptr);
        runAction(e2d::Spawn::create(sink, e2d::FadeTo::create(0.8f, 0), nullptr));
        return;
    }
    if (dynamic_cast<MonsterBarrier*>(this)) {
        leaveFight(this);
        // The speech is drawn before the animation.
        if (randomFraction() > 0.8f)
            showSpeech("talk_mxl_dead.sbi", kDeathSpeechSeconds);
        playAnimation(0, randomFraction() > 0.5f ? "Dead" : "Dead2", false);
        return;
    }
    if (auto* carrier = dynamic_cast<MonsterBomb_Money*>(this)) {
        e2d::Sprite* carried = carrier->BombSprite;
        if (carried)
            carried->setVisible(false);
        carrier->setStage(2);
        leaveFight(this);
        playAnimation(0, "dead", false);
        dropCarriedMoney(carrier, carried, scene);
        return;
    }
    if (auto* carrier = dynamic_cast<MonsterBomb1*>(this)) {
        e2d::Sprite* carried = carrier->bombSpr;
        if (carried)
            carried->setVisible(false);
        leaveFight(this);
        playAnimation(0, "dead", false);
        dropCarriedBomb(carrier, carried, scene);
        return;
    }
    if (dynamic_cast<MonsterShip*>(this)) {
        auto* battle = dynamic_cast<GameScene*>(scene);
        if (battle && battle->getTempShipArray()) {
            battle->getTempShipArray()->addObject(this);
        } else {
            e2d::log("monster %d: a boat died without a battle to hand it to", m_MonsterID);
        }
        return;
    }
    const char* animation = "dead";
    if (dynamic_cast<MonsterBoss_FireMan*>(this)) {
        animation = "Dead";
    } else if (dynamic_cast<MonsterBoss_3*>(this)) {
        animation = "die";
    }
    m_IsInvincible = true;
    leaveFight(this);
    playAnimation(0, animation, false);
}
