#pragma once
// The presented account screens as a test drives them: a tap on a named member of the front
// screen, and what the alerts in front say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/AccountAlert.h"
#include "toolkit/PresentedScreen.h"

namespace accountscreens {

// A tap on the middle of a named button or field of the front screen.
inline void tapOn(const std::string& name)
{
    PresentedScreen* screen = PresentedScreen::front();
    ASSERT_NE(screen, nullptr);
    e2d::Node* node = screen->member(name);
    ASSERT_NE(node, nullptr) << name;
    const e2d::Size size = node->getContentSize();
    PresentedScreen::tap(node->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2)));
}

// The messages of the alerts presented, oldest first.
inline std::vector<std::string> alerts()
{
    std::vector<std::string> said;
    for (PresentedScreen* screen : PresentedScreen::presentedScreens())
        if (auto* alert = dynamic_cast<AccountAlert*>(screen))
            said.push_back(alert->message());
    return said;
}

} // namespace accountscreens
