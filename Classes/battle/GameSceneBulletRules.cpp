/*
 * Applies the field's rules to one projectile for one frame: flying, rolling, growing, splitting,
 * landing or sinking. Control goes from runBulletFieldRules to BulletFieldRules::run, which first
 * settles the water for the kinds that sink, then picks a handler by class. What must last between
 * frames, such as live time, trail timers and the IsBoom flag that holds back a second landing
 * effect, is kept on the projectile. A finished projectile is handed to the battle through spent,
 * while new ones join the scene at once and also go into the caller's list.
 */
#include "battle/GameSceneBulletRules.h"

#include <cmath>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/PiercingBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterBase.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/TypeFacts.h"

// A rules object is built for this one call, so nothing stored in it survives to the next frame. A
// null ball or a null m_Game ends the call here, since the handlers use both without checking
// again.
void GameScene::runBulletFieldRules(CannonBall* ball, float dt, e2d::__Array* newBullets)
{
    if (!ball || !m_Game)
        return;
    BulletFieldRules(this, dt, newBullets).run(ball);
}

namespace {

// Where a projectile meets the water: the world place of its body box (its own without one).
e2d::Vec2 bodyBoxWorldPosition(CannonBall* ball)
{
    // The box's position is in the ball's own coordinates, so it is the ball that converts it to
    // world space.
    if (e2d::Node* box = ball->bodyBox())
        return ball->convertToWorldSpace(box->getPosition());
    return nodes::worldPosition(ball);
}

// The kinds that sink in the shore map's water instead of flying on over it.
bool sinksByKind(CannonBall* ball)
{
    return dynamic_cast<BulletMCatapult*>(ball) || dynamic_cast<BulletTree*>(ball) ||
        dynamic_cast<BulletHitFly*>(ball) || dynamic_cast<BulletBig*>(ball) || dynamic_cast<BulletFrozen*>(ball) ||
        dynamic_cast<BulletIceSlow*>(ball) || dynamic_cast<BulletChick*>(ball);
}

// The bullet ID belongs to the instance, so it is tested apart from sinksByKind, which looks at
// the class alone.
bool sinksInWater(CannonBall* ball) { return ball->getBulletID() == 1 || typefacts::byType<bool, sinksByKind>(ball); }

// Draw order for landing effects, tied to the ground line; the fraction is cut off, so a ground
// line of 120.7 gives 622.
int frontZ(float groundLine) { return static_cast<int>(groundLine + 502.0f); }

// The rule a projectile's kind follows, the first of the list its class is: every projectile is
// ruled every frame, and a chain of casts for each cost more than most of the rules.
enum class FieldRule {
    Stone,
    Tree,
    TreeForm,
    Missiles,
    Shrapnel,
    MCatapult,
    Catapult,
    Arrow,
    Sting,
    Lurker,
    Laser,
    MonsterBomb,
    Chick,
    Magma,
    VolcannoFire,
    Fire,
    MineBall,
    Mine,
    OnWater,
    SnowBall,
    HitFly,
    Shell
};

template <class Kind> bool isKind(CannonBall* ball) { return dynamic_cast<Kind*>(ball) != nullptr; }

// Finds the rule from the class alone, so the answer is the same for all projectiles of one class.
// Nothing that changes on an instance may be tested here.
FieldRule findFieldRule(CannonBall* ball)
{
    using Test = bool (*)(CannonBall*);
    // Order matters: isKind also accepts derived classes and the first match wins, so a derived
    // kind has to stand before its base or it gets the base's rule. BulletFrozen, BulletIceSlow
    // and BulletBig have no entry of their own; shell tells them apart later.
    static const std::pair<Test, FieldRule> kRules[] = {{isKind<BulletStone>, FieldRule::Stone},
        {isKind<BulletTree>, FieldRule::Tree}, {isKind<BulletTreeForm>, FieldRule::TreeForm},
        {isKind<BulletMissiles>, FieldRule::Missiles}, {isKind<BulletShrapnel>, FieldRule::Shrapnel},
        {isKind<BulletMCatapult>, FieldRule::MCatapult}, {isKind<BulletCatapult>, FieldRule::Catapult},
        {isKind<BulletArrow>, FieldRule::Arrow}, {isKind<BulletSting>, FieldRule::Sting},
        {isKind<BulletLurker>, FieldRule::Lurker}, {isKind<BulletLaser>, FieldRule::Laser},
        {isKind<BulletMonsterBomb>, FieldRule::MonsterBomb}, {isKind<BulletChick>, FieldRule::Chick},
        {isKind<BulletMagma>, FieldRule::Magma}, {isKind<BulletVolcannoFire>, FieldRule::VolcannoFire},
        {isKind<BulletFire>, FieldRule::Fire}, {isKind<BulletMineBall>, FieldRule::MineBall},
        {isKind<BulletMine>, FieldRule::Mine}, {isKind<BulletOnWater>, FieldRule::OnWater},
        {isKind<BulletSnowBall>, FieldRule::SnowBall}, {isKind<BulletHitFly>, FieldRule::HitFly}};
    for (const auto& [test, rule] : kRules)
        if (test(ball))
            return rule;
    return FieldRule::Shell;
}

} // namespace

