#pragma once
// The campaign played from a fresh save as a player plays it: chapters in order, at each
// difficulty every level the level select offers (its page and pop-up read the player's data),
// a lost level tried again, gold spent on weapon upgrades between levels through the upgrade
// panel, strength waited for on the game's clock, and then both endless modes. Every battle is
// played by the given player from a seed and ends in a row of the table.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CheckPointChooseLayer;
class GameScene;
class CheckPointChooseLayer;

struct CampaignSettings {
    // The last chapter played and, in it, the last level (a short slice stops early).
    int lastChapter = 4;
    int lastLevel = 8;
    // The highest difficulty played.
    int lastDifficulty = 3;
    // Tries of a level before the campaign goes on without it.
    int tries = 3;
    // The seed of a level's first try; each try and level draws its own from it.
    std::uint32_t seed = 1;
    bool endless = true;
    // Frames of one battle before it is given up (a battle that never ends is a finding).
    long frameLimit = 60L * 60 * 30;
    // A folder that keeps each battle's trace ("<key>-<try>.jsonl"); none when empty.
    std::string traceFolder;
};

struct CampaignRow {
    // The level key; 999 the snowball mode, 898 the air-force mode.
    int key = 0;
    int tries = 0;
    // "won", "lost", "not offered", or for an endless mode "wave N".
    std::string result;
    double battleTime = 0;
    // The cannon's shots ("cannon_fire.mp3") and the monsters hurt, frame by frame.
    int shots = 0;
    int hits = 0;
    int goldAfter = 0;
};

class CampaignRun {
public:
    // The player's part in one battle, once before every frame of it (on the road into the
    // battle too, with no field yet).
    using BattlePlay = std::function<void(GameScene* field)>;
    // Makes the player of a battle from the battle's seed.
    using Player = std::function<BattlePlay(std::uint32_t seed)>;

    // The director must have a view and the game's data must not have been read yet (the
    // run sets the clock the strength timer reads).
    CampaignRun(const CampaignSettings& settings, Player player);
    ~CampaignRun();
    CampaignRun(const CampaignRun&) = delete;
    CampaignRun& operator=(const CampaignRun&) = delete;

    // Plays the campaign; a row is written to `progress` as each level ends.
    std::vector<CampaignRow> run(std::ostream* progress = nullptr);

    // The table as Markdown: a header and one line per row.
    static void writeTable(const std::vector<CampaignRow>& rows, std::ostream& out);
    static std::string tableLine(const CampaignRow& row);
    static const char* tableHeader();

private:
    class Clock;

    // The map of the campaign, entered afresh; the level's strength waited for first.
    void openMap();
    // The difficulties the level select offers for chapter c, level l: empty when its icon is locked.
    std::vector<int> offeredDifficulties(int chapter, int level);
    // The weapon the policy raises next before level `key`: the advised one (0 while it is
    // saved for), else the one whose next level is cheapest; with `affordableOnly` only one
    // the gold pays for now.
    int nextPurchase(int key, bool affordableOnly) const;
    // Weapon upgrades on the upgrade panel by the policy.
    void spendGold(int key);
    // The cleared level with the highest money reward; 0 when none is cleared.
    int bestPayingClearedLevel() const;
    // Replays it until the next weapon level for `key` is affordable; false when it cannot.
    bool replayForGold(int key, const std::function<void(CampaignRow)>& book);
    bool upgradeOnce(int skill);
    // Waits on the game's clock until strength covers the cost.
    void waitForStrength(int cost);
    // One try: false when it could not start.
    bool playLevel(int key, int attempt, bool spend, CampaignRow& row);
    bool playEndless(int gameType, CampaignRow& row);
    // Frames of a battle on its road (iris, loading) and then the battle to its end.
    bool playBattle(const std::string& traceName, std::uint32_t seed, CampaignRow& row, bool& won);
    void frames(int n);

    CampaignSettings _settings;
    Player _player;
    std::unique_ptr<Clock> _clock;
    // The level map on screen (owned by its scene).
    CheckPointChooseLayer* _map = nullptr;
    int _replays = 0;
};
