// The options panel opened from the real banner of the main menu: the switch pictures from
// the saved values, the six switch pictures' touches and their sounds, the close, help,
// about and the way to the start-over.
#include <cstdint>

#include "OptionsFixture.h"
#include "meta/AboutUsLayer.h"
#include "meta/ResetConfirmSpr.h"
#include "scenebuilder/SBAnimationManager.h"

namespace {

using optionstest::OptionsFixture;

// Plays the options panel by touch. openOptions goes through the real menu and banner and keeps
// the panel it finds, and picture and switchShows then read that panel, so they need it to have
// run first. The tests tap at world points and read the outcome from the save store, the engine
// volumes, the textures shown and the list of registered buttons. Where a tap may remove the
// panel, they look it up again among the menu's children instead of using the kept pointer.
class OptionLayerTest : public OptionsFixture {
protected:
    // The options from the banner of a fresh main menu.
    OptionLayer* openOptions()
    {
        // The order matters, as banner() reads the menu that openMenu sets. The null returned on
        // failure stops the callers at their ASSERT_NE before they touch the panel.
        if (!openMenu() || !banner())
            return nullptr;
        tap(banner()->gotoOption);
        panel = nodes::firstChildOf<OptionLayer>(menu);
        EXPECT_NE(panel, nullptr);
        // The tap on the banner's button may itself have been recorded, so the list starts empty
        // and holds only the clicks made on the open panel.
        buttonClicks.clear();
        return panel;
    }
    e2d::Sprite* picture(int hit) const
    {
        // Switch i has its open picture at 2 * i and its close picture at 2 * i + 1, so hit 3 is
        // btn2_close. The index is not checked and must lie in 0 to 5.
        e2d::Sprite* const pictures[] = {panel->btn1_open, panel->btn1_close, panel->btn2_open, panel->btn2_close,
            panel->btn3_open, panel->btn3_close};
        return pictures[hit];
    }
    // "on", "off" or "file" (the scene file's own pair) for switch 0, 1 or 2.
    std::string switchShows(int index) const
    {
        e2d::Sprite* on = picture(2 * index);
        e2d::Sprite* off = picture(2 * index + 1);
        // shows() compares against the cached texture of the named file, and both pictures of a
        // pair must match. A half-changed pair ends as "?", which no test expects, so it fails.
        if (shows(on, "on_1.png") && shows(off, "off_2.png"))
            return "on";
        if (shows(on, "on_2.png") && shows(off, "off_1.png"))
            return "off";
        if (shows(on, "on_2.png") && shows(off, "off_2.png"))
            return "file";
        return "?";
    }
    void tapWorld(e2d::Vec2 at) { tapAt(at.x, at.y); }