void BulletFieldRules::run(CannonBall* ball)
{
    // Past the shore a sinking kind skips its own rule altogether, even while it is still above
    // the water. So a BulletTree that crosses the shore drops no more trail and grows no tree
    // there.
    if (sinksInWater(ball) && overWater(ball))
        return;

    // Each static_cast below relies on findFieldRule having matched that same class; a new kind
    // needs its enum value, its table entry and its case to agree.
    switch (typefacts::byType<FieldRule, findFieldRule>(ball)) {
    case FieldRule::Stone: stone(static_cast<BulletStone*>(ball)); break;
    case FieldRule::Tree: tree(static_cast<BulletTree*>(ball)); break;
    case FieldRule::TreeForm: treeForm(static_cast<BulletTreeForm*>(ball)); break;
    case FieldRule::Missiles: missile(static_cast<BulletMissiles*>(ball)); break;
    case FieldRule::Shrapnel: shrapnel(static_cast<BulletShrapnel*>(ball)); break;
    case FieldRule::MCatapult: bigCatapult(static_cast<BulletMCatapult*>(ball)); break;
    case FieldRule::Catapult: catapultShot(static_cast<BulletCatapult*>(ball)); break;
    case FieldRule::Arrow: arrow(static_cast<BulletArrow*>(ball)); break;
    case FieldRule::Sting: sting(static_cast<BulletSting*>(ball)); break;
    case FieldRule::Lurker: lurker(static_cast<BulletLurker*>(ball)); break;
    case FieldRule::Laser: laser(static_cast<BulletLaser*>(ball)); break;
    case FieldRule::MonsterBomb: monsterBomb(static_cast<BulletMonsterBomb*>(ball)); break;
    case FieldRule::Chick: chick(static_cast<BulletChick*>(ball)); break;
    case FieldRule::Magma: {
        auto* ma = static_cast<BulletMagma*>(ball);
        // The end is noticed one frame late: with 0.01 left and a step of 0.016 the time drops to
        // -0.006, and the next frame hands the ball over.
        if (ma->LiveTime > 0.0f)
            ma->LiveTime -= _dt;
        else
            spent(ma);
        break;
    }
    case FieldRule::VolcannoFire:
        if (grounded(ball))
            spent(ball);
        break;
    case FieldRule::Fire: tickFlame(static_cast<BulletFire*>(ball)); break;
    case FieldRule::MineBall: mineBall(static_cast<BulletMineBall*>(ball)); break;
    case FieldRule::Mine: mine(static_cast<BulletMine*>(ball)); break;
    case FieldRule::OnWater: floatingBomb(static_cast<BulletOnWater*>(ball)); break;
    case FieldRule::SnowBall: {
        auto* sb = static_cast<BulletSnowBall*>(ball);
        // RollSpeed serves as units per second for the move and as degrees per second for the
        // turn. It grows by 100 each second, so two seconds of rolling add 200, and the ball is
        // finished once x passes 1050.
        sb->setPositionX(sb->getPositionX() + sb->RollSpeed * _dt);
        sb->setRotation(sb->getRotation() + sb->RollSpeed * _dt);
        sb->RollSpeed += 100.0f * _dt;
        if (sb->getPositionX() > 1050.0f)
            spent(sb);
        break;
    }
    case FieldRule::HitFly: {
        auto* h = static_cast<BulletHitFly*>(ball);
        // IsOnGround is read here rather than asking grounded. The effect is shown once, raised by
        // 130 divided by the content scale factor, which is 65 at a factor of 2.
        if (h->IsOnGround) {
            if (!h->getIsBoom()) {
                h->setIsBoom(true);
                const float up = 130.0f / e2d::Director::getInstance()->getContentScaleFactor();
                _battle->showFieldEffect(28, h->getPosition() + e2d::Vec2(0.0f, up), 600, 1.5f);
            }
            spent(h);
        }
        break;
    }
    case FieldRule::Shell: shell(ball); break;
    }
}

