/*
 * Turns scene records built in memory into bytes, reads them back through the reader and keeps the
 * resulting trees alive while a test inspects them. A test composes records with nodeOf and
 * documentOf, and SceneFixture's read passes them through the writer and then through a reader
 * that uses the fixture's own registry. Nodes made by TestScreenLoader record what the reader and
 * the animation manager tell them. Time is moved by tick, which updates the director's shared
 * action manager, so TearDown has to stop the actions of the held trees before it releases them.
 */
#pragma once
// Shared fixtures of the scene-file tests: a private loader registry with test loaders, a
// screen class that records what the reader hands it, and reads of writer-made documents.
#include "2d/ActionManager.h"
#include "2d/Director.h"
#include "2d/Layer.h"
#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "scenebuilder/NodeLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBFile.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SBReader.h"

#include "SceneWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2dtest {

// A screen: takes named members and custom properties, hears when it is loaded and when a
// timeline ends.
class TestScreen : public e2d::Layer,
                   public scenebuilder::SBMemberVariableAssigner,
                   public scenebuilder::NodeLoaderListener,
                   public scenebuilder::SBAnimationManagerDelegate {
public:
    static TestScreen* create()
    {
        TestScreen* ret = new TestScreen();
        if (ret->init()) {
            ret->autorelease();
            return ret;
        }
        delete ret;
        return nullptr;
    }

    // A snapshot taken inside the assignment call: the child count and position show how far the
    // reader had come with the node by then. The node pointer isn't retained and is good only
    // while the tree lives.
    struct Assignment {
        std::string name;
        e2d::Node* node;
        size_t childrenWhenAssigned;
        e2d::Vec2 positionWhenAssigned;
    };

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node) override
    {
        if (target != this)
            return false;
        // Recorded before the answer is given, so with acceptMembers set to false a test still
        // sees the call while the reader is told that the member wasn't taken.
        assignments.push_back({name, node, static_cast<size_t>(node->getChildrenCount()), node->getPosition()});
        return acceptMembers;
    }

    bool onAssignSBCustomProperty(e2d::Ref* target, const char* name, const e2d::Value& value) override
    {
        if (target != this)
            return false;
        customProperties[name] = value;
        return true;
    }

    void onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*) override { ++loadFinished; }

    // Samples the running timeline at the moment of the call, which shows whether a chained
    // timeline had already started. No running timeline is recorded as an empty string.
    void completedAnimationSequenceNamed(const char* name) override
    {
        completed.push_back(name);
        const char* running = manager() ? manager()->getRunningSequenceName() : nullptr;
        runningAtCompletion.push_back(running ? running : "");
        if (!runOnCompletion.empty()) {
            // The name is copied and cleared before the new run starts, so it serves one
            // completion and the end of the new run doesn't start it again.
            std::string next = runOnCompletion;
            runOnCompletion.clear();
            manager()->runAnimationsForSequenceNamed(next.c_str());
        }
    }

    // A root that was read carries its animation manager as user object. The result is null when
    // there is none or when the user object has another type.
    scenebuilder::SBAnimationManager* manager()
    {
        return dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    }

    bool acceptMembers = true;
    std::vector<Assignment> assignments;
    std::map<std::string, e2d::Value> customProperties;
    int loadFinished = 0;
    std::vector<std::string> completed;
    std::vector<std::string> runningAtCompletion;
    std::string runOnCompletion;
};

class TestScreenLoader : public scenebuilder::NodeLoader {
public:
    static TestScreenLoader* loader()
    {
        TestScreenLoader* ret = new TestScreenLoader();
        ret->autorelease();
        return ret;
    }
    e2d::Node* createNode(e2d::Node*, scenebuilder::SBReader*) override { return TestScreen::create(); }
};

// The reader's fall-back assigner.
class RecordingAssigner : public scenebuilder::SBMemberVariableAssigner {
public:
    // Notes the name and declines, so a test can see that the reader asked here without the
    // assigner claiming the member. Custom properties are treated the same way.
    bool onAssignSBMemberVariable(e2d::Ref*, const char* name, e2d::Node*) override
    {
        members.push_back(name);
        return false;
    }
    bool onAssignSBCustomProperty(e2d::Ref*, const char* name, const e2d::Value&) override
    {
        custom.push_back(name);
        return false;
    }
    std::vector<std::string> members;
    std::vector<std::string> custom;
};

