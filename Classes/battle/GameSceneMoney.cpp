// The air-force mode's dropped money: each running frame one pass over the battle layer's
// DropMoneyArray lands the items, flies them to their HUD counters and credits them there,
// or loses them in the sea of the shore map.
#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "battle/DropMoneyItem.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "label/Label.h"
#include "maps/Chapter_3.h"
#include "screens/HudLayer.h"
#include "toolkit/NodeSupport.h"

namespace {

// How far below the shore point an item over the water sinks before it is lost.
constexpr float kSinkDepth = 40.0f;

// The splash where an item sinks: the sheet's frames 1 to 14, once, then the
// sprite removes itself. A missing frame is skipped with a log line; without the first frame
// there is no splash.
void splash(e2d::Node* item, int z)
{
    e2d::Node* parent = item->getParent();
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[32];
    for (int n = 1; n <= 14; ++n) {
        std::snprintf(name, sizeof name, "stone_water_%d.png", n);
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.pushBack(frame);
        else
            e2d::log("money: the splash has no frame \"%s\"", name);
    }
    if (!parent || frames.empty() || frames.front() != cache->getSpriteFrameByName("stone_water_1.png"))
        return;
    e2d::Sprite* water = e2d::Sprite::createWithSpriteFrame(frames.front());
    if (!water)
        return;
    water->setAnchorPoint(e2d::Vec2(0.57f, 0.4f));
    // Where the item is: its position in the parent the splash shares with it.
    water->setPosition(item->getPosition());
    water->setScale(1.2f);
    parent->addChild(water, z);
    water->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 1.0f / 30)),
            e2d::CallFuncN::create([](e2d::Node* done) { done->removeFromParentAndCleanup(true); }), nullptr));
}

} // namespace

void GameScene::dropMoneyItemCheck(float dt)
{
    (void)dt;
    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    e2d::__Array* items = m_DropMoneyArray.get();
    if (!hud || !items || items->count() == 0)
        return;

    auto* shore = dynamic_cast<Chapter_3*>(m_ChapterBg);
    const bool hasSea = shore && shore->landPoint;
    const e2d::Vec2 land = hasSea ? nodes::worldPosition(shore->landPoint) : e2d::Vec2::ZERO;
    Ground* ground = m_Game ? m_Game->ground : nullptr;
    const int splashZ = m_Game ? static_cast<int>(m_Game->monsterPointPos.y + 502.0f) : 502;

    DropMoneyItem* leaving = nullptr;
    for (ssize_t i = 0; i < items->count(); ++i) {
        auto* item = dynamic_cast<DropMoneyItem*>(items->getObjectAtIndex(i));
        if (!item)
            break;

        if (hasSea) {
            const e2d::Vec2 at = nodes::worldPosition(item);
            if (at.x >= land.x) {
                if (at.y < land.y - kSinkDepth) {
                    if (!item->getIsBoom()) {
                        item->setIsBoom(true);
                        ++sunkMoneyCount;
                        playBattleEffect("cannon_boom_inwater.caf");
                        splash(item, splashZ);
                    }
                    leaving = item;
                }
                continue;
            }
        }

        if (ground && !item->getIsBoom() && ground->isHit(item)) {
            item->setIsBoom(true);
            e2d::Label* counter = item->getItemType() == DropMoneyItem::kDiamond ? hud->diamondLab : hud->moneyLab;
            e2d::Vec2 target = counter ? nodes::worldPosition(counter) : nodes::worldPosition(item);
            // The flight is an action in the item's parent: the counter's place there.
            if (e2d::Node* parent = item->getParent())
                target = parent->convertToNodeSpace(target);
            const float r1 = randomFraction();
            const float r2 = randomFraction();
            const float r3 = randomFraction();
            item->stopAllActions();
            item->runAction(e2d::Sequence::create(e2d::EaseSineOut::create(e2d::JumpBy::create(0.7f,
                                                      e2d::Vec2((r1 - 0.5f) * 90.0f, 0.0f), r2 * 10.0f + 50.0f, 2)),
                e2d::DelayTime::create(r3), e2d::MoveTo::create(0.7f, target),
                e2d::CallFuncN::create(
                    [](e2d::Node* node) { static_cast<DropMoneyItem*>(node)->setItemState(DropMoneyItem::kArrived); }),
                nullptr));
        }

        switch (item->getItemState()) {
        case DropMoneyItem::kArrived: {
            item->setItemState(DropMoneyItem::kCredited);
            hud->addGain(item->getItemType(), item->getItemCount());
            break;
        }
        case DropMoneyItem::kCredited: leaving = item; break;
        default: break;
        }
    }

    // One item leaves per frame; the others are marked again in the next passes.
    if (leaving) {
        e2d::RefPtr<DropMoneyItem> hold(leaving);
        leaving->removeFromParentAndCleanup(true);
        items->removeObject(leaving);
    }
}
