#pragma once
// The game's single entry for play events to the game-analytics client: rewards and purchases
// in the game's currency, and the begin, completion and failure of missions.
#include "base/Ref.h"

class TDTalkingDataManager : public e2d::Ref {
public:
    static TDTalkingDataManager* getInstance();
    // A new, autoreleased facade (init is not called).
    static TDTalkingDataManager* create();
    virtual ~TDTalkingDataManager() = default;
    virtual bool init() { return true; }

    void onReward(double amount, char const* reason);
    void onPurchase(char const* item, int count, double pricePerItem);
    void onMissionBegin(char const* mission);
    void onMissionCompleted(char const* mission);
    void onMissionFailed(char const* mission, char const* cause);
};
