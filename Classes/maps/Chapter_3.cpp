/*
 * Binds the shore map's anchors to named nodes of the scene file and, after loading, checks that
 * the same slots were filled.
 */
#include "maps/Chapter_3.h"

#include "2d/Sprite.h"

Chapter_3::~Chapter_3() = default;

std::array<scenemembers::Slot, 6> Chapter_3::anchors()
{
    using scenemembers::slot;
    // A new anchor member is filled and checked only if it gets a slot here, and the array size
    // must grow with it.
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("landPoint", landPoint), slot("flag", flag)};
}

bool Chapter_3::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136, 852));
    return true;
}

void Chapter_3::onEnter() { e2d::Node::onEnter(); }

void Chapter_3::onExit() { e2d::Node::onExit(); }

bool Chapter_3::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("Chapter_3", anchors(), name, node);
}

void Chapter_3::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("Chapter_3", anchors());
}
