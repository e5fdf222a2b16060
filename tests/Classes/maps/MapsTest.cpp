// The four battlefield maps: their scene files read through the shared loader library with
// every anchor bound, the level keys' hazard flags and the tables behind the static getters.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/platform/DeathTestFolder.h"
#include "../../engine/platform/TempFolder.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "SceneWriter.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "harness/FixtureScenes.h"
#include "harness/ScreenFixture.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_3.h"
#include "maps/Chapter_4.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBAnimationManager.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Raw values for the scripted random source. Halfway through a range [a, a + b) gives a + b / 2,
// which keeps the expected numbers easy to work out.
constexpr std::uint32_t kHalf = 1073741824u; // r = 0.5
// As a float this rounds up to 2^31, which is why a draw with it can land on the upper end of a
// range.
constexpr std::uint32_t kTop = 0x7fffffffu;  // the largest raw value

// Makes the level the current choice in GameConfig by splitting its key: 483 becomes chapter 4,
// level 8, difficulty 3. Call it before creating a map or calling a static getter, since both
// depend on the chosen level.
void chooseLevel(int key)
{
    auto* dto = CheckPointDTO::create();
    dto->setChapterID(key / 100);
    dto->setCheckPointID(key / 10 % 10);
    dto->setDifficultLevel(key % 10);
    GameConfig::getInstance()->setChoosedDto(dto);
}

class Maps : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        // A static local is initialised once per process, so the classes are registered a single
        // time however many tests use the fixture.
        static bool registered = [] {
            screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
            return true;
        }();
        (void)registered;
        // writeMap puts its files in this folder, and the search path lets a test open them by
        // bare name.
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        // A fixed seed makes the draws that no test scripts repeat from run to run.
        GameRandom::getInstance()->seed(11);
    }
    void TearDown() override
    {
        // The random source is shared by all tests, so scripted values left over must not reach
        // the next one.
        GameRandom::getInstance()->clearScript();
        ScreenFixture::TearDown();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // A scene file of the map class with the named anchors as sprites, one given as a plain node.
    void writeMap(const char* file, const char* className, std::initializer_list<const char*> anchors,
        const char* asNode = nullptr)
    {
        scenewriter::Document document;
        document.root.className = className;
        for (const char* name : anchors) {
            scenewriter::NodeRecord child;
            // The anchor named by asNode is written as a plain node instead of a sprite, which
            // gives a scene with the right name but the wrong type.
            child.className = asNode && std::string(asNode) == name ? "E2DNode" : "E2DSprite";
            child.assignTarget = 1;
            child.memberName = name;
            document.root.children.push_back(child);
        }
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + file, scenewriter::writeDocument(document)));
    }

    e2dtest::TempFolder folder;
};

