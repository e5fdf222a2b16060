/*
 * Runs the defeat panel from its entrance to the scene that follows it. onEnter fills the labels,
 * lowers the music and updates the defeat counters, and showMenuItem starts the animations and a 3
 * s wait, after which fadeinEnd shows frame1 and registers the buttons. Every way out passes
 * through leave, which closes the iris and then calls the open method it was given to replace the
 * scene. _musicDucked ties the lowering of the music to its single restoration.
 */
#include "screens/GameDeathAnimation.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyString.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/MenuScene_1.h"
#include "screens/BattleExit.h"
#include "screens/LoadingView.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/BattleSound.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"
#include "tutorials/OpeningGuide.h"

namespace {

// True when the stored state of the level is exactly 1; key 231, for example, is read from
// "userCheckPointState_231". The prefix takes 20 characters and an int at most 11, so the 48-byte
// buffer cannot overflow.
bool levelCleared(int key)
{
    char name[48];
    std::snprintf(name, sizeof name, "userCheckPointState_%d", key);
    return e2d::UserDefault::getInstance()->getIntegerForKey(name) == 1;
}

} // namespace

std::vector<scenemembers::Slot> GameDeathAnimation::members()
{
    using scenemembers::slot;
    return {slot("mask_BG", mask_BG), slot("nextGame", nextGame), slot("restartGame", restartGame),
        slot("quitGame", quitGame), slot("tipsSpr", tipsSpr), slot("spr1_1", spr1_1), slot("spr1_2", spr1_2),
        slot("spr2_1", spr2_1), slot("spr2_2", spr2_2), slot("spr3_1", spr3_1), slot("spr3_2", spr3_2),
        slot("checkPointLab", checkPointLab), slot("additionGoldLab", additionGoldLab), slot("allGoldLab", allGoldLab),
        slot("frame1", frame1), slot("gotoSkillBtn", gotoSkillBtn), slot("gotoMaskBtn", gotoMaskBtn)};
}

bool GameDeathAnimation::init() { return e2d::Layer::init(); }

void GameDeathAnimation::onEnter()
{
    ScenePanel::onEnter();

    // A defeat pays no gold; the purse is left as it is.
    const int base = 0, bonus = 0;
    // Sixteen bytes hold any int with its sign and terminator, should the amounts ever be other
    // than 0.
    char text[16];
    std::snprintf(text, sizeof text, "%d", bonus);
    additionGoldLab->setString(text);
    std::snprintf(text, sizeof text, "%d", base);
    checkPointLab->setString(text);
    std::snprintf(text, sizeof text, "%d", base + bonus);
    allGoldLab->setString(text);

    // frame1 carries on hidden and its children transparent until fadeinEnd brings them in, so
    // this has to come before the wait is started.
    frame1->setVisible(false);
    battleexit::setChildOpacity(frame1, 0);
    showMenuItem(nullptr);
    battlesound::playEffect("fight_lose.mp3");

    UserData* data = UserData::getInstance();
    // With the music volume at 0 nothing is touched, since setting 0.4 here would make muted music
    // audible.
    if (data->getGameMusicVolume() != 0.0f) {
        SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.4f);
        _musicDucked = true;
        runAction(e2d::Sequence::create(
            e2d::DelayTime::create(3.5f), e2d::CallFunc::create([this] { restoreMusic(); }), nullptr));
    }
    // The streaks count only once level 231 is cleared. A defeat extends one and breaks the other:
    // 2 losses and 3 wins become 3 and 0.
    if (levelCleared(231)) {
        data->setComboLoseCount(data->getComboLoseCount() + 1);
        data->setComboWinCount(0);
    }
    // Moves from 1 to 2 a single time; in any other state a defeat changes nothing here.
    if (levelCleared(121) && data->getFirstLoseState() == 1)
        data->setFirstLoseState(2);
}

void GameDeathAnimation::onExit()
{
    // Leaving before the 3.5 s step would keep the music at 40 %.
    restoreMusic();
    e2d::Node::onExit();
}

void GameDeathAnimation::restoreMusic()
{
    // Whichever caller comes second finds the flag down and leaves the volume alone, as does a
    // panel that never lowered it.
    if (!_musicDucked)
        return;
    _musicDucked = false;
    SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(100.0f);
}

void GameDeathAnimation::showMenuItem(e2d::Node*)
{
    mask_BG->runAction(e2d::FadeTo::create(0.2f, 255));
    const e2d::Size size = getContentSize();
    // The skeleton is decoration: if it cannot be created, the advice buttons and the timed step
    // below still work.
    if (skel::SkeletonAnimation* lose =
            skel::SkeletonAnimation::createWithFile("panel_lose.json", "panel_lose.atlas", 1.0f)) {
        lose->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.45f));
        addChild(lose);
        lose->setAnimation(0, "animation", false);
    }
    // Each pulse takes 0.8 s, growing to 1.1 and shrinking to 0.9, and repeats for as long as the
    // panel runs.
    for (e2d::Sprite* advice : {gotoSkillBtn, gotoMaskBtn})
        advice->runAction(e2d::RepeatForever::create(
            e2d::Sequence::create(e2d::ScaleTo::create(0.4f, 1.1f), e2d::ScaleTo::create(0.4f, 0.9f), nullptr)));
    runAction(
        e2d::Sequence::create(e2d::DelayTime::create(3.0f), e2d::CallFunc::create([this] { fadeinEnd(); }), nullptr));
}

