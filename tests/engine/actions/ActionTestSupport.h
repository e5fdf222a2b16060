#pragma once
// Shared fixtures of the action tests: a private action manager, running nodes and a probe
// action that records what it is told.
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2dtest {

// Records every update and stop, sharing one log between the probe and its clones.
class ProbeAction : public e2d::ActionInterval {
public:
    static ProbeAction* create(float duration, std::vector<std::string>* log, const std::string& name = "p")
    {
        ProbeAction* probe = new ProbeAction();
        probe->initWithDuration(duration);
        probe->_log = log;
        probe->_name = name;
        probe->autorelease();
        return probe;
    }

    ProbeAction* clone() const override { return create(_duration, _log, _name); }
    ProbeAction* reverse() const override { return create(_duration, _log, _name + "'"); }
    void update(float t) override
    {
        updates.push_back(t);
        if (_log)
            _log->push_back(_name + "@" + std::to_string(t).substr(0, 4));
    }
    void stop() override
    {
        ++stops;
        if (_log)
            _log->push_back(_name + " stop");
        ActionInterval::stop();
    }

    std::vector<float> updates;
    int stops = 0;

private:
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { manager = new e2d::ActionManager(); }
    void TearDown() override
    {
        for (e2d::Node* node : nodes) {
            node->stopAllActions();
            node->release();
        }
        manager->release();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A node on this fixture's manager; running unless asked otherwise.
    e2d::Node* makeNode(bool running = true)
    {
        e2d::Node* node = e2d::Node::create();
        node->retain();
        node->setActionManager(manager);
        if (running)
            node->onEnter();
        nodes.push_back(node);
        return node;
    }

    void tick(float dt) { manager->update(dt); }

    e2d::ActionManager* manager = nullptr;
    std::vector<e2d::Node*> nodes;
};

} // namespace e2dtest
