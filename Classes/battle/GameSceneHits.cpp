// The hit pass: once a running frame every live projectile meets the monsters, then runs its
// own field rules; projectiles made meanwhile join the list after the walk and the spent
// ones leave it at the end.
#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "battle/BaseGameEffect.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/GameEffectFactory.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/HitPass.h"
#include "battle/PiercingBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "data/UserData.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterShip.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "versus/OnlineSenders.h"

namespace {

// Beyond these a projectile has left the field.
constexpr float kFarOutX = 1500.0f;
constexpr float kFarOutY = 1700.0f;

// Gives null for a null object as well as for one of another type, so callers need a single test.
template <class Kind> Kind* as(e2d::Ref* object) { return dynamic_cast<Kind*>(object); }

// The frame of a numbered family: from the sprite-frame cache, or the whole texture of an image.
e2d::SpriteFrame* effectFrame(const char* name, bool fromSheet)
{
    if (fromSheet)
        return e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(name);
    if (!texture)
        return nullptr;
    // The rectangle starts at the origin and has the texture's full size, so the entire image
    // becomes one frame.
    return e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(e2d::Vec2::ZERO, texture->getContentSize()));
}

} // namespace

// ---- the pass ----

void GameScene::cannonBallCheck(float dt)
{
    // New projectiles gather here so that the walk below doesn't reach them: one made during this
    // pass is first tested in the next.
    e2d::__Array* newBullets = e2d::__Array::create();
    // The queue is emptied before the walk, so an entry left in it since the last pass is dropped
    // and the removals at the end are those asked for from here on.
    if (m_RemoveBulletArray)
        m_RemoveBulletArray->removeAllObjects();

    HitField field(this);
    if (m_CannonBallArray) {
        for (ssize_t i = 0; i < m_CannonBallArray->count(); ++i) {
            // The RefPtr holds the ball through the loop body, so it stays valid even if a rule
            // takes it out of its parent or its array.
            e2d::RefPtr<CannonBall> ball(as<CannonBall>(m_CannonBallArray->getObjectAtIndex(i)));
            // An entry that isn't a CannonBall ends the walk; the ones after it are not visited.
            if (!ball)
                break;
            const e2d::Vec2 at = ball->getPosition();
            // This tests just the right and upper limits, and a ball exactly at a limit stays. A
            // ball past them is merely queued: it still goes through this pass's hits and field
            // rules before it is taken away.
            if (at.x > kFarOutX || at.y > kFarOutY) {
                if (shotKindOf(ball.get()) == ShotKind::MCatapult) {
                    // The number of entries in its hit array is reported as the shot leaves the
                    // field: three entries report 3, and a missing array reports 0.
                    e2d::__Array* hurt = static_cast<BulletMCatapult*>(ball.get())->getHitArray();
                    reportTaskProgress(static_cast<float>(hurt ? hurt->count() : 0), 10016);
                }
                addDiedBulletArray(ball.get());
            }
            // The opposite angle cancels the ball's own turn: a ball at 30 degrees gives its box
            // -30, so a box hung directly on it stays upright. This has to come before the hit
            // pass, which measures the boxes.
            if (e2d::Node* range = ball->rangeBox())
                range->setRotation(-ball->getRotation());
            if (shotKindOf(ball.get()) == ShotKind::SnowBall && ball->bodyBox())
                ball->bodyBox()->setRotation(-ball->getRotation());

            HitPass(this, ball.get(), newBullets, field).run();
            runBulletFieldRules(ball.get(), dt, newBullets);
        }
    }

    // Newcomers are added before the removals, so one that was also queued as spent during this
    // pass is taken out again straight away.
    if (m_CannonBallArray) {
        for (ssize_t i = 0; i < newBullets->count(); ++i)
            m_CannonBallArray->addObject(newBullets->getObjectAtIndex(i));
    }

    if (m_RemoveBulletArray) {
        for (ssize_t i = 0; i < m_RemoveBulletArray->count(); ++i) {
            auto* ball = as<e2d::Node>(m_RemoveBulletArray->getObjectAtIndex(i));
            if (!ball)
                break;
            // The stone's vanishing effect is hung on the stone's parent, so it must be made
            // before the stone is detached below. Its frames 0 to 15 at 0.05 seconds each last 0.8
            // seconds.
            if (as<BulletStone>(ball) && ball->getParent()) {
                showFrameEffect({"Effect_IronBall_Disappear_%d.png", 0, 15, 0.05f, false}, ball->getParent(),
                    ball->getPosition(), 0);
            }
            if (m_CannonBallArray)
                m_CannonBallArray->removeObject(ball);
            // The removal queue still holds a reference here, which keeps the ball alive after the
            // projectile list has let it go. Clearing the queue after the loop gives that
            // reference up.
            ball->removeFromParentAndCleanup(true);
        }
        m_RemoveBulletArray->removeAllObjects();
    }
}

