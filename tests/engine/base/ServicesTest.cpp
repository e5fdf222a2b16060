/*
 * Exercises three small engine services: the factory's table from type names to creating
 * functions, the script engine manager's life as a singleton, and the version text. The factory
 * entry is made during static initialisation, so its test finds it already there. The manager test
 * compares behaviour before, during and after an engine is installed, and counts the engine's
 * notices in a variable of its own.
 */
#include <gtest/gtest.h>

#include "base/ObjectFactory.h"
#include "base/Ref.h"
#include "base/ScriptSupport.h"
#include "base/Version.h"

using namespace e2d;

namespace {

class Widget : public Ref {};
class Other : public Ref {};

Ref* makeWidget() { return new Widget(); }
Ref* makeOther() { return new Other(); }

// Registered before main, as the widget library does it.
const ObjectFactory::TInfo g_widgetInfo("TestWidget", &makeWidget);

class RecordingEngine : public ScriptEngineProtocol {
public:
    explicit RecordingEngine(int* removals)
        : removed(removals)
    {
    }
    ScriptType getScriptType() override { return ScriptType::JavaScript; }
    void removeScriptObjectByObject(Ref*) override { ++*removed; }
    bool sendNodeEvent(Node*, int) override { return true; }
    // Borrowed: the counter must outlive the engine, since a destroyed object can still reach it.
    int* removed;
};

} // namespace

TEST(ObjectFactoryTest, StaticRecordRegistersAndFirstEntryWins)
{
    const auto& types = ObjectFactory::getInstance()->getTypeMap();
    ASSERT_EQ(types.count("TestWidget"), 1u);
    EXPECT_EQ(types.at("TestWidget")._fun, &makeWidget);

    // The second record under the same name is ignored, so the table still yields a Widget.
    ObjectFactory::TInfo again("TestWidget", &makeOther);
    EXPECT_EQ(ObjectFactory::getInstance()->getTypeMap().at("TestWidget")._fun, &makeWidget);
    Ref* made = types.at("TestWidget")._fun();
    EXPECT_NE(dynamic_cast<Widget*>(made), nullptr);
    made->release();
}

TEST(ScriptEngineManagerTest, SingletonLifecycleAndInertHooks)
{
    ScriptEngineManager* first = ScriptEngineManager::getInstance();
    EXPECT_EQ(first, ScriptEngineManager::getInstance());
    EXPECT_EQ(first->getScriptEngine(), nullptr);
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToJSExtended(nullptr, 0));

    int removed = 0;
    first->setScriptEngine(new RecordingEngine(&removed));
    // The same call answered false without an engine, so this true comes from the installed one.
    EXPECT_TRUE(ScriptEngineManager::sendNodeEventToJSExtended(nullptr, 0));
    (new Other())->release();
    EXPECT_EQ(removed, 1) << "an installed engine of script type 2 hears of every destroyed object";

    ScriptEngineManager::destroyInstance();
    ScriptEngineManager* fresh = ScriptEngineManager::getInstance();
    EXPECT_EQ(fresh->getScriptEngine(), nullptr);
    (new Other())->release();
    EXPECT_EQ(removed, 1);
}

TEST(VersionTest, Text)
{
    EXPECT_STREQ(e2dVersion(), "e2d 3.2");
}
