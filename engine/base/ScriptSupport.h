#pragma once
// Holder of an optional script engine. None is ever installed, so every hook stays inert.

namespace e2d {

class Ref;
class Node;

// The kind of an installed script engine; the node and object hooks act on JavaScript (2).
enum class ScriptType { None = 0, Lua = 1, JavaScript = 2 };

// What an installed script engine would answer; nothing in this system implements it.
class ScriptEngineProtocol {
public:
    virtual ~ScriptEngineProtocol() {}
    virtual ScriptType getScriptType() { return ScriptType::None; }
    virtual void removeScriptObjectByObject(Ref* obj) = 0;
    // Returns whether the engine handled the node event.
    virtual bool sendNodeEvent(Node* node, int action) = 0;
};

class ScriptEngineManager {
public:
    ~ScriptEngineManager();

    ScriptEngineProtocol* getScriptEngine() { return _scriptEngine; }
    // Takes ownership; the previous engine, if any, is deleted.
    void setScriptEngine(ScriptEngineProtocol* engine);
    void removeScriptEngine();

    static ScriptEngineManager* getInstance();
    static void destroyInstance();

    // Hand node events to an installed script engine; false when none is installed.
    static bool sendNodeEventToJS(Node* node, int action);
    static bool sendNodeEventToJSExtended(Node* node, int action);
    static void sendNodeEventToLua(Node* node, int action);

private:
    ScriptEngineManager() : _scriptEngine(nullptr) {}
    ScriptEngineProtocol* _scriptEngine;
};

} // namespace e2d
