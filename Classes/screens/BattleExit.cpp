/*
 * Leaving a battle runs as a chain: an iris hides the parent, a new scene is built around the root
 * of a scene file, the buttons move to that root, and the director switches scenes. openMainMenu
 * just picks a file name for openMainMenuUnder, which relies on fromGameScene and, through it, on
 * sceneWithScreen. Nothing is kept here between calls; the shared state sits in the director,
 * button manager and audio singletons. The sparkles and the opacity walk stand apart from the
 * switch and work on a panel that is still showing.
 */
#include "screens/BattleExit.h"

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "battle/GameScene.h"
#include "label/Label.h"
#include "meta/MenuScene_1.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

#include "meta/CheckPointChooseLayer.h"

namespace battleexit {

namespace {

// The iris both ways: the loading picture's shape cut out of the full-screen cover, centred and
// over everything at local z-order z. Returns the stencil at the scale given, for the caller to animate.
e2d::Sprite* addIris(e2d::Node* parent, float stencilScale, e2d::ClippingNode*& iris, int z)
{
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    iris = e2d::ClippingNode::create();
    if (e2d::Sprite* cover = e2d::Sprite::create("maskSpr100.jpg"))
        iris->addChild(cover);
    // An empty sprite stands in when the picture can't be read, because both callers run an action
    // on the returned stencil without testing it.
    e2d::Sprite* stencil = e2d::Sprite::create("person_loading.png");
    if (!stencil)
        stencil = e2d::Sprite::create();
    stencil->setScale(stencilScale);
    iris->setStencil(stencil);
    // The threshold makes the picture's opaque shape the stencil instead of its whole rectangle,
    // and the inversion draws the cover outside that shape, so the shape becomes the hole.
    iris->setAlphaThreshold(0.5f);
    iris->setInverted(true);
    iris->setAnchorPoint(e2d::Vec2::ZERO);
    iris->setPosition(e2d::Vec2(win.width * 0.5f, win.height * 0.5f));
    parent->addChild(iris, z);
    return stencil;
}

} // namespace

void closeIris(e2d::Node* parent, std::function<void()> then, int z)
{
    if (!parent)
        return;
    e2d::ClippingNode* iris = nullptr;
    e2d::Sprite* stencil = addIris(parent, 40.0f, iris, z);
    // The iris is not removed at the end: at scale 0 the hole is gone and the cover goes on hiding
    // the parent while `then` switches scenes.
    stencil->runAction(e2d::Sequence::create(
        e2d::EaseSineOut::create(e2d::ScaleTo::create(0.8f, 0.0f)), e2d::CallFunc::create(std::move(then)), nullptr));
}

void openIris(e2d::Node* parent, std::function<void()> then)
{
    if (!parent)
        return;
    e2d::ClippingNode* iris = nullptr;
    e2d::Sprite* hole = addIris(parent, 0.0f, iris, 2000);
    // The iris goes before `then` runs, so the callback finds the parent uncovered. The raw
    // pointer holds because the action runs on the stencil, which the iris owns.
    hole->runAction(e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleTo::create(0.8f, 40.0f)),
        e2d::CallFunc::create([iris, then = std::move(then)] {
            iris->removeFromParentAndCleanup(true);
            if (then)
                then();
        }),
        nullptr));
}

e2d::Scene* sceneWithScreen(const char* fileName, e2d::Node** root)
{
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Node* screen = screens::openScreenFile(fileName);
    if (screen)
        scene->addChild(screen);
    // Written even when the file gave no root, so a caller can test for null instead of reading an
    // old value.
    if (root)
        *root = screen;
    return scene;
}

e2d::Scene* fromGameScene(const char* fileName, e2d::Node* from)
{
    e2d::Node* root = nullptr;
    e2d::Scene* scene = sceneWithScreen(fileName, &root);
    // Without a root there is nothing to take the flag or the buttons; the caller still gets a
    // valid, empty scene.
    if (!root)
        return scene;
    // The flag is set while the new scene is not yet running, so the screen already has it when it
    // enters the stage.
    if (auto* menu = dynamic_cast<MenuScene_1*>(root))
        menu->setIsFromGame(true);
    if (auto* map = dynamic_cast<CheckPointChooseLayer*>(root))
        map->setIsFromGame(true);
    ZBButton::getInstance()->changeLayer(from, root);
    return scene;
}

