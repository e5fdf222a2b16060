/*
 * Holds an item's enabled and selected flags and its callback, and for the sprite item shows the
 * one image that fits. A menu drives an item through selected(), unselected() and activate(). In
 * the sprite item those calls and setEnabled() switch the visibility of up to three child images,
 * which share one place and are told apart by tag.
 */
#include "2d/MenuItem.h"

#include <cstdio>

namespace e2d {

MenuItem* MenuItem::create() { return MenuItem::create(e2dMenuCallback()); }

MenuItem* MenuItem::create(const e2dMenuCallback& callback)
{
    MenuItem* ret = new MenuItem();
    ret->initWithCallback(callback);
    ret->autorelease();
    return ret;
}

MenuItem::~MenuItem() {}

bool MenuItem::initWithCallback(const e2dMenuCallback& callback)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    // The constructor leaves items disabled, so one that has not been through this step ignores
    // both touches and activate().
    _enabled = true;
    _selected = false;
    return true;
}

std::string MenuItem::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<MenuItem | tag = %d>", _tag);
    return buf;
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::activate()
{
    if (_enabled && _callback)
        _callback(this);
}

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

Rect MenuItem::rect() const
{
    // Moves the position back by the anchor's share of the size. An item at (200,100), sized 100 x
    // 40 with anchor (0.5,0.5), gives origin (150,80).
    return Rect(_position.x - _contentSize.width * _anchorPoint.x, _position.y - _contentSize.height * _anchorPoint.y,
                _contentSize.width, _contentSize.height);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite)
{
    return MenuItemSprite::create(normalSprite, selectedSprite, disabledSprite, e2dMenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const e2dMenuCallback& callback)
{
    return MenuItemSprite::create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(
    Node* normalSprite, Node* selectedSprite, Node* disabledSprite, const e2dMenuCallback& callback)
{
    MenuItemSprite* ret = new MenuItemSprite();
    ret->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
    ret->autorelease();
    return ret;
}

bool MenuItemSprite::initWithNormalSprite(
    Node* normalSprite, Node* selectedSprite, Node* disabledSprite, const e2dMenuCallback& callback)
{
    // Goes first because the image setters below choose what to show from _enabled.
    MenuItem::initWithCallback(callback);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    // The normal image sets the touch area. Without one the content size stays as it was.
    if (_normalImage)
        setContentSize(_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replaceImage(Node** slot, Node* image, int tag)
{
    // The new image is added before the old one is taken out, and the slot is written last because
    // the removal still needs the old pointer. A null image just empties the slot. Removal goes by
    // pointer, so the tag both images briefly share does no harm.
    if (image) {
        addChild(image, 0, tag);
        // Puts the image's lower left corner on the item's own.
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (*slot)
        removeChild(*slot, true);
    *slot = image;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    // Needed as well as quick: an image already in the slot has a parent, which addChild()
    // refuses.
    if (image == _normalImage)
        return;
    replaceImage(&_normalImage, image, kNormalTag);
    // The item takes the size of its new normal image, which also changes where it can be touched.
    if (image)
        setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    if (image == _selectedImage)
        return;
    replaceImage(&_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    if (image == _disabledImage)
        return;
    replaceImage(&_disabledImage, image, kDisableTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    // With no normal image only the flag changes, and the other images keep their visibility.
    if (_normalImage == nullptr)
        return;
    if (_disabledImage)
        _disabledImage->setVisible(false);
    if (_selectedImage) {
        _normalImage->setVisible(false);
        _selectedImage->setVisible(true);
    } else {
        // With no selected image the normal one stays up, so the item does not vanish while
        // pressed.
        _normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    if (_normalImage == nullptr)
        return;
    _normalImage->setVisible(true);
    if (_selectedImage)
        _selectedImage->setVisible(false);
    if (_disabledImage)
        _disabledImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    MenuItem::setEnabled(enabled);
    // Also hides the selected image, whatever the _selected flag says.
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // A disabled item without a disabled image falls back to the normal one, so it stays visible.
    bool showDisabled = !_enabled && _disabledImage != nullptr;
    if (_normalImage)
        _normalImage->setVisible(!showDisabled);
    if (_selectedImage)
        _selectedImage->setVisible(false);
    if (_disabledImage)
        _disabledImage->setVisible(showDisabled);
}

} // namespace e2d