// ---- the water of the shore map ----

bool BulletFieldRules::overWater(CannonBall* ball)
{
    // Looks at x alone and returns true from the shore point onward, whether or not plunge did
    // anything yet. On another map, or without a landPoint, it is false and the usual rules apply.
    auto* shore = typefacts::cast<Chapter_3>(_battle->getGame()->chapterMap);
    if (!shore || !shore->landPoint)
        return false;
    const e2d::Vec2 w = nodes::worldPosition(shore->landPoint);
    const e2d::Vec2 b = bodyBoxWorldPosition(ball);
    if (b.x < w.x)
        return false;
    plunge(ball, b, w);
    return true;
}

void BulletFieldRules::plunge(CannonBall* ball, e2d::Vec2 at, e2d::Vec2 shore)
{
    // The ball counts as sunk only when more than 40 below the shore point: with the shore at y
    // 300, a ball at 260 still falls and one at 259 goes under.
    if (at.y >= shore.y - 40.0f)
        return;
    // The flag keeps sound and splash to one showing, even if the ball is ruled again before it is
    // gone.
    if (!ball->getIsBoom()) {
        ball->setIsBoom(true);
        GameScene::playBattleEffect("cannon_boom_inwater.caf");
        GameScene::FrameEffect splash{"stone_water_%d.png", 1, 14, 1.0f / 30.0f, true};
        splash.scale = 1.2f;
        splash.anchor = e2d::Vec2(0.57f, 0.4f);
        if (ball->getParent())
            _battle->showFrameEffect(splash, ball->getParent(), at, frontZ(groundLine()));
    }
    spent(ball);
}

// ---- the boulder of skill 3 ----

void BulletFieldRules::stone(BulletStone* stone)
{
    if (grounded(stone)) {
        // While grounded, the stone is put back each frame at a fifth of its scaled height above
        // the ground line: a height of 100 at scale 1 puts it 20 above.
        stone->setPositionY(groundLine() + 0.2f * stone->getContentSize().height * stone->getScale());
        if (!stone->IsRolling) {
            if (!mirrored())
                GameScene::playBattleEffect("rock_hitearth.mp3");
            stone->IsRolling = true;
            // Ends the actions still running on the stone, so that from here the rolling below is
            // what moves it.
            stone->stopAllActions();
        }
    }

    if (stone->IsRolling) {
        stone->setPositionX(stone->getPositionX() + stone->RollSpeed * _dt);
        stone->setRotation(stone->getRotation() + stone->RollSpeed * _dt);
        // The last slowing step can leave the speed just below zero; it is set to 0 here, after
        // that small value has moved the stone for one frame.
        if (stone->RollSpeed <= 0.0f) {
            stone->RollSpeed = 0.0f;
        } else {
            // Slowed per frame, not per second: at a higher battle speed it stops sooner.
            stone->RollSpeed -= 2.0f * e2d::Director::getInstance()->getScheduler()->getTimeScale();
            if (stone->RollSpeed > 15.0f) {
                if (stone->getTailTimer() <= 0.0f) {
                    // The wait between puffs is 32 divided by the speed, so a fast stone raises
                    // dust more often: 0.2 seconds at 160, 0.4 at 80. At 15 or less no dust is
                    // raised and the timer stands still.
                    stone->setTailTimer(0.2f / stone->RollSpeed * 160.0f);
                    raiseDust(stone);
                } else {
                    stone->setTailTimer(stone->getTailTimer() - _dt);
                }
            }
        }
    }

    // The number of entries in the hit array is what both task reports below receive; without an
    // array it is 0.
    const auto crushed = static_cast<float>(stone->getHitArray() ? stone->getHitArray()->count() : 0);
    auto* shore = typefacts::cast<Chapter_3>(_battle->getGame()->chapterMap);
    if (shore && shore->landPoint && stone->getPositionX() >= nodes::worldPosition(shore->landPoint).x) {
        _battle->reportTaskProgress(crushed, 10002);
        _battle->reportTaskProgress(crushed, 10047);
        spent(stone);
    }
    if (stone->LiveTime <= 0.0f) {
        _battle->reportTaskProgress(crushed, 10047);
        _battle->reportTaskProgress(crushed, 10002);
        spent(stone);
    } else {
        // Live time also runs while the stone is in the air, not just while it rolls.
        stone->LiveTime -= _dt;
    }
}

