// The effect factory's numbers and the life cycle every effect shares: a number gives its
// class (18, 31 and those outside 1..32 none), an effect that is never added is freed with
// the frame's pool, and the no-op operations do nothing on any class.
#include <typeinfo>

#include "2d/Director.h"
#include "EffectFixture.h"
#include "base/AutoreleasePool.h"
#include "battle/BurstEffects.h"
#include "battle/MarkEffects.h"
#include "battle/SheetEffects.h"
#include "battle/SmokeEffects.h"
#include "battle/StarEffects.h"
#include "battle/TrailEffects.h"
#include "renderer/TextureCache.h"

namespace {

using effecttest::EffectFixture;

// The tests run over effect numbers, ask the factory for each through make, and judge the answer
// against one table, classOf, which says when null is right and which numbers to skip. Ownership
// runs through them as well: an effect comes back held only by the autorelease pool, so a test
// that needs it past a pool clear or a frame takes its own RefPtr first, while the tests about
// freeing keep a bare pointer on purpose.
class EffectFactory : public EffectFixture { };

// Returns a pointer so that null can mean "no effect for this number". The loops below lean on
// that: a number missing here must give null from the factory, and the pool and no-op tests skip
// it, so a new effect number needs its case here too.
const std::type_info* classOf(int number)
{
    switch (number) {
    case 1: return &typeid(EffectStar1);
    case 2: return &typeid(EffectStar2);
    case 3: return &typeid(EffectSmoke);
    case 4: return &typeid(EffectDust);
    case 5: return &typeid(EffectPartDisa);
    case 6: return &typeid(EffectGunSmoke);
    case 7: return &typeid(EffectBedSmoke);
    case 8: return &typeid(EffectHurt);
    case 9: return &typeid(EffectFireUnit);
    case 10: return &typeid(EffectMonDeath);
    case 11: return &typeid(EffectBoom);
    case 12: return &typeid(EffectTowerBoom);
    case 13: return &typeid(EffectChariotBoom);
    case 14: return &typeid(EffectBigBang);
    case 15: return &typeid(EffectIceBoom);
    case 16: return &typeid(StoneHit);
    case 17: return &typeid(EffectHalt);
    case 19: return &typeid(EffectFireIce);
    case 20: return &typeid(EffectFireIce);
    case 21: return &typeid(EffectFireYellow);
    case 22: return &typeid(EffectUpgradeV);
    case 23: return &typeid(EffectCrazyBoy);
    case 24: return &typeid(EffectCrazyWin);
    case 25: return &typeid(EffectCrazyFail);
    case 26: return &typeid(EffectGunTarget);
    case 27: return &typeid(EffectGunMisfiring);
    case 28: return &typeid(EffectBossDie);
    case 29: return &typeid(EffectShrapnelTail);
    case 30: return &typeid(EffectFireUnit);
    case 32: return &typeid(EffectBackSmoke);
    default: return nullptr;
    }
}

// A child that tells when it is destroyed, so a test sees its parent go.
class Witness : public e2d::Node {
public:
    // The node keeps the caller's pointer and writes through it when destroyed, so the flag must
    // outlive the node. Once the pool lets go, only the parent holds the witness, and the flag
    // then turns true exactly when the parent is destroyed.
    static Witness* create(bool* gone)
    {
        auto* witness = new Witness(gone);
        witness->autorelease();
        return witness;
    }
    ~Witness() override { *_gone = true; }

private:
    explicit Witness(bool* gone)
        : _gone(gone)
    {
    }
    bool* _gone;
};

TEST_F(EffectFactory, EachNumberGivesItsClassAndTheGapsAndOutsideNumbersGiveNone)
{
    EXPECT_EQ(GameEffectFactory::shareInstance(), GameEffectFactory::shareInstance());
    // The range runs past both ends: -1, 0 and 33 must give null just as the gaps 18 and 31 do.
    for (int number = -1; number <= 33; ++number) {
        SCOPED_TRACE("number " + std::to_string(number));
        BaseGameEffect* effect = make(number);
        const std::type_info* type = classOf(number);
        if (!type) {
            EXPECT_EQ(effect, nullptr);
            continue;
        }
        ASSERT_NE(effect, nullptr);
        // typeid on the dereferenced pointer gives the object's real class, so a subclass of the
        // expected one fails too.
        EXPECT_EQ(typeid(*effect), *type);
    }
}

TEST_F(EffectFactory, TheMarksComeEmptyWithoutActionsAndStayUntilTheirParentGoes)
{
    for (int number : {8, 17}) {
        SCOPED_TRACE("number " + std::to_string(number));
        e2d::RefPtr<BaseGameEffect> mark(make(number));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getChildrenCount(), 0);
        EXPECT_EQ(mark->getContentSize(), e2d::Size(200, 200));
        scene->addChild(mark.get());
        // A mark that removed itself would have lost its parent by the end of this. The frames
        // also let the pool drop its reference, without which the count below would be 3.
        runFor(3.0f);
        EXPECT_EQ(mark->getParent(), scene);
        // The scene and this test: no action holds it.
        EXPECT_EQ(mark->getReferenceCount(), 2u);
        scene->removeChild(mark.get());
    }
}

