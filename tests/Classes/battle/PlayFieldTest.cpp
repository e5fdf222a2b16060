// The play field built from "PlayLayer_2.sbi" and the level's map in the pack: where the map,
// the cannon, the hero and the markers go, the fixed positions, the smoke batches and the
// ground line.
#include "2d/SpriteBatchNode.h"
#include "BattleFixture.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_3.h"
#include "maps/Chapter_4.h"
#include "monsters/MonsterThrow.h"
#include "renderer/RenderTypes.h"
#include "skel/Bone.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonAnimation.h"
#include "skel/Skin.h"

namespace {

using battletest::BattleFixture;

// Opens battles on the shared fixture and compares the play field's public members with the map's
// anchors, read in world coordinates. The cases that look at a built field call openBattle()
// first, because field() gives null while no battle is set. What has to shape the battle, such as
// the level or the hero's skin, is set before that call. The last two cases need no battle: they
// create a bare PlayLayer and call its member-assignment hook directly.
class PlayFieldTest : public BattleFixture {
protected:
    PlayLayer* field() const { return battle ? battle->getGame() : nullptr; }
    // A node's position is given in its parent's space, so the conversion goes through the parent.
    // The node must therefore have one.
    static e2d::Vec2 world(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

TEST_F(PlayFieldTest, TheLevelKeysChapterChoosesTheMapClass)
{
    struct Case {
        int chapter, level, difficulty;
        const char* expected;
    };
    // The class numbers do not follow the chapter numbers: chapter 1 gives Chapter_2. Chapter 4
    // stands here twice with different classes, so the chapter digit alone does not decide.
    const Case cases[] = {{1, 1, 1, "Chapter_2"}, {2, 1, 1, "Chapter_3"}, {3, 2, 1, "Chapter_4"},
        {4, 1, 1, "Chapter_1"}, {4, 7, 9, "Chapter_2"}};
    for (const Case& c : cases) {
        choose(c.chapter, c.level, c.difficulty);
        openBattle();
        ASSERT_NE(field(), nullptr);
        e2d::Node* map = battle->getChapterBg();
        ASSERT_NE(map, nullptr) << c.expected;
        EXPECT_EQ(map, field()->chapterMap);
        // A map of none of the four classes becomes "other", so the comparison fails with a
        // readable name.
        const std::string kind = dynamic_cast<Chapter_1*>(map) ? "Chapter_1"
            : dynamic_cast<Chapter_2*>(map)                    ? "Chapter_2"
            : dynamic_cast<Chapter_3*>(map)                    ? "Chapter_3"
            : dynamic_cast<Chapter_4*>(map)                    ? "Chapter_4"
                                                               : "other";
        // The message is the level key: chapter 4, level 7, difficulty 9 prints 479.
        EXPECT_EQ(kind, c.expected) << c.chapter * 100 + c.level * 10 + c.difficulty;
        // Every map sends its monsters in at the field's own mark near the right edge (a monster
        // stands its body's width right of it), on the painted ground, 256 points up the map.
        EXPECT_FLOAT_EQ(field()->monsterPointPos.x, world(field()->monsterPoint).x) << c.expected;
        // The map is 852 high in a view of 640, so centring puts its lower edge at (640 - 852) / 2
        // = -106, and the mark stands at -106 + 256 = 150.
        EXPECT_FLOAT_EQ(field()->monsterPointPos.y, (640.0f - 852.0f) * 0.5f + 256.0f) << c.expected;
        // The old battle leaves its parent and one frame passes before the next round opens
        // another, so two battles do not stand side by side.
        battle->removeFromParentAndCleanup(true);
        frame();
    }
}

TEST_F(PlayFieldTest, MapCannonHeroAndGroundStandWhereTheMapsAnchorsSay)
{
    // The skin has to be chosen before openBattle(), since the hero is dressed while the field is
    // built. Skin 3 is what leads to "faxing03" further down.
    data()->setChoosedPersonSkin(3);
    openBattle();
    PlayLayer* f = field();
    ASSERT_NE(f, nullptr);
    // The camera's scene node is 0 x 0, so the field's own space is the world's.
    EXPECT_EQ(f->convertToWorldSpace(e2d::Vec2::ZERO), e2d::Vec2::ZERO);
    EXPECT_FLOAT_EQ(f->getContentSize().width, 1136.0f);

    auto* map = dynamic_cast<Chapter_2*>(f->chapterMap);
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getPositionY(), (640.0f - 852.0f) * 0.5f);
    // The cannon and the hero are both placed from this one anchor. Their offsets (20, 25) and
    // (23, 24) put the hero 3 points right of the cannon and 1 point below it.
    const e2d::Vec2 c = world(map->cannonPoint);
    EXPECT_EQ(f->cannonPointPos, c);
    EXPECT_EQ(f->monsterPointPos, world(map->monsterPoint));
    EXPECT_EQ(f->mineSprPointPos, world(map->mineSprPoint));

    ASSERT_NE(f->cannon, nullptr);
    EXPECT_EQ(battle->getCannon(), f->cannon);
    EXPECT_EQ(f->cannon->getPosition(), e2d::Vec2(c.x + 20, c.y + 25));
    EXPECT_EQ(f->cannon->getLocalZOrder(), 189);
    EXPECT_FLOAT_EQ(f->cannon->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(f->cannon->getGunBone()->rotation, 48.6f);

    e2d::Sprite* hero = f->person;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(battle->getPerson(), hero);
    EXPECT_EQ(hero->getPosition(), e2d::Vec2(c.x + 23, c.y + 24));
    EXPECT_EQ(hero->getLocalZOrder(), 489);
    EXPECT_FLOAT_EQ(hero->getScale(), 0.85f);
    // The sprite is only a holder: its own picture is fully transparent, and what the player sees
    // is the skeleton hung under it.
    EXPECT_EQ(hero->getOpacity(), 0);
    auto* skeleton = dynamic_cast<skel::SkeletonAnimation*>(hero->getChildByTag(97));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getOpacity(), 255) << "the holder's opacity does not reach its skeleton";
    ASSERT_NE(skeleton->getSkeleton()->getSkin(), nullptr);
    EXPECT_EQ(skeleton->getSkeleton()->getSkin()->name, "faxing03");
    // Tag 97 serves at three levels: skeleton under hero, mask under skeleton, glow under mask.
    // getChildByTag looks only at direct children, so the equal tags do not clash.
    auto* mask = dynamic_cast<e2d::Sprite*>(skeleton->getChildByTag(97));
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->isVisible()) << "no mask is worn";
    EXPECT_NE(mask->getChildByTag(97), nullptr) << "the mask's glow";

