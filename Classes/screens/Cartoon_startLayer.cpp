/*
 * Turns the first finished touch on the comic into a change to the loading scene. onEnter scales
 * the page and listens for touches; onTouchEnded passes the first one to endComic, which settles
 * account and progress on a first run, restarts the guide and then calls the scene maker. That
 * maker is one function shared by the whole class, so a replacement stays until another is set.
 */
#include "screens/Cartoon_startLayer.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/EventListenerTouch.h"
#include "data/UserData.h"
#include "linux/GameAnalyticsAccount.h"
#include "screens/LoadingView.h"
#include "toolkit/ScreenSupport.h"
#include "tutorials/OpeningGuide.h"

namespace {

// The comic is laid out on a page of 1136 x 852 points.
constexpr float kPageHeight = 852.0f;

e2d::Scene* makeLogoLoadingScene()
{
    e2d::Scene* scene = e2d::Scene::create();
    LoadingView* view = LoadingView::create();
    if (view) {
        scene->addChild(view);
        view->initLogoSelector();
    }
    return scene;
}

Cartoon_startLayer::LoadingSceneMaker& loadingSceneMaker()
{
    static Cartoon_startLayer::LoadingSceneMaker maker = makeLogoLoadingScene;
    return maker;
}

} // namespace

void Cartoon_startLayer::setLoadingSceneMaker(const LoadingSceneMaker& maker)
{
    // An empty function is exchanged for the real maker, because calling an empty std::function
    // throws.
    loadingSceneMaker() = maker ? maker : LoadingSceneMaker(makeLogoLoadingScene);
}

Cartoon_startLayer::~Cartoon_startLayer() = default;

bool Cartoon_startLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _isTouched = false;
    return true;
}

void Cartoon_startLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(Cartoon_startLayer));
    // The scale follows the height alone: a window 640 high gives 640 / 852, about 0.75, and a
    // page about 853 wide.
    setScale(e2d::Director::getInstance()->getWinSize().height / kPageHeight);
}

void Cartoon_startLayer::onExit() { e2d::Node::onExit(); }

bool Cartoon_startLayer::onAssignSBMemberVariable(e2d::Ref*, const char*, e2d::Node*) { return false; }

// Claims the touch; a one-by-one listener gets no end event for a touch it declined.
bool Cartoon_startLayer::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void Cartoon_startLayer::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void Cartoon_startLayer::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    if (_isTouched)
        return;
    // Set before endComic, so a second finger lifting cannot run it again.
    _isTouched = true;
    endComic();
}

void Cartoon_startLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

void Cartoon_startLayer::endComic()
{
    UserData* data = UserData::getInstance();
    if (data->getFirstTimePlayGame() == 1) {
        TDAccount::setAccountType(TDAccount::setAccount(TDTalkingDataGA::getDeviceId().c_str()), 0);
        data->resetProgressSelector();
    }
    openingguide::restart("opening comic");

    if (e2d::Scene* scene = loadingSceneMaker()())
        e2d::Director::getInstance()->replaceScene(scene);
}
