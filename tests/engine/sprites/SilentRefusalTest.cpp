// Readers that refuse bad input from memory say so: property lists, sprite sheets and
// bitmap-font data.
#include <gtest/gtest.h>

#include <string>

#include "2d/SpriteFrameCache.h"
#include "SpriteTestSupport.h"
#include "label/FontFNT.h"
#include "platform/linux/PropertyList.h"
#include "renderer/Texture2D.h"

using namespace e2d;

namespace {

// Groups the refusal checks on the shared sprite fixture and adds the means to read what a call
// printed.
class SilentRefusalTest : public e2dtest::SpriteFixture {
protected:
    // Returns what f printed to stdout. Captures cannot nest, and a failed EXPECT inside f prints
    // into the returned text, though it still counts as a failure.
    template <typename F> std::string logOf(F&& f)
    {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(SilentRefusalTest, EveryRefusalHasALine)
{
    // The message quotes the size, so this text must stay 25 characters long; its dict and plist
    // are left unclosed.
    const std::string junk = "<plist><dict><key>a</key>";
    EXPECT_NE(logOf([&] {
        EXPECT_TRUE(linuxplatform::parsePropertyListDictionary(junk.data(), junk.size()).empty());
    }).find("property list from memory (25 bytes) cannot be read"),
        std::string::npos);
    // Well-formed XML this time, so the refusal comes from the array at the root.
    const std::string array =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>";
    EXPECT_NE(logOf([&] {
        linuxplatform::parsePropertyListDictionary(array.data(), array.size());
    }).find("holds no dictionary"),
        std::string::npos);

    Texture2D* texture = new Texture2D();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_NE(logOf([&] {
        cache->addSpriteFramesWithDictionary(ValueMap{{"metadata", Value(ValueMap{})}}, texture);
    }).find("has no \"frames\""),
        std::string::npos);
    // The frames entry is present, if empty, which leaves the format number as the reason to
    // refuse.
    ValueMap badFormat{{"frames", Value(ValueMap{})}, {"metadata", Value(ValueMap{{"format", Value(7)}})}};
    EXPECT_NE(
        logOf([&] { cache->addSpriteFramesWithDictionary(badFormat, texture); }).find("sheet format 7 is not 0 to 3"),
        std::string::npos);
    texture->release();

    // One real byte gives a non-null pointer, so the zero length is what gets refused.
    const unsigned char none = 0;
    EXPECT_NE(logOf([&] {
        EXPECT_EQ(BMFontConfiguration::createWithData(&none, 0, "empty.fnt"), nullptr);
    }).find("cannot read the font data of empty.fnt (0 bytes)"),
        std::string::npos);
}

} // namespace
