// Size and position against the parent, layout parameters, copies, and the class-name record.
#include <gtest/gtest.h>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/AutoreleasePool.h"
#include "base/ObjectFactory.h"
#include "ui/UILayout.h"
#include "ui/UIWidget.h"

using namespace e2d;
using namespace e2d::ui;

namespace {

// A widget given a size with ignore size off.
Widget* sizedWidget(const Size& size)
{
    // The widget belongs to the autorelease pool. It lives until the pool is cleared unless a
    // parent or a retain() holds it, which is why the tests clear the pool at their end.
    Widget* w = Widget::create();
    w->ignoreContentAdaptWithSize(false);
    w->setContentSize(size);
    return w;
}

TEST(WidgetSize, PercentModesFollowTheParentAndNeverDivideByZero)
{
    struct Case {
        const char* name;
        Size parent;
        Widget::SizeType sizeType;
        Widget::PositionType positionType;
        Size expectedSize;
        Vec2 expectedSizePercent;
        Vec2 expectedPosition;
        Vec2 expectedPositionPercent;
    };
    // In percent mode the size comes from the parent: 200 × 0.5 = 100 and 100 × 0.25 = 25, and the
    // position is 200 × 0.1 = 20 and 100 × 0.5 = 50. In absolute mode the percents are worked out
    // instead: 80 / 200 = 0.4, 60 / 100 = 0.6, 30 / 200 = 0.15 and 40 / 100 = 0.4. With an empty
    // parent those percents become 0 in place of a division by zero.
    const Case cases[] = {
        {"fractions of a 200 × 100 parent", Size(200, 100), Widget::SizeType::PERCENT, Widget::PositionType::PERCENT,
         Size(100, 25), Vec2(0.5f, 0.25f), Vec2(20, 50), Vec2(0.1f, 0.5f)},
        {"fraction of an empty parent", Size::ZERO, Widget::SizeType::PERCENT, Widget::PositionType::ABSOLUTE,
         Size(0, 0), Vec2(0.5f, 0.25f), Vec2(30, 40), Vec2(0, 0)},
        {"absolute in an empty parent", Size::ZERO, Widget::SizeType::ABSOLUTE, Widget::PositionType::ABSOLUTE,
         Size(80, 60), Vec2(0, 0), Vec2(30, 40), Vec2(0, 0)},
        {"absolute in a 200 × 100 parent", Size(200, 100), Widget::SizeType::ABSOLUTE, Widget::PositionType::ABSOLUTE,
         Size(80, 60), Vec2(0.4f, 0.6f), Vec2(30, 40), Vec2(0.15f, 0.4f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* w = sizedWidget(Size(80, 60));
        w->setPosition(Vec2(30, 40));
        w->setSizeType(c.sizeType);
        w->setPositionType(c.positionType);
        // Both percents are set in every case, also the absolute ones, so the expected values
        // there show that the update overwrites them.
        w->setSizePercent(Vec2(0.5f, 0.25f));
        w->setPositionPercent(Vec2(0.1f, 0.5f));
        // Set last for absolute sizes, so that 80 × 60 is what the update starts from whatever the
        // percent setter did to the size.
        if (c.sizeType == Widget::SizeType::ABSOLUTE)
            w->setContentSize(Size(80, 60));
        // The parent's size is passed in directly, so the widget needs no real parent node here.
        w->updateSizeAndPosition(c.parent);
        EXPECT_FLOAT_EQ(w->getContentSize().width, c.expectedSize.width);
        EXPECT_FLOAT_EQ(w->getContentSize().height, c.expectedSize.height);
        EXPECT_FLOAT_EQ(w->getSizePercent().x, c.expectedSizePercent.x);
        EXPECT_FLOAT_EQ(w->getSizePercent().y, c.expectedSizePercent.y);
        EXPECT_FLOAT_EQ(w->getPosition().x, c.expectedPosition.x);
        EXPECT_FLOAT_EQ(w->getPosition().y, c.expectedPosition.y);
        EXPECT_FLOAT_EQ(w->getPositionPercent().x, c.expectedPositionPercent.x);
        EXPECT_FLOAT_EQ(w->getPositionPercent().y, c.expectedPositionPercent.y);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(WidgetSize, ChildWidgetsFollowTheirParentsSizeChange)
{
    Widget* parent = sizedWidget(Size(100, 100));
    // Our own reference keeps the parent usable until the release() below; the child is held by
    // the parent once added.
    parent->retain();
    Widget* child = sizedWidget(Size(10, 10));
    child->setSizeType(Widget::SizeType::PERCENT);
    child->setSizePercent(Vec2(0.5f, 0.5f));
    parent->addChild(child);
    // The resize alone must reach the child, with no update call in between: 300 × 0.5 = 150 and
    // 40 × 0.5 = 20.
    parent->setContentSize(Size(300, 40));
    EXPECT_FLOAT_EQ(child->getContentSize().width, 150);
    EXPECT_FLOAT_EQ(child->getContentSize().height, 20);
    // Boundaries use the anchor point (0.5, 0.5 by default).
    child->setPosition(Vec2(100, 100));
    // The child is now 150 × 20 and its anchor sits at (100, 100). Left is 100 - 75 = 25, right is
    // 25 + 150 = 175, bottom is 100 - 10 = 90 and top is 90 + 20 = 110.
    EXPECT_FLOAT_EQ(child->getLeftBoundary(), 25);
    EXPECT_FLOAT_EQ(child->getRightBoundary(), 175);
    EXPECT_FLOAT_EQ(child->getBottomBoundary(), 90);
    EXPECT_FLOAT_EQ(child->getTopBoundary(), 110);
    parent->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(WidgetLayoutParameter, SameTypeReplacesAndReleasesOtherTypesStay)
{
    Widget* w = Widget::create();
    w->retain();
    EXPECT_EQ(w->getLayoutParameter(), nullptr);
    // Null is accepted and leaves a widget without parameters as it was.
    w->setLayoutParameter(nullptr);
    EXPECT_EQ(w->getLayoutParameter(), nullptr);

    LinearLayoutParameter* first = LinearLayoutParameter::create();
    // The extra reference keeps the object alive after it is replaced, so that its count can still
    // be read.
    first->retain();
    w->setLayoutParameter(first);
    EXPECT_EQ(first->getReferenceCount(), 3u);  // ours, the pool's, the widget's
    w->setLayoutParameter(first);                // the same object again stays alive
    // The count must not move: a rise would be a leak, a fall would leave the widget with a
    // reference it no longer holds.
    EXPECT_EQ(first->getReferenceCount(), 3u);
    EXPECT_EQ(w->getLayoutParameter(), first);

    LinearLayoutParameter* second = LinearLayoutParameter::create();
    w->setLayoutParameter(second);
    // Only our reference and the pool's remain, so the widget has let go of the parameter it
    // replaced.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(w->getLayoutParameter(), second);

    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    // Parameters are kept by type, one for each. A relative one takes over as the current
    // parameter, but the linear one stays and is found when asked for by type.
    w->setLayoutParameter(relative);
    EXPECT_EQ(w->getLayoutParameter(), relative);
    EXPECT_EQ(w->getLayoutParameter(LayoutParameter::Type::LINEAR), second);

    // Gives back the two references taken by retain(); clearing the pool then drops the pool's
    // share.
    first->release();
    w->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(WidgetCopy, CloneCopiesPropertiesParametersAndOnlyWidgetChildren)
{
    Widget* model = sizedWidget(Size(40, 30));
    model->setTag(7);
    model->setName("model");
    model->setActionTag(99);
    model->setPosition(Vec2(5, 6));
    model->setRotation(30);
    model->setOpacity(100);
    model->setFocusEnabled(false);
    auto* parameter = RelativeLayoutParameter::create();
    parameter->setAlign(RelativeLayoutParameter::RelativeAlign::LOCATION_ABOVE_CENTER);
    parameter->setRelativeName("a");
    parameter->setRelativeToWidgetName("b");
    parameter->setMargin(Margin(1, 2, 3, 4));
    // Set on the source only to show below that the copy does not take it over.
    parameter->_put = true;
    model->setLayoutParameter(parameter);
    // A sprite is a node but not a widget, so the model has two children and its copy is to have
    // one.
    model->addChild(Sprite::create());
    Widget* child = sizedWidget(Size(10, 10));
    child->setName("child");
    // A grandchild, to show that copying goes down the whole widget tree and not just one level.
    child->addChild(sizedWidget(Size(5, 5)));
    model->addChild(child);

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "model");
    EXPECT_EQ(copy->getActionTag(), 99);
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_FALSE(copy->isFocusEnabled());
    EXPECT_EQ(copy->getContentSize(), Size(40, 30));

    auto* copied = dynamic_cast<RelativeLayoutParameter*>(copy->getLayoutParameter());
    ASSERT_NE(copied, nullptr);
    // The copy has a parameter object of its own, so later changes to one widget's layout do not
    // reach the other.
    EXPECT_NE(copied, parameter);
    EXPECT_EQ(copied->getAlign(), RelativeLayoutParameter::RelativeAlign::LOCATION_ABOVE_CENTER);
    EXPECT_EQ(copied->getRelativeName(), "a");
    EXPECT_EQ(copied->getRelativeToWidgetName(), "b");
    EXPECT_TRUE(copied->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_FALSE(copied->_put);

    ASSERT_EQ(copy->getChildrenCount(), 1);  // the sprite is not copied
    auto* copiedChild = dynamic_cast<Widget*>(copy->getChildren().at(0));
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->getName(), "child");
    EXPECT_EQ(copiedChild->getChildrenCount(), 1);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(LayoutParameterCopy, LinearCopiesGravityAndAnotherKindOnlyTheMargin)
{
    auto* linear = LinearLayoutParameter::create();
    linear->setGravity(LinearLayoutParameter::LinearGravity::CENTER_VERTICAL);
    linear->setMargin(Margin(1, 2, 3, 4));
    auto* copy = dynamic_cast<LinearLayoutParameter*>(linear->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getGravity(), LinearLayoutParameter::LinearGravity::CENTER_VERTICAL);
    EXPECT_TRUE(copy->getMargin().equals(Margin(1, 2, 3, 4)));

    auto* relative = RelativeLayoutParameter::create();
    // The kinds differ, so only what they share can be taken: the margin arrives, while the
    // alignment keeps its NONE.
    relative->copyProperties(linear);
    EXPECT_TRUE(relative->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(relative->getAlign(), RelativeLayoutParameter::RelativeAlign::NONE);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(LayoutClassName, TheFactoryCreatesALayoutByName)
{
    (void)Layout::__Type;
    const auto& types = ObjectFactory::getInstance()->getTypeMap();
    auto found = types.find("Layout");
    ASSERT_NE(found, types.end());
    Ref* made = found->second._fun();
    // The registered function returns a plain Ref, so the cast is what proves that the name led to
    // a real Layout.
    auto* layout = dynamic_cast<Layout*>(made);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getDescription(), "Layout");
    EXPECT_EQ(layout->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(layout->isIgnoreContentAdaptWithSize());
    PoolManager::getInstance()->getCurrentPool()->clear();
}

}  // namespace