void BulletFieldRules::raiseDust(BulletStone* stone)
{
    e2d::Sprite* dust = e2d::Sprite::create("bulletStone_Dust.png");
    if (!dust || !stone->getParent()) {
        e2d::log("battle: the stone's dust \"bulletStone_Dust.png\" cannot be shown");
        return;
    }
    dust->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    stone->getParent()->addChild(dust, stone->getLocalZOrder() + 1);
    dust->setScale(0.3f);
    dust->setPosition(stone->getPositionX(), stone->getPositionY() - 0.4f * stone->getContentSize().height);
    // The puff swells for 0.45 seconds and shrinks for 0.55, so the closing callback comes after 1
    // second. The 15 second fade has barely begun by then: opacity has gone from 255 to about 238.
    const float puff = 0.6f + 0.2f * GameScene::randomFraction();
    dust->runAction(e2d::Spawn::create(e2d::FadeTo::create(15.0f, 0),
        e2d::Sequence::create(e2d::EaseSineOut::create(e2d::ScaleTo::create(0.45f, puff)),
            e2d::EaseSineIn::create(e2d::ScaleTo::create(0.55f, 0.3f)),
            e2d::CallFuncN::create(_battle, E2D_CALLFUNCN_SELECTOR(GameScene::removeFromParent)), nullptr),
        nullptr));
}

// ---- the tree of skill 1 ----

void BulletFieldRules::tree(BulletTree* tree)
{
    // In the air the seed only leaves its trail, one effect about every 0.06 seconds, and returns;
    // everything after this block is the landing.
    if (!grounded(tree)) {
        if (tree->getTailTimer() <= 0.0f) {
            tree->setTailTimer(0.06f);
            _battle->showFieldEffect(20, tree->getPosition(), tree->getLocalZOrder() - 1, 1.0f);
        } else {
            tree->setTailTimer(tree->getTailTimer() - _dt);
        }
        return;
    }
    // IsTree lets the seed grow one form, even if this rule runs again before the seed is removed.
    // The flight actions are stopped and the rotation reset before the form is placed from the
    // seed's position.
    if (!tree->getIsTree()) {
        tree->setIsTree(true);
        tree->stopAllActions();
        tree->setRotation(0.0f);
        growTreeForm(tree);
    }
    if (!tree->getIsBoom()) {
        tree->setIsBoom(true);
        _battle->showFieldEffect(11, tree->getPosition(), tree->getLocalZOrder() - 1, 0.8f);
    }
    spent(tree);
}

