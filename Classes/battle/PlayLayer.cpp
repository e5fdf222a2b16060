/*
 * Builds the battlefield: the ground line, the chapter's map, the cannon, the hero and the smoke
 * batches. The loader creates the layer, whose init makes the smoke batches, and the scene reader
 * then hands over the named sprites. initElements must come after both, since it reorders the
 * batches and reads those sprites. It takes world positions from the map's anchors, and they place
 * the cannon and the hero and give the ground its height. Ground::isHit then tests projectiles and
 * monsters against that height.
 */
#include "battle/PlayLayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/Log.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PiercingBullets.h"
#include "data/UserData.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_3.h"
#include "maps/Chapter_4.h"
#include "monsters/MonsterThrow.h"
#include "renderer/RenderTypes.h"
#include "scenebuilder/SBAnimationManager.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The anchors the field reads from its battlefield map.
struct MapAnchors {
    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* flag = nullptr;
};

// The map classes are read through their own members of the same names, so the cast picks the
// class and the template copies the four anchors. A null node or another class gives false and
// leaves out as it was.
template <class Map> bool anchorsOf(e2d::Node* node, MapAnchors& out)
{
    auto* map = dynamic_cast<Map*>(node);
    if (!map)
        return false;
    out.cannonPoint = map->cannonPoint;
    out.monsterPoint = map->monsterPoint;
    out.mineSprPoint = map->mineSprPoint;
    out.flag = map->flag;
    return true;
}

bool mapAnchors(e2d::Node* map, MapAnchors& out)
{
    return anchorsOf<Chapter_1>(map, out) || anchorsOf<Chapter_2>(map, out) || anchorsOf<Chapter_3>(map, out) ||
        anchorsOf<Chapter_4>(map, out);
}

// The node's position in world space, converted by its parent.
const char* personSkin(int look)
{
    // Looks count from 1, so look 3 gives skins[2], "faxing03". Any other number gives null, and
    // the caller then leaves the skeleton's skin alone.
    static const char* const skins[] = {"faxing01", "faxing02", "faxing03", "faxing04", "faxing05"};
    return look >= 1 && look <= 5 ? skins[look - 1] : nullptr;
}

// Ends the program, since the field cannot be laid out without its sprites. The message goes to
// the log and to stderr before the abort.
[[noreturn]] void malformed(const char* member)
{
    e2d::log("play field: this->%s is not a sprite of \"PlayLayer_2.sbi\"", member);
    std::fprintf(stderr, "play field: this->%s is not a sprite of \"PlayLayer_2.sbi\"\n", member);
    std::abort();
}

} // namespace

// ---- Ground ----

Ground* Ground::create()
{
    auto* ground = new Ground();
    if (!ground->init()) {
        delete ground;
        return nullptr;
    }
    // The caller holds no reference of its own: the ground lives on only if something retains it,
    // as addChild does in initElements.
    ground->autorelease();
    return ground;
}

Ground::~Ground() = default;

bool Ground::init()
{
    if (!e2d::Node::init())
        return false;
    // Only the position is set here. The height stays zero until initElements knows the monsters'
    // point, so a hit test before that would use a line at y 0.
    setPosition(e2d::Vec2(e2d::Director::getInstance()->getWinSize().width * 0.5f, 0.0f));
    return true;
}

// Compares a height with the ground's upper edge, shifted by the projectile's offset. With the
// edge at 150 and an offset of -10, a shot lands at y 140 or below, the line itself included. A
// node that is not a projectile is tested by its own position with no shift.
bool Ground::isHit(e2d::Node* node)
{
    float y = node->getPositionY();
    float offset = 0.0f;
    if (auto* ball = dynamic_cast<CannonBall*>(node)) {
        // Each projectile lands at its own shift of the line; an arrow lands by its tip (its
        // position), the others by the world height of their body box.
        offset = ball->getOnGroundOffSetY();
        if (!dynamic_cast<BulletArrow*>(ball) && ball->bodyBox())
            y = ball->convertToWorldSpace(ball->bodyBox()->getPosition()).y;
    }
    const float top = getPositionY() + getContentSize().height;
    const bool hit = y <= top + offset;
    // A thrown monster that has landed is ordered by depth: with the edge at 150, y 140 gives 510
    // and y 120 gives 530, so the one lower on the screen is drawn in front.
    if (hit && dynamic_cast<MonsterThrow*>(node))
        node->setLocalZOrder(static_cast<int>(top + 500.0f - y));
    return hit;
}

// ---- PlayLayer ----

