#pragma once
// The account client's dialogs of the game, shown in front of every presented screen: the
// alert (a title, a message and the one button "确定", which closes it) and the choice of a
// few buttons, any of which closes it.
#include <string>
#include <vector>

#include "base/Log.h"
#include "toolkit/PresentedScreen.h"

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

class AccountActionSheet : public PresentedScreen {
public:
    // Shows the choice ("rank_action_sheet.sbi", room for three buttons): the other buttons
    // above the cancel button. Null when its scene cannot be shown.
    static AccountActionSheet* show(const std::string& cancel, const std::vector<std::string>& others);

    // Cancel first, then the others.
    const std::vector<std::string>& buttonTitles() const { return _titles; }

private:
    std::vector<std::string> _titles;
};
