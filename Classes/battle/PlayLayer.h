#pragma once
// The battle's play field (root of "PlayLayer_2.sbi"): the battlefield map, the cannon, the
// hero, the ground line, and the fixed positions the rest of the battle reads. Its six marker
// sprites come from the scene file; initElements builds the rest. The battle reads and
// writes the members directly.
#include "2d/Layer.h"
#include "2d/Node.h"
#include "math/Vec2.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/NumberLabels.h"

namespace e2d {
class Sprite;
class SpriteBatchNode;
}
class Cannon;

// The invisible node whose top edge (its y plus its content height) is the ground line.
class Ground : public e2d::Node {
public:
    static Ground* create();
    ~Ground() override;
    bool init() override;
    // Whether the projectile, item or thrown monster has come down to the ground.
    virtual bool isHit(e2d::Node* node);

protected:
    Ground() = default;
};

class PlayLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner {
public:
    static PlayLayer* create();
    ~PlayLayer() override;
    bool init() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;

    // Builds the field: map, cannon, hero, ground and the fixed positions. Called once,
    // after the scene file has been read and the layer placed.
    void initElements();

    // The map file of the level key (chapter × 100 + level × 10 + difficulty).
    static const char* mapFileForLevel(int chapter, int levelKey);

    // Each capacity of the smoke batches.
    static constexpr int kSmokeCapacity = 29;
    static constexpr int kCannonZ = 189;
    static constexpr int kHeroZ = 489;

    e2d::Sprite* person = nullptr;
    Cannon* cannon = nullptr;
    Ground* ground = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Vec2 monsterPointPos;
    e2d::Vec2 cannonPointPos;
    e2d::Sprite* flag = nullptr;
    e2d::Vec2 flagPos;
    e2d::Sprite* monsterdeathPoint = nullptr;
    e2d::Vec2 deathLinePos;
    e2d::Sprite* mineSpr = nullptr;
    e2d::Vec2 mineSprPointPos;
    e2d::Sprite* furyPointSpr = nullptr;
    e2d::Vec2 furyPointPos;
    e2d::Sprite* waringPointSpr = nullptr;
    e2d::Vec2 waringPointPos;
    e2d::Node* chapterMap = nullptr;
    e2d::SpriteBatchNode* smokeBackBatch3 = nullptr;
    e2d::SpriteBatchNode* smokeBackBatch4 = nullptr;
    e2d::SpriteBatchNode* smokeBackBatch1 = nullptr;
    e2d::SpriteBatchNode* smokeFrontBatch3 = nullptr;
    e2d::SpriteBatchNode* smokeFrontBatch4 = nullptr;
    e2d::SpriteBatchNode* smokeFrontBatch1 = nullptr;

    // The labels of the damage and healing numbers floating over the field's monsters.
    NumberLabels& numberLabels() { return _numberLabels; }

protected:
    PlayLayer() = default;

private:
    NumberLabels _numberLabels;
};

class PlayLayerLoader : public scenebuilder::LayerLoader {
public:
    static PlayLayerLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, scenebuilder::SBReader* reader) override;
};
