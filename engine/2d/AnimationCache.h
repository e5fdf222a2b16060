#pragma once
// The process-wide table of frame animations by name, filled from animation property
// lists (versions 1 and 2) or by the game.
#include "2d/Animation.h"
#include "base/Map.h"
#include "base/Ref.h"
#include "base/Value.h"

#include <string>

namespace e2d {

class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    virtual ~AnimationCache();
    bool init();

    // Stores under the name, replacing (and releasing) what was stored there.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation of that name, or null.
    Animation* getAnimation(const std::string& name);

    void addAnimationsWithFile(const std::string& plist);
    void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);

protected:
    AnimationCache() {}
    void parseVersion1(const ValueMap& animations);
    void parseVersion2(const ValueMap& animations);

    Map<std::string, Animation*> _animations;
};

}  // namespace e2d
