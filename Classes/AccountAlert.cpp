/*
 * Builds the alert from its scene, fills in its texts, wires the confirm button to dismiss it and
 * presents it.
 */
#include "AccountAlert.h"

AccountAlert* AccountAlert::show(const std::string& title, const std::string& message)
{
    auto* alert = new AccountAlert();
    alert->_title = title;
    alert->_message = message;
    // Until autorelease below, this function alone owns the alert, so a failed load has to delete
    // it by hand.
    if (!alert->init() || !alert->loadScene("rank_alert.sbi", {"title", "message", "confirm"})) {
        // Without its scene the message still reaches the log.
        e2d::log("account screens: %s: %s", title.c_str(), message.c_str());
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    alert->showText("title", title);
    alert->showText("message", message);
    alert->showText("confirmText", alert->_button);
    alert->bindButton("confirm", [alert] { alert->dismiss(); });
    alert->present();
    return alert;
}
