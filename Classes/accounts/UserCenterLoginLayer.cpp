/*
 * Supplies the sign-in dialog's own parts to UserCentreDialog: its extra sprites, its button
 * actions and its request path. The scene loader hands over nodes by name, and addButton then ties
 * the bound sprites to their actions, so binding has to come first. Switching to registration
 * swaps this dialog for a new one under the same parent.
 */
#include "accounts/UserCenterLoginLayer.h"

#include "accounts/AccountScreens.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreProtocol.h"
#include "toolkit/ScreenSupport.h"

UserCenterLoginLayer::~UserCenterLoginLayer() = default;

bool UserCenterLoginLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    // The chain stops at the first name that matches; names not known here go on to the base
    // class, which has the final say.
    return accounts::bindMember(screenName(), name, "loginBtn", node, &loginBtn) ||
        accounts::bindMember(screenName(), name, "fogetPwdBtn", node, &fogetPwdBtn) ||
        UserCentreDialog::onAssignSBMemberVariable(target, name, node);
}

void UserCenterLoginLayer::addButton()
{
    accounts::registerButton(
        loginBtn, [this] { loginSelector(); }, "user_button_login_2.png", "user_button_login_1.png");
    accounts::registerButton(
        backBtn, [this] { closeLayerSelector(); }, "shop_back_2.png", "shop_back_1.png");
    accounts::registerButton(
        registerBtn, [this] { openRegisterLayer(); }, "user_button_register_2.png", "user_button_register_1.png");
}

void UserCenterLoginLayer::openRegisterLayer()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // Loaded before anything is removed, so if the file cannot be opened the sign-in dialog stays
    // in place.
    e2d::Node* registration = screens::openScreenFile("user_register.sbi");
    if (!registration)
        return;
    // In the sign-in dialog's place.
    registration->setPosition(getPosition());
    ZBButton::getInstance()->changeLayer(this, registration);
    parent->addChild(registration);
    // Removal may drop the last other reference to this dialog while its own method is still
    // running; this one keeps it alive until the method returns.
    e2d::RefPtr<UserCenterLoginLayer> self(this);
    parent->removeChild(this, true);
}

const char* UserCenterLoginLayer::endpoint() const { return usercentre::kLoginPath; }

const char* UserCenterLoginLayer::requestTag() const { return usercentre::kTagAddFriend; }
