// A one-line text shrinks only where it is wider than its room, to the room's width exactly.
#include <gtest/gtest.h>

#include "2d/Node.h"
#include "ToolkitFixture.h"
#include "toolkit/ScreenSupport.h"

namespace {

using FitWidthTest = toolkittest::ToolkitFixture;

TEST_F(FitWidthTest, ATextShrinksOnlyPastItsRoomAndThenFillsIt)
{
    const float widest = 80;
    // Up to 80 the scale is 1, beyond it 80 / width: 160 gives 0.5, 400 gives 0.2. Width 0 is
    // there so that an empty text is not divided by.
    const struct {
        float width;
        float scale;
    } cases[] = {{0, 1}, {79, 1}, {80, 1}, {81, 80.0f / 81.0f}, {160, 0.5f}, {400, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        e2d::Node* text = e2d::Node::create();
        scene->addChild(text);
        // An earlier scale must be replaced, not multiplied: the text 79 wide ends at 1, not 3.
        text->setScale(3);
        text->setContentSize(e2d::Size(c.width, 20));
        screens::fitWidth(text, widest);
        EXPECT_FLOAT_EQ(text->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(text->getScaleY(), c.scale) << "the height keeps the text's shape";
        EXPECT_LE(c.width * text->getScaleX(), widest + 1e-3f);
    }
    screens::fitWidth(nullptr, widest);
}

} // namespace