// Opens each scene file, finds out which map class came back, and gathers its anchors into one
// array so that the same checks serve all four classes.
TEST_F(Maps, EachMapFileBindsItsAnchorsAndPlaysItsTimeline)
{
    chooseLevel(111);
    struct Case {
        const char* file;
        const char* extra; // the map's own anchor beside the common five
    };
    const Case cases[] = {{"Chapter1.sbi", "volcannoFirePoint"}, {"Chapter2.sbi", "grassLayer"},
        {"Chapter3.sbi", "landPoint"}, {"Chapter4.sbi", "backLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        e2d::Node* map = screens::openScreenFile(c.file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getContentSize(), e2d::Size(1136, 852));
        // Starts as null, so an anchor that was never bound is caught by the checks after the
        // casts.
        e2d::Sprite* anchors[5] = {};
        e2d::Node* extra = nullptr;
        if (auto* m = dynamic_cast<Chapter_1*>(map)) {
            anchors[0] = m->cannonPoint, anchors[1] = m->personPoint, anchors[2] = m->monsterPoint;
            anchors[3] = m->mineSprPoint, anchors[4] = m->flag, extra = m->volcannoFirePoint;
        } else if (auto* m2 = dynamic_cast<Chapter_2*>(map)) {
            anchors[0] = m2->cannonPoint, anchors[1] = m2->personPoint, anchors[2] = m2->monsterPoint;
            anchors[3] = m2->mineSprPoint, anchors[4] = m2->flag, extra = m2->grassLayer;
            EXPECT_GE(m2->grassLayer->getChildrenCount(), 1) << "the grass sprites";
        } else if (auto* m3 = dynamic_cast<Chapter_3*>(map)) {
            anchors[0] = m3->cannonPoint, anchors[1] = m3->personPoint, anchors[2] = m3->monsterPoint;
            anchors[3] = m3->mineSprPoint, anchors[4] = m3->flag, extra = m3->landPoint;
        } else if (auto* m4 = dynamic_cast<Chapter_4*>(map)) {
            anchors[0] = m4->cannonPoint, anchors[1] = m4->personPoint, anchors[2] = m4->monsterPoint;
            anchors[3] = m4->mineSprPoint, anchors[4] = m4->flag, extra = m4->backLayer;
        } else {
            ADD_FAILURE() << "the root is not its map class";
            continue;
        }
        for (e2d::Sprite* anchor : anchors)
            EXPECT_NE(anchor, nullptr);
        ASSERT_NE(extra, nullptr) << c.extra;
        for (e2d::Sprite* anchor : anchors)
            EXPECT_EQ(anchor->getParent(), map) << "anchors convert through the map";

        // The animation manager travels with the map as its user object, which is where code that
        // plays a timeline has to fetch it.
        auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(map->getUserObject());
        ASSERT_NE(timelines, nullptr);
        ASSERT_GE(timelines->getSequenceId("bgAction"), 0);
        timelines->runAnimationsForSequenceNamed("bgAction");
        EXPECT_STREQ(timelines->getRunningSequenceName(), "bgAction");
        // The timeline loops on a map outside the scene: its actions would hold it forever.
        map->cleanup();
    }
}

TEST_F(Maps, AnotherNameOrTargetIsDeclined)
{
    chooseLevel(111);
    Chapter_3* map = Chapter_3::create();
    e2d::Sprite* sprite = e2d::Sprite::create();
    // A binding is taken only when the target is the map itself and the name is one of its own
    // anchors. The null check after the two refused calls shows that neither stored the sprite.
    EXPECT_FALSE(map->onAssignSBMemberVariable(map, "grassLayer", sprite)) << "not an anchor of the shore map";
    EXPECT_FALSE(map->onAssignSBMemberVariable(sprite, "landPoint", sprite)) << "another target";
    EXPECT_EQ(map->landPoint, nullptr);
    EXPECT_TRUE(map->onAssignSBMemberVariable(map, "landPoint", sprite));
    EXPECT_EQ(map->landPoint, sprite);
}

using MapsDeathTest = Maps;

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the ordinary suites.
TEST_F(MapsDeathTest, AMissingOrMistypedAnchorStopsNamingIt)
{
    e2dtest::ThreadsafeDeathTests deaths;
    const e2dtest::FixtureScenes fixtures;
    // The first file leaves out landPoint; the second has every anchor but makes cannonPoint a
    // plain node. A missing anchor and a mistyped one must both stop the load.
    writeMap(
        "shore_without_land.sbi", "Chapter_3", {"cannonPoint", "personPoint", "monsterPoint", "mineSprPoint", "flag"});
    writeMap("ice_with_node_cannon.sbi", "Chapter_4",
        {"cannonPoint", "personPoint", "monsterPoint", "mineSprPoint", "flag", "backLayer"}, "cannonPoint");
    // The statement runs in a child process, so the stop does not end the test run. The message
    // must name the class and the member.
    EXPECT_DEATH(screens::openScreenFile("shore_without_land.sbi"), "Chapter_3: this->landPoint");
    EXPECT_DEATH(screens::openScreenFile("ice_with_node_cannon.sbi"), "Chapter_4: this->cannonPoint");
}

// The class number is not the chapter number: Chapter_1 has its hazards on keys 4xx, Chapter_2 on
// 1xx and Chapter_4 on 3xx.
TEST_F(Maps, InitSetsTheHazardFlagsOfTheLevelKey)
{
    struct Volcano {
        int key;
        bool volcano, groundFire;
    };
    // In chapter 4 the ground fire burns at every difficulty tried here, while the volcano is off
    // at difficulty 1: 411 has only the fire, 412 has both.
    for (const Volcano& c : {Volcano{411, false, true}, Volcano{412, true, true}, Volcano{483, true, true},
             Volcano{471, false, true}, Volcano{311, false, false}, Volcano{999, false, false}}) {
        chooseLevel(c.key);
        Chapter_1* map = Chapter_1::create();
        EXPECT_EQ(map->hasVolcano, c.volcano) << c.key;
        EXPECT_EQ(map->hasGroundFire, c.groundFire) << c.key;
        EXPECT_EQ(map->getContentSize(), e2d::Size(1136, 852));
        // Without hazards both timers are parked at 9999. Key 411 is not checked here, since its
        // ground fire is on.
        if (!c.groundFire) {
            EXPECT_EQ(map->volcanoTimer, 9999.0f) << c.key;
            EXPECT_EQ(map->groundFireTimer, 9999.0f) << c.key;
        }
    }

    int grassKeys = 0;
    for (int chapter = 1; chapter <= 4; ++chapter)
        for (int level = 1; level <= 8; ++level)
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                const int key = chapter * 100 + level * 10 + difficulty;
                chooseLevel(key);
                const bool grass = Chapter_2::create()->hasGrass;
                EXPECT_EQ(grass, chapter == 1 && difficulty > 1) << key;
                grassKeys += grass;
            }
    // Difficulties 2 and 3 of the eight levels in chapter 1 make 16 keys. The total also fails if
    // the loops stop covering them.
    EXPECT_EQ(grassKeys, 16);
    // The loops above end at difficulty 3, so this key needs a check of its own.
    chooseLevel(479);
    EXPECT_FALSE(Chapter_2::create()->hasGrass) << "the combo-win challenge has no grass hiding";

    struct Ice {
        int key;
        bool on;
        int hits;
    };
    // The hit count follows the difficulty: 2 for the keys ending in 1, and 3 for 312 and 383. It
    // is compared only where the ice fall is on.
    for (const Ice& c : {Ice{311, true, 2}, Ice{312, true, 3}, Ice{383, true, 3}, Ice{371, true, 2}, Ice{211, false, 0},
             Ice{411, false, 0}}) {
        chooseLevel(c.key);
        Chapter_4* map = Chapter_4::create();
        EXPECT_EQ(map->hasIceFall, c.on) << c.key;
        if (c.on) {
            EXPECT_EQ(map->iceHitCount, c.hits) << c.key;
        }
    }
}

