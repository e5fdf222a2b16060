/*
 * Checks how sprite sheets become named frames in the shared frame cache. A test writes a small
 * image and a property list, has the cache load the list, then looks frames up by name and
 * examines their rectangle, offset, size and texture. The cache is one shared instance that keeps
 * the first frame to take a name and remembers which sheets it has loaded, so the order of loads
 * matters, and a test that reuses a name destroys the instance first. Removal spares frames that
 * are referenced elsewhere, which is why the autorelease pool is emptied before the removal
 * checks.
 */
#include "SpriteTestSupport.h"

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;
using e2dtest::list;
using e2dtest::map;

namespace {

class SpriteFrameCacheTest : public e2dtest::SpriteFixture {
protected:
    // Asks for the instance on every call and does not store it, because tests destroy the cache
    // part way through and a kept pointer would dangle.
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    // Builds the dictionary of a sheet. With no texture file given, the metadata has no
    // textureFileName entry, and the cache has to derive the image name from the plist's own name.
    static ValueMap sheet(int format, const Value& frames, const std::string& textureFile = std::string())
    {
        ValueMap metadata{{"format", Value(format)}};
        if (!textureFile.empty()) metadata["textureFileName"] = Value(textureFile);
        return ValueMap{{"frames", frames}, {"metadata", Value(metadata)}};
    }
    // A frame with no offset and a 4 x 4 source size; rect has the form "{{x,y},{width,height}}".
    static Value format1Frame(const char* rect)
    {
        return map({{"frame", Value(rect)}, {"offset", Value("{0,0}")}, {"sourceSize", Value("{4,4}")}});
    }
};

}  // namespace

