// Fear, poison and the face mask's hit-fly on monsters of a running battle.
#include <algorithm>
#include <string>

#include "2d/ActionInterval.h"
#include "StatusFixture.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterCharge.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"

namespace {

using statustest::raw;
using statustest::StatusFixture;

// Runs the face mask's effects on monsters of a live battle and checks pictures, direction, speed,
// animation and task counts frame by frame. Face tests add an overlay to a monster, find it among
// the children and follow its texture over the frames; fear additionally turns the monster after a
// delay. Hit-fly tests script the random draw, start a flight and compare its highest point and
// landing with values worked out from the start, the end and the control point. Frame counts
// assume 60 steps a second, so each steps call is placed just before or after an expected change.
constexpr int kWalker = 1101; // paxingguai01: speed 42.5, body proportion 1, scale 0.528

// The face overlays: the untagged sprites at local z-order 1.
std::vector<e2d::Sprite*> faces(MonsterBase* monster)
{
    std::vector<e2d::Sprite*> out;
    // The z-order and missing tag keep out the tagged talk bubble and ice overlays. Each added
    // face counts, so a second fear gives two entries.
    for (e2d::Node* child : monster->getChildren())
        if (child->getLocalZOrder() == 1 && child->getTag() == e2d::Node::INVALID_TAG)
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                out.push_back(sprite);
    return out;
}

// Which of the seven images (1 to 7) of `format` the sprite shows, 0 for none.
int imageShown(e2d::Sprite* sprite, const char* format)
{
    for (int n = 1; n <= 7; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        // Only looks in the cache and loads nothing, so an image that was never read gives null
        // and cannot match.
        e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->getTextureForKey(name);
        if (texture && sprite->getTexture() == texture)
            return n;
    }
    return 0;
}

// Gives the name of the animation waiting behind the current one on track 0, or an empty string
// when nothing plays or nothing is queued.
std::string queued(MonsterBase* monster)
{
    const skel::TrackEntry* current = monster->getMonsterSkeleton()->getCurrent(0);
    return current && current->next && current->next->animation ? current->next->animation->name : std::string();
}

class FaceMaskEffects : public StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(111);
    }
    // The images a face shows over the frames, each change once.
    std::vector<int> imagesOver(e2d::Sprite* face, const char* format, int frames)
    {
        // The image shown before the first step opens the list. Later ones are compared with the
        // last entry only, so the return to image 1 is recorded again.
        std::vector<int> seen{imageShown(face, format)};
        for (int n = 0; n < frames; ++n) {
            steps(1);
            if (imageShown(face, format) != seen.back())
                seen.push_back(imageShown(face, format));
        }
        return seen;
    }
};