// Queues a projectile for removal at the end of the pass. One ball can be reported more than once,
// for example by leaving the field and by breaking ice in the same frame, so an entry already
// present is not added again.
void GameScene::addDiedBulletArray(e2d::Ref* bullet)
{
    if (!bullet || !m_RemoveBulletArray)
        return;
    for (ssize_t i = 0; i < m_RemoveBulletArray->count(); ++i) {
        e2d::Ref* entry = m_RemoveBulletArray->getObjectAtIndex(i);
        if (!entry)
            break;
        if (entry == bullet)
            return;
    }
    m_RemoveBulletArray->addObject(bullet);
}

// ---- the target table ----

HitPass::HitPass(GameScene* battle, CannonBall* ball, e2d::__Array* newBullets, HitField& field)
    : m_battle(battle)
    , m_ball(ball)
    , m_newBullets(newBullets)
    , m_field(field)
    , m_kind(shotKindOf(ball))
{
}

// Works in two walks: the first strikes monsters the target table accepts, the second splashes
// those around, and it runs just when m_splash is set by the end of the first. The flag and the
// frozen count are cleared first, so they speak for this shot alone.
void HitPass::run()
{
    m_splash = false;
    m_frozenCount = 0;
    m_field.beginShot();
    MonsterBase* lastStruck = nullptr;
    // The hit-fly shell lands on the first monster the table takes to its row, wherever that
    // monster is, so it meets them all.
    const bool everywhere = m_kind == ShotKind::HitFly;
    // Tells the walk which horizontal span the shot can touch. The ends start at opposite
    // infinities so that the first box sets both: boxes over 100 to 140 and 120 to 200 give 100 to
    // 200. Returning false sets no span.
    auto reach = [this, everywhere](float& minX, float& maxX) {
        if (everywhere)
            return false;
        const ShotBoxes& boxes = m_field.shotBoxes(m_ball);
        minX = INFINITY;
        maxX = -INFINITY;
        return widenReach(boxes.shot, minX, maxX) && widenReach(boxes.own, minX, maxX) &&
            (!boxes.hasRange || widenReach(boxes.range, minX, maxX));
    };
    m_field.walk(reach, [&](int index, MonsterBase* monster) {
        // Finished and dying monsters are dropped before the table is asked, because asking can
        // itself change things, such as breaking ice or setting the ball's hit type.
        if (monster->getState() == MonsterBase::kStateFinished || monster->getState() == MonsterBase::kStateDying)
            return;
        // The table comes before the grass test, so its side effects happen even for a monster in
        // the grass, which is then not struck.
        if (!strikes(monster, index) || monster->getIsInGrass())
            return;
        // Cleared for each monster, so a stun earned on one does not carry over to the next.
        m_stun = false;
        strike(monster);
        lastStruck = monster;
        stun(monster);
    });
    if (!m_splash)
        return;
    // The splash leaves out the last monster struck, not the earlier ones: if A, B and C were
    // struck in that order, A and B can still be splashed.
    splashWalk(lastStruck);
    // Reported after the splash walk, so the count covers both walks. The same number goes to two
    // tasks, and a shot that set no splash reports nothing.
    if (m_kind == ShotKind::Frozen) {
        m_battle->reportTaskProgress(static_cast<float>(m_frozenCount), 10001);
        m_battle->reportTaskProgress(static_cast<float>(m_frozenCount), 10050);
    }
}

