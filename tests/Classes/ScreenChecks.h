#pragma once
// What the screen tests look at: the picture a sprite shows, the buttons the button manager
// holds, a parent's children by tag, and the main menu and the level map opened as their
// openers open them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MenuScene_1.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace screenchecks {

// The sprite shows the whole texture of the picture.
inline bool shows(e2d::Sprite* sprite, const char* picture)
{
    return sprite && sprite->getTexture() &&
        sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
}

inline bool isRegistered(e2d::Sprite* sprite)
{
    for (e2d::Ref* object : *ZBButton::getInstance()->getButtonArray())
        if (static_cast<ButtonConfigDTO*>(object)->getButton() == sprite)
            return true;
    return false;
}

// The game's own screen classes in a registry of their own: a binary's fixtures give some of
// them stand-ins under the same names in the shared one, first whichever test runs first.
inline scenebuilder::NodeLoaderLibrary* gameClasses()
{
    static scenebuilder::NodeLoaderLibrary* const library = [] {
        scenebuilder::NodeLoaderLibrary* made = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        made->retain();
        screens::registerScreenClasses(made);
        return made;
    }();
    return library;
}

// The root of the scene file read with the game's own classes, named as the opener names it;
// null when the file cannot be read.
inline e2d::Node* openWithGameClasses(const std::string& file)
{
    auto* reader = new scenebuilder::SBReader(gameClasses());
    e2d::Node* root = reader->readNodeGraphFromFile(file.c_str());
    reader->release();
    if (root)
        screens::nameScreenFile(root, file.c_str());
    return root;
}

// How many children of the parent are a T.
template <class T> int countChildrenOf(e2d::Node* parent)
{
    int n = 0;
    for (e2d::Node* child : parent->getChildren())
        n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

inline std::vector<e2d::Node*> childrenTagged(e2d::Node* parent, int tag)
{
    std::vector<e2d::Node*> out;
    for (e2d::Node* child : parent->getChildren())
        if (child->getTag() == tag)
            out.push_back(child);
    return out;
}

// The pack's main menu as the only child of a new scene that replaces the running one, its
// buttons handed to it before it enters (the caller runs the frame that switches). Null (a
// failed expectation) when the file holds no main menu.
inline MenuScene_1* openMainMenu(bool fromGame = false)
{
    auto* menu = dynamic_cast<MenuScene_1*>(openWithGameClasses("menu_new.sbi"));
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return nullptr;
    menu->setIsFromGame(fromGame);
    e2d::Scene* menuScene = e2d::Scene::create();
    menuScene->addChild(menu);
    ZBButton::getInstance()->removeAllbutton(); // as the screen it replaces would on handing over
    ZBButton::getInstance()->changeLayer(nullptr, menu);
    e2d::Director::getInstance()->replaceScene(menuScene);
    return menu;
}

// The pack's level map as the only child of a new scene that replaces the running one, the
// buttons handed to it (the caller runs the frame that switches). Null (a failed expectation)
// when the file holds no level map.
inline CheckPointChooseLayer* openLevelMap()
{
    auto* map = dynamic_cast<CheckPointChooseLayer*>(openWithGameClasses("map.sbi"));
    EXPECT_NE(map, nullptr);
    if (!map)
        return nullptr;
    e2d::Scene* mapScene = e2d::Scene::create();
    mapScene->addChild(map);
    ZBButton::getInstance()->removeAllbutton();
    ZBButton::getInstance()->changeLayer(nullptr, map);
    e2d::Director::getInstance()->replaceScene(mapScene);
    return map;
}

// The displayed opacity of the root and of every node under it.
inline std::map<const e2d::Node*, int> shownOpacities(const e2d::Node* root)
{
    std::map<const e2d::Node*, int> shown;
    std::function<void(const e2d::Node*)> walk = [&](const e2d::Node* node) {
        shown[node] = node->getDisplayedOpacity();
        for (const e2d::Node* child : node->getChildren())
            walk(child);
    };
    walk(root);
    return shown;
}

// The first node of those measured at a fade's start that is drawn more opaque than the fade of
// `fading` lets it be now (its opacity then, scaled by how far `fading` has faded since); empty
// when every one keeps pace. Nodes that were clear or are hidden are passed over.
inline std::string aheadOfTheFade(const e2d::Node* fading, const std::map<const e2d::Node*, int>& atStart)
{
    const auto start = atStart.find(fading);
    if (start == atStart.end() || start->second == 0)
        return "the fading node was not measured, or clear";
    const double kept = static_cast<double>(fading->getDisplayedOpacity()) / start->second;
    for (const auto& [node, opacity] : atStart) {
        if (opacity == 0 || !node->isVisible())
            continue;
        if (node->getDisplayedOpacity() > opacity * kept + 2)
            return std::string(typeid(*node).name()) + " at " + std::to_string(node->getDisplayedOpacity()) + " of " +
                std::to_string(opacity) + " while the fade keeps " + std::to_string(kept);
    }
    return std::string();
}

} // namespace screenchecks