TEST_F(FaceMaskEffects, BothFacesLoopTheirSevenImagesJustAboveTheBloodBar)
{
    struct Case {
        const char* format;
        bool fear;
    } cases[] = {{"monster_Fear_Face_%d.png", true}, {"monster_Poison_Face_%d.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        MonsterBase* monster = place<MonsterBase>(kWalker, 900.0f);
        // Set before the face is added, because the face's scale is worked out from it: 2 * 1.2 =
        // 2.4.
        monster->setMonsterBodyProportion(1.2f);
        if (c.fear)
            monster->addFearFace();
        else
            monster->addPoisonFace();
        std::vector<e2d::Sprite*> added = faces(monster);
        ASSERT_EQ(added.size(), 1u);
        e2d::Sprite* face = added[0];
        EXPECT_EQ(face->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
        EXPECT_EQ(face->getPosition(), e2d::Vec2(0.0f, monster->bloodBar->getParent()->getPositionY() + 3.0f));
        EXPECT_FLOAT_EQ(face->getScale(), 2.0f * 1.2f);
        // 22 frames are enough to pass image 7 and come back to 1, but not to reach 2 again.
        EXPECT_EQ(imagesOver(face, c.format, 22), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    }
}

TEST_F(FaceMaskEffects, AFaceImageThatCannotBeReadKeepsTheImageBeforeItWithOneLogLine)
{
    // A damaged file found before the pack's own.
    folder.write("monster_Poison_Face_3.png", std::string("not a picture"));
    // File lookups remember the path they found. Without this the pack's own picture could still
    // be used instead of the damaged one; the second purge below drops the damaged file's path
    // again.
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    MonsterBase* monster = place<MonsterBase>(kWalker, 900.0f);
    testing::internal::CaptureStdout();
    monster->addPoisonFace();
    const std::string log = testing::internal::GetCapturedStdout();
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    std::vector<e2d::Sprite*> added = faces(monster);
    ASSERT_EQ(added.size(), 1u);
    // Image 3 is absent, yet 22 frames still end on 1: its turn is kept and image 2 stays on
    // through it.
    EXPECT_EQ(imagesOver(added[0], "monster_Poison_Face_%d.png", 22), (std::vector<int>{1, 2, 4, 5, 6, 7, 1}));
    // The game's own line, beside the image decoder's.
    const std::string line = "cannot load the picture monster_Poison_Face_3.png";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    // The picture before the damaged one loads, so its name must not turn up in the log.
    EXPECT_EQ(log.find("monster_Poison_Face_2.png"), std::string::npos) << log;
}

TEST_F(FaceMaskEffects, FearTurnsTheMonsterAfterAThirdOfASecondThirtyPercentFasterInDouble)
{
    MonsterBase* monster = place<MonsterBase>(kWalker, 900.0f);
    e2d::Node* bar = monster->bloodBar->getParent();
    const float scaleX = monster->getScaleX();
    const float barScaleX = bar->getScaleX();
    auto* bubble = e2d::Node::create();
    bubble->setScaleX(0.8f);
    monster->addChild(bubble, 0, MonsterBase::kTalkTag);
    // A neutral factor, so the speeds expected below come from the base 42.5 alone.
    monster->setAcceleratedScale(1.0f);
    monster->setSpeed(10.0f); // recomputed by the fear
    // The tag lets the test look the action up again after the fear has stopped it.
    monster->runAction(e2d::MoveBy::create(5.0f, e2d::Vec2(-100.0f, 0.0f)))->setTag(7);

    monster->faceMaskFearSelector();
    EXPECT_TRUE(monster->getIsFearState());
    EXPECT_FLOAT_EQ(monster->getSpeed(), 42.5f);
    EXPECT_EQ(queued(monster), "escape");
    EXPECT_EQ(monster->getActionByTag(7), nullptr) << "the monster's own actions are stopped";

    // 15 frames are 0.25 s, before the turn; 6 more make 0.35 s, after it.
    steps(15);
    EXPECT_EQ(monster->getMoveDir(), 1) << "not before 0.3 s";
    steps(6);
    EXPECT_EQ(monster->getMoveDir(), -1);
    // An exact comparison on purpose: the product is taken in double and then narrowed. The float
    // product on the next line differs in its last bits, which EXPECT_FLOAT_EQ would let pass.
    EXPECT_EQ(monster->getSpeed(), static_cast<float>(-42.5f * 1.3));
    EXPECT_NE(monster->getSpeed(), -42.5f * 1.3f);
    EXPECT_FLOAT_EQ(monster->getScaleX(), -scaleX);
    // The bar and bubble are flipped along with the monster. Their sign and the parent's cancel
    // out, so they are not drawn mirrored.
    EXPECT_FLOAT_EQ(bar->getScaleX(), -barScaleX);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), -0.8f);

    // A later recomputation of the speed drops the factor, not the direction.
    monster->startSlow(0.2f, 3.0f);
    // -42.5 * 0.8 = -34: the 1.3 of the fear is gone, while the minus sign of the running
    // direction stays.
    EXPECT_FLOAT_EQ(monster->getSpeed(), -42.5f * 0.8f);
    monster->finishSlow();
    EXPECT_FLOAT_EQ(monster->getSpeed(), -42.5f);

    // Feared again while running away: a second face, and no second turn.
    monster->faceMaskFearSelector();
    // Half a second is well past the turn delay. A second turn would have set the direction back
    // to 1 and mirrored the scales again.
    steps(30);
    EXPECT_EQ(faces(monster).size(), 2u);
    EXPECT_EQ(monster->getMoveDir(), -1);
    EXPECT_FLOAT_EQ(monster->getScaleX(), -scaleX);
    EXPECT_FLOAT_EQ(bar->getScaleX(), -barScaleX);
    EXPECT_FLOAT_EQ(monster->getSpeed(), -42.5f);
}

TEST_F(FaceMaskEffects, FearResetsACharge_TurnsAFrozenMonsterInPlace_AndPoisonNeverTurns)
{
    // Fear sets the charge timer to 0 in state 13 only; in states 2 and 5 the 5 s put in
    // beforehand stay.
    struct Case {
        int state;
        float chargeTimer;
    } charges[] = {{13, 0.0f}, {2, 5.0f}, {5, 5.0f}};
    for (const Case& c : charges) {
        SCOPED_TRACE(c.state);
        auto* charger = place<MonsterCharge>(kWalker, 900.0f);
        charger->setChargeTimer(5.0f);
        charger->setState(c.state);
        charger->faceMaskFearSelector();
        EXPECT_FLOAT_EQ(charger->getChargeTimer(), c.chargeTimer);
    }

    MonsterBase* frozen = place<MonsterBase>(kWalker, 900.0f);
    frozen->startIce();
    frozen->faceMaskFearSelector();
    // The turn comes through although the monster is frozen, and the state stays frozen after it.
    steps(30);
    EXPECT_EQ(frozen->getMoveDir(), -1);
    EXPECT_EQ(frozen->getState(), MonsterBase::kStateFrozen);

    MonsterBase* poisoned = place<MonsterBase>(kWalker, 900.0f);
    const float speed = poisoned->getSpeed();
    poisoned->addPoisonFace();
    // 40 frames are 0.67 s, about twice the delay after which fear would have turned the monster.
    steps(40);
    EXPECT_EQ(poisoned->getMoveDir(), 1);
    EXPECT_FLOAT_EQ(poisoned->getSpeed(), speed);
    EXPECT_FALSE(poisoned->getIsFearState());
}

// The hit-fly on the shore map (a water map) and on a map without water.
class HitFly : public StatusFixture {
protected:
    // The shore's x in world coordinates. The point's position is relative to its parent, so the
    // parent converts it. On a map that is not Chapter_3 the result is 0.
    float landX() const
    {
        auto* shore = dynamic_cast<Chapter_3*>(field->chapterMap);
        return shore ? shore->landPoint->getParent()->convertToWorldSpace(shore->landPoint->getPosition()).x : 0.0f;
    }
    // Counts the entries recorded in tasks under this id, whatever amount they carry.
    int tasksOf(int udid) const
    {
        return static_cast<int>(std::count_if(
            tasks.begin(), tasks.end(), [udid](const std::pair<int, float>& t) { return t.first == udid; }));
    }
};

TEST_F(HitFly, TheFlightCurvesUpToItsControlPointAndComesDownOnTheWalkingLine)
{
    startBattle(111);
    struct Case {
        bool feared;
        double draw;
        const char* animation;
    } cases[] = {{false, 0.0, "blow"}, {true, 0.999, "blow3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        MonsterBase* monster = place<MonsterBase>(kWalker, 700.0f);
        monster->setIsFearState(c.feared);
        const e2d::Vec2 start = monster->getPosition();
        const float endX = start.x + 160.0f;
        // The draw moves the control point between 80 and 135 points past the start: from 700 it
        // lies at 780 for a draw of 0 and near 835 for 0.999.
        const float controlX = start.x + 80.0f + 55.0f * (static_cast<float>(raw(c.draw)) * 4.656613e-10f);
        const float controlY = 0.4f * battle->getContentSize().height;
        GameRandom::getInstance()->script({raw(c.draw)});
        monster->faceMaskHitFlySelector(endX, battle);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateInAir);
        EXPECT_EQ(monstertest::current(monster), c.animation);

        // The highest point, where the eased time is one half.
        e2d::Vec2 top = start;
        // The peak is found by sampling once a frame, which is why the x check below allows 3
        // points.
        for (int n = 0; n < 53; ++n) {
            steps(1);
            if (monster->getPositionY() > top.y)
                top = monster->getPosition();
        }
        EXPECT_NEAR(top.y, 0.25f * start.y + 0.75f * controlY, 0.5f);
        // The middle of a cubic curve whose two control points coincide: an eighth of each end and
        // three quarters of the control point. From 700 to 860 with control 780 that is 195 + 585
        // = 780.
        EXPECT_NEAR(top.x, 0.125f * (start.x + endX) + 0.75f * controlX, 3.0f);
        // Frame 57, by which the flight is over and the monster is back on its feet.
        steps(4);
        EXPECT_FLOAT_EQ(monster->getPositionX(), endX);
        EXPECT_FLOAT_EQ(monster->getPositionY(), field->monsterPointPos.y);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateWalking) << "landed";
        EXPECT_EQ(monstertest::current(monster), c.feared ? "escape" : "move");
    }
    // Neither flight on this map records the drowning task 10005.
    EXPECT_EQ(tasksOf(10005), 0);
}

