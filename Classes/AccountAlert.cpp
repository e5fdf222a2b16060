#include "AccountAlert.h"

#include "base/Director.h"

AccountAlert* AccountAlert::show(const std::string& title, const std::string& message)
{
    auto* alert = new AccountAlert();
    alert->init();
    alert->autorelease();
    alert->_title = title;
    alert->_message = message;
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    alert->addButton(
        "确定", e2d::Vec2(win.width / 2 - 100, win.height / 2 - 80), e2d::Size(200, 60), [alert] { alert->dismiss(); });
    alert->present();
    return alert;
}
