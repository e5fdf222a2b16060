// The binding-only player card: its parts from a scene file, its record, and a listener that
// lets every touch through to the screen behind it.
#include "LobbyFixture.h"
#include "data/ShopItemDTO.h"
#include "harness/FixtureScenes.h"
#include "label/Label.h"
#include "versus/Battle_PlayerInfoItem.h"

namespace {

using lobbytest::LobbyFixture;

// Writes a card scene file that names every bound part, opens it through the screen reader, and
// checks the card's fields, its record and the touches over it. readCard does the writing and
// reading for both tests and takes its children from part. The card it returns has no parent yet,
// so the touch test adds it to the scene itself.
class PlayerCardTest : public LobbyFixture {
protected:
    // A card file with every part, written beside the route files.
    Battle_PlayerInfoItem* readCard()
    {
        scenewriter::Document document;
        document.root.className = "Battle_PlayerInfoItem";
        document.root.properties.push_back(scenewriter::prop::size("contentSize", 200, 100));
        const char* sprites[] = {
            "nameSpr", "buySpr", "priceTypeSpr", "iconSpr", "alreadyGetSpr", "Battle_PlayerInfoItemLockSpr"};
        for (const char* name : sprites)
            document.root.children.push_back(part("E2DSprite", name));
        for (const char* name : {"priceLab", "nameLab"})
            document.root.children.push_back(part("E2DLabelTTF", name));
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and cannot stand in a
        // function that returns a pointer. The callers stop on a null card instead.
        EXPECT_TRUE(scenewriter::writeFile(folder.path() + "/player_card.sbi", scenewriter::writeDocument(document)));
        // A named object, so that it lives until the open call below has returned.
        const e2dtest::FixtureScenes fixtures;
        return dynamic_cast<Battle_PlayerInfoItem*>(screens::openScreenFile("player_card.sbi"));
    }
    static scenewriter::NodeRecord part(const char* className, const char* member)
    {
        scenewriter::NodeRecord node;
        node.className = className;
        // Target 1 together with the member name is what puts the node into the card's field of
        // the same name.
        node.assignTarget = 1;
        node.memberName = member;
        node.properties.push_back(scenewriter::prop::position("position", 100, 50));
        return node;
    }
};

TEST_F(PlayerCardTest, ALoadedCardHoldsItsPartsAndAnEmptyRecord)
{
    Battle_PlayerInfoItem* card = readCard();
    ASSERT_NE(card, nullptr);
    for (e2d::Node* part : std::initializer_list<e2d::Node*>{card->nameSpr, card->buySpr, card->priceTypeSpr,
             card->iconSpr, card->priceLab, card->nameLab, card->alreadyGetSpr, card->Battle_PlayerInfoItemLockSpr})
        EXPECT_NE(part, nullptr);
    EXPECT_EQ(card->getMaskID(), 0);
    EXPECT_FALSE(card->getIsLock());
    EXPECT_FALSE(card->getNotEnoughMoney());
    EXPECT_EQ(card->getItemDTO(), nullptr);

    e2d::RefPtr<ShopItemDTO> item(ShopItemDTO::create());
    // The base count is taken after create, so the checks do not depend on how many references the
    // creation itself holds. A setter that retained the same item twice would show held + 2 here.
    const unsigned int held = item->getReferenceCount();
    card->setItemDTO(item.get());
    card->setItemDTO(item.get());
    EXPECT_EQ(item->getReferenceCount(), held + 1) << "held once";
    card->setItemDTO(nullptr);
    EXPECT_EQ(item->getReferenceCount(), held);
}

TEST_F(PlayerCardTest, TouchesOnTheCardReachTheScreenBehindIt)
{
    int began = 0, ended = 0;
    auto* behind = e2d::Layer::create();
    scene->addChild(behind);
    auto listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The count is at least 1 after the increment, so this returns true and claims the touch;
    // without the claim onTouchEnded would not be called.
    listener->onTouchBegan = [&](e2d::Touch*, e2d::Event*) { return ++began > 0; };
    listener->onTouchEnded = [&](e2d::Touch*, e2d::Event*) { ++ended; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind);
    Battle_PlayerInfoItem* card = readCard();
    ASSERT_NE(card, nullptr);
    card->setPosition(e2d::Vec2(568, 320));
    // Added after the layer at the same z order, so the card lies in front of it.
    scene->addChild(card);
    frame();
    for (int i = 1; i <= 2; ++i) {
        tapAt(568, 320);
        EXPECT_EQ(began, i);
        EXPECT_EQ(ended, i);
    }
}

} // namespace
