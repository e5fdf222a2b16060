/*
 * Starts each object at count 1, deletes it when release reaches 0, and can leave that release to
 * the current pool.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"

namespace e2d {

namespace {
unsigned int g_objectCount = 0;
}

Ref::Ref()
    : _scriptID(0)
    , _scriptObject(nullptr)
    , _referenceCount(1)
{
    _ID = ++g_objectCount;
}

Ref::~Ref()
{
    // Objects with a script ID are reported to whichever engine is set, those without one only to
    // a JavaScript engine.
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine();
    if (_scriptID != 0) {
        if (engine) engine->removeScriptObjectByObject(this);
    } else if (engine && engine->getScriptType() == ScriptType::JavaScript) {
        engine->removeScriptObjectByObject(this);
    }
}

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    --_referenceCount;
    if (_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace e2d
