/*
 * Gives the shared account dialog its registration form: the button images, the request path and
 * tag, and field events that only write to the log. The register button runs the same
 * loginSelector as the sign-in dialog's login button, so the overrides at the end make the request
 * a registration.
 */
#include "accounts/UserCenterRegisterLayer.h"

#include "accounts/AccountScreens.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreProtocol.h"
#include "base/Log.h"

UserCenterRegisterLayer::~UserCenterRegisterLayer() = default;

void UserCenterRegisterLayer::addButton()
{
    accounts::registerButton(
        registerBtn, [this] { loginSelector(); }, "user_button_register_4.png", "user_button_register_3.png");
    accounts::registerButton(
        backBtn, [this] { closeLayerSelector(); }, "shop_back_2.png", "shop_back_1.png");
}

// The events only, never the text typed.
void UserCenterRegisterLayer::editBoxEditingDidBegin(e2d::extension::EditBox*) { e2d::log("**********Begin"); }

// None of these four overrides calls the base class, so anything it does on such events does not
// happen here.
void UserCenterRegisterLayer::editBoxEditingDidEnd(e2d::extension::EditBox*) { e2d::log("**********ended"); }

void UserCenterRegisterLayer::editBoxReturn(e2d::extension::EditBox*) { e2d::log("**********Return"); }

void UserCenterRegisterLayer::editBoxTextChanged(e2d::extension::EditBox*, const std::string&)
{
    e2d::log("**********Changed");
}

const char* UserCenterRegisterLayer::endpoint() const { return usercentre::kRegisterPath; }

const char* UserCenterRegisterLayer::requestTag() const { return usercentre::kTagRegister; }
