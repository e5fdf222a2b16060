#pragma once
// A gold or diamond item a shot-down money flyer drops in the air-force mode. It falls, and
// the battle layer's money pass (GameSceneMoney.cpp) bounces it on the ground, flies it to
// its HUD counter and credits it there, or loses it in the sea.
//
// Virtual slots after the sprite's: the four field pairs below, getter before setter.
#include "2d/Sprite.h"
#include "data/tables/RecordProperty.h"

class DropMoneyItem : public e2d::Sprite {
public:
    static constexpr int kGold = 1;
    static constexpr int kDiamond = 2;
    // ItemState: falling or flying, arrived at its counter, credited.
    static constexpr int kMoving = 0;
    static constexpr int kArrived = 1;
    static constexpr int kCredited = 2;

    // Null (and nothing left in the autorelease pool) when "boom_gold.png" cannot be loaded.
    static DropMoneyItem* create();

    GAME_FIELD(int, ItemType)
    GAME_FIELD(int, ItemCount)
    // Landed or fallen into the water: the landing is handled once.
    GAME_FIELD(bool, IsBoom)
    GAME_FIELD(int, ItemState)

public:
    ~DropMoneyItem() override;
    bool init() override;

protected:
    DropMoneyItem() = default;
};
