// A press on a main-menu entry works the first time whatever the time between its touch's
// down and up: within one frame, a millisecond apart, a frame or more apart.
#include <string>

#include "MenuFixture.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"

namespace {

using menutest::MenuFixture;

class PressTimingTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        data()->setGameBeginGuideState(5);
        store()->setIntegerForKey("userCheckPointState_231", 1);
        data()->setEnterEndlessState(2);
    }
};

TEST_F(PressTimingTest, AnEntryOpensOnceOnItsFirstPressForEveryTimeBetweenDownAndUp)
{
    struct Case {
        const char* name;
        // Frames run between the down and the up, and microseconds of clock that pass there
        // without a frame.
        int frames;
        long micros;
    };
    const Case cases[] = {
        {"down and up in one frame", 0, 0},
        {"1 ms apart", 0, 1000},
        {"1 ms apart across a frame", 1, 1000},
        {"one frame apart", 1, 0},
        {"two frames apart", 2, 0},
        {"half a second apart", 30, 0},
    };
    struct Entry {
        const char* name;
        e2d::Sprite* MenuScene_1::*button;
        const char* opens;
    };
    const Entry entries[] = {
        {"在线对战", &MenuScene_1::openRankList, "Battle_MenuLayer"},
        {"endless modes", &MenuScene_1::openEndLessBtn, "EndlessPointChooseLayer"},
    };
    for (const Entry& entry : entries)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + ": " + c.name);
            menutest::RouteFixture::opened().clear();
            MenuScene_1* menu = screenchecks::openMainMenu(false);
            ASSERT_NE(menu, nullptr);
            frames(0.5f);
            e2d::Sprite* button = menu->*entry.button;
            ASSERT_NE(button, nullptr);
            const e2d::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
            touch("begin", at.x, at.y);
            advance(c.micros);
            for (int n = 0; n < c.frames; ++n)
                frame();
            touch("end", at.x, at.y);
            frames(0.1f);
            EXPECT_EQ(opened(entry.opens), 1) << "the first press opens it, once";
        }
}

} // namespace
