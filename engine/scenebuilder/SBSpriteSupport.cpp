#include "scenebuilder/SBSpriteSupport.h"

#include "base/Director.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#if __has_include("2d/SpriteFrameCache.h") && __has_include("2d/AnimationCache.h") && __has_include("2d/Sprite.h")
#define E2D_SB_HAS_SPRITES 1
#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#else
#define E2D_SB_HAS_SPRITES 0
#endif

namespace scenebuilder {
namespace spritesupport {

#if E2D_SB_HAS_SPRITES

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

e2d::Ref* asRef(e2d::SpriteFrame* frame) { return frame; }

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

#else

// Sprites are not part of this build yet: frames and animations resolve to nothing.
e2d::SpriteFrame* frameFromImage(const std::string& path)
{
    e2d::log("SBReader: no sprite frames in this build for %s", path.c_str());
    return nullptr;
}

e2d::SpriteFrame* frameFromSheet(const std::string& sheetPath, const std::string& frameName,
                                 std::set<std::string>& loadedSheets)
{
    (void)frameName;
    if (loadedSheets.insert(sheetPath).second)
        e2d::log("SBReader: no sprite frames in this build for %s", sheetPath.c_str());
    return nullptr;
}

e2d::Animation* animationFromFile(const std::string& file, const std::string& name)
{
    (void)name;
    e2d::log("SBReader: no animations in this build for %s", file.c_str());
    return nullptr;
}

e2d::Ref* asRef(e2d::SpriteFrame* frame)
{
    (void)frame;
    return nullptr;
}

e2d::SpriteFrame* asSpriteFrame(e2d::Ref* object)
{
    (void)object;
    return nullptr;
}

bool setSpriteFrame(e2d::Node* node, e2d::Ref* frame)
{
    (void)node;
    (void)frame;
    return false;
}

#endif

} // namespace spritesupport
} // namespace scenebuilder
