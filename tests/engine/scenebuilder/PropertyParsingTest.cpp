// Node properties: what each base handler applies, the conversions of positions and sizes,
// custom properties, platform bytes and unknown types.
#include "SceneTestSupport.h"

#include <cmath>

using namespace scenewriter;
using e2dtest::nodeOf;
using e2dtest::TestScreen;

namespace {

// Reads nodes with chosen property records and compares the resulting node state with tables of
// expected values. childWith() does the common work: it puts one plain child under a screen of
// known size, reads the document and hands back the child, so that relative positions and sizes
// have a fixed parent to refer to. The remaining tests look at records a handler does not take:
// unknown names, custom properties, records marked for another platform, and unknown type codes.
// In each case the records after them must still be read.
class PropertyParsingTest : public e2dtest::SceneFixture {
protected:
    // A screen root of the given size with one plain child carrying the properties.
    e2d::Node* childWith(std::vector<PropertyRecord> props)
    {
        // The size belongs to the screen and is applied before its child is read, so the child's
        // relative values are worked out against 1136 x 640.
        NodeRecord root = nodeOf("TestScreen", {prop::size("contentSize", 1136, 640)}, {nodeOf("E2DNode", props)});
        e2d::Node* screen = read(e2dtest::documentOf(root));
        // A failed read or an unexpected child count becomes null, which the callers check before
        // they use the node.
        if (!screen || screen->getChildrenCount() != 1)
            return nullptr;
        return screen->getChildren().at(0);
    }
};

TEST_F(PropertyParsingTest, PositionTypesAgainstTheParentSize)
{
    struct Case {
        int type;
        float x, y;
        float ex, ey;
    };
    // Type 1 measures y from the top, 640 - 40 = 600. Type 2 also measures x from the right, 1136
    // - 10 = 1126, and type 3 does that for x alone. Type 4 is a percentage: 33.3 % of 1136 is
    // 378.288, which becomes the whole number 378. Type 5 passes the values through, and the
    // unknown type 6 gives 0, 0.
    const Case cases[] = {
        {0, 10, 40, 10, 40},    {1, 10, 40, 10, 600},  {2, 10, 40, 1126, 600}, {3, 10, 40, 1126, 40},
        {4, 33.3f, 50, 378, 320}, {5, 10, 40, 10, 40}, {6, 10, 40, 0, 0},
    };
    for (const Case& c : cases) {
        e2d::Node* node = childWith({prop::position("position", c.x, c.y, c.type)});
        ASSERT_NE(node, nullptr) << c.type;
        EXPECT_FLOAT_EQ(node->getPosition().x, c.ex) << "type " << c.type;
        EXPECT_FLOAT_EQ(node->getPosition().y, c.ey) << "type " << c.type;
    }
}

TEST_F(PropertyParsingTest, RootPositionUsesTheReadsParentSize)
{
    // The root has no parent node, so type 2 is measured against the size given to the read. The
    // result matches 1136 x 640: 1136 - 10 and 640 - 40.
    e2d::Node* root = read(e2dtest::documentOf(nodeOf("E2DNode", {prop::position("position", 10, 40, 2)})));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), e2d::Vec2(1126, 600));
}

TEST_F(PropertyParsingTest, SizeTypes)
{
    struct Case {
        int type;
        float w, h;
        float ew, eh;
    };
    // Type 1 takes both values as percentages of the parent. Type 2 subtracts them from it: 1136 -
    // 36 = 1100 and 640 - 40 = 600. Type 3 uses a percentage for the width only, type 4 for the
    // height only. Unlike an unknown position type, the unknown size type 6 keeps the given
    // values.
    const Case cases[] = {
        {0, 36, 40, 36, 40},     {1, 33.3f, 50, 378, 320}, {2, 36, 40, 1100, 600}, {3, 33.3f, 50, 378, 50},
        {4, 33.3f, 50, 33.3f, 320}, {5, 36, 40, 36, 40},   {6, 36, 40, 36, 40},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        e2d::Node* node = childWith({prop::size("contentSize", c.w, c.h, c.type)});
        std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(node, nullptr) << c.type;
        EXPECT_FLOAT_EQ(node->getContentSize().width, c.ew) << "type " << c.type;
        EXPECT_FLOAT_EQ(node->getContentSize().height, c.eh) << "type " << c.type;
        // Compares two conditions, so the message must appear for type 6 and must be absent for
        // the other types.
        EXPECT_EQ(log.find("Unknown SB type.") != std::string::npos, c.type == 6) << "type " << c.type;
    }
}

TEST_F(PropertyParsingTest, BaseHandlersApplyTheNodeProperties)
{
    e2d::Node* node = childWith({
        prop::point("anchorPoint", 0.25f, 0.75f),
        prop::scaleLock("scale", 2, 3, 1),
        prop::floatXY("skew", 5, 6),
        prop::degrees("rotation", 30),
        prop::degrees("rotationX", 40),
        prop::degrees("rotationY", 50),
        prop::integer("tag", -1),
        prop::check("visible", false),
        prop::check("ignoreAnchorPointForPosition", true),
    });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getAnchorPoint(), e2d::Vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getSkewX(), 5);
    EXPECT_FLOAT_EQ(node->getSkewY(), 6);
    // rotation is listed before rotationX and rotationY, so the two single-axis values are the
    // ones that remain.
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 40);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 50);
    EXPECT_EQ(node->getTag(), -1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
}