// Empty input gives a Data object into which nothing was copied, not a null pointer, so the reader
// can be tried with no bytes.
inline std::shared_ptr<e2d::Data> dataOf(const std::vector<uint8_t>& bytes)
{
    auto data = std::make_shared<e2d::Data>();
    if (!bytes.empty())
        data->copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

inline scenewriter::NodeRecord nodeOf(const std::string& className, std::vector<scenewriter::PropertyRecord> props = {},
                                      std::vector<scenewriter::NodeRecord> children = {})
{
    scenewriter::NodeRecord node;
    node.className = className;
    node.properties = std::move(props);
    node.children = std::move(children);
    return node;
}

inline scenewriter::Document documentOf(scenewriter::NodeRecord root)
{
    scenewriter::Document doc;
    doc.root = std::move(root);
    return doc;
}

// Runs started by a read live on the director's action manager: stop them all.
inline void stopActionsOfTree(e2d::Node* node)
{
    node->stopAllActions();
    for (e2d::Node* child : node->getChildren())
        stopActionsOfTree(child);
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = new scenebuilder::NodeLoaderLibrary();
        // Documents read by a test may use these three classes at once; a test registers a loader
        // for any other class before it reads.
        library->registerNodeLoader("E2DNode", scenebuilder::NodeLoader::loader());
        library->registerNodeLoader("SBFile", scenebuilder::SBFileLoader::loader());
        library->registerNodeLoader("TestScreen", TestScreenLoader::loader());
        actions = e2d::Director::getInstance()->getActionManager();
    }

    void TearDown() override
    {
        for (e2d::Node* root : roots) {
            // Pairs with the onEnter in readBytes. Roots read with run set to false never entered,
            // and a test may have made its root leave already, hence the check.
            if (root->isRunning())
                root->onExit();
            // Actions on the director's manager hold their nodes, so a tree released with runs in
            // progress would stay alive and be ticked by the next test.
            stopTree(root);
            root->release();
        }
        roots.clear();
        library->release();
        // Last, because roots and loaders may still have an autoreleased reference here once the
        // fixture has given up its own.
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Reads the bytes; a root that comes back is held (and running when asked) until TearDown.
    e2d::Node* readBytes(const std::vector<uint8_t>& bytes, e2d::Ref* owner = nullptr,
                         scenebuilder::SBMemberVariableAssigner* assigner = nullptr, bool run = true)
    {
        scenebuilder::SBReader* reader = new scenebuilder::SBReader(library, assigner);
        e2d::Node* root = reader->readNodeGraphFromData(dataOf(bytes), owner, e2d::Size(1136, 640));
        // The reader isn't needed after the read: the tree and its animation manager go on without
        // it.
        reader->release();
        if (root) {
            // This reference keeps the root alive when a test clears the pool, and TearDown pays
            // it back. A failed read returns null and leaves nothing in roots.
            root->retain();
            roots.push_back(root);
            if (run)
                root->onEnter();
        }
        return root;
    }

    e2d::Node* read(const scenewriter::Document& doc, e2d::Ref* owner = nullptr,
                    scenebuilder::SBMemberVariableAssigner* assigner = nullptr)
    {
        return readBytes(scenewriter::writeDocument(doc), owner, assigner);
    }

    // Time is in seconds. Tests that measure a run first pass 0 after starting it, so that the
    // starting step uses up none of the measured time.
    void tick(float dt) { actions->update(dt); }

    static void stopTree(e2d::Node* node) { stopActionsOfTree(node); }

    scenebuilder::NodeLoaderLibrary* library = nullptr;
    // Borrowed from the director and shared between tests, so it is never released here.
    e2d::ActionManager* actions = nullptr;
    // Each entry stands for one reference that TearDown releases. A test that adds a node of its
    // own must retain it first.
    std::vector<e2d::Node*> roots;
};

} // namespace e2dtest
