#pragma once
// A sprite menu item whose three images come from image files or sprite frames.
#include "2d/MenuItem.h"

#include <string>

namespace e2d {

class SpriteFrame;

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();

    ~MenuItemImage() override;
    bool init() override;

    // An empty file name gives no image in that slot.
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
        const std::string& disabledImage, const e2dMenuCallback& callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() {}
};

}  // namespace e2d
