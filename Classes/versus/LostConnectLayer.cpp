/*
 * Shows one notice for three failures, with _boxType choosing both its words and its button's
 * action. The words are picked in onEnter and the action in addButton, so the type must be set
 * before either runs. Closing goes back to the parent, while a lost connection replaces the whole
 * scene.
 */
#include "versus/LostConnectLayer.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "accounts/AccountScreens.h"
#include "audio/SimpleAudioEngine.h"
#include "data/GameConfig.h"
#include "toolkit/ScreenSupport.h"
#include "versus/OnlineWaits.h"

namespace {

const char* const kMenuFile = "menu_new.sbi";
const char* const kLobbyMenuMusic = "bgm1.mp3";

const char* wordOf(int boxType)
{
    switch (boxType) {
    case 1: return "user_flame_3_word_2.png";
    // The refused sign-in's words are the lobby sign-in wait's own picture.
    case 2: return onlinewaits::kSignIn.picture;
    default: return "user_flame_3_word_3.png";
    }
}

} // namespace

bool LostConnectLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // A fresh notice is the lost-connection one until its opener sets another type.
    setFaceMaskID(0);
    setBoxType(0);
    return true;
}

void LostConnectLayer::onEnter()
{
    ScenePanel::onEnter();
    screens::showPicture(wordSpr, wordOf(_boxType));
}

std::vector<scenemembers::Slot> LostConnectLayer::members()
{
    return {scenemembers::slot("btn2", btn2), scenemembers::slot("wordSpr", wordSpr)};
}

void LostConnectLayer::addButton()
{
    std::function<void()> action;
    switch (_boxType) {
    case 1: action = [this] { registerFailSelector(); }; break;
    case 2: action = [this] { loginFailSelector(); }; break;
    default: action = [this] { moveoutLayerAction(); }; break;
    }
    // The action captures this, so the button must not outlive the layer; both ways out move the
    // buttons to another layer first.
    accounts::registerButton(btn2, action, "shop_question_yes_2.png", "shop_question_yes_1.png");
}

void LostConnectLayer::moveoutLayerAction()
{
    GameConfig* config = GameConfig::getInstance();
    // The shared state is put back to lobby and connected before the menu is loaded, so the menu
    // does not start with the battle's values.
    config->setGameReadyState(GameConfig::kInLobby);
    config->setGameLostConnectState(GameConfig::kConnected);
    // The session keeps its connection: the lobby connects it anew when it is next entered.
    e2d::Scene* scene = e2d::Scene::create();
    e2d::Node* menu = screens::openScreenFile(kMenuFile);
    if (menu) {
        ZBButton::getInstance()->changeLayer(this, menu);
        scene->addChild(menu);
    }
    e2d::Director::getInstance()->replaceScene(scene);
    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::getInstance();
    // Ends the music still playing before the menu's track starts in a loop.
    if (audio->isBackgroundMusicPlaying())
        audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic(kLobbyMenuMusic, true);
}

void LostConnectLayer::loginFailSelector() { closeOverParent(); }

void LostConnectLayer::registerFailSelector() { closeOverParent(); }

void LostConnectLayer::closeOverParent()
{
    // The parent is fetched first because both the handover and the removal need it, and a removed
    // layer has none.
    e2d::Node* parent = getParent();
    ZBButton::getInstance()->changeLayer(this, parent);
    // Kept alive until this call is done: removing it from its parent may drop the last reference.
    e2d::RefPtr<LostConnectLayer> self(this);
    if (parent)
        parent->removeChild(this, true);
}
