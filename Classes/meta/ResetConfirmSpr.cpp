/*
 * Asks the start-over question and carries out the answer. Sprites are bound by name, and
 * addButton ties the two button sprites to their callbacks. "No" closes onto the parent. "Yes"
 * works in two steps: gotoShop1Selector wipes the progress and drops the buttons at once, and
 * showOpeningComic follows a second later with the task data, the sign-out and the change of
 * scene.
 */
#include "meta/ResetConfirmSpr.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "accounts/WeChatSdk_Manager.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/ShopItemDTO.h"
#include "data/UserData.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

ResetConfirmSpr::~ResetConfirmSpr() = default;

bool ResetConfirmSpr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setLastNode(nullptr);
    setItemDto(nullptr);
    return true;
}

void ResetConfirmSpr::setItemDto(ShopItemDTO* dto) { _itemDto = dto; }

void ResetConfirmSpr::onEnter()
{
    e2d::Node::onEnter();
    // The true asks for swallowing, so nothing beneath the question hears a touch while it is up.
    listenToPanelTouches(true);
}

void ResetConfirmSpr::onExit() { e2d::Node::onExit(); }

bool ResetConfirmSpr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    // Maps each name to the field it fills. A node of another type leaves the field null and is
    // declined, and addButton then passes over that button.
    const Member members[] = {{"wordSpr", &wordSpr}, {"btn1", &btn1}, {"btn2", &btn2}};
    for (const Member& m : members) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        if (!*m.field)
            e2d::log("start-over: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    return false;
}

void ResetConfirmSpr::addButton()
{
    ZBButton* buttons = ZBButton::getInstance();
    if (btn1)
        buttons->addButton(btn1, e2d::CallFunc::create([this] { closeLayerSelector(); }), nullptr, nullptr,
            e2d::__String::create("shop_question_no_2.png"), e2d::__String::create("shop_question_no_1.png"));
    if (btn2)
        buttons->addButton(btn2, e2d::CallFunc::create([this] { gotoShop1Selector(); }), nullptr, nullptr,
            e2d::__String::create("shop_question_yes_2.png"), e2d::__String::create("shop_question_yes_2.png"));
}

void ResetConfirmSpr::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void ResetConfirmSpr::closeLayerSelector() { menupopup::closeOntoParent(this); }

void ResetConfirmSpr::gotoShop1Selector()
{
    // The list of open tasks may be null; it is emptied before the wipe, and the task data is set
    // up again in showOpeningComic.
    if (e2d::__Array* open = MainTaskManager::getInstance()->getExistTaskArr())
        open->removeAllObjects();
    UserData::getInstance()->resetProgressSelector();
    // The buttons go before the wait, so that neither a second "yes" nor a "no" can arrive in the
    // second before the comic.
    removeButton();
    // The wait runs on a child of the question, so removing the question with cleanup also stops
    // it, and the callback cannot run on a question that is gone.
    e2d::Sprite* timer = e2d::Sprite::create();
    addChild(timer);
    timer->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(1.0f), e2d::CallFunc::create([this] { showOpeningComic(); }), nullptr));
}

void ResetConfirmSpr::showOpeningComic()
{
    MainTaskManager::getInstance()->initTaskBaseInfo();
    WeChatSdk_Manager::getInstance()->weChatLogOutSelector();
    e2d::Node* comic = screens::openScreenFile("Cartoon_start2.sbi");
    if (!comic) {
        // The progress is gone either way; without the comic the player stays on the menus.
        e2d::log("start-over: the opening comic cannot be shown; back to the screen beneath");
        // gotoShop1Selector has dropped the buttons, so without this hand-back the player would be
        // left on a screen where no button works.
        menupopup::closeOntoParent(this);
        return;
    }
    e2d::Scene* scene = e2d::Scene::create();
    scene->addChild(comic);
    e2d::Director::getInstance()->replaceScene(scene);
    ZBButton::getInstance()->changeLayer(this, comic);
}