void BulletFieldRules::growTreeForm(BulletTree* tree)
{
    BulletTreeForm* form = BulletTreeForm::create();
    if (!form || !tree->getParent()) {
        e2d::log("battle: the tree of skill 1 cannot grow where its seed landed");
        return;
    }
    // The form's life comes from the face mask property, and treeForm counts it down.
    form->LiveTime = _battle->faceMaskProperty(1);
    tree->getParent()->addChild(form, 800);
    form->setPosition(tree->getPositionX(), groundLine() - 0.3f * tree->getContentSize().height);
    addNew(form);
    form->runAction(
        e2d::Sequence::create(e2d::ScaleTo::create(0.1f, 1.05f), e2d::ScaleTo::create(0.04f, 1.0f), nullptr));
    // One cycle takes 8.3 seconds: 3 of rest, 0.3 of pulse, 5 of rest. The first pulse comes after
    // 3 seconds, when the growing action above, 0.14 seconds long, is long over, so the two don't
    // fight over the scale.
    form->runAction(e2d::RepeatForever::create(e2d::Sequence::create(e2d::DelayTime::create(3.0f),
        e2d::ScaleTo::create(0.1f, 0.95f), e2d::ScaleTo::create(0.1f, 1.05f), e2d::ScaleTo::create(0.1f, 1.0f),
        e2d::DelayTime::create(5.0f), nullptr)));
    // Set after the actions are queued but before their first step. A ScaleTo inside a sequence
    // reads its starting scale when its turn comes, so the form grows from 0.6 to 1.05 and settles
    // at 1.
    form->setScale(0.6f);
}

void BulletFieldRules::treeForm(BulletTreeForm* form)
{
    if (form->LiveTime > 0.0f) {
        form->LiveTime -= _dt;
        // The fade lasts 1 second and starts when less than 1 second is left, so the form vanishes
        // about when its time runs out. With a life of 5 it begins after roughly 4 seconds; IsBoom
        // keeps it from being started again each frame.
        if (form->LiveTime < 1.0f && !form->getIsBoom()) {
            form->setIsBoom(true);
            form->runAction(e2d::FadeTo::create(1.0f, 0));
        }
    }
    if (form->LiveTime > 0.0f)
        return;
    // Monsters the form still holds are set walking before it goes, or they would be left in the
    // held state. Those in another state, a dying one for instance, are left as they are.
    if (e2d::__Array* held = form->getHitArray()) {
        for (ssize_t i = 0; i < held->count(); ++i) {
            auto* monster = dynamic_cast<MonsterBase*>(held->getObjectAtIndex(i));
            if (monster && monster->getState() == MonsterBase::kStateHeld)
                monster->setState(MonsterBase::kStateWalking);
        }
    }
    spent(form);
}

// ---- the missile of skill 2 and its fragments ----

void BulletFieldRules::missile(BulletMissiles* missile)
{
    // Splitting comes before the water and ground checks, so a missile already past the shore can
    // still throw fragments.
    if (missile->MissileTimer <= 0.0f)
        splitMissile(missile);
    else
        missile->MissileTimer -= _dt;

    if (auto* shore = typefacts::cast<Chapter_3>(_battle->getGame()->chapterMap)) {
        if (shore->landPoint) {
            const e2d::Vec2 w = nodes::worldPosition(shore->landPoint);
            if (missile->getPositionX() >= w.x) {
                // From the shore onward the ground is no longer asked: the missile flies on until
                // it is deep enough for plunge.
                plunge(missile, missile->getPosition(), w);
                return;
            }
        }
    }

    if (!grounded(missile)) {
        // A missile already flagged as burst while in the air is finished here without the landing
        // effect.
        if (missile->getIsBoom())
            spent(missile);
        return;
    }
    if (!missile->getIsBoom()) {
        missile->setIsBoom(true);
        if (missile->getParent())
            _battle->showFrameEffect({"Effect_IronBall_Disappear_%d.png", 0, 15, 0.05f, false}, missile->getParent(),
                missile->getPosition(), 0);
    }
    spent(missile);
}

