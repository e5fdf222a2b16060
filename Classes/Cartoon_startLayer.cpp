/*
 * Ends the opening comic on the first finished touch and leads into the first level. endComic
 * writes the starting state to the user data, picks the level's entry from the chapter table for
 * GameConfig and then replaces the scene. The next scene comes from a maker that can be exchanged;
 * the default one shows the logo loading view.
 */
#include "Cartoon_startLayer.h"

#include "2d/Scene.h"
#include "CheckPointDTO.h"
#include "GameConfig.h"
#include "LoadingView.h"
#include "ScreenSupport.h"
#include "UserData.h"
#include "base/Director.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "linux/GameAnalyticsAccount.h"

namespace {

// The comic is laid out on a page of 1136 x 852 points.
constexpr float kPageHeight = 852.0f;

e2d::Scene* makeLogoLoadingScene()
{
    e2d::Scene* scene = e2d::Scene::create();
    LoadingView* view = LoadingView::create();
    // Without a view the scene is returned empty, so the change of scene still takes place.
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

e2d::Ref* elementAt(e2d::__Array* array, ssize_t index)
{
    // A null array or an index past the end gives null, which lets endComic chain its lookups and
    // test only the last result.
    return array && index < array->count() ? array->getObjectAtIndex(index) : nullptr;
}

} // namespace

void Cartoon_startLayer::setLoadingSceneMaker(const LoadingSceneMaker& maker)
{
    // An empty maker restores the default, so endComic can call the stored one without a check.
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
    // One factor serves both axes: a window 426 points high gives 0.5, and the page becomes 568
    // wide.
    setScale(e2d::Director::getInstance()->getWinSize().height / kPageHeight);
}

void Cartoon_startLayer::onExit() { e2d::Node::onExit(); }

bool Cartoon_startLayer::onAssignSBMemberVariable(e2d::Ref*, const char*, e2d::Node*) { return false; }

bool Cartoon_startLayer::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void Cartoon_startLayer::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void Cartoon_startLayer::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    if (_isTouched)
        return;
    // Set before endComic, so a second finger lifted later cannot end the comic twice.
    _isTouched = true;
    endComic();
}

void Cartoon_startLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

void Cartoon_startLayer::endComic()
{
    UserData* data = UserData::getInstance();
    // The progress reset comes first, so that the starting values below are written after it.
    if (data->getFirstTimePlayGame() == 1) {
        TDAccount::setAccountType(TDAccount::setAccount(TDTalkingDataGA::getDeviceId().c_str()), 0);
        data->resetProgressSelector();
    }
    data->setGameBeginGuideState(1);
    data->setUserSkill2Level(0);
    data->setUserChapter(1);
    data->setUserCheckPoint(1);
    data->setUserDifficulty(1);

    // Indices count from 0, so chapter 1, level 1, difficulty 1 is [0][0][0]. The two outer casts
    // are unchecked and rely on nested arrays; only the last element is checked for its type.
    auto* chapter = static_cast<e2d::__Array*>(elementAt(data->getChapterArray(), 0));
    auto* level = static_cast<e2d::__Array*>(elementAt(chapter, 0));
    auto* easy = dynamic_cast<CheckPointDTO*>(elementAt(level, 0));
    if (easy) {
        GameConfig::getInstance()->setChoosedDto(easy);
    } else {
        e2d::log("opening comic: the level table has no chapter 1 level 1; the chosen level is unchanged");
    }

    if (e2d::Scene* scene = loadingSceneMaker()())
        e2d::Director::getInstance()->replaceScene(scene);
}