void restartMenuMusic()
{
    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying())
        audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic("bgm1.mp3", true);
}

void openMainMenu(e2d::Node* from, bool endlessMenuOver)
{
    openMainMenuUnder(from, endlessMenuOver ? "endless_menu.sbi" : nullptr);
}

void openMainMenuUnder(e2d::Node* from, const char* screenOver)
{
    e2d::Director* director = e2d::Director::getInstance();
    director->purgeCachedData();
    e2d::Scene* next = fromGameScene("menu_new.sbi", from);
    // fromGameScene returns the scene alone, so the menu is taken from its first child; an empty
    // scene gives null and skips the overlay below.
    e2d::Node* menu = next->getChildren().empty() ? nullptr : next->getChildren().front();
    director->replaceScene(next);
    if (screenOver && menu) {
        if (e2d::Node* over = screens::openScreenFile(screenOver)) {
            // This is the second handover: the buttons went from `from` to the menu in
            // fromGameScene and now go on to the screen over it.
            ZBButton::getInstance()->changeLayer(menu, over);
            menu->addChild(over, kEndlessMenuZ);
            if (auto* mainMenu = dynamic_cast<MenuScene_1*>(menu))
                mainMenu->setScreenOver(over);
        }
    }
    restartMenuMusic();
}

void scheduleSparkles(e2d::Node* panel, int z)
{
    if (!panel)
        return;
    // The wait is i times a fraction, so the first effect comes without delay, while i = 8 with a
    // fraction of 0.5 waits 4 s. The panel itself runs the actions, so cleaning it up also drops
    // the pending ones and the captured pointer is not used after it.
    for (int i = 0; i < 9; ++i) {
        auto addSparkle = [panel, z] {
            e2d::Node* sparkle = screens::openScreenFile("result_eft_spr.sbi");
            if (!sparkle)
                return;
            const e2d::Size size = panel->getContentSize();
            panel->addChild(sparkle, z);
            // A fraction of 0.25 gives 0.2 + 0.15 = 0.35, which is x = 140 on a panel 400 wide.
            const float x = 0.2f + 0.6f * GameScene::randomFraction();
            const float y = 0.2f + 0.6f * GameScene::randomFraction();
            sparkle->setPosition(e2d::Vec2(x * size.width, y * size.height));
        };
        panel->runAction(
            e2d::Sequence::create(e2d::DelayTime::create(static_cast<float>(i) * GameScene::randomFraction()),
                e2d::CallFunc::create(addSparkle), nullptr));
    }
}

namespace {

// Walks the tree depth first, calling `apply` on a picture before its own children. Plain nodes
// are passed over but still searched, so pictures nested in containers are reached. `apply` must
// not add or remove children, since the child list is being iterated.
template <class Apply> void eachPicture(e2d::Node* node, const Apply& apply)
{
    if (!node)
        return;
    for (e2d::Node* child : node->getChildren()) {
        if (dynamic_cast<e2d::Sprite*>(child) || dynamic_cast<e2d::Label*>(child))
            apply(child);
        eachPicture(child, apply);
    }
}

} // namespace

void setChildOpacity(e2d::Node* node, unsigned char opacity)
{
    eachPicture(node, [opacity](e2d::Node* picture) { picture->setOpacity(opacity); });
}

void runChildOpacityAction(e2d::Node* node, unsigned char opacity, float seconds)
{
    // Each picture gets its own FadeTo, because a running action belongs to a single target.
    eachPicture(
        node, [opacity, seconds](e2d::Node* picture) { picture->runAction(e2d::FadeTo::create(seconds, opacity)); });
}

} // namespace battleexit
