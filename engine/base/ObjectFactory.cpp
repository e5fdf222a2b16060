/*
 * Keeps one shared table from class names to creator functions, which TInfo constructors fill
 * through getInstance, creating it on first use.
 */
#include "base/ObjectFactory.h"

namespace e2d {

namespace {
ObjectFactory* g_objectFactory = nullptr;
}

ObjectFactory::TInfo::TInfo() : _fun(nullptr) {}

ObjectFactory::TInfo::TInfo(const std::string& type, Instance ins)
    : _class(type)
    , _fun(ins)
{
    ObjectFactory::getInstance()->registerType(*this);
}

// Copies without registering: registerType copies the record into the map, so registering here
// would recurse.
ObjectFactory::TInfo::TInfo(const TInfo& t) : _class(t._class), _fun(t._fun) {}

ObjectFactory::TInfo::~TInfo() {}

ObjectFactory::TInfo& ObjectFactory::TInfo::operator=(const TInfo& t)
{
    _class = t._class;
    _fun = t._fun;
    return *this;
}

ObjectFactory::ObjectFactory()
{
    _typeMap.max_load_factor(1.0f);
}

ObjectFactory::~ObjectFactory() {}

ObjectFactory* ObjectFactory::getInstance()
{
    if (!g_objectFactory) g_objectFactory = new ObjectFactory();
    return g_objectFactory;
}

void ObjectFactory::destroyInstance()
{
    delete g_objectFactory;
    // Null lets a later getInstance start an empty factory.
    g_objectFactory = nullptr;
}

void ObjectFactory::registerType(const TInfo& t)
{
    _typeMap.emplace(t._class, t);
}

} // namespace e2d
