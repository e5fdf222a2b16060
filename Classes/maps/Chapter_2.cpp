/*
 * Binds the grass map's anchors to the nodes of the scene file and decides in init whether the
 * chosen level has hiding grass. Nodes arrive by name and are matched against the slots of
 * anchors(); once the tree is loaded, the same slots are checked for completeness.
 */
#include "maps/Chapter_2.h"

#include "2d/Sprite.h"
#include "data/GameConfig.h"

namespace {

// Chapter 1, normal and hard: the levels whose grass hides monsters.
const int kGrassKeys[] = {112, 113, 122, 123, 132, 133, 142, 143, 152, 153, 162, 163, 172, 173, 182, 183};

} // namespace

Chapter_2::~Chapter_2() = default;

std::array<scenemembers::Slot, 8> Chapter_2::anchors()
{
    using scenemembers::slot;
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("volcannoFirePoint", volcannoFirePoint), slot("flag", flag),
        slot("backLayer", backLayer), slot("grassLayer", grassLayer)};
}

bool Chapter_2::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136, 852));
    const int key = GameConfig::getInstance()->chosenLevelKey("Chapter_2::init");
    // The flag is cleared first and then or-ed over the table, so key 112 or 113 sets it while 111
    // leaves it false.
    hasGrass = false;
    for (int grassKey : kGrassKeys)
        hasGrass = hasGrass || grassKey == key;
    return true;
}

void Chapter_2::onEnter() { e2d::Node::onEnter(); }

void Chapter_2::onExit() { e2d::Node::onExit(); }

bool Chapter_2::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("Chapter_2", anchors(), name, node);
}

void Chapter_2::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("Chapter_2", anchors());
}