TEST_F(PropertyParsingTest, UnhandledNamesAreLoggedAndReadingGoesOn)
{
    testing::internal::CaptureStdout();
    // No handler knows offset or string here. The valid tag after them shows that both records
    // were consumed in full and reading stayed in step.
    e2d::Node* node = childWith({prop::position("offset", 1, 2), prop::text("string", "x"), prop::integer("tag", 7)});
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(node, nullptr);
    EXPECT_NE(log.find("Unexpected property: 'string'!"), std::string::npos);
    EXPECT_NE(log.find("Unexpected property: 'offset'!"), std::string::npos);
    EXPECT_EQ(node->getPosition(), e2d::Vec2(1, 2)) << "the parse step sets the position whatever the name";
    EXPECT_EQ(node->getTag(), 7);
}

TEST_F(PropertyParsingTest, PlatformTwoSkipsTheHandlerButNotTheParse)
{
    PropertyRecord position = prop::position("position", 10, 20);
    // Three records separate the two steps. The position still arrives because parsing it already
    // sets it, the tag stays at its default of -1 because only a handler would set it, and visible
    // with platform 1 is handled as usual.
    position.platform = 2;
    PropertyRecord tag = prop::integer("tag", 9);
    tag.platform = 2;
    PropertyRecord visible = prop::check("visible", false);
    visible.platform = 1;
    e2d::Node* node = childWith({position, tag, visible});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), e2d::Vec2(10, 20));
    EXPECT_EQ(node->getTag(), -1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(PropertyParsingTest, CustomPropertiesReachOnlyAssignerNodes)
{
    PropertyRecord platformed = prop::floating("hidden", 4);
    platformed.platform = 2;
    // Seven records leave five names: speed occurs twice and counts once, and hidden is skipped
    // for its platform byte.
    NodeRecord root = nodeOf("TestScreen",
                             {prop::floating("opacity", 0.5f), prop::floating("speed", 1), prop::floating("speed", 2.5f),
                              prop::integer("level", 3), prop::check("boss", true), prop::string("title", "关卡"),
                              platformed},
                             {nodeOf("E2DNode", {prop::floating("weight", 2)})});
    e2dtest::RecordingAssigner assigner;
    auto* screen = dynamic_cast<TestScreen*>(read(e2dtest::documentOf(root), nullptr, &assigner));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->customProperties.size(), 5u);
    EXPECT_FLOAT_EQ(screen->customProperties["opacity"].asFloat(), 0.5f);
    EXPECT_FLOAT_EQ(screen->customProperties["speed"].asFloat(), 2.5f) << "the later value of a name is kept";
    EXPECT_EQ(screen->customProperties["level"].asInt(), 3);
    EXPECT_TRUE(screen->customProperties["boss"].asBool());
    EXPECT_EQ(screen->customProperties["title"].asString(), "关卡");
    // opacity written as a plain float is treated as a custom property, so the node's real opacity
    // is untouched.
    EXPECT_EQ(screen->getOpacity(), 255);
    EXPECT_TRUE(assigner.custom.empty()) << "the plain child's custom property is dropped, not handed on";
}

TEST_F(PropertyParsingTest, UnknownTypeCodeIsLoggedAndTheNextRecordFollowsThePlatformByte)
{
    // The record has a type, a name and a platform byte but no value. The reader cannot know the
    // length of an unknown value, so it goes on directly after the platform byte, and tag 12 must
    // still be read correctly.
    PropertyRecord unknown;
    unknown.type = 28;
    unknown.name = "future";
    NodeRecord node = nodeOf("E2DNode", {unknown, prop::integer("tag", 12)});
    testing::internal::CaptureStdout();
    e2d::Node* root = read(e2dtest::documentOf(node));
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(log.find("Unexpected property type: '28'!"), std::string::npos);
    EXPECT_EQ(root->getTag(), 12);
}

TEST_F(PropertyParsingTest, RootExtraPropertyNamesLastOnlyThroughTheRead)
{
    NodeRecord root = nodeOf("E2DNode");
    // Two extras are declared, one of them with platform 2, so the check covers a list that mixes
    // platform bytes.
    PropertyRecord extra = prop::check("visible", true);
    extra.platform = 2;
    root.extraProperties = {prop::position("position", 1, 1), extra};
    e2d::Node* node = read(e2dtest::documentOf(root));
    ASSERT_NE(node, nullptr);
    // The user object of a finished root must be its animation manager; code that casts it would
    // get null if something else were left there.
    EXPECT_NE(dynamic_cast<scenebuilder::SBAnimationManager*>(node->getUserObject()), nullptr)
        << "the name list is cleared and the manager set after the read";
}

} // namespace
