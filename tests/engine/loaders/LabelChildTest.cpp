// A system-font label with a child sprite in a scene file: the label is a batch node that
// has no texture atlas, so it refuses the sprite with a line instead of crashing.
#include "LoaderTestSupport.h"

#include "2d/Sprite.h"
#include "label/Label.h"

using e2dtest::nodeOf;
namespace props = e2dtest::props;

namespace {

class LabelChildTest : public e2dtest::LoadersTest { };

TEST_F(LabelChildTest, ASpriteUnderASystemFontLabelIsDroppedWithALine)
{
    scenewriter::NodeRecord sprite = nodeOf("E2DSprite");
    scenewriter::NodeRecord label = nodeOf("E2DLabelTTF", {props::fontTTF("fontName", "Courier")}, {sprite});
    testing::internal::CaptureStdout();
    e2d::Node* node = read(e2dtest::documentOf(nodeOf("E2DNode", {}, {label})));
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(node, nullptr) << log;
    auto* read = dynamic_cast<e2d::Label*>(node->getChildren().at(0));
    ASSERT_NE(read, nullptr);
    for (e2d::Node* child : read->getChildren())
        EXPECT_EQ(dynamic_cast<e2d::Sprite*>(child), nullptr);
    EXPECT_NE(log.find("has no texture atlas"), std::string::npos) << log;
    EXPECT_NE(log.find("SBReader: scene data:"), std::string::npos) << log;

    // Sprites still go into a batch node that has its atlas.
    e2d::SpriteBatchNode* batch = e2d::SpriteBatchNode::create("img.png");
    e2d::Sprite* inBatch = e2d::Sprite::create("img.png");
    batch->addChild(inBatch, 0, "s");
    EXPECT_EQ(inBatch->getParent(), batch);
    EXPECT_EQ(inBatch->getBatchNode(), batch);
}

} // namespace