TEST_F(SpriteFrameCacheTest, EachSheetFormatGivesItsRectangleRotationOffsetAndSize)
{
    writeSolidImage("sheet.png", 32, 32);
    struct Case {
        const char* name;
        ValueMap plist;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // Traps in the data: format 0 drops the sign of an original size, so -14 reads as 14; format 1
    // ignores its rotated entry; format 3 takes the size from spriteSize, 6 x 7, and not from the
    // 99 x 99 in textureRect. A missing y reads as 0.
    const Case cases[] = {
        {"format 0, negative original size",
         sheet(0, map({{"f", map({{"x", Value(2.0)}, {"y", Value(3.0)}, {"width", Value(10.0)},
                                  {"height", Value(6.0)}, {"offsetX", Value(1.5)}, {"offsetY", Value(-2.0)},
                                  {"originalWidth", Value(-14)}, {"originalHeight", Value(-9)}})}})),
         Rect(2, 3, 10, 6), false, Vec2(1.5f, -2), Size(14, 9)},
        {"format 1",
         sheet(1, map({{"f", map({{"frame", Value("{{4,5},{8,9}}")}, {"offset", Value("{1,2}")},
                                  {"sourceSize", Value("{12,13}")}, {"rotated", Value(true)}})}})),
         Rect(4, 5, 8, 9), false, Vec2(1, 2), Size(12, 13)},
        {"format 2 rotated",
         sheet(2, map({{"f", map({{"frame", Value("{{4,5},{8,9}}")}, {"offset", Value("{-1,0}")},
                                  {"sourceSize", Value("{10,11}")}, {"rotated", Value(true)}})}})),
         Rect(4, 5, 8, 9), true, Vec2(-1, 0), Size(10, 11)},
        {"format 3",
         sheet(3, map({{"f", map({{"spriteSize", Value("{6,7}")}, {"spriteOffset", Value("{2,-3}")},
                                  {"spriteSourceSize", Value("{20,21}")}, {"textureRect", Value("{{1,2},{99,99}}")},
                                  {"textureRotated", Value(true)}})}})),
         Rect(1, 2, 6, 7), true, Vec2(2, -3), Size(20, 21)},
        {"no metadata reads as format 0",
         ValueMap{{"frames", map({{"f", map({{"x", Value(1.0)}, {"width", Value(2.0)}, {"height", Value(3.0)},
                                            {"originalWidth", Value(5)}, {"originalHeight", Value(6)}})}})}},
         Rect(1, 0, 2, 3), false, Vec2(0, 0), Size(5, 6)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The sheets all name their frame "f" and the first holder of a name wins, so without a
        // new cache later cases would read the first case's frame.
        SpriteFrameCache::destroyInstance();
        // Names differ between cases, and cutting the six characters of ".plist" gives the image
        // its name: case0.plist goes with case0.png.
        std::string plist = "case" + std::to_string(n++) + ".plist";
        writePlist(plist, c.plist);
        // Each plist names no image: "<name>.png" beside it.
        writeSolidImage(plist.substr(0, plist.size() - 6) + ".png", 32, 32);
        cache()->addSpriteFramesWithFile(plist);
        SpriteFrame* f = cache()->getSpriteFrameByName("f");
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getRectInPixels(), c.rect) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->getOffsetInPixels(), c.offset) << c.name;
        EXPECT_EQ(f->getOriginalSizeInPixels(), c.original) << c.name;
        EXPECT_NE(f->getTexture(), nullptr) << c.name;
    }

    // Format 4 adds nothing.
    SpriteFrameCache::destroyInstance();
    writePlist("case9.plist", sheet(4, map({{"f", format1Frame("{{0,0},{1,1}}")}})));
    writeSolidImage("case9.png", 4, 4);
    cache()->addSpriteFramesWithFile("case9.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("f"), nullptr);
    // A sheet of an unsupported format is still marked as loaded, although it gave no frames.
    EXPECT_TRUE(cache()->isSheetLoaded("case9.plist"));
}

TEST_F(SpriteFrameCacheTest, FirstSheetWinsAndASheetIsReadOnce)
{
    writeSolidImage("one.png", 16, 16);
    writeSolidImage("two.png", 16, 16);
    writePlist("one.plist", sheet(1, map({{"a", format1Frame("{{1,1},{2,2}}")}})));
    writePlist("two.plist", sheet(1, map({{"a", format1Frame("{{5,5},{3,3}}")}, {"b", format1Frame("{{0,0},{4,4}}")}})));

    cache()->addSpriteFramesWithFile("one.plist");
    cache()->addSpriteFramesWithFile("two.plist");
    ASSERT_NE(cache()->getSpriteFrameByName("a"), nullptr);
    // The second sheet's rectangle (5, 5, 3, 3) for "a" is ignored, while its new name "b" is
    // still added.
    EXPECT_EQ(cache()->getSpriteFrameByName("a")->getRectInPixels(), Rect(1, 1, 2, 2));
    EXPECT_NE(cache()->getSpriteFrameByName("b"), nullptr);

    // The same name again does not read the (changed) file.
    writePlist("one.plist", sheet(1, map({{"c", format1Frame("{{1,1},{2,2}}")}})));
    // If the file were read again, "c" would now be found; its absence shows that the loaded mark
    // is checked first.
    cache()->addSpriteFramesWithFile("one.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("c"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("nope"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AliasesAndRemovingUnusedFrames)
{
    writeSolidImage("sheet.png", 16, 16);
    Value frame3 = map({{"spriteSize", Value("{2,2}")}, {"spriteSourceSize", Value("{2,2}")},
                        {"textureRect", Value("{{0,0},{2,2}}")}, {"aliases", list({Value("alias-a"), Value("other")})}});
    Value frame3b = map({{"spriteSize", Value("{3,3}")}, {"spriteSourceSize", Value("{3,3}")},
                         {"textureRect", Value("{{4,4},{3,3}}")}, {"aliases", list({Value("alias-b")})}});
    writePlist("sheet.plist", sheet(3, map({{"a", frame3}, {"b", frame3b}})));
    cache()->addSpriteFramesWithFile("sheet.plist");
    // Checked for null first, so that the comparison below cannot pass with two missing frames.
    ASSERT_NE(cache()->getSpriteFrameByName("alias-a"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("alias-a"), cache()->getSpriteFrameByName("a"));
    EXPECT_EQ(cache()->getSpriteFrameByName("alias-b"), cache()->getSpriteFrameByName("b"));

    SpriteFrame* kept = cache()->getSpriteFrameByName("a");
    // This reference is what marks the frame as used and saves it from the removal below.
    kept->retain();
    // The pool may still hold references to new frames, which would make them look used. Emptying
    // it leaves "b" with no holder but the cache.
    PoolManager::getInstance()->getCurrentPool()->clear();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameByName("a"), kept);
    EXPECT_EQ(cache()->getSpriteFrameByName("b"), nullptr);
    // An alias goes together with the frame it stands for.
    EXPECT_EQ(cache()->getSpriteFrameByName("alias-b"), nullptr);
    // Once a frame has been removed the sheet no longer counts as loaded; otherwise the next load
    // would be skipped and "b" could not come back.
    EXPECT_FALSE(cache()->isSheetLoaded("sheet.plist"));

    // Loading again re-reads the file and adds back only what is missing.
    cache()->addSpriteFramesWithFile("sheet.plist");
    // The same object as before: reloading does not replace a frame that stayed, so pointers held
    // by others remain current.
    EXPECT_EQ(cache()->getSpriteFrameByName("a"), kept);
    EXPECT_NE(cache()->getSpriteFrameByName("alias-b"), nullptr);
    kept->release();

    // Nothing removed: the loaded set stays.
    cache()->getSpriteFrameByName("a")->retain();
    // With both frames referenced, the removal finds nothing to drop. The two releases at the end
    // balance these retains.
    cache()->getSpriteFrameByName("b")->retain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache()->isSheetLoaded("sheet.plist"));
    cache()->getSpriteFrameByName("a")->release();
    cache()->getSpriteFrameByName("b")->release();
}

TEST_F(SpriteFrameCacheTest, SheetImageBesideThePlistAndMissingImages)
{
    writeSolidImage("sub/pic.png", 8, 8);
    // The sheet names "pic.png" without a folder, so it must be looked for beside the plist, in
    // "sub".
    writePlist("sub/s.plist", sheet(1, map({{"x", format1Frame("{{0,0},{2,2}}")}}), "pic.png"));
    cache()->addSpriteFramesWithFile("sub/s.plist");
    ASSERT_NE(cache()->getSpriteFrameByName("x"), nullptr);
    // A width of 8 shows that the texture came from the image written above.
    EXPECT_EQ(cache()->getSpriteFrameByName("x")->getTexture()->getPixelsWide(), 8);

    // No image: nothing added, not marked, tried again later.
    writePlist("lonely.plist", sheet(1, map({{"y", format1Frame("{{0,0},{2,2}}")}})));
    cache()->addSpriteFramesWithFile("lonely.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("y"), nullptr);
    // Leaving the sheet unmarked is what lets the second load succeed once the image exists.
    EXPECT_FALSE(cache()->isSheetLoaded("lonely.plist"));
    writeSolidImage("lonely.png", 4, 4);
    cache()->addSpriteFramesWithFile("lonely.plist");
    EXPECT_NE(cache()->getSpriteFrameByName("y"), nullptr);

    // A missing plist falls back to "<name>.png" and adds nothing.
    writeSolidImage("ghost.png", 4, 4);
    cache()->addSpriteFramesWithFile("ghost.plist");
    // The two are "x" and "y" from the sheets above; the missing plist added none.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2);
}

TEST_F(SpriteFrameCacheTest, FramesConvertPixelsToPointsAndClone)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(writeSolidImage("t.png", 8, 8));
    ASSERT_NE(texture, nullptr);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(1, 2, 3, 4));
    EXPECT_EQ(frame->getRectInPixels(), Rect(1, 2, 3, 4));
    // With no trimming given, the original size is that of the rectangle and the offset is zero.
    EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(3, 4));
    EXPECT_EQ(frame->getOffset(), Vec2::ZERO);
    SpriteFrame* copy = frame->clone();
    // The clone shares the texture and does not copy the picture.
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(copy->getRect(), frame->getRect());

    // A frame by file name only loads the texture when asked.
    SpriteFrame* byName = new SpriteFrame();
    byName->initWithTextureFilename("t.png", Rect(0, 0, 2, 2), false, Vec2::ZERO, Size(2, 2));
    // The image is already in the texture cache, so the lookup by name must give the very same
    // texture object.
    EXPECT_EQ(byName->getTexture(), texture);
    byName->release();
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAddOnlyWellFormedFramesAndNeverCrash)
{
    writeSolidImage("fuzz.png", 16, 16);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage("fuzz.png");
    ASSERT_NE(texture, nullptr);

    // Values of the wrong kind read as defaults.
    ValueMap wrongKinds{{"frames", map({{"a", Value("not a dictionary")},
                                        {"b", map({{"frame", list({Value(1)})}, {"rotated", map({})}})}})},
                        {"metadata", Value("not a dictionary")}};
    // The string metadata reads as format 0. Frame "a", a string where a dictionary belongs, is
    // not skipped but becomes a frame with a zero rectangle.
    cache()->addSpriteFramesWithDictionary(wrongKinds, texture);
    ASSERT_NE(cache()->getSpriteFrameByName("a"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("a")->getRectInPixels(), Rect::ZERO);
    cache()->addSpriteFramesWithDictionary(ValueMap{{"frames", Value(3)}}, texture);

    std::vector<std::string> seeds;
    for (int format = 0; format <= 3; ++format) {
        // Formats 1 and 2 use the same frame keys, so they share one seed frame; format 3 also
        // carries an alias, to take mutations down that path.
        Value frame = format == 0 ? map({{"x", Value(1.0)}, {"width", Value(2.0)}, {"originalWidth", Value(-3)}})
                      : format == 3 ? map({{"spriteSize", Value("{2,2}")}, {"textureRect", Value("{{0,0},{2,2}}")},
                                          {"aliases", list({Value("al")})}})
                                    : format1Frame("{{0,0},{2,2}}");
        // Written to disk and read back, so the seeds are the exact bytes of a real plist file.
        std::string path = writePlist("seed" + std::to_string(format) + ".plist", sheet(format, map({{"f", frame}})));
        seeds.push_back(FileUtils::getInstance()->getStringFromFile(path));
    }
    // A fixed start value, passed on from call to call, keeps a failing run repeatable.
    uint32_t state = 20261215u;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = e2dtest::mutate(seeds[size_t(i) % seeds.size()], &state);
        // Bytes that cannot be parsed give an empty dictionary, which goes to the cache as well.
        ValueMap dict = linuxplatform::parsePropertyListDictionary(bytes.data(), bytes.size());
        cache()->addSpriteFramesWithDictionary(dict, texture);
        // Runs at 0, 500 and so on up to 2500. Emptying the cache frees the frame names, so later
        // inputs can create frames again and do not just lose to an earlier holder.
        if (i % 500 == 0) {
            PoolManager::getInstance()->getCurrentPool()->clear();
            cache()->removeUnusedSpriteFrames();
        }
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    cache()->removeUnusedSpriteFrames();
    // Nothing here retains a frame, so one left over would mean that a malformed sheet had leaked
    // a reference.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0);
}

TEST_F(SpriteFrameCacheTest, TheDirectorsPurgeDropsUnusedFrames)
{
    writeSolidImage("purge.png", 8, 8);
    writePlist("purge.plist", sheet(1, map({{"kept", format1Frame("{{0,0},{2,2}}")}, {"gone", format1Frame("{{2,2},{2,2}}")}})));
    cache()->addSpriteFramesWithFile("purge.plist");
    SpriteFrame* kept = cache()->getSpriteFrameByName("kept");
    kept->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The purge must remove frames by the same rule as removeUnusedSpriteFrames: the retained one
    // stays and the other goes.
    director->purgeCachedData();
    EXPECT_EQ(cache()->getSpriteFrameByName("kept"), kept);
    EXPECT_EQ(cache()->getSpriteFrameByName("gone"), nullptr);
    kept->release();
}
