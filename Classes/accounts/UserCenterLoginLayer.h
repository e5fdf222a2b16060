#pragma once
// The sign-in dialog over the online lobby ("user_login.sbi"): "Login.ashx" with the phone
// number and the password's digest. Its register button replaces it by the registration
// dialog; the forgotten-password sprite only shows. While a sign-in is in flight it claims no
// touch (the wait overlay over it takes them).
#include "accounts/UserCentreDialog.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class UserCenterLoginLayer : public UserCentreDialog {
public:
    E2D_CREATE_FUNC(UserCenterLoginLayer)
    ~UserCenterLoginLayer() override;

    // Also takes "loginBtn" and "fogetPwdBtn" (sprites).
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;

    // Opens "user_register.sbi" in the dialog's place.
    void openRegisterLayer();

    e2d::Sprite* loginBtn = nullptr; // nodes of the scene file's tree
    e2d::Sprite* fogetPwdBtn = nullptr;

protected:
    UserCenterLoginLayer() = default;

    const char* screenName() const override { return "UserCenterLoginLayer"; }
    const char* endpoint() const override;
    const char* requestTag() const override;
    int failureBoxType() const override { return 2; }
    bool claimsTouchesWhileSending() const override { return false; }
};

E2D_SCREEN_LOADER(UserCenterLoginLayer, SpriteLoader)