TEST_F(Maps, InitDrawsTheFirstTimersInOrder)
{
    chooseLevel(413);
    // The order of draws is ember, volcano, ground fire. The 0 in the middle gives the volcano the
    // bottom of its range, 5, so swapping it with a neighbour would change the results.
    GameRandom::getInstance()->script({kHalf, 0, kHalf});
    Chapter_1* volcano = Chapter_1::create();
    EXPECT_FLOAT_EQ(volcano->emberTimer, 0.5f);
    EXPECT_FLOAT_EQ(volcano->volcanoTimer, 5.0f);
    EXPECT_FLOAT_EQ(volcano->groundFireTimer, 12.5f);

    chooseLevel(412);
    // Now the volcano gets the middle value: 5 + 0.5 * 10 = 10. The leading 0 is used up by the
    // ember timer.
    GameRandom::getInstance()->script({0, kHalf, kHalf});
    volcano = Chapter_1::create();
    EXPECT_FLOAT_EQ(volcano->volcanoTimer, 10.0f) << "[5, 15) away from key 413";

    // 331: no ice before 35 s; the top raw value reaches a + b in single precision.
    chooseLevel(331);
    for (std::uint32_t raw : {0u, kHalf, kTop}) {
        GameRandom::getInstance()->script({raw});
        // The range starts at 35 and is 15 wide, so the three raw values give 35, 42.5 and 50.
        const float expected = raw == 0 ? 35.0f : raw == kHalf ? 42.5f : 50.0f;
        EXPECT_FLOAT_EQ(Chapter_4::create()->iceCountdown, expected) << raw;
    }
}

