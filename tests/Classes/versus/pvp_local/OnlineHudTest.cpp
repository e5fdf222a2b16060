// The online HUD over a running local field: its scene file, the catch slots and the send of
// a caught monster (event 17), the view switch that slides the opponent's field in and out,
// the touches it keeps from the battle, and the skill buttons while the opponent is shown.
#include <gtest/gtest.h>

#include "../../ScreenChecks.h"
#include <algorithm>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "PvpLocalFixture.h"
#include "base/LegacyString.h"
#include "battle/Cannon.h"
#include "data/FriendInfoDTO.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "renderer/TextureCache.h"
#include "screens/SkillBtn.h"
#include "toolkit/ScreenSupport.h"
#include "versus/CatchMonsterInfoDTO.h"

namespace {

// The pictures shown in the subtree: sprites and labels, not the holders around them.
void picturesShownIn(e2d::Node* node, std::vector<e2d::Node*>& out)
{
    // A hidden node ends the walk here, whatever its children's own flags say: a child marked
    // visible under a hidden parent is not drawn, so it must not count as covering anything.
    if (!node->isVisible())
        return;
    // Boxes are taken in world coordinates because the nodes collected have different parents. A
    // picture with no width or no height covers nothing and is left out, but its children are
    // still visited.
    const e2d::Rect box = screens::worldBox(node);
    if ((dynamic_cast<e2d::Sprite*>(node) || dynamic_cast<e2d::Label*>(node)) && box.size.width > 0 &&
        box.size.height > 0)
        out.push_back(node);
    for (e2d::Node* child : node->getChildren())
        picturesShownIn(child, out);
}

class OnlineHudTest : public pvplocal::PvpLocalFixture {
protected:
    // A tap at the world point, then a frame.
    void tapAt(const e2d::Vec2& world)
    {
        // Press and release land on the same point with no frame between them, so the tap has no
        // movement. The frame comes after both, and callers can check the outcome at once.
        touch(true, world.x, world.y);
        touch(false, world.x, world.y);
        frame();
    }
    // Gives the middle of the node's world box, the coordinates tapAt and touch work with,
    // wherever the node hangs in the tree.
    static e2d::Vec2 centreOf(e2d::Node* node)
    {
        const e2d::Rect box = screens::worldBox(node);
        return e2d::Vec2(box.getMidX(), box.getMidY());
    }
    // The send button of a slot (the slot's child of putMonsterListLayer).
    e2d::Node* sendSlot(int slot) const { return onlineHud()->putMonsterListLayer->getChildByTag(slot); }
    // The counter lies two tags deep: for slot 4 it is child 1 of the child tagged 4 in
    // monster_get_list. The slot must be one the list has, since its node is used without a check.
    e2d::Label* counterOf(int slot) const
    {
        return dynamic_cast<e2d::Label*>(onlineHud()->monster_get_list->getChildByTag(slot)->getChildByTag(1));
    }
    CatchMonsterInfoDTO* record(int slot) const { return onlineHud()->catchRecord(slot); }
    // Finishes a monster of the id on the own field (state 4); it leaves in the next pass.
    void finishMonster(int type, int id)
    {
        // addMonster puts the new monster at the end of the field's array, which is why back()
        // fetches it on the next line. The type is passed through: 1 for an ordinary monster, 1000
        // for one the opponent sent.
        field()->addMonster(type, id, 0);
        MonsterBase* monster = monsters().back();
        monster->setPositionX(winWidth() - 50.0f);
        monster->setState(MonsterBase::kStateFinished);
        // The catch is counted while the field runs, not when the state is set, so the records may
        // be read only after this frame.
        frame();
    }
};

TEST_F(OnlineHudTest, BindsTheFiveSlotsToBothListsWithTheirPictures)
{
    startField();
    HudLayer_Battle_1P* hud = onlineHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getCatchMonsterDic(), nullptr);
    // The ids stand in slot order, and slots count from 1 while the array counts from 0: slot 4 is
    // ids[3], 90653.
    const int ids[] = {90107, 90106, 90104, 90653, 90654};
    for (int slot = 1; slot <= 5; ++slot) {
        CatchMonsterInfoDTO* r = record(slot);
        ASSERT_NE(r, nullptr) << slot;
        EXPECT_EQ(r->getMonsterID(), ids[slot - 1]);
        EXPECT_EQ(HudLayer_Battle_1P::slotMonsterId(slot), ids[slot - 1]);
        EXPECT_EQ(r->getMonsterCount(), 0);
        // This compares pointers, not texts: the record must hold the very label that hangs in the
        // list, or a changed count would never reach the screen.
        EXPECT_EQ(r->getCatchMonsterLabel(), counterOf(slot));
        EXPECT_EQ(r->getCatchMonsterLabel()->getString(), "0");
        // The send list is nested one level deeper than the catch list. The slot's child 1 is the
        // button, and the button's children are the count (1), the empty mark (2) and the picture
        // (3).
        e2d::Node* button = sendSlot(slot)->getChildByTag(1);
        EXPECT_EQ(r->getPutMonsterLabel(), button->getChildByTag(1)) << slot;
        EXPECT_EQ(r->getPutMonsterEmptySpr(), button->getChildByTag(2)) << slot;
        // Both lists show the same picture for a slot, so slot 3 must show monster_3.png in each.
        const std::string picture = "monster_" + std::to_string(slot) + ".png";
        EXPECT_TRUE(screenchecks::shows(
            dynamic_cast<e2d::Sprite*>(hud->monster_get_list->getChildByTag(slot)->getChildByTag(2)), picture.c_str()))
            << slot;
        EXPECT_TRUE(screenchecks::shows(dynamic_cast<e2d::Sprite*>(button->getChildByTag(3)), picture.c_str())) << slot;
    }
    // 0 and 6 lie just outside the slots 1 to 5, and both must give the id 0, which means no
    // monster.
    EXPECT_EQ(HudLayer_Battle_1P::slotMonsterId(0), 0);
    EXPECT_EQ(HudLayer_Battle_1P::slotMonsterId(6), 0);
    // Both bars start empty.
    EXPECT_FLOAT_EQ(hud->selfProgressBar->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(hud->otherProgressBar->getPercentage(), 0.0f);
    EXPECT_EQ(hud->selfProgressBar->getParent(), hud->selfProgressBG);
    EXPECT_EQ(hud->otherProgressBar->getParent(), hud->otherProgressBG);
}

// The picture clipped into the icon: a colour layer of the icon's size holding a scroll view
// whose container shows the picture, covering the icon; null when the icon has none.
e2d::Sprite* clippedPicture(e2d::Sprite* icon)
{
    for (e2d::Node* child : icon->getChildren()) {
        auto* holder = dynamic_cast<e2d::LayerColor*>(child);
        // Other children of the icon, and colour layers with nothing in them, are passed over and
        // the search goes on. The first filled colour layer decides the result, even if that
        // result is null.
        if (!holder || holder->getChildren().empty())
            continue;
        EXPECT_EQ(holder->getContentSize(), icon->getContentSize());
        auto* view = dynamic_cast<e2d::extension::ScrollView*>(holder->getChildren().front());
        if (!view || !view->getContainer() || view->getContainer()->getChildren().empty())
            return nullptr;
        EXPECT_EQ(view->getViewSize(), icon->getContentSize());
        return dynamic_cast<e2d::Sprite*>(view->getContainer()->getChildren().front());
    }
    return nullptr;
}

TEST_F(OnlineHudTest, ClipsTheAvatarsThatHaveAPictureIntoTheirIcons)
{
    // Three different textures are used so that the texture found in an icon tells which card it
    // was taken from.
    e2d::TextureCache* textures = director->getTextureCache();
    e2d::Texture2D* own = textures->addImage("monster_1.png");
    e2d::Texture2D* fetched = textures->addImage("monster_2.png");
    e2d::Texture2D* befriended = textures->addImage("monster_3.png");
    ASSERT_TRUE(own && fetched && befriended);
    GameConfig* config = GameConfig::getInstance();
    // Makes a player's card from a number and a picture. A null picture stands for a player who
    // has none, as in the second case below.
    auto record = [](const char* number, e2d::Texture2D* picture) {
        FriendInfoDTO* dto = FriendInfoDTO::create();
        dto->setFriendPhoneNum(e2d::__String::create(number));
        dto->setWeChatIcon(picture);
        return dto;
    };
    // A null in self or expected means that the icon must hold no clipped picture. The number
    // ending in 2 is both a friend's and a fetched card's, the one ending in 3 is a friend's
    // alone, and the one ending in 9 is in neither list.
    const struct {
        const char* name;
        e2d::Texture2D* self;
        const char* other;
        e2d::Texture2D* expected;
    } cases[] = {
        {"a fetched card wins over a friend", own, "13800000002", fetched},
        {"a friend only", nullptr, "13800000003", befriended},
        {"nobody of that number", own, "13800000009", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cards and the opponent's number are set before the field opens, because the icons
        // are checked straight after startField with nothing called in between to refresh them.
        config->setUserSelfDto(record("13800000001", c.self));
        config->getFriendInfoDtoArray()->removeAllObjects();
        config->getPvpUserInfoDtoArray()->removeAllObjects();
        // This friend shares the number of the fetched card but has another picture. If the
        // friend's card were taken first, the first case would find befriended instead of fetched.
        config->getFriendInfoDtoArray()->addObject(record("13800000002", befriended));
        config->getFriendInfoDtoArray()->addObject(record("13800000003", befriended));
        config->getPvpUserInfoDtoArray()->addObject(record("13800000002", fetched));
        config->setOtherUserPhoneNum(e2d::__String::create(c.other));
        startField();
        HudLayer_Battle_1P* hud = onlineHud();
        e2d::Sprite* mine = clippedPicture(hud->p1Icon);
        EXPECT_EQ(mine ? mine->getTexture() : nullptr, c.self);
        // With a clipped picture in place the icon's own image is made fully transparent, and
        // without one it stays opaque, so exactly one of the two is seen.
        EXPECT_EQ(hud->p1Icon->getOpacity(), c.self ? 0 : 255);
        e2d::Sprite* theirs = clippedPicture(hud->p2Icon);
        EXPECT_EQ(theirs ? theirs->getTexture() : nullptr, c.expected);
        EXPECT_EQ(hud->p2Icon->getOpacity(), c.expected ? 0 : 255);
        if (theirs) {
            const e2d::Size icon = hud->p2Icon->getContentSize();
            const e2d::Size picture = theirs->getContentSize();
            // The larger ratio makes the picture cover the icon with no gap. An icon of 80 x 80
            // and a picture of 100 x 160 give 0.8 and 0.5; at 0.8 the picture is 80 x 128, and the
            // extra height is clipped.
            EXPECT_FLOAT_EQ(theirs->getScale(), std::max(icon.width / picture.width, icon.height / picture.height));
        }
        // The stepper steps the field through the runner, so both are dropped together before the
        // next frame. The following case then opens a field of its own.
        runner.reset();
        stepper = nullptr;
        frame();
    }
    // GameConfig is shared by the whole process, so the cards and the number are taken out again,
    // or later tests would open their fields with them.
    config->setUserSelfDto(FriendInfoDTO::create());
    config->getFriendInfoDtoArray()->removeAllObjects();
    config->getPvpUserInfoDtoArray()->removeAllObjects();
    config->setOtherUserPhoneNum(nullptr);
}

TEST_F(OnlineHudTest, AFinishedMonsterOfACatchableKindFillsItsSlot)
{
    startField();
    // The monsters of the running plan are removed so that back() and the slot counts depend on
    // the test's own monsters alone.
    clearMonsters();
    // The id each slot sends must be of the kind the slot catches, or a sent monster would be
    // caught back into another slot.
    const struct {
        // Two ids, 90106 and 91206, fall into slot 2, so a slot catches a kind and not a single
        // id. Slot 0 marks a monster that cannot be caught.
        int id;
        int slot;
    } cases[] = {{90107, 1}, {90106, 2}, {91206, 2}, {90104, 3}, {90653, 4}, {90654, 5}, {80602, 0}};
    for (const auto& c : cases) {
        field()->addMonster(1, c.id, 0);
        EXPECT_EQ(HudLayer_Battle_1P::catchSlotOf(monsters().back()), c.slot) << c.id;
        clearMonsters();
    }

    // 90653 belongs to slot 4. One catch must raise the record, the counter in the catch list and
    // the count on the send button together, and take the empty mark away.
    finishMonster(1, 90653);
    EXPECT_EQ(record(4)->getMonsterCount(), 1);
    EXPECT_EQ(counterOf(4)->getString(), "1");
    EXPECT_EQ(record(4)->getPutMonsterLabel()->getString(), "1");
    EXPECT_FALSE(record(4)->getPutMonsterEmptySpr()->isVisible());
    // A monster that the opponent sent is never caught.
    finishMonster(1000, 90653);
    // The id is the same as before and just the type differs, so a count that stays at 1 shows
    // that the type keeps the monster out.
    EXPECT_EQ(record(4)->getMonsterCount(), 1);
    // 80602 has no slot. The loop goes through all five, so a catch booked to a wrong slot would
    // show as well.
    finishMonster(1, 80602);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(record(slot)->getMonsterCount(), slot == 4 ? 1 : 0) << slot;
}

TEST_F(OnlineHudTest, ASendSpendsOneCaughtMonsterAndTellsTheOpponent)
{
    startField();
    clearMonsters();
    finishMonster(1, 90107);
    ASSERT_EQ(record(1)->getMonsterCount(), 1);

    // The argument is the slot number, while the opponent is told the monster's id: slot 1 goes
    // out as 90107.
    onlineHud()->putMonsterSelector(1);
    EXPECT_EQ(sent("putMonsterSelector"), (std::vector<std::string>{"90107"}));
    EXPECT_EQ(record(1)->getMonsterCount(), 0);
    EXPECT_EQ(counterOf(1)->getString(), "0");
    // The count fell from 1 to 0, so the empty mark that the catch had hidden must be back.
    EXPECT_TRUE(record(1)->getPutMonsterEmptySpr()->isVisible());
    // The second tap finds the slot empty.
    onlineHud()->putMonsterSelector(1);
    // Slot 2 has caught nothing and slot 9 does not exist. Neither may send anything, so the
    // record still holds the one call.
    onlineHud()->putMonsterSelector(2);
    onlineHud()->putMonsterSelector(9);
    EXPECT_EQ(sent("putMonsterSelector").size(), 1u);

    // A tap on the send button in the opponent's view sends too.
    finishMonster(1, 90654);
    // The send buttons are hidden in the own view, so the view has to be switched before one can
    // be tapped.
    tapAt(centreOf(onlineHud()->p2Icon));
    ASSERT_TRUE(field()->isOpponentShown);
    // Just one frame has passed since the switch and the slide is still under way, so the send
    // buttons must work without waiting for its end.
    tapAt(centreOf(sendSlot(5)));
    // The recorder is not cleared in between, so both sends are listed, oldest first.
    EXPECT_EQ(sent("putMonsterSelector"), (std::vector<std::string>{"90107", "90654"}));
}

TEST_F(OnlineHudTest, TheOpponentsIconSlidesTheMirrorInAndTheOwnIconOut)
{
    startField();
    HudLayer_Battle_1P* hud = onlineHud();
    e2d::Node* mirror = field()->getOpponentScene();
    ASSERT_NE(mirror, nullptr);
    const float width = winWidth();

    // The own icon in the own view changes nothing.
    tapAt(centreOf(hud->p1Icon));
    EXPECT_FALSE(field()->isOpponentShown);
    EXPECT_FALSE(mirror->isVisible());

    tapAt(centreOf(hud->p2Icon));
    EXPECT_TRUE(field()->isOpponentShown);
    EXPECT_TRUE(mirror->isVisible());
    // It comes in from the right edge.
    EXPECT_FLOAT_EQ(mirror->getPositionX(), width);
    // After the tap's own frame the mirror still stood at the edge. One more frame must move it,
    // but not all the way, which tells a slide from a jump.
    frame();
    EXPECT_LT(mirror->getPositionX(), width);
    EXPECT_GT(mirror->getPositionX(), 0.0f);
    // The lists, the skill items and the prompts change over at the start of the slide, so they
    // are checked while the mirror is still moving. Each view shows the prompt of the other
    // player.
    EXPECT_FALSE(hud->monster_get_list->isVisible());
    EXPECT_TRUE(hud->putMonsterListLayer->isVisible());
    EXPECT_FALSE(hud->skilItem1->getParent()->isVisible());
    EXPECT_TRUE(hud->prompt1p->isVisible());
    EXPECT_FALSE(hud->prompt2p->isVisible());
    seconds(1.0f);
    EXPECT_NEAR(mirror->getPositionX(), 0.0f, 0.01f);

    // The opponent's icon again: nothing moves.
    tapAt(centreOf(hud->p2Icon));
    // A slide started again by mistake would need a few frames to show, so the position is not
    // read straight after the tap.
    frames(5);
    EXPECT_TRUE(field()->isOpponentShown);
    EXPECT_NEAR(mirror->getPositionX(), 0.0f, 0.01f);

    tapAt(centreOf(hud->p1Icon));
    EXPECT_FALSE(field()->isOpponentShown);
    // On the way back the mirror stays visible while it slides out. It may be hidden only at the
    // end, which is checked a second later.
    EXPECT_TRUE(mirror->isVisible());
    EXPECT_TRUE(hud->monster_get_list->isVisible());
    EXPECT_FALSE(hud->putMonsterListLayer->isVisible());
    EXPECT_TRUE(hud->skilItem1->getParent()->isVisible());
    EXPECT_FALSE(hud->prompt1p->isVisible());
    EXPECT_TRUE(hud->prompt2p->isVisible());
    seconds(1.0f);
    EXPECT_FALSE(mirror->isVisible());
    EXPECT_NEAR(mirror->getPositionX(), width, 0.01f);
}

// Both players' portraits, which a player presses to switch the views, show whole in either
// view: inside the design area every window shows, and under no picture the HUD draws after
// them (the catch list, the send slots, the bars, the prompts).
TEST_F(OnlineHudTest, BothPortraitsShowWholeInEitherView)
{
    startField();
    HudLayer_Battle_1P* hud = onlineHud();
    ASSERT_NE(hud, nullptr);
    const e2d::Rect design(0, 0, 1136, 640);
    // The own view has to come first: the field starts in it, and the single tap below switches to
    // the opponent's view for the second round.
    for (bool opponentShown : {false, true}) {
        SCOPED_TRACE(opponentShown ? "the opponent's view" : "the own view");
        if (opponentShown) {
            tapAt(centreOf(hud->p2Icon));
            // The slide is given time to end, so that the boxes are measured at rest.
            seconds(1.0f);
        }
        ASSERT_EQ(field()->isOpponentShown, opponentShown);
        for (e2d::Sprite* portrait : {hud->p1Icon, hud->p2Icon}) {
            const e2d::Rect box = screens::worldBox(portrait);
            EXPECT_TRUE(
                design.containsPoint(box.origin) && design.containsPoint(e2d::Vec2(box.getMaxX(), box.getMaxY())))
                << "a portrait at " << box.origin.x << ", " << box.origin.y << " is cut by the design's edge";
            const auto& siblings = hud->getChildren();
            const auto after = std::find(siblings.begin(), siblings.end(), portrait);
            ASSERT_NE(after, siblings.end());
            std::vector<e2d::Node*> later;
            // The walk starts behind the portrait itself, so an avatar clipped into it does not
            // count as covering it. The other portrait does count if it comes later in the list.
            for (auto it = after + 1; it != siblings.end(); ++it)
                picturesShownIn(*it, later);
            for (e2d::Node* over : later) {
                const e2d::Rect top = screens::worldBox(over);
                EXPECT_FALSE(top.intersectsRect(box))
                    << "a picture at " << top.origin.x << ", " << top.origin.y << " (" << top.size.width << " x "
                    << top.size.height << ") lies over the portrait at " << box.origin.x << ", " << box.origin.y;
            }
        }
    }
}

TEST_F(OnlineHudTest, ATouchThatStartsOnAControlDoesNotAimTheCannon)
{
    startField();
    HudLayer_Battle_1P* hud = onlineHud();
    Cannon* cannon = field()->getCannon();
    ASSERT_NE(cannon, nullptr);
    // A null control stands for a point on the open field. That case must aim, which proves that
    // the same kind of touch can move the gun at all.
    const struct {
        const char* name;
        e2d::Node* control;
        bool aims;
    } cases[] = {
        {"quitGame", hud->quitGame, false},
        {"own icon", hud->p1Icon, false},
        {"the field", nullptr, true},
    };
    for (const auto& c : cases) {
        // The angle reads as the gun was last posed.
        cannon->setAngle(10.0f);
        frames(3);
        // The angle is read back after the frames instead of being taken as 10, so that just the
        // change made by the touch is judged.
        const float before = cannon->getAngle();
        // The field point lies at three quarters of the width: on a window 1136 wide that is x =
        // 852, y = 300.
        const e2d::Vec2 at = c.control ? centreOf(c.control) : e2d::Vec2(winWidth() * 0.75f, 300.0f);
        // The finger is still down when the angle is compared, and it is lifted afterwards so that
        // the next case begins without a touch.
        touch(true, at.x, at.y);
        frame();
        EXPECT_EQ(cannon->getAngle() != before, c.aims) << c.name;
        touch(false, at.x, at.y);
        frame();
    }
}

TEST_F(OnlineHudTest, SkillButtonsDoNotFireWhileTheOpponentsFieldIsShown)
{
    // The skill's level is set before the field is built, and the button is then required to be
    // ready. Readiness is the sign used below: a button that has fired is no longer ready.
    data()->setUserSkill4Level(1);
    startField();
    auto* button = dynamic_cast<SkillBtn*>(field()->getSkillBtnArray()->getObjectAtIndex(0));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isButtonReady());

    // The flag is set directly instead of by a tap on the icon, so no slide runs and the flag
    // alone has to hold the button back.
    field()->isOpponentShown = true;
    const e2d::Vec2 at = centreOf(button);
    touch(true, at.x, at.y);
    touch(false, at.x, at.y);
    frame();
    EXPECT_TRUE(button->isButtonReady());

    // The same touches at the same point now fire the button. This shows that the first try was
    // held back and did not simply miss.
    field()->isOpponentShown = false;
    touch(true, at.x, at.y);
    touch(false, at.x, at.y);
    frame();
    EXPECT_FALSE(button->isButtonReady());
}

} // namespace