// With a negative index the monster is asked directly about the range node; otherwise the boxes
// already measured by the field are compared. A shot without a range touches nothing by area.
bool HitPass::inArea(MonsterBase* monster, int index)
{
    if (index < 0)
        return monster->isHit(m_ball->rangeBox());
    const ShotBoxes& boxes = m_field.shotBoxes(m_ball);
    return boxes.hasRange && m_field.touches(index, boxes.range);
}

// Decides whether the shot strikes this monster. The special kinds are settled first, each with
// its own rules, and the rest fall through to the general ones, so the order of the tests matters.
// The small lambdas put off each touch test until a rule needs it. False can also mean that the
// meeting was handled here, as with ice and the snowball boss.
bool HitPass::strikes(MonsterBase* monster, int index)
{
    CannonBall* ball = m_ball;
    auto body = [&] { return index < 0 ? ball->isHit(monster) : m_field.touches(index, m_field.shotBoxes(ball).shot); };
    auto area = [&] { return inArea(monster, index); };
    auto grounded = [&] { return m_field.grounded(ball); };
    const ShotKind shot = m_kind;
    // The cast rests on the shot kind and stays null for other shots, so armed() may be called
    // just where mineBall has been tested.
    auto* mineBall = shot == ShotKind::MineBall ? static_cast<BulletMineBall*>(ball) : nullptr;
    auto armed = [&] { return mineBall->IsArmed && body(); };
    const bool magma = shot == ShotKind::Magma;
    const bool volcano = shot == ShotKind::VolcannoFire;
    const bool onWater = shot == ShotKind::OnWater;
    const MonsterKind kind = index < 0 ? monsterKindOf(monster) : m_field.kindOf(index);

    // These bosses return before the general invincibility test, so being invincible doesn't spare
    // them at this point.
    if (kind == MonsterKind::Boss || kind == MonsterKind::Boss3)
        return body();
    if (kind == MonsterKind::FireMan)
        return !magma && !volcano && body();
    if (kind == MonsterKind::BossShip) {
        if (onWater)
            return false;
        if (index < 0)
            return static_cast<MonsterBoss_Ship*>(monster)->isHit(ball);
        // The touch type is both the answer and a detail for the ball: zero is a miss and leaves
        // the ball's earlier hit type alone, anything else is stored and counts as a strike.
        const int type = m_field.shipTouch(index, m_field.shotBoxes(ball).own);
        if (type != 0)
            ball->setHitType(type);
        return type != 0;
    }
    if (kind == MonsterKind::Ice) {
        auto* ice = static_cast<Chapter_2_Ice*>(monster);
        if (ice->getIsInvincible() || magma || volcano || shot == ShotKind::Arrow || shot == ShotKind::Shrapnel ||
            shot == ShotKind::Mine)
            return false;
        // An armed mine ball strikes ice like an ordinary monster. The shots that get past the
        // next test break the ice here and return false, so strike and stun are not run for them.
        if (mineBall)
            return armed();
        if (shot == ShotKind::MonsterBomb || shot == ShotKind::TreeForm || !body())
            return false;
        m_battle->breakIce(ice, ball);
        if (shot == ShotKind::Stone)
            static_cast<BulletStone*>(ball)->LiveTime = 0.0f;
        m_battle->addDiedBulletArray(ball);
        return false;
    }
    if (kind == MonsterKind::Ship) {
        if (shot == ShotKind::Mine)
            return false;
        // Tested ahead of invincibility, so an armed mine ball strikes even an invincible ship,
        // while the other shots are refused.
        if (mineBall)
            return armed();
        if (onWater || monster->getIsInvincible() || shot == ShotKind::Stone)
            return false;
        return body();
    }
    // This boss takes no ordinary strike: a snowball's touch is turned into dropped gold, and
    // every shot gets false.
    if (kind == MonsterKind::SnowBallBoss) {
        if (shot == ShotKind::SnowBall && body())
            meetSnowBallBoss(static_cast<BulletSnowBall*>(ball), monster);
        return false;
    }
    if (monster->getIsInvincible())
        return false;

    if (monster->getIsAirForce()) {
        if (magma || volcano || onWater || shot == ShotKind::HitFly)
            return false;
        // Flying monsters are met by body alone; the range around a grounded shot does not reach
        // them.
        if (mineBall)
            return armed();
        return body();
    }
    if (magma)
        return monster->getIsCanHitFly() && body();
    if (volcano)
        return monster->getIsCanFear() && body();
    if (shot == ShotKind::Mine || onWater)
        return false;
    if (mineBall)
        return armed();
    if (shot == ShotKind::Stone)
        return static_cast<BulletStone*>(ball)->IsRolling && body();
    if (shot == ShotKind::Shrapnel)
        return body();
    if (shot == ShotKind::HitFly) {
        if (!grounded())
            return false;
        // Landing is recorded before the area test, so the shell counts as on the ground even when
        // this monster is out of range.
        static_cast<BulletHitFly*>(ball)->IsOnGround = true;
        return area();
    }
    // A monster that shots can pass over is not struck by a body touch in flight; the shot must be
    // grounded and have it in range.
    if (monster->getIsCanOvergo())
        return grounded() && area();
    // Other walkers are struck by a direct touch at any height, or by range once the shot is
    // grounded. The body test comes first, so the range is not measured on a direct hit.
    return body() || (grounded() && area());
}