TEST_F(EffectFactory, TheTrailNumbersShowTheirImages)
{
    // Numbers 9 and 30 share a class, and so do 19 and 20; only the image tells them apart, which
    // the class test cannot see.
    const std::pair<int, const char*> rows[] = {
        {9, "effectstar10.png"},
        {30, "effectstar11.png"},
        {19, "ice_tail1.png"},
        {20, "effectstar5.png"},
        {21, "game/effect/effectstar7.png"},
        {29, "effectstar8.png"},
        {32, "back_Smoke1.png"},
    };
    for (const auto& [number, file] : rows) {
        SCOPED_TRACE(file);
        e2d::RefPtr<BaseGameEffect> puff(make(number));
        ASSERT_NE(puff, nullptr);
        ASSERT_EQ(puff->getChildrenCount(), 1);
        auto* sprite = dynamic_cast<e2d::Sprite*>(puff->getChildren().at(0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTag(), 4);
        // The texture cache returns the same texture object for a file it has already loaded, so
        // equal pointers mean the same image.
        EXPECT_EQ(sprite->getTexture(), director->getTextureCache()->addImage(file));
    }
}

TEST_F(EffectFactory, AnEffectNeverAddedIsFreedWithTheFramesPool)
{
    for (int number = 1; number <= 32; ++number) {
        if (!classOf(number))
            continue;
        SCOPED_TRACE("number " + std::to_string(number));
        BaseGameEffect* effect = make(number);
        ASSERT_NE(effect, nullptr);
        bool gone = false;
        effect->addChild(Witness::create(&gone));
        // Clearing the pool by hand stands in for the end of the frame. The effect pointer may
        // dangle from here on, so only the flag is read; a running action or other owner still
        // retaining the effect would leave it false.
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_TRUE(gone) << "nothing but the pool may hold an effect that was never added";
    }
}

TEST_F(EffectFactory, TheSmokeNeverAddedLeavesNoTimerBehind)
{
    BaseGameEffect* smoke = make(3);
    ASSERT_NE(smoke, nullptr);
    const void* address = smoke;
    // The scheduler answers true only for a target it has an entry for, so this proves that the
    // timer exists and is paused. Without it, the false expected after the clear would also hold
    // for a smoke that never had a timer.
    EXPECT_TRUE(director->getScheduler()->isTargetPaused(smoke)) << "its timer waits for it to enter";
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // Only the address is asked for: a timer left under it would start on whatever node
    // comes next to that address.
    EXPECT_FALSE(director->getScheduler()->isTargetPaused(const_cast<void*>(address)));
}

TEST_F(EffectFactory, AnEffectAddedAfterItsFrameStillPlaysFromItsStart)
{
    e2d::RefPtr<BaseGameEffect> smoke(make(6));
    ASSERT_NE(smoke, nullptr);
    // This ends the frame the effect was made in, with the RefPtr keeping it alive. The thirty
    // frames then pass outside any scene; had its actions already been running, the lifetime
    // measured below would come out short.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    frames(30);
    // The end can only be noticed on a frame boundary, hence one step of tolerance, widened by one
    // percent for float rounding.
    EXPECT_NEAR(lifetime(smoke.get()), 0.4f, effecttest::kStep * 1.01f);
}

TEST_F(EffectFactory, TheNoOpOperationsChangeNothingOnAnyClass)
{
    char text[] = "anything";
    for (int number = 1; number <= 32; ++number) {
        if (!classOf(number) || number == 8 || number == 17)
            continue;
        SCOPED_TRACE("number " + std::to_string(number));
        e2d::RefPtr<BaseGameEffect> effect(make(number));
        ASSERT_NE(effect, nullptr);
        // Effects start with differing numbers of children, so the count is taken before the calls
        // and compared with itself afterwards.
        const ssize_t children = effect->getChildrenCount();
        effect->showAnimate(text);
        // The sheet, burst and star effects have the base initWithFile; the others are given
        // their image once by the factory and are left out here.
        const bool takesFile =
            number == 9 || number == 19 || number == 20 || number == 21 || number == 29 || number == 30 || number == 32;
        if (!takesFile)
            effect->initWithFile("effectstar10.png");
        EXPECT_EQ(effect->getChildrenCount(), children);
    }
    // The base itself: a 150 x 150 node without children.
    e2d::RefPtr<BaseGameEffect> base(BaseGameEffect::create());
    ASSERT_NE(base, nullptr);
    base->initWithFile("effectstar10.png");
    base->showAnimate(text);
    // Count and size are read after both calls, so a base initWithFile that added a sprite or took
    // the image's size would show up here.
    EXPECT_EQ(base->getChildrenCount(), 0);
    EXPECT_EQ(base->getContentSize(), e2d::Size(150, 150));
    EXPECT_EQ(base->getAnchorPoint(), e2d::Vec2(0.5f, 0.5f));
}

} // namespace
