/*
 * Reads sprite sheets into one table of frames by name and a second one that maps aliases to frame
 * names. A file load resolves the plist, finds and loads its image, then hands both to
 * addSpriteFramesWithDictionary, which reads each entry by the sheet's format number. A lookup
 * tries the frame table first and the aliases after it. Removing unused frames also forgets which
 * sheets were loaded, so that a sheet can bring its frames back.
 */
#include "2d/SpriteFrameCache.h"

#include "2d/Director.h"
#include "2d/PlistValues.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "math/GeometryStrings.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"

#include <cmath>
#include <vector>

namespace e2d {

using namespace plistvalues;

namespace {

SpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// The sheet image when the plist names none: the plist's name with its extension replaced.
std::string defaultTexturePath(const std::string& plist)
{
    // Cuts at the last dot: "ui/menu.plist" gives "ui/menu.png", and "menu" without a dot gives
    // "menu.png".
    size_t dot = plist.find_last_of('.');
    std::string stem = dot == std::string::npos ? plist : plist.substr(0, dot);
    return stem + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new SpriteFrameCache();
        s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void SpriteFrameCache::destroyInstance() { E2D_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache); }

SpriteFrameCache::~SpriteFrameCache() {}

bool SpriteFrameCache::init()
{
    _spriteFrames.reserve(20);
    _spriteFramesAliases.reserve(20);
    _loadedFileNames.clear();
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (_loadedFileNames.count(plist)) return;

    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plist);
    ValueMap dict = files->getValueMapFromFile(fullPath);

    std::string texturePath;
    if (has(dict, "metadata")) {
        std::string named = stringAt(mapAt(dict, "metadata"), "textureFileName");
        // The named image is looked for relative to the plist. An empty or absent name leaves
        // texturePath empty, which selects the default below.
        if (!named.empty()) texturePath = files->fullPathFromRelativeFile(named, plist);
    }
    if (texturePath.empty()) texturePath = defaultTexturePath(plist);

    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: couldn't load texture file '%s' of sheet '%s'", texturePath.c_str(), plist.c_str());
        // Returns before the sheet is recorded as loaded, so a later call with the same name tries
        // again.
        return;
    }
    addSpriteFramesWithDictionary(dict, texture);
    _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture)
{
    if (!has(dictionary, "frames")) {
        log("SpriteFrameCache: the sheet has no \"frames\"; no frames added");
        return;
    }
    const ValueMap& frames = mapAt(dictionary, "frames");
    // A sheet without metadata counts as format 0. The range check below means that the last
    // branch of the loop handles format 3 alone.
    int format = has(dictionary, "metadata") ? intAt(mapAt(dictionary, "metadata"), "format") : 0;
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet format %d is not 0 to 3; no frames added", format);
        return;
    }

    for (const auto& entry : frames) {
        const std::string& name = entry.first;
        // Skipping here also skips the entry's aliases. After removeUnusedSpriteFrames, a reload
        // passes over the frames still held and creates just those that are gone.
        if (_spriteFrames.at(name)) continue;  // the first sheet to name a frame wins
        const ValueMap& f = asMap(entry.second);
        SpriteFrame* frame = nullptr;
        if (format == 0) {
            float x = floatAt(f, "x"), y = floatAt(f, "y");
            float w = floatAt(f, "width"), h = floatAt(f, "height");
            float ox = floatAt(f, "offsetX"), oy = floatAt(f, "offsetY");
            int ow = intAt(f, "originalWidth"), oh = intAt(f, "originalHeight");
            // Some writers store negative original sizes; the size is their magnitude.
            Size original(std::fabs(float(ow)), std::fabs(float(oh)));
            frame = SpriteFrame::createWithTexture(texture, Rect(x, y, w, h), false, Vec2(ox, oy), original);
        } else if (format == 1 || format == 2) {
            Rect rect = RectFromString(stringAt(f, "frame"));
            // Format 1 has the same fields as format 2 but is never read as rotated, even if its
            // entry has a "rotated" value.
            bool rotated = format == 2 && boolAt(f, "rotated");
            Vec2 offset = PointFromString(stringAt(f, "offset"));
            Size source = SizeFromString(stringAt(f, "sourceSize"));
            frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        } else {
            Size spriteSize = SizeFromString(stringAt(f, "spriteSize"));
            Vec2 spriteOffset = PointFromString(stringAt(f, "spriteOffset"));
            Size sourceSize = SizeFromString(stringAt(f, "spriteSourceSize"));
            Rect textureRect = RectFromString(stringAt(f, "textureRect"));
            bool rotated = boolAt(f, "textureRotated");
            // An alias stores the frame's name, not a pointer, so it doesn't keep the frame alive.
            // Unlike frame names, a repeated alias is overwritten: the last entry to claim it
            // wins.
            for (const Value& alias : vectorAt(f, "aliases")) {
                std::string aliasName = asText(alias);
                if (aliasName.empty()) continue;
                _spriteFramesAliases[aliasName] = Value(name);
            }
            // Only the origin comes from textureRect; the size comes from spriteSize. An origin of
            // (10, 20) with a spriteSize of 16 by 32 gives the rectangle (10, 20, 16, 32),
            // whatever size textureRect holds.
            frame = SpriteFrame::createWithTexture(
                texture, Rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height),
                rotated, spriteOffset, sourceSize);
        }
        _spriteFrames.insert(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    SpriteFrame* frame = _spriteFrames.at(name);
    if (frame) return frame;
    // A real frame name hides an equal alias. Aliases are followed one step only, and one whose
    // frame has been removed finds nothing.
    auto alias = _spriteFramesAliases.find(name);
    if (alias == _spriteFramesAliases.end()) return nullptr;
    std::string key = asText(alias->second);
    return key.empty() ? nullptr : _spriteFrames.at(key);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // Names are gathered first because erasing during the loop would disturb the iteration. A
    // count of 1 is the cache's own reference. Aliases stay in their table and work again once
    // their frame is reloaded.
    std::vector<std::string> unused;
    for (const auto& kv : _spriteFrames)
        if (kv.second->getReferenceCount() == 1) unused.push_back(kv.first);
    _spriteFrames.erase(unused);
    // Which sheet a frame came from is not recorded, so every sheet may load again.
    if (!unused.empty()) _loadedFileNames.clear();
}

}  // namespace e2d
