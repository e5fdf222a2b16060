#pragma once
// An endless run of either mode played by the headless runner over the pack, with the real
// HUD; the run's booking, its result panel and the saved counters are read back.
#include <string>
#include <typeinfo>

#include "../panels/PanelFixture.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "battle/BattleTrace.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/GameScene_SnowBallMode.h"

namespace endlesstest {

// The loading screen's game types of the two modes.
constexpr int kSnowBall = 1;
constexpr int kAirForce = 3;

inline const char* modeName(int gameType) { return gameType == kSnowBall ? "snowball" : "air force"; }

class EndlessFixture : public panelstest::PanelFixture {
protected:
    // The run of the mode opened by the runner as the loading screen opens it, played up to
    // the state (2 running, by default).
    void startRun(int gameType, int untilState = 2, std::uint32_t seed = 3)
    {
        BattleRunSettings settings;
        settings.gameType = gameType;
        settings.seed = seed;
        trace.str("");
        writer = std::make_unique<battletrace::Writer>(trace);
        runner = std::make_unique<BattleRunner>(settings, writer.get());
        ASSERT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        stepper = [this] { runner->step(); };
        for (int n = 0; n < 600 && battle()->getGameState() != untilState; ++n)
            frame();
        ASSERT_EQ(battle()->getGameState(), untilState) << modeName(gameType);
        ASSERT_NE(hud(), nullptr);
    }
    void endRun()
    {
        runner.reset();
        writer.reset();
        stepper = nullptr;
    }
    void TearDown() override
    {
        runner.reset();
        writer.reset();
        PanelFixture::TearDown();
    }
    // How many lines of the run's trace hold the text.
    int traced(const std::string& text) const
    {
        int n = 0;
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);)
            n += line.find(text) != std::string::npos;
        return n;
    }

    // The saved wave count of the mode.
    static int savedCount(int gameType)
    {
        return gameType == kSnowBall ? data()->getSnowBallModeWaveLevel() : data()->getHitAirForceModeWaveLevel();
    }
    static void setSavedCount(int gameType, int count)
    {
        if (gameType == kSnowBall)
            data()->setSnowBallModeWaveLevel(count);
        else
            data()->setHitAirForceModeWaveLevel(count);
    }
    // The scene's own WaveCount.
    int waveCount() const
    {
        if (auto* snow = dynamic_cast<GameScene_SnowBallMode*>(battle()))
            return snow->getWaveCount();
        if (auto* air = dynamic_cast<GameScene_HitAirForceMode*>(battle()))
            return air->getWaveCount();
        return -1;
    }
    // The plan's class name from "CheckPointInfo_" on.
    static std::string planClass(GameWaveInfo* plan)
    {
        if (!plan)
            return "null";
        std::string mangled = typeid(*plan).name();
        const std::size_t at = mangled.find("CheckPointInfo_");
        return at == std::string::npos ? mangled : mangled.substr(at);
    }
    // A worn mask's level record holding the one property.
    static FaceMaskLevelInfo* maskLevel(const char* entry, const char* value)
    {
        FaceMaskLevelInfo* level = FaceMaskLevelInfo::create();
        auto* properties = e2d::__Dictionary::create();
        if (entry && *entry)
            properties->setObject(e2d::__String::create(value), entry);
        level->setPropertyDic(properties);
        return level;
    }

    static std::string keyed(const char* format, int n)
    {
        char key[64];
        std::snprintf(key, sizeof key, format, n);
        return key;
    }
    static int daily(const char* format) { return store()->getIntegerForKey(keyed(format, kDailySlot).c_str()); }
    static void setDaily(const char* format, int value)
    {
        store()->setIntegerForKey(keyed(format, kDailySlot).c_str(), value);
    }

    // The values the task reports gave the UDID, in order.
    std::vector<float> reported(int udid) const
    {
        std::vector<float> out;
        for (const auto& r : reports)
            if (r.first == udid)
                out.push_back(r.second);
        return out;
    }

    static constexpr int kDailySlot = 5;
    std::ostringstream trace;
    std::unique_ptr<battletrace::Writer> writer;
};

} // namespace endlesstest
