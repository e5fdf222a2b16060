#pragma once
// What the account screens share: binding a named scene-file member of a given class,
// registering an image button with its callback, and the lobby beneath them.
#include <cstring>
#include <functional>

#include "base/Log.h"
#include "toolkit/ScreenSupport.h"

namespace e2d {
class Node;
class Sprite;
}

namespace accounts {

// Binds `node` into `field` when `name` is `wanted` and the node is a T; a node of another
// class is declined with a log line naming the screen and the member. True when taken.
template <class T> bool bindMember(const char* screen, const char* name, const char* wanted, e2d::Node* node, T** field)
{
    if (std::strcmp(name, wanted) != 0)
        return false;
    *field = dynamic_cast<T*>(node);
    if (!*field)
        e2d::log("%s: the member %s is not of its class; declined", screen, name);
    return *field != nullptr;
}

using screens::registerButton;

} // namespace accounts
