/*
 * Checks that a menu item takes its images from files or sprite frames, its size from the normal
 * image, and shows the image that matches its state.
 */
#include "SpriteTestSupport.h"

#include "2d/MenuItemImage.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {
class MenuItemImageTest : public e2dtest::SpriteFixture {};
}  // namespace

TEST_F(MenuItemImageTest, BuildsItsImagesFromFilesAndFrames)
{
    MenuItemImage* empty = MenuItemImage::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_EQ(empty->getNormalImage(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);

    writeSolidImage("normal.png", 10, 6);
    writeSolidImage("pressed.png", 10, 6);
    MenuItemImage* item = MenuItemImage::create();
    item->initWithNormalImage("normal.png", "pressed.png", "", nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(10, 6));

    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage("normal.png");
    // A 4 x 4 cut from the 10 x 6 picture, so its size tells this image from the other two.
    item->setDisabledSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)));
    ASSERT_NE(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage()->getContentSize(), Size(4, 4));
    // Disabling swaps what is visible: the disabled image appears and the normal one is hidden,
    // not left underneath.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
}
