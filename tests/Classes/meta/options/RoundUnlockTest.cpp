// The round-two notice on the real main menu: shown once, its one close button, the closing
// sequence and the swallowed touches beneath.
#include "OptionsFixture.h"
#include "linux/StorePlatformClient.h"
#include "meta/RoundUnlockLayer.h"

namespace {

using optionstest::OptionsFixture;

using RoundUnlockTest = OptionsFixture;

// States 1 and 3 open a plain menu and only 2 brings the notice. Showing it stores 3, so the
// second openMenu in the same round takes the path of the 3 case and finds nothing due.
TEST_F(RoundUnlockTest, TheMenuShowsItOnceWhenItIsDue)
{
    struct Case {
        int state;
        bool shown;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{2, true}}) {
        SCOPED_TRACE(c.state);
        data()->setNewRoundUnlockState(c.state);
        ASSERT_NE(openMenu(), nullptr);
        auto* notice = nodes::firstChildOf<RoundUnlockLayer>(menu);
        EXPECT_EQ(notice != nullptr, c.shown);
        if (!notice)
            continue;
        // The state moves on when the notice appears, not when it is closed: nothing has tapped
        // the close button yet.
        EXPECT_EQ(data()->getNewRoundUnlockState(), 3);
        EXPECT_EQ(notice->getBoxID(), 1);
        EXPECT_EQ(notice->getLocalZOrder(), 999);
        EXPECT_EQ(registeredButtons(), 1);
        EXPECT_TRUE(isRegistered(notice->closeBtn));
        ASSERT_NE(openMenu(), nullptr);
        EXPECT_EQ(nodes::firstChildOf<RoundUnlockLayer>(menu), nullptr) << "shown once";
    }
}

TEST_F(RoundUnlockTest, CloseWaitsFadesAndGivesTheMenuAndBannerTheirButtons)
{
    data()->setNewRoundUnlockState(2);
    ASSERT_NE(openMenu(), nullptr);
    auto* notice = nodes::firstChildOf<RoundUnlockLayer>(menu);
    ASSERT_NE(notice, nullptr);
    e2d::Node* picture = notice->getChildByTag(RoundUnlockLayer::kFadeTag);
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->getChildren().empty());
    // The client is a shared instance, so its count is compared with this reading and not with
    // zero.
    const int shows = StorePlatformClient::getInstance()->accountCentreShows();
    frames(0.5f);

    tap(banner()->communityBtn);
    EXPECT_EQ(StorePlatformClient::getInstance()->accountCentreShows(), shows) << "swallowed while shown";
    tap(notice->closeBtn);
    EXPECT_EQ(registeredButtons(), 0) << "no button works while it closes";
    tap(notice->closeBtn);
    tap(banner()->communityBtn);
    EXPECT_EQ(StorePlatformClient::getInstance()->accountCentreShows(), shows) << "swallowed while closing";
    // The two taps since the close take up the other 0.1 s. The checks then fall at about 0.2 s
    // (still opaque), 0.6 s (partly faded) and 1.05 s (notice gone).
    frames(0.1f); // 0.2 s after the close
    EXPECT_EQ(picture->getOpacity(), 255) << "the wait comes first";
    frames(0.4f);
    EXPECT_GT(picture->getOpacity(), 0);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_NE(nodes::firstChildOf<RoundUnlockLayer>(menu), nullptr);
    frames(0.45f);
    EXPECT_EQ(nodes::firstChildOf<RoundUnlockLayer>(menu), nullptr);
    expectMenuAndBannerButtons();
    tap(banner()->communityBtn);
    EXPECT_EQ(StorePlatformClient::getInstance()->accountCentreShows(), shows + 1) << "the menu hears touches again";
}

TEST_F(RoundUnlockTest, TheFadeReachesEverythingBeneathThePicture)
{
    data()->setNewRoundUnlockState(2);
    ASSERT_NE(openMenu(), nullptr);
    auto* notice = nodes::firstChildOf<RoundUnlockLayer>(menu);
    ASSERT_NE(notice, nullptr);
    e2d::Node* picture = notice->getChildByTag(RoundUnlockLayer::kFadeTag);
    ASSERT_NE(picture, nullptr);
    // Calling the close handler directly starts the closing sequence without the time a tap takes.
    notice->fadeOutSelector(notice);
    // 0.85 s lies after the fade has reached zero but before the notice is removed. Nothing here
    // retains the picture, so a longer wait could leave the pointers below dangling.
    frames(0.85f);
    EXPECT_EQ(picture->getOpacity(), 0);
    for (e2d::Node* child : picture->getChildren())
        EXPECT_EQ(child->getOpacity(), 0);
}

} // namespace
