#pragma once
// A running scene on a fake surface (frame 1136 × 640, design 1136 × 640) whose touches are
// injected through the GL view's touch entry points, and a log that listeners write to.
#include <set>
#include <string>
#include <vector>

#include "2d/EventDispatcher.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Event.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "harness/ScreenFixture.h"

namespace e2dtest {

class DispatcherFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        glView = attachView(1136, 640);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();  // the first tick after the start is skipped
        frame();
        ASSERT_EQ(director->getRunningScene(), scene);
        dispatcher = director->getEventDispatcher();
    }

    // The view's touch slots outlive it (one set per process): a finger a test leaves down
    // would shift the next test's touch ids, so it is lifted here.
    void TearDown() override
    {
        if (!live.empty()) {
            std::vector<intptr_t> ids(live.begin(), live.end());
            touches("cancel", ids);
        }
        ScreenFixture::TearDown();
    }

    void frame()
    {
        advance(16000);
        director->mainLoop();
    }

    // A child added to a running parent is running itself.
    e2d::Node* child(e2d::Node* parent, int localZ = 0)
    {
        e2d::Node* node = e2d::Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    // A one-by-one listener that logs "<name>:<phase>" and claims when told to.
    e2d::EventListenerTouchOneByOne* oneByOne(e2d::Node* node, const std::string& name, bool claim = true,
                                               bool swallow = false)
    {
        e2d::EventListenerTouchOneByOne* l = loggingOneByOne(name, claim, swallow);
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // The same with a fixed priority instead of a node.
    e2d::EventListenerTouchOneByOne* fixedOneByOne(
        int priority, const std::string& name, bool claim = true, bool swallow = false)
    {
        e2d::EventListenerTouchOneByOne* l = loggingOneByOne(name, claim, swallow);
        dispatcher->addEventListenerWithFixedPriority(l, priority);
        return l;
    }

    e2d::EventListenerTouchOneByOne* loggingOneByOne(const std::string& name, bool claim, bool swallow)
    {
        auto* l = e2d::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](e2d::Touch* t, e2d::Event*) {
            log.push_back(name + ":began" + std::to_string(t->getID()));
            return claim;
        };
        l->onTouchMoved = [this, name](e2d::Touch* t, e2d::Event*) {
            log.push_back(name + ":moved" + std::to_string(t->getID()));
        };
        l->onTouchEnded = [this, name](e2d::Touch* t, e2d::Event*) {
            log.push_back(name + ":ended" + std::to_string(t->getID()));
        };
        l->onTouchCancelled = [this, name](e2d::Touch* t, e2d::Event*) {
            log.push_back(name + ":cancelled" + std::to_string(t->getID()));
        };
        return l;
    }

    e2d::EventListenerTouchAllAtOnce* allAtOnce(e2d::Node* node, const std::string& name)
    {
        auto* l = e2d::EventListenerTouchAllAtOnce::create();
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<e2d::Touch*>& touches, e2d::Event*) {
                std::string ids;
                for (auto* t : touches) ids += std::to_string(t->getID());
                log.push_back(name + ":" + phase + ids);
            };
        };
        l->onTouchesBegan = record("began");
        l->onTouchesMoved = record("moved");
        l->onTouchesEnded = record("ended");
        l->onTouchesCancelled = record("cancelled");
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Touches by platform id at surface pixels (the same for every id here).
    void touches(const char* phase, std::vector<intptr_t> ids, float x = 100, float y = 100)
    {
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        const int n = static_cast<int>(ids.size());
        const std::string p = phase;
        if (p == "begin") {
            live.insert(ids.begin(), ids.end());
            glView->handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
        } else if (p == "move") {
            glView->handleTouchesMove(n, ids.data(), xs.data(), ys.data());
        } else {
            for (intptr_t id : ids)
                live.erase(id);
            if (p == "end")
                glView->handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
            else
                glView->handleTouchesCancel(n, ids.data(), xs.data(), ys.data());
        }
    }

    std::vector<std::string> takeLog()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    e2d::GLView* glView = nullptr;
    e2d::Scene* scene = nullptr;
    e2d::EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
    std::set<intptr_t> live;
};

typedef std::vector<std::string> Log;

} // namespace e2dtest
