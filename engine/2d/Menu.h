#pragma once
// A full-window layer that turns single touches into presses of its item children. Item
// positions are offsets from the window's centre.
#include "2d/Layer.h"
#include "2d/MenuItem.h"

#include <cstdarg>

namespace e2d {

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // Null-terminated list of items.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const Vector<MenuItem*>& arrayOfItems);
    static Menu* createWithItems(MenuItem* firstItem, va_list args);

    ~Menu() override;
    std::string getDescription() const override;

    using Layer::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    bool init() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool value) { _enabled = value; }

    // The front-most visible, enabled item under the touch, or null.
    MenuItem* getItemForTouch(Touch* touch);
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

    bool initWithArray(const Vector<MenuItem*>& arrayOfItems);

protected:
    Menu() : _enabled(false), _state(State::WAITING), _selectedItem(nullptr) {}

    bool _enabled;
    State _state;
    MenuItem* _selectedItem;
};

} // namespace e2d
