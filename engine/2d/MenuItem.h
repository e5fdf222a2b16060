#pragma once
// Items of a menu: a node that is selected while a touch rests on it and activated (its
// callback called) when the touch ends on it; the sprite item shows one of three images.
#include "2d/Node.h"

#include <functional>

namespace e2d {

typedef std::function<void(Ref*)> e2dMenuCallback;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const e2dMenuCallback& callback);

    ~MenuItem() override;
    std::string getDescription() const override;

    // Calls the callback with the item itself when enabled and a callback is set.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool value);
    virtual bool isSelected() const { return _selected; }

    // The untransformed content rectangle placed in the parent's space.
    Rect rect() const;
    void setCallback(const e2dMenuCallback& callback) { _callback = callback; }

    bool initWithCallback(const e2dMenuCallback& callback);

protected:
    MenuItem() : _selected(false), _enabled(false) {}

    bool _selected;
    bool _enabled;
    e2dMenuCallback _callback;
};

// Child tags of the three images.
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, const e2dMenuCallback& callback);
    static MenuItemSprite* create(
        Node* normalSprite, Node* selectedSprite, Node* disabledSprite, const e2dMenuCallback& callback);

    Node* getNormalImage() const { return _normalImage; }
    void setNormalImage(Node* image);
    Node* getSelectedImage() const { return _selectedImage; }
    void setSelectedImage(Node* image);
    Node* getDisabledImage() const { return _disabledImage; }
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    bool initWithNormalSprite(
        Node* normalSprite, Node* selectedSprite, Node* disabledSprite, const e2dMenuCallback& callback);

protected:
    MenuItemSprite() : _normalImage(nullptr), _selectedImage(nullptr), _disabledImage(nullptr) {}
    virtual void updateImagesVisibility();
    // Swaps one image slot: adds the new image as a child under the tag, removes the old one.
    void replaceImage(Node** slot, Node* image, int tag);

    Node* _normalImage;
    Node* _selectedImage;
    Node* _disabledImage;
};

} // namespace e2d