// Throws a ring of ten fragments and sets the timer for the next ring. The missile itself flies
// on, so it splits again and again until it lands or sinks.
void BulletFieldRules::splitMissile(BulletMissiles* missile)
{
    if (!mirrored()) {
        // The first sound is listed twice and so is drawn two times in five: 0.3 gives 1.5, index
        // 1, which is the first sound again; 0.95 gives index 4, the fourth sound.
        static const char* const kSplitSounds[] = {"airbullet2_fire1.mp3", "airbullet2_fire1.mp3",
            "airbullet2_fire2.mp3", "airbullet2_fire3.mp3", "airbullet2_fire4.mp3"};
        // r in [0, 1), so the top draws give the fourth sound.
        const int i = static_cast<int>(GameRandom::getInstance()->fraction() * 5.0f);
        GameScene::playBattleEffect(kSplitSounds[i >= 0 && i <= 4 ? i : 0]);
    }
    // The second factor undoes the first, and the pulse is over after 0.5 seconds, before the next
    // split at 0.56, so the missile's size doesn't build up from one split to the next.
    missile->runAction(
        e2d::Sequence::create(e2d::ScaleBy::create(0.25f, 1.3f), e2d::ScaleBy::create(0.25f, 1.0f / 1.3f), nullptr));
    // Set before the parent check, so a missile without a parent also waits for its next try
    // instead of trying each frame.
    missile->MissileTimer = 0.56f;

    e2d::Node* parent = missile->getParent();
    if (!parent)
        return;
    const float s = e2d::Director::getInstance()->getContentScaleFactor();
    const e2d::Vec2 at = _battle->getGame()->convertToNodeSpace(nodes::worldPosition(missile));
    const bool godMask = _battle->getFaceMaskID() == 16 || _battle->getFaceMaskID() == 12;
    float rho = missile->getRotation();
    for (int n = 0; n < 10; ++n) {
        // The turn is added before use, so a missile at 20 degrees sends fragments at 56, 92 and
        // so on up to 380, which is its own heading again. Ten steps of 36 close the circle.
        rho += 36.0f;
        BulletShrapnel* fragment = BulletShrapnel::create();
        if (!fragment) {
            e2d::log("battle: a missile's fragment cannot be made");
            return;
        }
        parent->addChild(fragment, missile->getLocalZOrder() - 1);
        fragment->setRotation(rho);
        // Under these two face masks the attack is worked out from the base value, not from the
        // current one.
        if (godMask)
            fragment->setAttack(fragment->getBaseAttack() * _battle->getGodAttackScale());
        fragment->setPosition(at);
        fragment->setOpacity(0);
        fragment->runAction(e2d::FadeTo::create(0.1f, 255));
        const e2d::Vec2 d = CDBulletFireAction::getDefVector(rho);
        // The move repeats without end, so the fragment flies until it meets the ground or leaves
        // the field bounds. Its step per second is d times 480 over the content scale factor, so a
        // factor of 2 gives 240 times d.
        fragment->runAction(
            e2d::RepeatForever::create(e2d::MoveBy::create(1.0f, e2d::Vec2(d.x * 480.0f / s, d.y * 480.0f / s))));
        addNew(fragment);
    }
}

void BulletFieldRules::shrapnel(BulletShrapnel* fragment)
{
    if (!grounded(fragment)) {
        // Fragments leave no trail; the timer only keeps its rhythm.
        if (fragment->getTailTimer() <= 0.0f)
            fragment->setTailTimer(0.03f);
        else
            fragment->setTailTimer(fragment->getTailTimer() - _dt);
    } else {
        if (!fragment->getIsBoom()) {
            fragment->setIsBoom(true);
            if (fragment->getParent())
                _battle->showFrameEffect({"Effect_Bullet_Disappear_%d.png", 0, 10, 0.05f, false}, fragment->getParent(),
                    fragment->getPosition(), 0);
        }
        spent(fragment);
    }
    // Fragments thrown upward may never meet the ground, so leaving the bounds is what ends them.
    fieldBounds(fragment);
}

// ---- the plain ball and the shells without a rule of their own ----

