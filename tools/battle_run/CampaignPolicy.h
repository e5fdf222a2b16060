#pragma once
// The campaign player's diamonds and face masks: how many diamonds a try of a level keeps back
// from its battle, what they are saved for, and the mask a level's tries wear. A power-up's
// price doubles with each use in a battle (2, 4, 8 ... 128), so the first use is the cheapest
// strength the diamonds buy; a face mask's star is strength for every battle after it.

namespace campaignpolicy {

// Diamonds a try may spend while gold can still buy the level something: the power-up once.
constexpr int kDiamondsPerTry = 2;
// A level lost this often with every purchase tried (the first taking-up of a level gives it
// three tries and four rounds of three) is left to its tries: its diamonds stay for the next.
constexpr int kMostLossesForAllDiamonds = 15;

// The skill mask: for a while it ends every skill's cool-down and shortens them, so its power
// reaches every monster, a boss too. The shop sells it for diamonds from the first launch on,
// and its stars cost diamonds (30 to 240): every diamond is saved for it until its fifth star.
constexpr int kSkillMask = 17;
// The catapult: its throws hurt and poison every monster they pass, but the poison never
// touches a boss. A main task gives it in chapter 2.
constexpr int kCatapultMask = 8;
// The twin balls, bought and raised with gold: a boss takes its balls like any monster.
constexpr int kTwinMask = 1;

// Whether a level's tries keep the diamonds for the skill mask: while a step of it is left (not
// owned, or below its fifth star), unless that step can no longer be paid for the level: the
// login calendar's thirty days are spent, and a round of the level has been lost with nothing
// left to buy for it (gold buys nothing more, the days after bring no step). Such a level's
// later tries spend the diamonds held as gold buying nothing allows.
bool savesForSkillMask(bool stepLeft, bool calendarSpent, bool levelOutOfPurchases);

// The diamonds the battle of a try may not spend, from the diamonds held, the tries of the
// level lost so far, whether gold can still buy it anything (a weapon level or the face-mask
// star it advises) and whether the diamonds are still saved for the skill mask (not owned, or
// below its fifth star): then every one is kept.
int diamondsToKeep(int held, int triesLost, bool goldBuysNothing, bool savingForSkillMask);

// The face mask a level's tries wear (0: none of the three owned), from what the level holds
// and the masks owned: the skill mask wherever it is owned; without it a boss level wears the
// twin balls, whose power reaches the boss, and any other level the catapult, else the twin
// balls.
int maskToWear(bool bossLevel, bool ownsSkillMask, bool ownsCatapult, bool ownsTwin);

} // namespace campaignpolicy
