/*
 * Builds the sprites for a three-image menu item from file names or sprite frames and passes them
 * to the sprite item, which owns the slots and their visibility.
 */
#include "2d/MenuItemImage.h"

#include "2d/Sprite.h"

namespace e2d {

namespace {

// A null result leaves the slot empty, which the sprite item accepts for each of its three images.
Node* spriteOrNone(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create()
{
    MenuItemImage* item = new MenuItemImage();
    if (item->init()) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

MenuItemImage::~MenuItemImage() {}

// Gives a usable item with no images and no callback; both can be set later.
bool MenuItemImage::init() { return initWithNormalImage("", "", "", e2dMenuCallback()); }

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
    const std::string& disabledImage, const e2dMenuCallback& callback)
{
    initWithNormalSprite(spriteOrNone(normalImage), spriteOrNone(selectedImage), spriteOrNone(disabledImage),
                         callback);
    return true;
}

// Going through setNormalImage() also resizes the item to the new frame.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace e2d