    // Set anew by each openOptions and not cleared when the panel leaves the menu, so it must not
    // be dereferenced after that.
    OptionLayer* panel = nullptr;
};

TEST_F(OptionLayerTest, TheBannerOpensThePanelOverTheMenuAndCountsTheTask)
{
    // Read before the menu opens and compared as a difference, so the check does not depend on the
    // starting count.
    const int before = MainTaskManager::getSavedProgress(88888);
    ASSERT_NE(openOptions(), nullptr);
    EXPECT_EQ(MainTaskManager::getSavedProgress(88888), before + 1);
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    for (e2d::Sprite* s : {panel->btn1_open, panel->btn1_close, panel->btn2_open, panel->btn2_close, panel->btn3_open,
             panel->btn3_close, panel->helpBtn, panel->aboutUSBtn, panel->restoreBtn, panel->resetProgress,
             panel->closeOptionLayer, panel->bg_mask, panel->menuBG})
        EXPECT_NE(s, nullptr);
    // The exact count also shows that the menu and the banner have given up their own buttons.
    EXPECT_EQ(registeredButtons(), 4) << "close, help, about and start-over";
    EXPECT_TRUE(isRegistered(panel->resetProgress));
    EXPECT_FALSE(isRegistered(panel->restoreBtn));
    EXPECT_FALSE(isRegistered(banner()->gotoOption)) << "the panel holds the buttons";
    // Each of the two calls breaks one condition: first a known name with the wrong node type,
    // then a sprite with an unknown name.
    EXPECT_FALSE(panel->onAssignSBMemberVariable(panel, "helpBtn", e2d::Layer::create())) << "not a sprite";
    EXPECT_FALSE(panel->onAssignSBMemberVariable(panel, "other", e2d::Sprite::create()));
}

TEST_F(OptionLayerTest, TheSwitchesShowTheSavedValues)
{
    struct Case {
        float music, effects;
        int guideLine;
        const char* shown[3];
    };
    const Case cases[] = {
        {100, 100, 1, {"on", "on", "on"}},
        {0, 0, 2, {"off", "off", "off"}},
        {100, 0, 2, {"on", "off", "off"}},
        {50, 1, 0, {"file", "file", "file"}},
        {-100, 100.5f, 3, {"file", "file", "file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        // The values are stored before the panel opens, because the pictures are checked right
        // after opening. Each round opens a new menu and panel.
        data()->setGameMusicVolume(c.music);
        data()->setGameEFTVolume(c.effects);
        data()->setGuideLineState(c.guideLine);
        ASSERT_NE(openOptions(), nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(switchShows(i), c.shown[i]) << "switch " << i + 1;
        // At sixty frames a second this is 6 frames, in the middle of the fade; the 12 frames
        // further down bring it to its end.
        frames(0.1f);
        EXPECT_GT(panel->bg_mask->getOpacity(), 0);
        EXPECT_LT(panel->bg_mask->getOpacity(), 255) << "the backdrop fades in";
        frames(0.2f);
        EXPECT_EQ(panel->bg_mask->getOpacity(), 255);
    }
}

TEST_F(OptionLayerTest, EachPictureWritesItsValueAndTheEngineVolumeAtOnce)
{
    ASSERT_NE(openOptions(), nullptr);
    // The saved volumes run from 0 to 100 and the engine's from 0 to 1. Each row gives the whole
    // state after its tap, so a picture that also changed another switch would fail: after hit 3
    // the effects are 0 while the music stays 100.
    struct Case {
        int hit;
        float music, effects;
        int guideLine;
        float engineMusic, engineEffects;
        const char* shown[3];
    };
    // One after another, from the first launch's values.
    const Case cases[] = {
        {1, 0, 100, 1, 0, 1, {"off", "on", "on"}},
        {1, 0, 100, 1, 0, 1, {"off", "on", "on"}}, // the same picture again: the same writes
        {0, 100, 100, 1, 1, 1, {"on", "on", "on"}},
        {3, 100, 0, 1, 1, 0, {"on", "off", "on"}},
        {2, 100, 100, 1, 1, 1, {"on", "on", "on"}},
        {5, 100, 100, 2, 1, 1, {"on", "on", "off"}},
        {4, 100, 100, 1, 1, 1, {"on", "on", "on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        tap(picture(c.hit));
        EXPECT_EQ(data()->getGameMusicVolume(), c.music);
        EXPECT_EQ(data()->getGameEFTVolume(), c.effects);
        EXPECT_EQ(data()->getGuideLineState(), c.guideLine);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.engineMusic);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.engineEffects);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(switchShows(i), c.shown[i]) << "switch " << i + 1;
    }
    EXPECT_TRUE(buttonClicks.empty()) << "the switches are no registered buttons";
}

TEST_F(OptionLayerTest, AHitIsATouchEndInsideThePicturesBox)
{
    ASSERT_NE(openOptions(), nullptr);
    const e2d::Rect box = screens::worldBox(panel->btn1_close);
    // The window's conversion of a touch is off by up to half a point near the panel's
    // right side: the points near an edge keep a point's distance from it.
    struct Case {
        const char* where;
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {"near the lower left corner", box.getMinX() + 1, box.getMinY() + 1, true},
        {"near the upper right corner", box.getMaxX() - 1, box.getMaxY() - 1, true},
        {"left of the box", box.getMinX() - 2, box.getMidY(), false},
        {"above the box", box.getMidX(), box.getMaxY() + 2, false},
        {"between the pair", box.getMinX() - 10, box.getMidY(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Set back before each point, so that a hit shows as a fall to 0 and a miss as 100 kept.
        // Without it the misses would find the 0 left by an earlier hit.
        data()->setGameMusicVolume(100);
        tapAt(c.x, c.y);
        EXPECT_EQ(data()->getGameMusicVolume(), c.hit ? 0 : 100);
    }
    // Only where the touch ends counts.
    data()->setGameMusicVolume(100);
    // The begin and the end get different points, first leaving the picture and then arriving on
    // it, to tell which of the two decides.
    touch("begin", box.getMidX(), box.getMidY());
    touch("end", 10, 10);
    frame();
    EXPECT_EQ(data()->getGameMusicVolume(), 100);
    touch("begin", 10, 10);
    touch("end", box.getMidX(), box.getMidY());
    frame();
    EXPECT_EQ(data()->getGameMusicVolume(), 0);
}

TEST_F(OptionLayerTest, TheClickSoundsAtTheEffectsVolumeOfBeforeTheTouch)
{
    ASSERT_NE(openOptions(), nullptr);
    // How loud the mix is the moment the click has started.
    std::vector<float> heard;
    // The player measures inside the touch handling, before any later step can change the outcome.
    // It refers to the local list, and TearDown takes it out again.
    OptionLayer::setClickPlayer([&](const char* file) {
        audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
        heard.push_back(loudness());
    });
    audio()->preloadEffect("UI_click.mp3");
    // loudness() gives -1 without a sound context, so this tells a missing engine from a silent
    // mix.
    ASSERT_GE(loudness(), 0.0f) << "the sound engine runs on the loopback device";
    // Between the touches the mix plays on until the click and the mixer's gain ramp are over.
    auto playOut = [&] {
        // The mix advances only when a block is rendered, so time passes here by calling: 40
        // blocks of 512. A click still sounding would otherwise spoil the silence expected next.
        for (int block = 0; block < 40; ++block)
            loudness();
    };
    // The effects start at 100, so this click is loud although it turns them off. The next tap
    // starts from 0 and is silent, and the third starts from 100 again.
    tap(panel->btn2_close);
    playOut();
    tap(panel->btn2_open);
    playOut();
    tap(panel->btn2_open);
    // Must stop the test on a wrong count, as the lines below index the list.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_GT(heard[0], 0.01f) << "turning the effects off clicks at full volume";
    EXPECT_EQ(heard[1], 0.0f) << "turning them on clicks silently";
    EXPECT_GT(heard[2], 0.01f);
}

TEST_F(OptionLayerTest, CloseFadesOutAndGivesTheMenuAndTheBannerTheirButtons)
{
    ASSERT_NE(openOptions(), nullptr);
    // Lets the fade-in finish first, so that an opacity below 255 later can only come from the
    // fade-out.
    frames(0.3f);
    tap(panel->closeOptionLayer);
    EXPECT_NE(nodes::firstChildOf<OptionLayer>(menu), nullptr) << "the timeline plays first";
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(panel->getUserObject());
    ASSERT_NE(timelines, nullptr);
    EXPECT_STREQ(timelines->getRunningSequenceName(), "fadeout");
    frames(0.1f);
    // The panel fades as one picture, its dim with it: the dim fading by itself too would go
    // faster than the rest.
    EXPECT_LT(panel->getOpacity(), 255);
    EXPECT_EQ(panel->bg_mask->getOpacity(), 255);
    // Past the end of the timeline the panel has left the menu, so from here only the menu is
    // asked.
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<OptionLayer>(menu), nullptr);
    expectMenuAndBannerButtons();
}

TEST_F(OptionLayerTest, HelpTakesThePanelsPlaceOnTheMenu)
{
    ASSERT_NE(openOptions(), nullptr);
    tap(panel->helpBtn);
    // SetUp sets the counter to 0, and the fixture's loader stands in for the HelpLayer class, so
    // 1 means a single opening through the scene file.
    EXPECT_EQ(optionstest::HelpFixture::opened(), 1);
    auto* help = nodes::firstChildOf<optionstest::HelpFixture>(menu);
    ASSERT_NE(help, nullptr) << "on the menu, so that its close returns there";
    EXPECT_EQ(help->getLocalZOrder(), optionstest::HelpFixture::kZOrder) << "the help screen's own z-order";
    EXPECT_EQ(help->buttonsTaken, 1);
    EXPECT_EQ(nodes::firstChildOf<OptionLayer>(menu), nullptr) << "removed at once, without the fade";
}

TEST_F(OptionLayerTest, AboutLiesOnThePanelAndItsBackGivesThePanelItsButtons)
{
    ASSERT_NE(openOptions(), nullptr);
    tap(panel->aboutUSBtn);
    auto* about = nodes::firstChildOf<AboutUsLayer>(panel);
    ASSERT_NE(about, nullptr);
    // The panel's four buttons have been taken out, leaving only the page's own.
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_TRUE(isRegistered(about->quitBtn));
    // The page swallows every touch: the switches beneath do not react.
    tap(panel->btn1_close);
    EXPECT_EQ(data()->getGameMusicVolume(), 100);
    tap(panel->closeOptionLayer);
    EXPECT_NE(nodes::firstChildOf<OptionLayer>(menu), nullptr);

    tap(about->quitBtn);
    EXPECT_EQ(nodes::firstChildOf<AboutUsLayer>(panel), nullptr);
    EXPECT_EQ(registeredButtons(), 4);
    EXPECT_TRUE(isRegistered(panel->closeOptionLayer));
    // The same tap that did nothing under the page now works, which shows that the page had held
    // it back.
    tap(panel->btn1_close);
    EXPECT_EQ(data()->getGameMusicVolume(), 0);
}

TEST_F(OptionLayerTest, TheStartOverPictureOpensTheQuestionOnTheMenu)
{
    ASSERT_NE(openOptions(), nullptr);
    tap(panel->resetProgress);
    auto* question = nodes::firstChildOf<ResetConfirmSpr>(menu);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(nodes::firstChildOf<OptionLayer>(menu), nullptr) << "the question takes the panel's place";
    // With exactly two registered, neither the panel's nor the menu's buttons can react behind the
    // question.
    EXPECT_EQ(registeredButtons(), 2);
    EXPECT_TRUE(isRegistered(question->btn1));
    EXPECT_TRUE(isRegistered(question->btn2));
}

} // namespace