TEST_F(Maps, StaticGettersDrawFromTheChosenLevelsTable)
{
    GameRandom* random = GameRandom::getInstance();
    // Holds a pointer to a static getter, so one loop can test the getters of both classes with a
    // single scripted draw each.
    struct Case {
        int key;
        float (*getter)();
        std::uint32_t raw;
        float expected;
    };
    // Two rows with the same key and different raw values show a range: 382 gives 0.2 at raw 0 and
    // 46.2 at the top, so it is 46 wide.
    const Case cases[] = {
        {442, &Chapter_1::getVolcanoFireTime, kHalf, 25.0f},
        {411, &Chapter_1::getGrountFireTime, 0, 0.0f},
        {462, &Chapter_1::getGrountFireTime, kHalf, 3.5f},
        {431, &Chapter_1::getGroundFirePosX, kHalf, 650.0f},
        {412, &Chapter_1::getGroundFirePosX, 0, 550.0f},
        {442, &Chapter_1::getGroundFireHitDistance, 0, 120.0f},
        {462, &Chapter_1::getGroundFireHitDistance, kHalf, 120.0f},
        {382, &Chapter_4::geticeShootTime, 0, 0.2f},
        {382, &Chapter_4::geticeShootTime, kTop, 46.2f},
        {351, &Chapter_4::geticeShootTime, kHalf, 55.0f},
        {343, &Chapter_4::getIceDropPosX, kHalf, 625.0f},
        {381, &Chapter_4::getIceDropPosX, 0, 450.0f},
    };
    for (const Case& c : cases) {
        chooseLevel(c.key);
        random->script({c.raw});
        EXPECT_FLOAT_EQ(c.getter(), c.expected) << c.key << " raw " << c.raw;
        // An empty script shows that the getter really drew; a value kept from an earlier call
        // would leave the number in place.
        EXPECT_EQ(random->scriptedLeft(), 0u) << "one fresh draw per call";
    }

    // The chance is a constant of the level: no draw.
    struct Chance {
        int key;
        float expected;
    };
    for (const Chance& c : {Chance{411, 0.7f}, Chance{431, 0.9f}, Chance{432, 0.8f}, Chance{462, 0.8f}}) {
        chooseLevel(c.key);
        random->script({kHalf});
        EXPECT_FLOAT_EQ(Chapter_1::getGroundFireDirFront(), c.expected) << c.key;
        // The scripted number is still there, so the getter used none. It is cleared before the
        // next key.
        EXPECT_EQ(random->scriptedLeft(), 1u);
        random->clearScript();
    }

    // Outside their chapter every getter answers 9999 and draws nothing.
    for (int key : {111, 211, 311, 479, 898, 999}) {
        chooseLevel(key);
        random->script({kHalf});
        for (float (*getter)() :
            {&Chapter_1::getVolcanoFireTime, &Chapter_1::getGrountFireTime, &Chapter_1::getGroundFirePosX,
                &Chapter_1::getGroundFireDirFront, &Chapter_1::getGroundFireHitDistance})
            EXPECT_EQ(getter(), 9999.0f) << key;
        // 311 is a level of the ice map, so its two getters would draw a real value there and use
        // up the scripted number.
        if (key != 311) {
            EXPECT_EQ(Chapter_4::geticeShootTime(), 9999.0f) << key;
            EXPECT_EQ(Chapter_4::getIceDropPosX(), 9999.0f) << key;
        }
        // One scripted value is enough for all the calls above: had any of them drawn, it would be
        // gone.
        EXPECT_EQ(random->scriptedLeft(), 1u) << key;
        random->clearScript();
    }
}

} // namespace