void GameDeathAnimation::fadeinEnd()
{
    battleexit::runChildOpacityAction(frame1, 255, 0.4f);
    frame1->setVisible(true);
    // stopAllActions reaches the actions of frame1 itself, not those running on its children.
    frame1->stopAllActions();
    frame1->setOpacity(0);
    // Lifts the frame over the skeleton, which showMenuItem added later than the file's own nodes
    // at the default order.
    frame1->setLocalZOrder(900);

    ZBButton* buttons = ZBButton::getInstance();
    screens::registerButton(
        quitGame, [this] { quitGameSelector(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        restartGame, [this] { nextGameSelector(); }, "fail_to_map_2.png", "fail_to_map.png");
    // The registrations made just above are withdrawn first, so that a tap in the guide no longer
    // leads to the menu or the map.
    if (UserData::getInstance()->getGameBeginGuideState() == 1) {
        buttons->removeButton(quitGame);
        buttons->removeButton(restartGame);
        // Here both play 1-1 again with the guide, so both say 重玩; each keeps that face as its
        // rest frame, since the button takes the frame it shows when it is registered, and both
        // are held and greyed with the faces of 重玩.
        for (e2d::Sprite* button : {quitGame, restartGame})
            button->setTexture("restart_1.png");
        screens::registerButton(
            quitGame, [this] { restartGuideCheckPoint1(); }, "restart_2.png", "restart_1.png");
        screens::registerButton(
            restartGame, [this] { restartGuideCheckPoint1(); }, "restart_2.png", "restart_1.png");
    }
}

void GameDeathAnimation::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // The advice pictures are hit-tested here instead of being registered with ZBButton, which is
    // why they answer before fadeinEnd has run and why the click sound is played by hand.
    if (touchreach::hits(gotoSkillBtn, point)) {
        battlesound::playEffect("UI_click.mp3");
        gotoSkillLayerSelector();
    }
    if (touchreach::hits(gotoMaskBtn, point)) {
        battlesound::playEffect("UI_click.mp3");
        gotoMaskLayerSelector();
    }
}

void GameDeathAnimation::leave(void (GameDeathAnimation::*then)(), bool restartMusic)
{
    // The iris is given to the parent because the panel is hidden right after, and a hidden node
    // hides its children too. The callback calls a method of this panel, so the panel must stay
    // alive until the iris has closed; it is hidden here, not removed.
    battleexit::closeIris(getParent(), [this, then] { (this->*then)(); });
    setVisible(false);
    if (restartMusic)
        battleexit::restartMenuMusic();
}

void GameDeathAnimation::quitGameSelector() { leave(&GameDeathAnimation::openMenu, true); }

void GameDeathAnimation::nextGameSelector() { leave(&GameDeathAnimation::openLevelMap, true); }

void GameDeathAnimation::gotoSkillLayerSelector() { leave(&GameDeathAnimation::openSkillScreen, true); }

void GameDeathAnimation::gotoMaskLayerSelector() { leave(&GameDeathAnimation::openMaskScreen, true); }

void GameDeathAnimation::restartGuideCheckPoint1() { leave(&GameDeathAnimation::openGuideLevel, false); }

void GameDeathAnimation::openMenu()
{
    e2d::Director::getInstance()->replaceScene(battleexit::fromGameScene("menu_new.sbi", this));
}

void GameDeathAnimation::openLevelMap()
{
    e2d::Director::getInstance()->replaceScene(battleexit::fromGameScene("map.sbi", this));
}

void GameDeathAnimation::openMenuWith(const char* fileName)
{
    // Stays null unless sceneWithScreen fills it in, hence the later check before anything is
    // added to it.
    e2d::Node* root = nullptr;
    e2d::Scene* next = battleexit::sceneWithScreen("menu_new.sbi", &root);
    // The banner is switched off before the scene change, because another screen is about to cover
    // the menu.
    if (auto* menu = dynamic_cast<MenuScene_1*>(root))
        menu->setIsAddBanner(false);
    ZBButton::getInstance()->removeAllbutton();
    e2d::Director::getInstance()->replaceScene(next);
    e2d::Node* screen = screens::openScreenFile(fileName);
    // The scene change has already been asked for, so a screen that fails to open leaves the
    // player in the plain menu.
    if (!screen || !root)
        return;
    ZBButton::getInstance()->changeLayer(nullptr, screen);
    root->addChild(screen, 10);
    // Lets the menu know which screen now lies over it; a root of another type simply goes
    // without.
    if (auto* menu = dynamic_cast<MenuScene_1*>(root))
        menu->setScreenOver(screen);
}

void GameDeathAnimation::openSkillScreen() { openMenuWith("menu.sbi"); }

void GameDeathAnimation::openMaskScreen() { openMenuWith("mask.sbi"); }

void GameDeathAnimation::openGuideLevel()
{
    // The guide is reset before the loading scene is created. Unlike the entry pop-ups of the
    // endless modes, this path sets no game type on the LoadingView.
    openingguide::restart("defeat panel");
    e2d::Director::getInstance()->replaceScene(LoadingView::scene());
}
