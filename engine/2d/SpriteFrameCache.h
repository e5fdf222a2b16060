#pragma once
// The process-wide table of sprite frames by name, filled from sprite-sheet property
// lists (formats 0 to 3). The first frame stored under a name wins: sheets loaded later
// never replace it.
#include "2d/SpriteFrame.h"
#include "base/Map.h"
#include "base/Ref.h"
#include "base/Value.h"

#include <set>
#include <string>

namespace e2d {

class Texture2D;

class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    virtual ~SpriteFrameCache();
    bool init();

    // Loads a sheet once per name as passed. The sheet image is the plist's
    // "textureFileName" beside it, or the plist's name with ".png".
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);

    // The frame of that name or alias; null when there is none (not logged).
    SpriteFrame* getSpriteFrameByName(const std::string& name);

    // Drops every frame only the cache still holds; then any sheet may load again.
    void removeUnusedSpriteFrames();

    bool isSheetLoaded(const std::string& plist) const { return _loadedFileNames.count(plist) != 0; }
    ssize_t getSpriteFrameCount() const { return _spriteFrames.size(); }

protected:
    SpriteFrameCache() {}

    Map<std::string, SpriteFrame*> _spriteFrames;
    ValueMap _spriteFramesAliases;
    std::set<std::string> _loadedFileNames;
};

}  // namespace e2d
