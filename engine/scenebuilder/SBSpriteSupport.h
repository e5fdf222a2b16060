#pragma once
// The sprite, sprite-frame and animation services the scene-file reader uses, in one place.
#include <set>
#include <string>

namespace e2d {
class Animation;
class Node;
class Ref;
class SpriteFrame;
}

namespace scenebuilder {
namespace spritesupport {

// A frame over the whole image file (loaded through the director's texture cache), or null.
e2d::SpriteFrame* frameFromImage(const std::string& path);
// The frame of that name in the shared sprite-frame cache; the sheet is added to the cache
// the first time this reader (its loaded set) meets it. Null when the cache has no frame.
e2d::SpriteFrame* frameFromSheet(const std::string& sheetPath, const std::string& frameName,
                                 std::set<std::string>& loadedSheets);
e2d::Animation* animationFromFile(const std::string& file, const std::string& name);

// A sprite frame seen as a reference-counted object (null stays null).
e2d::Ref* asRef(e2d::SpriteFrame* frame);
e2d::SpriteFrame* asSpriteFrame(e2d::Ref* object);

// Shows the frame on a sprite node; false (nothing done) when the node is not a sprite.
bool setSpriteFrame(e2d::Node* node, e2d::Ref* frame);

} // namespace spritesupport
} // namespace scenebuilder
