/*
 * Fetches sprite frames and animations through the engine's shared caches and puts frames on
 * sprite nodes. A frame comes either from a whole image or by name from a sheet. asRef and
 * asSpriteFrame convert between a frame and a plain Ref, and setSpriteFrame relies on the checked
 * conversion back before it touches the sprite.
 */
#include "scenebuilder/SBSpriteSupport.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"

namespace scenebuilder {
namespace spritesupport {

e2d::SpriteFrame* frameFromImage(const std::string& path)
{
    e2d::TextureCache* cache = e2d::Director::getInstance()->getTextureCache();
    e2d::Texture2D* texture = cache ? cache->addImage(path) : nullptr;
    if (!texture)
        return nullptr;
    e2d::Rect bounds(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    return e2d::SpriteFrame::createWithTexture(texture, bounds);
}

e2d::SpriteFrame* frameFromSheet(const std::string& sheetPath, const std::string& frameName,
                                 std::set<std::string>& loadedSheets)
{
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    // The set belongs to the caller: one with a fresh set adds the sheet to the shared cache
    // again.
    if (loadedSheets.find(sheetPath) == loadedSheets.end()) {
        cache->addSpriteFramesWithFile(sheetPath);
        loadedSheets.insert(sheetPath);
    }
    return cache->getSpriteFrameByName(frameName);
}

e2d::Animation* animationFromFile(const std::string& file, const std::string& name)
{
    e2d::AnimationCache* cache = e2d::AnimationCache::getInstance();
    cache->addAnimationsWithFile(file);
    return cache->getAnimation(name);
}

// The upcast needs the full SpriteFrame type, which code seeing only the forward declaration
// lacks.
e2d::Ref* asRef(e2d::SpriteFrame* frame) { return frame; }

// Gives null for a null object and also for an object of another class.
e2d::SpriteFrame* asSpriteFrame(e2d::Ref* object) { return dynamic_cast<e2d::SpriteFrame*>(object); }

bool setSpriteFrame(e2d::Node* node, e2d::Ref* frame)
{
    e2d::Sprite* sprite = dynamic_cast<e2d::Sprite*>(node);
    e2d::SpriteFrame* spriteFrame = asSpriteFrame(frame);
    if (!sprite || !spriteFrame)
        return false;
    sprite->setSpriteFrame(spriteFrame);
    return true;
}


} // namespace spritesupport
} // namespace scenebuilder
