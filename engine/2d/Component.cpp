/*
 * Stores components by name in a map that is created on the first add() and deleted by
 * removeAll(), so a null map means "no components" throughout. A component has its owner set
 * before onEnter() and keeps it until after onExit(), so both can use getOwner().
 */
#include "2d/Component.h"

#include "2d/Node.h"

#include <vector>

namespace e2d {

Component* Component::create()
{
    Component* ret = new Component();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

ComponentContainer::~ComponentContainer() { delete _components; }

Component* ComponentContainer::get(const std::string& name) const
{
    return _components != nullptr ? _components->at(name) : nullptr;
}

bool ComponentContainer::add(Component* com)
{
    if (_components == nullptr)
        _components = new Map<std::string, Component*>();
    // The name is the key, so it must be set before adding and left unchanged while the component
    // is attached.
    if (_components->at(com->getName()) != nullptr)
        return false;
    com->setOwner(_owner);
    _components->insert(com->getName(), com);
    com->onEnter();
    return true;
}

bool ComponentContainer::remove(const std::string& name)
{
    if (_components == nullptr)
        return false;
    auto it = _components->find(name);
    if (it == _components->end())
        return false;
    Component* com = it->second;
    com->onExit();
    com->setOwner(nullptr);
    // onExit may have changed the map; erase by name.
    _components->erase(name);
    return true;
}

void ComponentContainer::removeAll()
{
    if (_components == nullptr)
        return;
    for (auto& entry : *_components) {
        entry.second->onExit();
        entry.second->setOwner(nullptr);
    }
    _components->clear();
    delete _components;
    _components = nullptr;
    _owner->unscheduleUpdate();
}

void ComponentContainer::visit(float delta)
{
    if (_components == nullptr)
        return;
    // An update may drop the last outside reference to the owner, whose destruction would take
    // this container with it in mid-loop; the extra reference delays that until the loop is done.
    E2D_SAFE_RETAIN(_owner);
    for (auto& entry : *_components)
        entry.second->update(delta);
    E2D_SAFE_RELEASE(_owner);
}

bool ComponentContainer::isEmpty() const { return _components == nullptr || _components->empty(); }

} // namespace e2d