TEST_F(HitFly, OnTheShoreMapAFlightEndingTenPointsPastTheShoreDrownsTheMonsterAndCountsAtOnce)
{
    startBattle(211);
    ASSERT_NE(dynamic_cast<Chapter_3*>(field->chapterMap), nullptr);
    const float shore = landX();
    // The limit is inclusive: 10 points past the shore drowns, 9 does not.
    struct Case {
        float past;
        bool drowns;
    } cases[] = {{10.0f, true}, {9.0f, false}, {60.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        // Held: the monster pass takes a drowned monster off the field.
        e2d::RefPtr<MonsterBase> monster = place<MonsterBase>(kWalker, shore - 120.0f);
        // Earlier cases have already added to the count, so each one is measured from its own
        // start.
        const int before = tasksOf(10005);
        monster->faceMaskHitFlySelector(shore + c.past, battle);
        EXPECT_EQ(tasksOf(10005), before + (c.drowns ? 1 : 0)) << "counted when the flight starts";
        steps(60);
        // After 60 frames the flight has ended; the unchanged count shows that landing does not
        // record the drowning a second time.
        EXPECT_EQ(tasksOf(10005), before + (c.drowns ? 1 : 0));
        EXPECT_FLOAT_EQ(monster->getPositionX(), shore + c.past);
        // State 4 is the finished state, 2 the walking one. Both monsters reach the same end of
        // flight, and only the state tells them apart.
        EXPECT_EQ(monster->getState(), c.drowns ? 4 : 2);
    }
}

} // namespace
