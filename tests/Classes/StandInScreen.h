#pragma once
// A stand-in for a screen whose class a test does not need (or which is not built yet): a plain
// layer that counts how often each name was opened and how often it took the buttons, and a loader
// that makes it under a screen file's root class name.
#include <map>
#include <string>

#include "2d/Layer.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ZBButton.h"

namespace e2dtest {

class StandInScreen : public e2d::Layer, public ZBButtonDelegate {
public:
    static StandInScreen* make(const std::string& name)
    {
        auto* node = new StandInScreen();
        node->init();
        node->autorelease();
        node->screen = name;
        ++opened()[name];
        return node;
    }
    static std::map<std::string, int>& opened()
    {
        static std::map<std::string, int> counts;
        return counts;
    }
    void addButton() override { ++buttonsTaken; }
    void removeButton() override { ZBButton::getInstance()->removeAllbutton(); }
    std::string screen;
    int buttonsTaken = 0;
};

class StandInScreenLoader : public scenebuilder::LayerLoader {
public:
    explicit StandInScreenLoader(std::string name)
        : _name(std::move(name))
    {
    }
    e2d::Node* createNode(e2d::Node*, scenebuilder::SBReader*) override { return StandInScreen::make(_name); }

private:
    std::string _name;
};

} // namespace e2dtest
