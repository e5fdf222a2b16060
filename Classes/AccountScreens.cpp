#include "AccountScreens.h"

#include "2d/ActionInstant.h"
#include "2d/Sprite.h"
#include "Camera/ZBButton.h"
#include "base/LegacyString.h"

namespace accounts {

void registerButton(e2d::Sprite* button, std::function<void()> callback, const char* pressed, const char* unavailable)
{
    if (!button)
        return;
    ZBButton::getInstance()->addButton(button, e2d::CallFunc::create(callback), nullptr, nullptr,
        e2d::__String::create(pressed), e2d::__String::create(unavailable));
}

} // namespace accounts
