/*
 * Keeps one lazily made manager that owns at most one script engine, and routes node events to it
 * by script type. The static senders go through getInstance(), so sending an event creates the
 * manager if need be; with no engine, or one of another type, the event is dropped.
 */
#include "base/ScriptSupport.h"

namespace e2d {

namespace {
ScriptEngineManager* g_scriptEngineManager = nullptr;
}

ScriptEngineManager::~ScriptEngineManager()
{
    removeScriptEngine();
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine)
{
    // Installing the current engine again must stop here: the removal below would delete the very
    // object being stored.
    if (engine == _scriptEngine) return;
    removeScriptEngine();
    _scriptEngine = engine;
}

void ScriptEngineManager::removeScriptEngine()
{
    delete _scriptEngine;
    _scriptEngine = nullptr;
}

ScriptEngineManager* ScriptEngineManager::getInstance()
{
    if (!g_scriptEngineManager) {
        g_scriptEngineManager = new ScriptEngineManager();
    }
    return g_scriptEngineManager;
}

void ScriptEngineManager::destroyInstance()
{
    // The manager's destructor deletes its engine too; nulling the pointer lets getInstance() make
    // a fresh manager later.
    delete g_scriptEngineManager;
    g_scriptEngineManager = nullptr;
}

bool ScriptEngineManager::sendNodeEventToJS(Node* node, int action)
{
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (engine && engine->getScriptType() == ScriptType::JavaScript) {
        return engine->sendNodeEvent(node, action);
    }
    return false;
}

bool ScriptEngineManager::sendNodeEventToJSExtended(Node* node, int action)
{
    return sendNodeEventToJS(node, action);
}

void ScriptEngineManager::sendNodeEventToLua(Node* node, int action)
{
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (engine && engine->getScriptType() == ScriptType::Lua) {
        engine->sendNodeEvent(node, action);
    }
}

} // namespace e2d
