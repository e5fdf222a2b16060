// The field rules of what monsters leave on the field: a carrier's bomb, the floating bomb and
// the flame on a burning monster.
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "battle/GameScene.h"
#include "battle/GameSceneBulletRules.h"
#include "battle/HazardBullets.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBase.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"

// Does nothing until the bomb is both armed and on the ground. From then on one call does
// everything: it strikes the monsters in the bomb's box, shows the blast and ends the bomb.
void BulletFieldRules::monsterBomb(BulletMonsterBomb* bomb)
{
    if (bomb->BombState != BulletMonsterBomb::kBombArmed || !grounded(bomb))
        return;
    forEachLiveMonster([&](MonsterBase* monster) {
        if (!areaTouches(monster, bomb))
            return;
        // Ice goes to breakIce instead of taking the ordinary blow and the stun. The return leaves
        // only this visit, so the walk goes on to the next monster.
        if (auto* ice = dynamic_cast<Chapter_2_Ice*>(monster)) {
            _battle->breakIce(ice, bomb);
            return;
        }
        _battle->hurtMonster(monster, bomb);
        // Read after the blow, so a monster that the blow has put into another state, such as
        // dying, is not pulled back into the stun.
        if (monster->getState() != MonsterBase::kStateWalking && monster->getState() != MonsterBase::kStateStunned)
            return;
        monster->setState(MonsterBase::kStateStunned);
        if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
            skeleton->setAnimation(0, monster->getIsFearState() ? "hit2" : "hit", false);
        monster->setIsRunHitBackAction(false);
        // Loaded again at each hit, so a monster that is already stunned starts its full stiff
        // time afresh.
        monster->setStiffTimer(monster->getStiffTime());
    });
    if (!bomb->getIsBoom()) {
        bomb->setIsBoom(true);
        // The blast stands on the image of the iron ball's cloud; the sheet's frames play over it.
        e2d::Texture2D* cloud =
            e2d::Director::getInstance()->getTextureCache()->addImage("Effect_IronBall_Disappear_0.png");
        // Without the image the height is 0 and the blast stands at the bomb's own point; a height
        // of 100 lifts it by 20.
        const float height = cloud ? cloud->getContentSize().height : 0.0f;
        if (bomb->getParent())
            _battle->showFrameEffect({"bullet_bomb_%d.png", 1, 12, 1.0f / 30.0f, true}, bomb->getParent(),
                bomb->getPosition() + e2d::Vec2(0.0f, 0.2f * height), static_cast<int>(groundLine() + 300.0f));
    }
    spent(bomb);
}

void BulletFieldRules::floatingBomb(BulletOnWater* bomb)
{
    // Unlike the carrier's bomb this one tests neither its state nor the ground: the first call
    // strikes and ends it. Invincible monsters are passed over.
    forEachLiveMonster([&](MonsterBase* monster) {
        if (!monster->getIsInvincible() && areaTouches(monster, bomb))
            _battle->hurtMonster(monster, bomb);
    });
    if (!bomb->getIsBoom()) {
        bomb->setIsBoom(true);
        bomb->bombAnimation(_battle);
    }
    spent(bomb);
}

void BulletFieldRules::tickFlame(BulletFire* flame)
{
    // The blow falls in the frame after the wait has run out. With frames of 0.25 s the interval
    // goes 0.5, 0.25, 0, and the third call after a blow strikes again.
    if (flame->BurnInterval > 0.0f) {
        flame->BurnInterval -= _dt;
        return;
    }
    flame->BurnInterval = 0.5f;
    // The flame hangs on its victim as a child node, so the parent is the monster to hurt.
    if (auto* monster = dynamic_cast<MonsterBase*>(flame->getParent()))
        _battle->hurtMonster(monster, flame);
}
