/*
 * Turns each play event into a named record with labelled fields and hands it to the
 * game-analytics recorder at once. The facade holds no data of its own, so the event methods need
 * no set order.
 */
#include "shell/TDTalkingDataManager.h"

#include "linux/AnalyticsRecorder.h"

using Field = AnalyticsRecorder::Field;

TDTalkingDataManager* TDTalkingDataManager::getInstance()
{
    static TDTalkingDataManager* instance = [] {
        TDTalkingDataManager* facade = create();
        // Without this reference the autorelease in create() would free the shared facade at the
        // next pool drain.
        facade->retain();
        return facade;
    }();
    return instance;
}

TDTalkingDataManager* TDTalkingDataManager::create()
{
    auto* facade = new TDTalkingDataManager();
    facade->autorelease();
    return facade;
}

void TDTalkingDataManager::onReward(double amount, char const* reason)
{
    AnalyticsRecorder::gameAnalytics().record("reward", {Field("amount", amount), Field("reason", reason)});
}

void TDTalkingDataManager::onPurchase(char const* item, int count, double pricePerItem)
{
    // The count is widened to double like the other numbers. No total is worked out: 3 items at
    // 2.5 are recorded as count 3 and price 2.5.
    AnalyticsRecorder::gameAnalytics().record(
        "purchase", {Field("item", item), Field("count", static_cast<double>(count)), Field("price", pricePerItem)});
}

void TDTalkingDataManager::onMissionBegin(char const* mission)
{
    AnalyticsRecorder::gameAnalytics().record("missionBegin", {Field("mission", mission)});
}

void TDTalkingDataManager::onMissionCompleted(char const* mission)
{
    AnalyticsRecorder::gameAnalytics().record("missionCompleted", {Field("mission", mission)});
}

void TDTalkingDataManager::onMissionFailed(char const* mission, char const* cause)
{
    AnalyticsRecorder::gameAnalytics().record("missionFailed", {Field("mission", mission), Field("cause", cause)});
}
