/*
 * Runs the volcano effects of a battle: drifting embers on every level, and eruptions from the
 * ground and bursts of fire balls on the levels of its table. init finds the chosen level and sets
 * a first countdown for each effect. tick then lowers the countdowns by the time passed and, when
 * one has run out, draws the next wait and launches its effect. Fire balls and magma join both the
 * field and the scene's cannon ball array, if there is one, while embers join the field alone. The
 * getters look the chosen level up afresh at each call.
 */
#include "maps/Chapter_1.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/LegacyArray.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Stands in for a wait, position or distance on a level outside the table. As a timer it is not
// counted down, since the flags are off then.
constexpr float kNone = 9999.0f;

// A range [from, to): drawn as from + (to - from) · r.
struct Range {
    float from, to;
};

struct VolcanoLevel {
    int key;
    Range volcanoFire, groundFire, groundFirePosX;
    float dirFront;
    Range hitDistance;
};

// Chapter 4, every level and difficulty. Bursts happen on the normal and hard keys only.
const VolcanoLevel kLevels[] = {
    {411, {20, 30}, {0, 8}, {500, 950}, 0.7f, {40, 100}},
    {412, {20, 50}, {5, 10}, {550, 950}, 0.7f, {80, 200}},
    {413, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {421, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {422, {20, 40}, {5, 15}, {450, 950}, 0.7f, {80, 200}},
    {423, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {431, {15, 20}, {3, 8}, {400, 900}, 0.9f, {40, 100}},
    {432, {20, 40}, {3, 13}, {450, 950}, 0.8f, {80, 200}},
    {433, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {441, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {442, {20, 30}, {3, 10}, {450, 950}, 0.8f, {120, 240}},
    {443, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {451, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {452, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {453, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {461, {20, 50}, {3, 13}, {450, 950}, 0.7f, {40, 100}},
    {462, {20, 30}, {1, 6}, {450, 950}, 0.8f, {80, 160}},
    {463, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {471, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {472, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {473, {20, 40}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {481, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {482, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {483, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
};

// Null when the chosen level is not in the table; each getter turns that into kNone.
const VolcanoLevel* chosenLevel(const char* caller)
{
    const int key = GameConfig::getInstance()->chosenLevelKey(caller);
    for (const VolcanoLevel& level : kLevels)
        if (level.key == key)
            return &level;
    return nullptr;
}

// r = rand() / 2^31, in [0, 1): in double, since a float quotient rounds the top values to 1.
double volcanoFraction() { return GameRandom::getInstance()->next() / 2147483648.0; }

// With {20, 30} and a fraction of 0.25 this gives 20 + 10 · 0.25 = 22.5.
float pick(const Range& range) { return static_cast<float>(range.from + (range.to - range.from) * volcanoFraction()); }

float r() { return static_cast<float>(volcanoFraction()); }

constexpr int kBurstBalls = 20;
constexpr float kEmberLife = 5.0f;

// The flame a fire ball may carry: the 16 whole pictures "bulletFire_%d.png" forever.
void addFlame(e2d::Node* ball)
{
    e2d::Sprite* flame = e2d::Sprite::create("bulletFire_1.png");
    if (!flame)
        return;
    flame->setScale(1.3f);
    flame->setPosition(e2d::Vec2(ball->getContentSize().width * 0.5f, ball->getContentSize().height * 0.5f));
    // A child turns with its parent, so the opposite angle cancels the ball's present rotation and
    // the flame starts upright.
    flame->setRotation(-ball->getRotation());
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[32];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(name, sizeof name, "bulletFire_%d.png", n);
        // A picture that cannot be loaded is left out and the loop gets shorter. With all 16, one
        // round lasts 16 · 0.05 = 0.8 seconds.
        if (e2d::SpriteFrame* frame = screens::wholePictureFrame(name))
            frames.pushBack(frame);
    }
    ball->addChild(flame);
    flame->runAction(
        e2d::RepeatForever::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f))));
}

} // namespace

Chapter_1::~Chapter_1() = default;

// The one list of names and members, used both to assign nodes while the scene file loads and to
// check them afterwards. A new anchor goes in here, and the array's size grows with it.
std::array<scenemembers::Slot, 7> Chapter_1::anchors()
{
    using scenemembers::slot;
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("volcannoFirePoint", volcannoFirePoint), slot("flag", flag),
        slot("backLayer", backLayer)};
}

bool Chapter_1::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136, 852));
    emberTimer = static_cast<float>(volcanoFraction());
    const int key = GameConfig::getInstance()->chosenLevelKey("Chapter_1::init");
    bool inTable = false;
    for (const VolcanoLevel& level : kLevels)
        inTable = inTable || level.key == key;
    if (inTable) {
        // Only the first waits are set here, the same for nearly all levels; later ones come from
        // the level's own row. On 412 the first burst comes after 5 to 15 seconds, the following
        // ones 20 to 50 apart.
        volcanoTimer = pick(key == 413 ? Range{5, 25} : Range{5, 15});
        groundFireTimer = pick({10, 15});
        hasGroundFire = true;
        // The key's last digit is the difficulty: 421 % 10 = 1 gives no bursts, 422 and 423 do.
        hasVolcano = key % 10 != 1;
    } else {
        volcanoTimer = groundFireTimer = kNone;
        hasVolcano = hasGroundFire = false;
    }
    return true;
}

void Chapter_1::onEnter() { e2d::Node::onEnter(); }

void Chapter_1::onExit() { e2d::Node::onExit(); }

// Takes only members meant for this object; for another target it returns false without looking at
// the name.
bool Chapter_1::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("Chapter_1", anchors(), name, node);
}

void Chapter_1::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("Chapter_1", anchors());
}

void Chapter_1::tick(float dt, e2d::Node* battle)
{
    auto* scene = dynamic_cast<GameScene*>(battle);
    PlayLayer* field = scene ? scene->getGame() : nullptr;
    // Without a battle scene and its field nothing runs, and the countdowns stand still too.
    if (!field)
        return;
    const e2d::Size window = e2d::Director::getInstance()->getWinSize();
    const float csf = e2d::Director::getInstance()->getContentScaleFactor();
    const float line = field->monsterPointPos.y;

    if (emberTimer <= 0.0f) {
        emberTimer = r();
        // Half of the embers are of the first kind and start in the upper left quarter of the
        // window; the others start anywhere across its lower half.
        const bool first = r() > 0.5f;
        if (e2d::Node* ember = screens::openScreenFile(first ? "fire_fly_1.sbi" : "fire_fly_2.sbi")) {
            e2d::Vec2 at;
            if (first) {
                at.x = window.width * 0.5f * r();
                at.y = window.height * (0.5f + 0.5f * r());
            } else {
                at.x = window.width * r();
                at.y = window.height * 0.5f * r();
            }
            ember->setPosition(at);
            // A lower ember is drawn in front of a higher one: at y = 200 its order is 800, at y =
            // 600 it is 400.
            field->addChild(ember, static_cast<int>(1000.0f - at.y));
            // Each ember removes itself after kEmberLife seconds, so they do not pile up on the
            // field.
            ember->runAction(e2d::Sequence::create(e2d::DelayTime::create(kEmberLife),
                e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Chapter_1::removeFromParent)), nullptr));
        }
    } else {
        emberTimer -= dt;
    }

    if (hasVolcano) {
        if (volcanoTimer <= 0.0f) {
            // The timer is set again before the launch, so a burst happens once and not in each
            // following frame.
            volcanoTimer = getVolcanoFireTime();
            for (int n = 0; n < kBurstBalls; ++n)
                launchFireBall(scene, field, csf, line);
        } else {
            volcanoTimer -= dt;
        }
    }

    if (hasGroundFire) {
        if (groundFireTimer <= 0.0f) {
            groundFireTimer = getGrountFireTime();
            GameScene::playBattleEffect("lava_eruption.mp3");
            if (BulletMagma* magma = BulletMagma::create()) {
                const float x = getGroundFirePosX();
                field->addChild(magma);
                // The height varies by up to 15 points around the monsters' line.
                magma->setPosition(e2d::Vec2(x, line + 30.0f * r() - 15.0f));
                magma->setScale(0.75f);
                magma->start();
                if (scene->getCannonBallArray())
                    scene->getCannonBallArray()->addObject(magma);
            }
        } else {
            groundFireTimer -= dt;
        }
    }
}

void Chapter_1::launchFireBall(GameScene* scene, e2d::Node* field, float csf, float line)
{
    BulletVolcannoFire* ball = BulletVolcannoFire::create();
    if (!ball)
        return;
    field->addChild(ball, static_cast<int>(line));
    // Drawn once and shared by the start and the control point, so each curve first leans left by
    // the same amount. With csf = 1 and a draw of 0.5, x0 is 300, the start (700, 1500) and the
    // control point (500, 1300).
    const float x0 = 600.0f * r() / csf;
    ball->setPosition(e2d::Vec2(x0 + 400.0f / csf, 1500.0f / csf));
    if (r() > 0.5f)
        addFlame(ball);
    const float wait = 2.0f + r();
    e2d::e2dBezierConfig path;
    path.controlPoint_1 = path.controlPoint_2 = e2d::Vec2(x0 + 200.0f / csf, 1300.0f / csf);
    // The landing place has its own draw, independent of the start: with csf = 1 it lies between
    // 650 and 1250.
    path.endPosition = e2d::Vec2(650.0f / csf + 600.0f * r() / csf, line - 100.0f);
    ball->runAction(e2d::Sequence::create(e2d::DelayTime::create(wait), e2d::BezierTo::create(2.3f, path), nullptr));
    if (scene->getCannonBallArray())
        scene->getCannonBallArray()->addObject(ball);
}

// The callback that ends an ember's sequence; the node passed in is the ember, not this layer.
void Chapter_1::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

float Chapter_1::getVolcanoFireTime()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getVolcanoFireTime");
    return level ? pick(level->volcanoFire) : kNone;
}

float Chapter_1::getGrountFireTime()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGrountFireTime");
    return level ? pick(level->groundFire) : kNone;
}

float Chapter_1::getGroundFirePosX()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFirePosX");
    return level ? pick(level->groundFirePosX) : kNone;
}

// A fixed value of the level's row, unlike the other getters, which draw anew from a range at each
// call.
float Chapter_1::getGroundFireDirFront()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFireDirFront");
    return level ? level->dirFront : kNone;
}

float Chapter_1::getGroundFireHitDistance()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFireHitDistance");
    return level ? pick(level->hitDistance) : kNone;
}