    // The flag and fury marks take only their height from a marker and have a fixed x, while the
    // warning mark takes both coordinates from its marker.
    EXPECT_FLOAT_EQ(f->flagPos.x, 1136.0f);
    EXPECT_FLOAT_EQ(f->flagPos.y, world(map->flag).y);
    EXPECT_EQ(f->deathLinePos, e2d::Vec2(150.0f, hero->getPositionY()));
    EXPECT_FLOAT_EQ(f->furyPointPos.x, 420.0f);
    EXPECT_FLOAT_EQ(f->furyPointPos.y, world(f->furyPointSpr).y);
    EXPECT_EQ(f->waringPointPos, world(f->waringPointSpr));
    EXPECT_EQ(f->mineSpr->getOpacity(), 0);

    ASSERT_NE(f->ground, nullptr);
    EXPECT_EQ(battle->getGround(), f->ground);
    // The line that stops things is the top edge of the ground node, its y plus its height, and it
    // has to agree with the height at which monsters enter.
    EXPECT_FLOAT_EQ(f->ground->getPositionY() + f->ground->getContentSize().height, f->monsterPointPos.y);
}

TEST_F(PlayFieldTest, SmokeGoesIntoSixBatchesByPictureAndBlendAroundTheHero)
{
    openBattle();
    PlayLayer* f = field();
    ASSERT_NE(f, nullptr);
    // The back smoke adds its full colour to the picture behind it, while the front smoke is
    // weighted by its alpha first. A batch node draws all its children with one texture and one
    // blend, so the same picture needs a separate batch on each side.
    const e2d::BlendFunc add{GL_ONE, GL_ONE};
    const e2d::BlendFunc front{GL_SRC_ALPHA, GL_ONE};
    for (e2d::SpriteBatchNode* back : {f->smokeBackBatch1, f->smokeBackBatch3, f->smokeBackBatch4}) {
        ASSERT_NE(back, nullptr);
        // Orders 488 and 490 enclose the hero's 489, so one group is drawn just before him and the
        // other just after.
        EXPECT_EQ(back->getLocalZOrder(), 488);
        EXPECT_TRUE(back->getBlendFunc() == add);
    }
    for (e2d::SpriteBatchNode* ahead : {f->smokeFrontBatch1, f->smokeFrontBatch3, f->smokeFrontBatch4}) {
        ASSERT_NE(ahead, nullptr);
        EXPECT_EQ(ahead->getLocalZOrder(), 490);
        EXPECT_TRUE(ahead->getBlendFunc() == front);
    }
    EXPECT_EQ(f->smokeBackBatch3->getTexture(), f->smokeFrontBatch3->getTexture());
    EXPECT_NE(f->smokeBackBatch3->getTexture(), f->smokeBackBatch4->getTexture());
}

TEST_F(PlayFieldTest, TheGroundLineStopsWhatComesDownToItAndOrdersThrownMonstersByDepth)
{
    openBattle();
    Ground* ground = battle->getGround();
    ASSERT_NE(ground, nullptr);
    const float top = ground->getPositionY() + ground->getContentSize().height;

    e2d::Node* item = e2d::Node::create();
    item->setPositionY(top);
    EXPECT_TRUE(ground->isHit(item)) << "the line itself counts";
    item->setPositionY(top + 0.5f);
    EXPECT_FALSE(ground->isHit(item));

    MonsterThrow* thrown = MonsterThrow::create();
    ASSERT_NE(thrown, nullptr);
    thrown->setLocalZOrder(7);
    thrown->setPositionY(top + 10);
    EXPECT_FALSE(ground->isHit(thrown));
    EXPECT_EQ(thrown->getLocalZOrder(), 7) << "a monster still in the air keeps its depth";
    thrown->setPositionY(top - 30.5f);
    EXPECT_TRUE(ground->isHit(thrown));
    // Depth grows as the landing point gets lower: 30.5 below the line gives 500 + 30.5 = 530.5,
    // cut to 530. A monster that lands nearer the viewer is so drawn in front.
    EXPECT_EQ(thrown->getLocalZOrder(), static_cast<int>(top + 500 - (top - 30.5f)));
}

TEST_F(PlayFieldTest, OnlyTheSixMarkerNamesOfTheFieldItselfAreTaken)
{
    PlayLayer* f = PlayLayer::create();
    e2d::Sprite* marker = e2d::Sprite::create();
    // The first argument is the object the loader is filling. The name is one of the field's own,
    // but the target is not the field, so the call returns false and the member stays null.
    EXPECT_FALSE(f->onAssignSBMemberVariable(marker, "flag", marker)) << "another target";
    EXPECT_EQ(f->flag, nullptr);
    EXPECT_FALSE(f->onAssignSBMemberVariable(f, "cannonPoint", marker)) << "a map's anchor, not the field's";
    EXPECT_TRUE(f->onAssignSBMemberVariable(f, "waringPointSpr", marker));
    EXPECT_EQ(f->waringPointSpr, marker);
}

TEST_F(PlayFieldTest, AMarkerThatIsNoSpriteStopsTheProgramNamingIt)
{
    PlayLayer* f = PlayLayer::create();
    // The death check runs the call in a child process, so the abort does not end the test run.
    // The text is a pattern looked for in what that process writes to its error output.
    EXPECT_DEATH(f->onAssignSBMemberVariable(f, "furyPointSpr", e2d::Node::create()), "this->furyPointSpr");
}

} // namespace