// The fraction is cut off: wave level 5 gives (10 + 30) * 0.4 * 1.15 = 18.4, so 18 gold for each
// drop.
int HitPass::snowBallGold(int waveLevel) { return static_cast<int>((2.0 * waveLevel + 30.0) * 0.4 * 1.15); }

// The chance grows with the wave level: level 10 gives (0.25 + 0.1) * 0.3 * 1.15, about 0.12, so a
// draw of 0.1 brings a diamond and 0.2 does not.
bool HitPass::snowBallDiamond(float r, int waveLevel) { return r < (waveLevel * 0.025 + 0.1) * 0.3 * 1.15; }

void HitPass::meetSnowBallBoss(BulletSnowBall* snowBall, MonsterBase* boss)
{
    // The ball is not queued for removal here and may touch the boss again next frame; this test
    // keeps it from dropping gold twice.
    if (snowBall->isHurted(boss))
        return;
    if (e2d::__Array* hurt = snowBall->getHitArray())
        hurt->addObject(boss);
    UserData* data = UserData::getInstance();
    // The hit pass draws in [0, 1): the battle's own fraction reaches 1 at the largest raw
    // values, and 2r + 2 in single precision rounds up to 4 just below it; 2 + the whole
    // part of 2r is the same count without either.
    GameRandom* random = GameRandom::getInstance();
    // A draw below 0.5 gives 2 drops, and one from 0.5 up gives 3.
    const int drops = 2 + static_cast<int>(2.0f * random->fraction());
    // The gold lands side by side with a lane kept for the diamond the next draw may add.
    for (int n = 0; n < drops; ++n)
        boss->snowBall_DropGold(1, snowBallGold(data->getSnowBallModeWaveLevel()), m_battle, boss, n, drops + 1);
    // The diamond takes the last lane: with 3 gold drops in lanes 0 to 2, it lands in lane 3 of 4.
    if (snowBallDiamond(random->fraction(), data->getSnowBallModeWaveLevel()))
        boss->snowBall_DropGold(2, 1, m_battle, boss, drops, drops + 1);
    if (e2d::Node* parent = snowBall->getParent()) {
        GameScene::FrameEffect hit{"snowBall_hit_Boss_%d.png", 1, 9, 1.0f / 12.0f, true};
        hit.scale = 2.0f;
        m_battle->showFrameEffect(hit, parent, snowBall->getPosition(), snowBall->getLocalZOrder() + 1);
    }
}

