#pragma once
// The account client's registration screen: a text-message code from "SendSms.ashx", then
// the phone number and password to "Reg.ashx" once the typed code matches.
#include "accounts/StoryboardScreen.h"

class RegistrationViewController : public StoryboardScreen {
public:
    // Null (logged) when its scene "rank_registration.sbi" cannot be shown.
    static RegistrationViewController* create();

    void getCAPTCHASelector();
    void registrationSelector();
    void backToMainSelector();
    bool isPasswordCanUse() const;
    bool isValidateEmailAndTel() const;
    bool isLock() const { return _isLock; }
    bool isSpinning() const { return PresentedScreen::isSpinning(_activityIndicator.get()); }
    e2d::Node* activityIndicator() const { return _activityIndicator.get(); }
    bool hasSmsCode() const { return _hasSmsStr; }

    ScreenTextField* userNameTextField() const { return _userNameTextField.get(); }
    ScreenTextField* userPasswardTextField() const { return _userPasswardTextField.get(); }
    ScreenTextField* smsCheckTextField() const { return _smsCheckTextField.get(); }

protected:
    bool init() override;
    void backgroundTap() override;
    bool shouldChangeText(ScreenTextField* field, size_t start, size_t length, const std::string& text) override;
    bool onReply(const std::string& type, const storyboard::Reply& reply) override;
    void onFailure(const std::string& type) override;

private:
    e2d::RefPtr<ScreenTextField> _userNameTextField;
    e2d::RefPtr<ScreenTextField> _userPasswardTextField;
    e2d::RefPtr<ScreenTextField> _smsCheckTextField;
    e2d::RefPtr<e2d::Node> _activityIndicator;
    bool _isLock = false;
    // The code of the last answered code request and the phone number it was asked for.
    bool _hasSmsStr = false;
    std::string _smsStr;
    std::string _smsPhone;
    std::string _requestedPhone;
};