PlayLayer* PlayLayer::create()
{
    auto* layer = new PlayLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PlayLayer::~PlayLayer() = default;

bool PlayLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136.0f, 640.0f));
    struct Batch {
        e2d::SpriteBatchNode** field;
        const char* texture;
        bool back;
    };
    // Each picture has two batches because a batch is drawn as one node at one depth, and puffs
    // are needed both behind and in front of the hero. Their depths are set in initElements.
    const Batch batches[] = {
        {&smokeBackBatch3, "back_Smoke3.png", true},
        {&smokeFrontBatch3, "back_Smoke3.png", false},
        {&smokeBackBatch4, "back_Smoke4.png", true},
        {&smokeFrontBatch4, "back_Smoke4.png", false},
        {&smokeBackBatch1, "back_Smoke1.png", true},
        {&smokeFrontBatch1, "back_Smoke1.png", false},
    };
    for (const Batch& batch : batches) {
        e2d::SpriteBatchNode* node = e2d::SpriteBatchNode::create(batch.texture, kSmokeCapacity);
        if (!node) {
            e2d::log("play field: the smoke picture %s cannot be loaded; its puffs are not drawn", batch.texture);
            // A missing picture costs only its own puffs. The field is not set, which is why
            // initElements tests each batch before using it.
            continue;
        }
        // Behind the hero the puffs add light; in front they blend by their alpha.
        node->setBlendFunc(batch.back ? e2d::BlendFunc{GL_ONE, GL_ONE} : e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE});
        addChild(node);
        *batch.field = node;
    }
    return true;
}

// Takes the sprites the scene reader names for this layer. True means the name was taken; false
// leaves it to others, for another target, a null name or a name not in the table. The fields are
// plain pointers and take no reference.
bool PlayLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node)
{
    if (target != this || !memberVariableName)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    const Member members[] = {{"monsterPoint", &monsterPoint}, {"flag", &flag},
        {"monsterdeathPoint", &monsterdeathPoint}, {"mineSpr", &mineSpr}, {"furyPointSpr", &furyPointSpr},
        {"waringPointSpr", &waringPointSpr}};
    for (const Member& member : members) {
        if (std::strcmp(memberVariableName, member.name) != 0)
            continue;
        *member.field = dynamic_cast<e2d::Sprite*>(node);
        // The cast gives null both for a null node and for a node that is no sprite, and either
        // one stops the program.
        if (!*member.field)
            malformed(member.name);
        return true;
    }
    return false;
}

const char* PlayLayer::mapFileForLevel(int chapter, int levelKey)
{
    // Level key 479 is played on chapter 1's map whatever its chapter. The file numbers run one
    // ahead of the chapters, so chapter 1 opens Chapter2.sbi, and chapters without a case, such as
    // 4, fall back to Chapter1.sbi.
    switch (levelKey == 479 ? 1 : chapter) {
    case 1: return "Chapter2.sbi";
    case 2:
    case 8: return "Chapter3.sbi";
    case 3: return "Chapter4.sbi";
    default: return "Chapter1.sbi";
    }
}

