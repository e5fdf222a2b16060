#pragma once
// The campaign played from a fresh save as a player plays it: chapters in order, at each
// difficulty every level the level select offers (its page and pop-up read the player's data),
// a lost level tried again, gold spent on weapon upgrades between levels through the upgrade
// panel, strength waited for on the game's clock, and then both endless modes. Every battle is
// played by the given player from a seed and ends in a row of the table.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class BannerUp_Layer1;
class CheckPointChooseLayer;
class GameScene;
class MaskDetailedInfo;
namespace e2d {
class Node;
}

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
    // The player answers the screens a battle opens before it runs (the unlock and try-out
    // notices, the demonstration, the mine offer) as a person does; otherwise the battle
    // runner closes them, and then no mine is bought or laid at the mine offer.
    bool playerAnswersStartScreens = true;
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
    int diamondsAfter = 0;
    // After the level: the four weapons' levels ("2 1 0 0") and the face mask worn.
    std::string weapons;
    std::string mask;
};

// What a table adds up to.
struct CampaignSummary {
    // Levels of the campaign with a row, and those whose last row is won.
    int levels = 0;
    int won = 0;
    // Tries of levels (replays aside), the level tried most, replays for gold, all battles.
    int tries = 0;
    int mostTriedKey = 0;
    int mostTries = 0;
    int replays = 0;
    int battles = 0;
    double battleTime = 0;
    // Every level's last row won, every endless mode played.
    bool allWon = false;
};

class CampaignRun {
public:
    // The player's part in one battle, once before every frame of it (on the road into the
    // battle too, with no field yet).
    using BattlePlay = std::function<void(GameScene* field)>;
    // Makes the player of a battle from the battle's seed and the diamonds it must keep.
    using Player = std::function<BattlePlay(std::uint32_t seed, int keepDiamonds)>;

    // The director must have a view and the game's data must not have been read yet (the
    // run sets the clock the strength timer reads).
    CampaignRun(const CampaignSettings& settings, Player player);
    ~CampaignRun();
    CampaignRun(const CampaignRun&) = delete;
    CampaignRun& operator=(const CampaignRun&) = delete;

    // Plays the campaign; a row is written to `progress` as each level ends.
    std::vector<CampaignRow> run(std::ostream* progress = nullptr);

    // Every reward the task screen offers, the main tasks' and the day's, claimed on its rows.
    void claimTasks();
    // The player's moves on the face-mask screens, from the level map's banner through the
    // list (slid to the mask's page) to the mask's detail, both closed again after.
    // One star more for the mask; false when it was not raised.
    bool raiseMask(int mask);
    // Puts the mask on with its detail's wear button; false when it is not worn.
    bool wearMask(int mask);
    // The mask bought in the shop with its diamonds (the banner's shop button, the page of masks,
    // the mask's cell, the confirmation); false when it is not owned after.
    bool buyMaskInShop(int mask);

    static CampaignSummary summarize(const std::vector<CampaignRow>& rows);
    // The table as Markdown: a header, one line per row and a line of its summary.
    static void writeTable(const std::vector<CampaignRow>& rows, std::ostream& out);
    static std::string tableLine(const CampaignRow& row);
    static std::string summaryLine(const std::vector<CampaignRow>& rows);
    static const char* tableHeader();

private:
    class Clock;

    // The map of the campaign, entered afresh; the level's strength waited for first.
    void openMap();
    // The map entered afresh, and its banner; null when it has none.
    BannerUp_Layer1* openMapBanner();
    // The difficulties the level select offers for chapter c, level l: empty when its icon is locked.
    std::vector<int> offeredDifficulties(int chapter, int level);
    // What the policy buys next before level `key`: the advised weapon or face-mask star (0
    // while it is saved for), else the weapon whose next level is cheapest; with
    // `affordableOnly` only one the gold pays for now. A weapon is 1 to 4, a mask star 100 + mask.
    int nextPurchase(int key, bool affordableOnly) const;
    // The advised purchase for level `key` still to make; 0 when none, or gold cannot buy it.
    int advisedPurchase(int key) const;
    // Weapon upgrades on the upgrade panel and mask stars on the mask detail, by the policy.
    void spendGold(int key);
    // The diamonds buy the skill mask in the shop and then raise its stars while they pay for them.
    void spendDiamonds();
    // The diamonds are saved for the skill mask: not owned yet, or a star left; for level `key`
    // not once the login calendar is spent and the level was lost with nothing left to buy.
    bool savingForSkillMask(int key = 0) const;
    // The diamonds of the skill mask's next step (the shop's price, then the next star); 0 when none is left.
    int skillMaskStepPrice() const;
    // The days after, each with its login reward and tasks, until the diamonds pay for the skill
    // mask's next step; true when it was bought.
    bool comeBackForDiamonds();
    // The cleared level with the highest money reward, but those passed over; 0 when none is.
    int bestPayingClearedLevel(const std::set<int>& passedOver) const;
    // Replays it until the next weapon level for `key` is affordable; false when it cannot.
    bool replayForGold(int key, const std::function<void(CampaignRow)>& book);
    bool upgradeOnce(int skill);
    // Frames until `done` holds, `most` at the most; whether it holds.
    bool framesUntil(const std::function<bool()>& done, int most);
    // The face mask's detail, opened from the banner's mask button and the mask list.
    MaskDetailedInfo* openMaskDetail(int mask);
    // The detail's and then the list's close button, as the player leaves them: until they
    // close, they hold the buttons and the map's do not answer.
    void closeMaskScreens(MaskDetailedInfo* detail);
    // Puts on the mask the level asks for once it has the star it asks, else the policy's mask
    // for what the level holds.
    void wearForLevel(int key);
    // Waits on the game's clock until strength covers the cost.
    void waitForStrength(int cost);
    // One try: false when it could not start.
    bool playLevel(int key, int attempt, bool spend, CampaignRow& row);
    // Both modes are entered from the main menu, reached with the banner's menu button.
    bool playEndless(int gameType, CampaignRow& row);
    // The login reward the main menu offers on a new day: the day's cell, then close.
    void takeLoginReward(e2d::Node* menu);
    // On a new day of the clock the player comes to the main menu and takes its login reward.
    void visitMenuOnNewDay();
    // Frames of a battle on its road (iris, loading) and then the battle to its end.
    bool playBattle(const std::string& traceName, std::uint32_t seed, int keepDiamonds, CampaignRow& row, bool& won);
    void frames(int n);

    CampaignSettings _settings;
    Player _player;
    std::unique_ptr<Clock> _clock;
    // The level map on screen (owned by its scene).
    CheckPointChooseLayer* _map = nullptr;
    int _replays = 0;
    // Weapon levels and face-mask stars bought.
    int _purchases = 0;
    // Tries lost of each level, and tries played, by key.
    std::map<int, int> _triesLost;
    std::map<int, int> _attempts;
    // The levels lost in a round after which nothing more could be bought for them.
    std::set<int> _outOfPurchases;
    // The levels whose last replay for gold was lost since gold last bought something, passed
    // over by the next replays.
    std::set<int> _replaysLost;
};