void BulletFieldRules::shell(CannonBall* ball)
{
    if (!grounded(ball)) {
        if (ball->getTailTimer() <= 0.0f) {
            ball->setTailTimer(0.03f);
            int trail = 9;
            // A frozen shell keeps its own trail even under face mask 2, because the class is
            // asked first.
            if (dynamic_cast<BulletFrozen*>(ball))
                trail = 19;
            else if (_battle->getFaceMaskID() == 2)
                trail = 30;
            _battle->showFieldEffect(trail, ball->getPosition(), ball->getLocalZOrder() - 1, 1.0f);
        } else {
            ball->setTailTimer(ball->getTailTimer() - _dt);
        }
    } else {
        if (!ball->getIsBoom()) {
            ball->setIsBoom(true);
            // Frozen, ice and big shells get their own effect and skip the sound; the last branch
            // is for the plain ball and any other class that ended up here.
            if (dynamic_cast<BulletFrozen*>(ball)) {
                _battle->addIceBombEffect(ball);
            } else if (dynamic_cast<BulletIceSlow*>(ball)) {
                _battle->showFieldEffect(15, ball->getPosition(), ball->getLocalZOrder() - 1, 1.5f);
            } else if (dynamic_cast<BulletBig*>(ball)) {
                _battle->addBigBombEffect(ball);
            } else {
                if (!mirrored())
                    GameScene::playBattleEffect("canon_boom.mp3");
                GameScene::FrameEffect smoke{"stone_smoke_%d.png", 1, 4, 1.0f / 15.0f, false};
                smoke.scale = 0.6f;
                smoke.anchor = e2d::Vec2(0.57f, 0.4f);
                if (ball->getParent())
                    _battle->showFrameEffect(
                        smoke, ball->getParent(), bodyBoxWorldPosition(ball), frontZ(groundLine()));
            }
        }
        spent(ball);
    }
    fieldBounds(ball);
}

void BulletFieldRules::fieldBounds(CannonBall* ball)
{
    const e2d::Vec2 p = ball->getPosition();
    // The limits themselves are still inside: x 1200 stays, 1200.5 goes. The position is the one
    // in the parent's coordinates, not in the world.
    if (p.x < -200.0f || p.x > 1200.0f || p.y < -200.0f || p.y > 1200.0f)
        spent(ball);
}

// ---- shared steps ----

bool BulletFieldRules::grounded(CannonBall* ball) const
{
    Ground* ground = _battle->getGround();
    // Without a ground object nothing ever counts as landed, so the landing branches stay idle.
    return ground && ground->isHit(ball);
}

// The height at which monsters stand doubles as the ground line for placing stones, trees and
// effects.
float BulletFieldRules::groundLine() const { return _battle->getGame()->monsterPointPos.y; }

// The handlers use this to keep the stone's, the missile's and the plain shell's sounds silent on
// a mirrored field.
bool BulletFieldRules::mirrored() const { return _battle->getGameVSState() == GameScene::kVsMirroredField; }

// Handing over doesn't end the handler, and one ball can come twice in a frame, as when a landed
// shell is also out of bounds. Callers count on addDiedBulletArray to accept such repeats.
void BulletFieldRules::spent(CannonBall* ball) const { _battle->addDiedBulletArray(ball); }

void BulletFieldRules::addNew(CannonBall* ball) const
{
    // A null list is accepted: the new projectile is then in the scene but reported to nobody
    // through this list.
    if (_newBullets)
        _newBullets->addObject(ball);
}

void BulletFieldRules::forEachLiveMonster(const std::function<void(MonsterBase*)>& visit) const
{
    e2d::__Array* monsters = _battle->getMonsterArray();
    if (!monsters)
        return;
    // The count is read anew at each step, but visit must not remove entries: taking out index 2
    // moves the monster at 3 down to 2, and the loop goes on at 3 without having seen it.
    for (ssize_t i = 0; i < monsters->count(); ++i) {
        auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
        if (!monster)
            return;
        if (monster->getState() != MonsterBase::kStateFinished && monster->getState() != MonsterBase::kStateDying)
            visit(monster);
    }
}

bool BulletFieldRules::areaTouches(MonsterBase* monster, CannonBall* ball)
{
    // Tests the ball's range box, not its body box; a ball without a range box touches nothing.
    return ball->rangeBox() && monster->isHit(ball->rangeBox());
}
