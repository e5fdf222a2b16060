#pragma once
// The account client's sign-in screen: phone number and password to "Login.ashx".
#include "accounts/StoryboardScreen.h"

class LoginViewController : public StoryboardScreen {
public:
    // Null (logged) when its scene "rank_login.sbi" cannot be shown.
    static LoginViewController* create();

    void loginSelector();
    void backToMainSelector();
    bool isPasswordCanUse() const;
    bool isValidateEmailAndTel() const;
    bool isLock() const { return _isLock; }
    bool isSpinning() const { return PresentedScreen::isSpinning(_activityIndicator.get()); }
    e2d::Node* activityIndicator() const { return _activityIndicator.get(); }

    ScreenTextField* usernameField() const { return _usernameField.get(); }
    ScreenTextField* userpasswordField() const { return _userpasswordField.get(); }

protected:
    bool init() override;
    void backgroundTap() override;
    bool shouldChangeText(ScreenTextField* field, size_t start, size_t length, const std::string& text) override;
    bool onReply(const std::string& type, const storyboard::Reply& reply) override;
    void onFailure(const std::string& type) override;

private:
    // The "Pword" of what the password field shows.
    std::string passwordDigest() const;

    e2d::RefPtr<ScreenTextField> _usernameField;
    e2d::RefPtr<ScreenTextField> _userpasswordField;
    e2d::RefPtr<e2d::Node> _activityIndicator;
    bool _isLock = false;
    // The remembered digest, sent while the field still shows its mask.
    std::string _rememberedDigest;
    bool _showsRemembered = false;
    friend class RegistrationViewController;
};

namespace storyboard {
// The steps of a successful sign-in or registration, the same for both screens.
void signedIn(const std::string& phone, const std::string& digest, const Reply& reply);
// The remembered "Pword" of the last sign-in, empty when none.
std::string rememberedDigest();
// What a field shows for a remembered password.
extern const char* const kRememberedMask;
} // namespace storyboard
