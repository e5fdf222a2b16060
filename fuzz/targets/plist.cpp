// Property lists from memory, then the dictionary as a sprite sheet and as animations.
#include "2d/AnimationCache.h"
#include "2d/SpriteFrameCache.h"
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "platform/linux/PropertyList.h"
#include "renderer/Texture2D.h"

E2D_FUZZ_TARGET(plist)
{
    if (!e2dfuzz::engineReady())
        return 0;
    e2d::ValueMap dictionary =
        e2d::linuxplatform::parsePropertyListDictionary(reinterpret_cast<const char*>(data), size);
    // The same bytes are parsed again, this time with an array expected at the root; the result is
    // dropped.
    e2d::linuxplatform::parsePropertyListArray(reinterpret_cast<const char*>(data), size);
    e2d::Texture2D* texture = new e2d::Texture2D();
    e2d::SpriteFrameCache* frames = e2d::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithDictionary(dictionary, texture);
    e2d::AnimationCache::getInstance()->addAnimationsWithDictionary(dictionary, "fuzz.plist");
    // Animations hold references to their sprite frames, so their cache goes first: a frame still
    // referenced elsewhere does not count as unused and would stay.
    e2d::AnimationCache::destroyInstance();
    frames->removeUnusedSpriteFrames();
    // Gives up only the reference taken by new; sprite frames retain the texture they were made
    // with.
    texture->release();
    e2dfuzz::drainPool();
    return 0;
}
