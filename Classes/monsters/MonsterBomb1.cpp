/*
 * Gives a monster a bomb chosen by its id in the carried-bomb table and lets the bomb's type
 * decide how it moves. addBomb reads the row, stores the type and hangs the picture on the
 * monster; move then checks that type each frame. Type 3 stays in place and finishes when its
 * timer runs out, while the others take the common step of MonsterBase.
 */
#include "monsters/MonsterBomb1.h"

#include <string>

#include "2d/ProgressTimer.h"
#include "base/Log.h"
#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"

MonsterBomb1* MonsterBomb1::create() { return finishCreate(new MonsterBomb1()); }

bool MonsterBomb1::init()
{
    if (!MonsterBase::init())
        return false;
    setBombType(0);
    // This replaces the header's 10, so a water bomb from create lasts 15 seconds.
    liveTimer = 15.0f;
    return true;
}

void MonsterBomb1::addBomb()
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterCarryBombDtoDic();
    auto* row = table ? dynamic_cast<BombMonsterDTO*>(table->objectForKey(std::to_string(getMonsterID()))) : nullptr;
    BombInMonsterDTO* load = row ? row->getBombDTO() : nullptr;
    if (!load) {
        // Two carrier ids have no row: they walk without a bomb.
        e2d::log("carrier %d: no carried-bomb row; it carries no bomb", getMonsterID());
        // Type 0 sends move down the ordinary walking path.
        setBombType(0);
        return;
    }
    setBombType(load->getBombType());
    const char* image = "spurting5.png";
    if (getBombType() == 1 || getBombType() == 2)
        image = "monsterBomb_bomb1.png";
    else if (getBombType() == 3)
        image = "monster_water_bomb.png";
    bombSpr = e2d::Sprite::create(image);
    if (!bombSpr) {
        e2d::log("carrier %d: the bomb image \"%s\" cannot be loaded", getMonsterID(), image);
        return;
    }
    if (getBombType() == 1 || getBombType() == 2) {
        bombSpr->setVisible(false);
    } else if (getBombType() == 3) {
        if (shadowSpr)
            shadowSpr->setVisible(false);
        bombSpr->setPosition(e2d::Vec2(0.5f * getContentSize().width, 0.0f) + load->getBombPos());
    }
    bombSpr->setOpacity(255);
    // The bomb inherits the monster's scale, so the inverse keeps its picture at its own size: 0.5
    // on the monster gives 2 here. The monster's scale must therefore be set, and not zero, before
    // this runs.
    bombSpr->setScale(1.0f / getScaleY());
    bombSpr->setTag(kBombTag);
    addChild(bombSpr);
}

void MonsterBomb1::move(float dt, e2d::Node* scene)
{
    // Type 3 never reaches MonsterBase::move, so its health bar has to be refreshed here. With 30
    // of 120 health the bar shows 25; at full health it is hidden.
    if (getState() != kStateFinished && getState() != kStateDying) {
        const float percent = getBlood() / getMaxblood() * 100.0f;
        if (bloodBar) {
            if (bloodBar->getParent())
                bloodBar->getParent()->setVisible(percent < 100.0f);
            bloodBar->setPercentage(percent);
        }
    }
    if (getBombType() != 3) {
        MonsterBase::move(dt, scene);
        return;
    }
    // A water bomb stands where it floats and fades in its last half second.
    if (liveTimer > 0.0f) {
        liveTimer -= dt;
        if (liveTimer < 0.5f && bombSpr)
            bombSpr->setOpacity(static_cast<uint8_t>(static_cast<int>(bombSpr->getOpacity() - 255.0f * dt)));
    } else if (getState() != kStateFinished && getState() != kStateDying) {
        // The state guard lets a monster that is already dying keep its own ending.
        setState(kStateFinished);
    }
}
