#pragma once
// The campaign player's diamonds: how many a try of a level keeps back from its battle. A
// power-up's price doubles with each use in a battle (2, 4, 8 ... 128), so the first use is
// the cheapest strength the diamonds buy; the rest are kept for a level that gold can no longer
// help, where they are the only strength left to add.

namespace campaignpolicy {

// Diamonds a try may spend while gold can still buy the level something: the power-up once.
constexpr int kDiamondsPerTry = 2;
// A level lost this often with every purchase tried (the first taking-up of a level gives it
// three tries and four rounds of three) is left to its tries: its diamonds stay for the next.
constexpr int kMostLossesForAllDiamonds = 15;

// The face mask whose stars the diamonds raise from the level the player first owns it (it comes
// in chapter 2), and which is worn from then on: the catapult, whose throws hurt and poison
// every monster they pass. Its stars cost diamonds (20 to 160); a star is strength for every
// battle after it, where a power-up's diamonds buy ten seconds of one.
constexpr int kDiamondMask = 8;

// The diamonds the battle of a try may not spend, from the diamonds held, the tries of the
// level lost so far, whether gold can still buy it anything (a weapon level or the face-mask
// star it advises) and whether the diamond mask has a star left to raise: its stars come before
// the battles' power-ups.
int diamondsToKeep(int held, int triesLost, bool goldBuysNothing, bool maskStarLeft);

} // namespace campaignpolicy
