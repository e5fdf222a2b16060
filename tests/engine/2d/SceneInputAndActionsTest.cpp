// Layers and actions inside a scene the director runs: touches reach the front-most layer
// first, and actions advance with the director's frames.
#include "harness/ScreenFixture.h"

#include "2d/ActionInterval.h"
#include "2d/EventDispatcher.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/EventTouch.h"

#include <string>
#include <vector>

using namespace e2d;

namespace {

// Writes its name and the callback that was reached into a log owned by the test. Both handlers
// are overridden so that the log tells the dispatch modes apart: "began" for one-by-one delivery,
// "touches" for all-at-once.
class TouchLayer : public Layer {
public:
    static TouchLayer* make(const std::string& name, std::vector<std::string>* log)
    {
        TouchLayer* layer = new TouchLayer();
        layer->init();
        layer->autorelease();
        layer->_name2 = name;
        layer->_log = log;
        return layer;
    }
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        _log->push_back(_name2 + " began");
        // Layer's own answer is passed on, so the claim on the touch in the first test is the base
        // class's default and not one made up here.
        return Layer::onTouchBegan(touch, event);
    }
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override { _log->push_back(_name2 + " touches"); }

private:
    std::string _name2;
    std::vector<std::string>* _log = nullptr;
};

class SceneInputTest : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        scene = Scene::create();
        director->runWithScene(scene);
        frame();
        frame();
    }
    void TearDown() override
    {
        // The fixture made the touch with new, so its one reference is given back here, before the
        // base class tears the screen down.
        touch->release();
        ScreenFixture::TearDown();
    }
    void frame()
    {
        advance(16000);
        director->mainLoop();
    }
    void touchBegins()
    {
        touch->setTouchInfo(0, 100, 100);
        EventTouch event;
        event.setEventCode(EventTouch::EventCode::BEGIN);
        event.setTouches({touch});
        director->getEventDispatcher()->dispatchEvent(&event);
    }

    Scene* scene = nullptr;
    Touch* touch = new Touch();
};

} // namespace

TEST_F(SceneInputTest, FrontLayerClaimsAndSwallowsTheTouch)
{
    ASSERT_TRUE(scene->isRunning());
    std::vector<std::string> log;
    TouchLayer* back = TouchLayer::make("back", &log);
    TouchLayer* front = TouchLayer::make("front", &log);
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    for (TouchLayer* layer : {back, front}) {
        layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
        layer->setTouchEnabled(true);
    }
    touchBegins();
    // The front layer has the higher order, 1 against 0, so it is asked first; its claim keeps the
    // touch from the back layer.
    EXPECT_EQ(log, (std::vector<std::string>{"front began"}));

    log.clear();
    // Changed while the layer is already receiving touches, and the next touch must follow it
    // without the layer being enabled again.
    front->setSwallowsTouches(false);
    touchBegins();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began"}));
}

TEST_F(SceneInputTest, AllAtOnceLayerGetsTheTouchesAndPausesOffStage)
{
    std::vector<std::string> log;
    TouchLayer* layer = TouchLayer::make("layer", &log);
    layer->setTouchEnabled(true);
    touchBegins();
    EXPECT_TRUE(log.empty()) << "not in the running scene yet";
    // A reference of the test's own, so that the layer outlives its removal from the scene and the
    // touch sent after it.
    layer->retain();
    scene->addChild(layer);
    touchBegins();
    EXPECT_EQ(log, (std::vector<std::string>{"layer touches"}));

    log.clear();
    layer->removeFromParentAndCleanup(false);
    touchBegins();
    EXPECT_TRUE(log.empty());
    layer->release();
}

TEST_F(SceneInputTest, ActionsAdvanceWithTheDirectorsFrames)
{
    Node* node = Node::create();
    EXPECT_EQ(node->getActionManager(), director->getActionManager());
    scene->addChild(node);
    // Two frames long: the first frame only starts the move, and the two after it carry it to the
    // end.
    node->runAction(MoveBy::create(0.032f, Vec2(100, 0)));
    frame();  // first tick: progress 0
    EXPECT_EQ(node->getPositionX(), 0);
    frame();
    frame();
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    // The move was given no tag, so finding nothing under INVALID_TAG shows that the finished
    // action has left the node.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);
}