void HitPass::stun(MonsterBase* monster)
{
    if (!m_stun || GameScene::isHitRuleBoss(monster))
        return;
    // A stiff time of -1 marks a monster that cannot be stunned. The cast cuts towards zero, so
    // -1.5 counts as -1 too.
    if (static_cast<int>(monster->getStiffTime()) == -1)
        return;
    // Monsters in other states keep them. One already stunned passes, and its timer is set to the
    // full time again below, so repeated hits renew the stun without adding up.
    if (monster->getState() != MonsterBase::kStateWalking && monster->getState() != MonsterBase::kStateStunned)
        return;
    monster->setState(MonsterBase::kStateStunned);
    if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
        skeleton->setAnimation(0, monster->getIsFearState() ? "hit2" : "hit", false);
    monster->setIsRunHitBackAction(false);
    monster->setStiffTimer(monster->getStiffTime());
}

void HitPass::splashWalk(MonsterBase* lastStruck)
{
    if (!m_ball->rangeBox())
        return;
    auto reach = [this](float& minX, float& maxX) {
        const ShotBoxes& boxes = m_field.shotBoxes(m_ball);
        minX = INFINITY;
        maxX = -INFINITY;
        return boxes.hasRange && widenReach(boxes.range, minX, maxX);
    };
    m_field.walk(reach, [&](int index, MonsterBase* monster) {
        // Here the exclusions come before the touch test. Ice is left out, so a splash does not
        // break it, and invincible monsters are spared whatever their kind.
        if (monster->getIsInGrass() || monster->getIsInvincible() ||
            monster->getState() == MonsterBase::kStateFinished || monster->getState() == MonsterBase::kStateDying ||
            monsterKindOf(monster) == MonsterKind::Ice || monster == lastStruck)
            return;
        if (!inArea(monster, index))
            return;
        m_stun = false;
        splash(monster);
        stun(monster);
    });
}

// ---- what the rules share ----

bool GameScene::isHitRuleBoss(const MonsterBase* monster)
{
    return monster && isHitRuleBossKind(monsterKindOf(monster));
}

// Damage is dealt just in single player and on the local field; in other states the call does
// nothing. The local field also sends the hit, after the damage has been applied.
void GameScene::hurtMonster(MonsterBase* monster, CannonBall* ball)
{
    if (m_GameVSState != kVsSinglePlayer && m_GameVSState != kVsLocalField)
        return;
    if (monsterKindOf(monster) == MonsterKind::Boss)
        static_cast<MonsterBoss*>(monster)->onHurt(ball);
    else
        monster->onHurt(ball);
    if (m_GameVSState == kVsLocalField) {
        OnlineSenders::get()->bulletHitMonsterSelector(monster->getMonsterUDID(), ball->getAttack(),
            ball->getBulletID(), monster->getPositionX(), monster->getPositionY());
    }
}

void GameScene::breakIce(Chapter_2_Ice* ice, CannonBall* ball)
{
    ice->takeHit();
    showFieldEffect(27, ball->getPosition(), ball->getLocalZOrder() - 1, 0.8f);
    // The first matching type picks the extra task, and other shots report none. The two reports
    // after the chain are made for every broken ice, one of them lowering its task by 1.
    if (as<BulletFrozen>(ball))
        reportTaskProgress(1.0f, 10046);
    else if (as<BulletStone>(ball))
        reportTaskProgress(1.0f, 10051);
    else if (as<BulletMissiles>(ball))
        reportTaskProgress(1.0f, 10049);
    reportTaskProgress(-1.0f, 10009);
    reportTaskProgress(1.0f, 10010);
}

// Plays the numbered frames once and then removes the sprite through removeFromParent, so callers
// need not clean up. Returns null when no frame was found.
e2d::Sprite* GameScene::showFrameEffect(const FrameEffect& effect, e2d::Node* parent, e2d::Vec2 position, int z)
{
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[96];
    for (int n = effect.first; n <= effect.last; ++n) {
        std::snprintf(name, sizeof name, effect.format, n);
        if (e2d::SpriteFrame* frame = effectFrame(name, effect.fromSheet))
            frames.pushBack(frame);
        else if (n == effect.first)
            break;
        else
            e2d::log("battle: the frame \"%s\" is missing; the effect goes without it", name);
    }
    if (frames.empty()) {
        std::snprintf(name, sizeof name, effect.format, effect.first);
        e2d::log("battle: the frame \"%s\" is missing; the effect is not shown", name);
        return nullptr;
    }
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrame(frames.front());
    sprite->setScale(effect.scale);
    sprite->setAnchorPoint(effect.anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    sprite->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, effect.delay, 1)),
            e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(GameScene::removeFromParent)), nullptr));
    return sprite;
}

