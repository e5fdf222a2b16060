#include "base/ServiceSeams.h"

#include "2d/AnimationCache.h"
#include "2d/DrawPrimitives.h"
#include "2d/SpriteFrameCache.h"
#include "label/FontAtlasCache.h"
#include "label/FontFNT.h"
#include "label/FontFreeType.h"

// Modules not yet part of the engine answer null or do nothing here; each is wired to its
// module as soon as the module exists.

namespace e2d {
namespace seams {

void purgeFontCaches()
{
    FontAtlasCache::purgeCachedData();
    FontFNT::purgeCachedData();
}

void shutdownFontLibrary()
{
    FontFNT::purgeCachedData();
    FontFreeType::shutdownFreeType();
}

void removeUnusedSpriteFrames() { SpriteFrameCache::getInstance()->removeUnusedSpriteFrames(); }
void freeDrawPrimitives() { DrawPrimitives::free(); }
void destroyAnimationAndSpriteFrameCaches()
{
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
}

} // namespace seams
} // namespace e2d
