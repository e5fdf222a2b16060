#pragma once
// The account client's alerts as a dialog of the game: a title, a message and the one
// button "确定", which closes it. Shown in front of every presented screen.
#include <string>

#include "PresentedScreen.h"
#include "base/Log.h"

class AccountAlert : public PresentedScreen {
public:
    // Shows a new alert ("rank_alert.sbi") and returns it; null when its scene cannot be shown.
    static AccountAlert* show(const std::string& title, const std::string& message);
    // The notice of the account screens: title "提示".
    static AccountAlert* notice(const std::string& message) { return show("提示", message); }

    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }
    const std::string& buttonText() const { return _button; }

private:
    std::string _title;
    std::string _message;
    std::string _button = "确定";
};