void PlayLayer::initElements()
{
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    const float scale = e2d::Director::getInstance()->getContentScaleFactor();

    // The ground is made before the map is opened, so it exists even when the map fails and the
    // rest is left out.
    ground = Ground::create();
    addChild(ground);

    int chapter, level, difficulty;
    GameScene::chosenLevel(chapter, level, difficulty);
    // The key packs the three numbers into one: chapter 4, level 7, difficulty 9 gives 400 + 70 +
    // 9 = 479.
    const char* file = mapFileForLevel(chapter, chapter * 100 + level * 10 + difficulty);
    chapterMap = screens::openScreenFile(file);
    MapAnchors anchors;
    if (!chapterMap || !mapAnchors(chapterMap, anchors)) {
        e2d::log("play field: the map \"%s\" gives no battlefield; the field is left empty", file);
        // Cleared so that a map without usable anchors is not taken for a battlefield later.
        chapterMap = nullptr;
        return;
    }
    addChild(chapterMap);
    // Centres the map vertically: a map 768 high on a screen 640 high sits at -64. This must come
    // before the anchors are read, because their world positions move with the map.
    chapterMap->setPositionY((win.height - chapterMap->getContentSize().height) * 0.5f);
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(chapterMap->getUserObject()))
        timelines->runAnimationsForSequenceNamed("bgAction");

    cannonPointPos = nodes::worldPosition(anchors.cannonPoint);
    monsterPointPos = nodes::worldPosition(anchors.monsterPoint);
    mineSprPointPos = nodes::worldPosition(anchors.mineSprPoint);
    flagPos = nodes::worldPosition(anchors.flag);
    // Only the height comes from the map's flag; x is fixed, for example 568 at a content scale of
    // 2.
    flagPos.x = 1136.0f / scale;

    cannon = Cannon::create();
    addChild(cannon, kCannonZ);
    cannon->setPosition(e2d::Vec2(cannonPointPos.x + 20.0f, cannonPointPos.y + 20.0f + 5.0f));
    cannon->setScale(0.9f);
    cannon->setAngle(48.6f);

    if (e2d::Sprite* shadow = e2d::Sprite::create("cannon_shadow.png")) {
        shadow->setPosition(e2d::Vec2(cannonPointPos.x + 20.0f + 25.0f, cannonPointPos.y + 20.0f + 25.0f));
        addChild(shadow, kCannonZ - 1);
    }

    person = e2d::Sprite::create("person_1.png");
    // An empty sprite stands in for a missing picture, so the code below and the hero's skeleton
    // still have a node to work on.
    if (!person)
        person = e2d::Sprite::create();
    addChild(person);
    // The sprite itself is not seen. It serves as the place and size for the skeleton added to it
    // below.
    person->setOpacity(0);
    person->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    person->setPosition(e2d::Vec2(cannonPointPos.x + 3.0f + 20.0f, cannonPointPos.y + 19.0f + 5.0f));
    person->setLocalZOrder(kHeroZ);
    person->setScale(0.9f);
    person->setScale(0.85f);

    // The hero's depth is the dividing line: these batches go one step behind it and the next
    // three one step in front.
    for (e2d::SpriteBatchNode* back : {smokeBackBatch3, smokeBackBatch4, smokeBackBatch1})
        if (back)
            back->setLocalZOrder(kHeroZ - 1);
    for (e2d::SpriteBatchNode* front : {smokeFrontBatch3, smokeFrontBatch4, smokeFrontBatch1})
        if (front)
            front->setLocalZOrder(kHeroZ + 1);

    if (skel::SkeletonAnimation* hero = skel::SkeletonAnimation::createWithFile("person.json", "person.atlas", 1.0f)) {
        if (const char* skin = personSkin(UserData::getInstance()->getChoosedPersonSkin()))
            hero->setSkin(skin);
        // The middle of the lower edge matches the sprite's anchor, so the skeleton's origin falls
        // on the hero's position.
        hero->setPosition(e2d::Vec2(person->getContentSize().width * 0.5f, 0.0f));
        person->addChild(hero, 0, GameScene::kHeroSkeletonTag);
        hero->setAnimation(0, "idle", true);

        if (e2d::Sprite* mask = e2d::Sprite::create("mask_dress_face_1.png")) {
            hero->addChild(mask, 0, GameScene::kFaceMaskTag);
            mask->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
            mask->setScale(0.377f);
            // The mask is placed from the bone once, here. Without that bone it stays at the
            // skeleton's origin.
            if (skel::Bone* bone = hero->findBone("faceMask"))
                mask->setPosition(e2d::Vec2(bone->worldX - 1.0f, bone->worldY));
            mask->setVisible(false);
            if (e2d::Sprite* glow = e2d::Sprite::create("mask_dress_effect_big_1.png")) {
                const e2d::Size size = mask->getContentSize();
                glow->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
                // The glow shares the mask's tag, but it is a child of the mask and not of the
                // hero, so a search among either one's children finds just one of them. It is also
                // hidden while the mask is.
                mask->addChild(glow, 0, GameScene::kFaceMaskTag);
                // One pulse lasts 0.4 + 1.2 + 0.5 = 2.1 s and repeats for as long as the glow
                // lives.
                glow->runAction(e2d::RepeatForever::create(e2d::Sequence::create(e2d::FadeTo::create(0.4f, 255),
                    e2d::DelayTime::create(1.2f), e2d::FadeTo::create(0.5f, 0), nullptr)));
            }
        }
    } else {
        e2d::log("play field: the hero skeleton \"person.json\" cannot be read; the hero is not shown");
    }

    // The ground sits at y 0, so this height puts its upper edge at the monsters' point: with that
    // point at y 150, Ground::isHit tests against 150.
    ground->setContentSize(e2d::Size(win.width, monsterPointPos.y));
    // The line takes its height from the hero, so the hero must be placed first.
    deathLinePos = e2d::Vec2(150.0f / scale, person->getPositionY());
    furyPointPos = nodes::worldPosition(furyPointSpr);
    furyPointPos.x = 420.0f / scale;
    waringPointPos = nodes::worldPosition(waringPointSpr);
    // This sprite comes from the layer's own scene and is only made transparent; the mine's place
    // was read from the map above.
    if (mineSpr)
        mineSpr->setOpacity(0);
}

// ---- PlayLayerLoader ----

PlayLayerLoader* PlayLayerLoader::loader()
{
    auto* created = new PlayLayerLoader();
    created->autorelease();
    return created;
}

e2d::Node* PlayLayerLoader::createNode(e2d::Node* parent, scenebuilder::SBReader* reader)
{
    (void)parent;
    (void)reader;
    // Parent and reader play no part in the making. The layer comes back autoreleased, or null
    // when its init failed.
    return PlayLayer::create();
}
