#pragma once
// Named components a node notifies when they are attached and detached and updates from its
// own per-frame update; the container is the per-node store, owned outright by its node.
#include <cstddef>
#include <sys/types.h>

#include "base/Map.h"
#include "base/Ref.h"

#include <string>

namespace e2d {

class Node;

class Component : public Ref {
public:
    static Component* create();

    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(float) {}

    virtual bool init() { return true; }

    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

protected:
    Component() : _owner(nullptr) {}

    Node* _owner;
    std::string _name;
};

class ComponentContainer {
public:
    explicit ComponentContainer(Node* node) : _components(nullptr), _owner(node) {}
    virtual ~ComponentContainer();

    virtual Component* get(const std::string& name) const;
    // False when a component of the same name is already stored.
    virtual bool add(Component* com);
    virtual bool remove(const std::string& name);
    // Detaches everything and stops the owner's per-frame update.
    virtual void removeAll();
    virtual void visit(float delta);

    bool isEmpty() const;

private:
    Map<std::string, Component*>* _components;
    Node* _owner;
};

} // namespace e2d