void GameScene::showFieldEffect(int number, e2d::Vec2 position, int z, float scale)
{
    BaseGameEffect* effect = GameEffectFactory::shareInstance()->createEfectObject(number);
    if (!effect || !m_Game)
        return;
    effect->setPosition(position);
    m_Game->addChild(effect, z);
    effect->setScale(scale);
}

// Runs as the last step of a frame effect. The parent test covers a node that has already been
// detached.
void GameScene::removeFromParent(e2d::Node* node)
{
    if (node && node->getParent())
        node->getParent()->removeChild(node, true);
}

// ---- sounds and bursts ----

void GameScene::playHitEft()
{
    // r in [0, 1): at r = 1 the whole part would be 10, the first sound instead of the ninth.
    const int n = static_cast<int>(GameRandom::getInstance()->fraction() * 10.0f) | 1;
    // Setting the lowest bit makes the number odd, so each sound takes two of the ten values: a
    // draw of 0.34 gives 3, and 0.45 gives 4, which becomes 5.
    switch (n) {
    case 3: playBattleEffect("hit_3.mp3"); break;
    case 5: playBattleEffect("hit_5.mp3"); break;
    case 7: playBattleEffect("hit_7.mp3"); break;
    case 9: playBattleEffect("hit_9.mp3"); break;
    default: playBattleEffect("hit_1.mp3"); break;
    }
}

namespace {

// Where a burst shows: a projectile's body box in world space, any other node's position.
e2d::Vec2 burstPosition(e2d::Node* node)
{
    auto* ball = dynamic_cast<CannonBall*>(node);
    e2d::Node* box = ball ? ball->bodyBox() : nullptr;
    if (box && box->getParent())
        return box->getParent()->convertToWorldSpace(box->getPosition());
    return node->getPosition();
}

// An ordinary or ice shell's burst: its sound (never on the mirrored field), then its frames
// where the shell is, on the ground's z-order.
void showShellBurst(GameScene* battle, e2d::Node* bullet, const char* sound, const GameScene::FrameEffect& burst)
{
    if (!bullet)
        return;
    // The sound comes before the parent test, so a shell that is already detached is still heard
    // though no burst is drawn.
    if (battle->getGameVSState() != GameScene::kVsMirroredField)
        GameScene::playBattleEffect(sound);
    PlayLayer* field = battle->getGame();
    if (!bullet->getParent() || !field)
        return;
    battle->showFrameEffect(
        burst, bullet->getParent(), burstPosition(bullet), static_cast<int>(field->monsterPointPos.y + 502.0f));
}

} // namespace

void GameScene::addNormalBombEffect(e2d::Node* bullet)
{
    FrameEffect burst{"normal_bomb_eft_%d.png", 1, 23, 1.0f / 30.0f, true};
    burst.scale = 1.2f;
    // The anchor puts the point 57% across and 40% up the picture on the shell, in place of the
    // picture's centre.
    burst.anchor = e2d::Vec2(0.57f, 0.4f);
    showShellBurst(this, bullet, "canon_boom.mp3", burst);
}

void GameScene::addIceBombEffect(e2d::Node* bullet)
{
    FrameEffect burst{"ice_bomb_eft_%d.png", 1, 23, 1.0f / 30.0f, true};
    burst.scale = 1.4f;
    // A lower anchor than the ordinary burst's lifts the picture, so more of it stands above the
    // shell.
    burst.anchor = e2d::Vec2(0.57f, 0.25f);
    showShellBurst(this, bullet, "icebullet_freeze.mp3", burst);
}
