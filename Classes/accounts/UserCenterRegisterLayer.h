#pragma once
// The registration dialog over the online lobby ("user_register.sbi"): "Reg.ashx" with the
// phone number and the password's digest; a registration signs the player in as a sign-in
// does. Its fields' events are only logged.
#include "accounts/UserCentreDialog.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class UserCenterRegisterLayer : public UserCentreDialog {
public:
    E2D_CREATE_FUNC(UserCenterRegisterLayer)
    ~UserCenterRegisterLayer() override;

    void addButton() override;

    void editBoxEditingDidBegin(e2d::extension::EditBox* editBox) override;
    void editBoxEditingDidEnd(e2d::extension::EditBox* editBox) override;
    void editBoxReturn(e2d::extension::EditBox* editBox) override;
    void editBoxTextChanged(e2d::extension::EditBox* editBox, const std::string& text) override;

protected:
    UserCenterRegisterLayer() = default;

    const char* screenName() const override { return "UserCenterRegisterLayer"; }
    const char* endpoint() const override;
    const char* requestTag() const override;
    int failureBoxType() const override { return 1; }
    bool claimsTouchesWhileSending() const override { return true; }
};

E2D_SCREEN_LOADER(UserCenterRegisterLayer, SpriteLoader)
