/*
 * Turns animation property lists into Animation objects and stores them by name. The path runs
 * from the file to a dictionary, then to the parser for its format version, and ends in
 * addAnimation. Frames are found by name in SpriteFrameCache, so their sheets have to be loaded
 * before the parsers run. The instance is created on first use; after destroyInstance the next
 * getInstance starts with an empty table.
 */
#include "2d/AnimationCache.h"

#include "2d/PlistValues.h"
#include "2d/SpriteFrameCache.h"
#include "base/Macros.h"
#include "platform/FileUtils.h"

namespace e2d {

using namespace plistvalues;

namespace {

AnimationCache* s_sharedAnimationCache = nullptr;

}  // namespace

AnimationCache* AnimationCache::getInstance()
{
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new AnimationCache();
        s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void AnimationCache::destroyInstance() { E2D_SAFE_RELEASE_NULL(s_sharedAnimationCache); }

AnimationCache::~AnimationCache() {}

bool AnimationCache::init() { return true; }

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A null animation is ignored and leaves an entry already under the name in place.
    if (animation) _animations.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) { return _animations.at(name); }

void AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(plist);
    ValueMap dict = files->getValueMapFromFile(path);
    addAnimationsWithDictionary(dict, plist);
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist)
{
    if (!has(dictionary, "animations")) return;
    const ValueMap& animations = mapAt(dictionary, "animations");

    // A dictionary without properties counts as version 1. A version other than 1 or 2 adds no
    // animations, though its sheets are still loaded.
    int version = 1;
    if (has(dictionary, "properties")) {
        const ValueMap& properties = mapAt(dictionary, "properties");
        version = intAt(properties, "format", 1);
        FileUtils* files = FileUtils::getInstance();
        for (const Value& sheet : vectorAt(properties, "spritesheets")) {
            std::string name = asText(sheet);
            if (name.empty()) continue;
            // Sheet names are resolved relative to the property list, which is why its name is
            // passed along with the dictionary.
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(files->fullPathFromRelativeFile(name, plist));
        }
    }

    if (version == 1)
        parseVersion1(animations);
    else if (version == 2)
        parseVersion2(animations);
}

// Each frame lasts one unit and the animation plays once, so "delay" is the seconds per frame.
void AnimationCache::parseVersion1(const ValueMap& animations)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& entry : animations) {
        const ValueMap& animationDict = asMap(entry.second);
        const ValueVector& frameNames = vectorAt(animationDict, "frames");
        if (frameNames.empty()) continue;
        Vector<AnimationFrame*> frames(static_cast<ssize_t>(frameNames.size()));
        for (const Value& frameName : frameNames) {
            SpriteFrame* spriteFrame = frameCache->getSpriteFrameByName(asText(frameName));
            // A name that is not found shortens the animation: of 4 names at 0.25 s with one
            // missing, 0.75 s remain. If none is found, nothing is stored.
            if (!spriteFrame) continue;
            frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
        }
        if (frames.empty()) continue;
        addAnimation(Animation::create(frames, floatAt(animationDict, "delay"), 1), entry.first);
    }
}

void AnimationCache::parseVersion2(const ValueMap& animations)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& entry : animations) {
        const ValueMap& animationDict = asMap(entry.second);
        const ValueVector& frameArray = vectorAt(animationDict, "frames");
        if (frameArray.empty()) continue;
        int loops = intAt(animationDict, "loops", 1);
        bool restore = boolAt(animationDict, "restoreOriginalFrame");
        Vector<AnimationFrame*> frames(static_cast<ssize_t>(frameArray.size()));
        for (const Value& frameValue : frameArray) {
            const ValueMap& frameDict = asMap(frameValue);
            SpriteFrame* spriteFrame = frameCache->getSpriteFrameByName(stringAt(frameDict, "spriteframe"));
            if (!spriteFrame) continue;
            // Frames have their own lengths here: 2 delay units at 0.1 s per unit last 0.2 s. The
            // "notification" map becomes the frame's user info, and when it has entries Animate
            // sends its event as the frame is shown.
            frames.pushBack(AnimationFrame::create(spriteFrame, floatAt(frameDict, "delayUnits"),
                                                   mapAt(frameDict, "notification")));
        }
        // A loop count of -1 turns into 4294967295, in effect endless play; Animate::update limits
        // its loop conversion with such counts in mind.
        Animation* animation =
            Animation::create(frames, floatAt(animationDict, "delayPerUnit"), static_cast<unsigned int>(loops));
        animation->setRestoreOriginalFrame(restore);
        addAnimation(animation, entry.first);
    }
}

}  // namespace e2d
