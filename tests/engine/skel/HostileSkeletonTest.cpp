// Skeleton and atlas text built to break the reader: nesting that would overflow the
// parser's stack, thousands of animations, a page name with a 0 byte.
#include <gtest/gtest.h>

#include <string>

#include "skel/Atlas.h"
#include "skel/SkeletonData.h"
#include "skel/SkeletonJson.h"

using namespace skel;

TEST(HostileSkeleton, DeepNestingIsRefusedWithTheReason)
{
    SkeletonJson json(nullptr);
    // The brackets balance, so depth is the one thing wrong with this text. Refusing it has to
    // come back as an ordinary null result with a reason, not as a crash.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    testing::internal::CaptureStdout();
    EXPECT_EQ(json.readSkeletonData(deep, "deep.json"), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(json.getError().find("nest deeper than 64 levels"), std::string::npos) << json.getError();
    EXPECT_NE(log.find("skeleton deep.json"), std::string::npos) << log;
    // Brackets inside strings are text, not nesting.
    const std::string quoted = "{\"bones\": [{\"name\": \"" + std::string(1000, '[') + "\"}]}";
    EXPECT_NE(json.readSkeletonData(quoted, "quoted.json"), nullptr) << json.getError();
}

TEST(HostileSkeleton, ManyAnimationsAreReadAndARepeatedNameIsRefused)
{
    // The two closing braces are left off so that both reads below can share the text: one just
    // closes it, the other first adds a second "a7".
    std::string text = "{\"bones\": [{\"name\": \"root\"}], \"animations\": {";
    // Comparing each name with all earlier ones would take about 200 million comparisons for 20000
    // names.
    for (int i = 0; i < 20000; ++i)
        text += (i ? ",\"a" : "\"a") + std::to_string(i) + "\": {}";
    SkeletonJson json(nullptr);
    std::unique_ptr<SkeletonData> data = json.readSkeletonData(text + "}}", "many.json");
    ASSERT_NE(data, nullptr) << json.getError();
    EXPECT_EQ(data->animations.size(), 20000u);
    EXPECT_NE(data->findAnimation("a19999"), nullptr);

    testing::internal::CaptureStdout();
    EXPECT_EQ(json.readSkeletonData(text + ", \"a7\": {}}}", "twice.json"), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(json.getError().find("animation \"a7\" is named twice"), std::string::npos) << json.getError();
}

TEST(HostileSkeleton, AnAtlasPageNameWithAZeroByteIsRefused)
{
    const char raw[] = "page a\0b.png 8 8\nregion r 0 0 4 4\n";
    // The length is passed because building from the pointer alone would stop at the 0 byte, after
    // "page a". The 1 taken off is the literal's own terminator.
    const std::string atlas(raw, sizeof raw - 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Atlas::parse(atlas, "/res/zero.atlas"), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("atlas /res/zero.atlas:1: the page name holds a 0 byte"), std::string::npos) << log;
}
