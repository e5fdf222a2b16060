// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/WavePlans.h"

#include "waves/CheckPointInfo/CheckPointInfo_1_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_7_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_7_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_7_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_8_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_8_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_1_8_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_7_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_7_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_7_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_8_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_8_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_2_8_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_7_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_7_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_7_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_8_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_8_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_3_8_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_7_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_7_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_7_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_7_9.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_8_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_8_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_4_8_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_5_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_1_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_1_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_1_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_2_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_2_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_2_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_3_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_3_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_3_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_4_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_4_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_4_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_5_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_5_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_5_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_6_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_6_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_6_6_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_4.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_5.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_6.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_7.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_8.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_9.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_10.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_11.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_12.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_13.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_14.h"
#include "waves/CheckPointInfo/CheckPointInfo_Endless_15.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_1.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_2.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_3.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_4.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_5.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_6.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_7.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_8.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_9.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_10.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_11.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_12.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_13.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_14.h"
#include "waves/CheckPointInfo/CheckPointInfo_HitAirForce_15.h"
#include "waves/CheckPointInfo/CheckPointInfo_PVP_1.h"

namespace waveplans {

// Maps level keys, plan numbers and class names to wave plan objects, and separately appends timed
// escort records to a list that the caller passes in. The numbered factories are switches that
// call the chosen class's create() and return the result as a GameWaveInfo pointer, or null for a
// number they don't list. kPlanClasses holds the same classes by name, each with a callable that
// creates one. Nothing is cached, so each request runs create() again. A new class needs both a
// switch case and a table row to be reachable both ways.
GameWaveInfo* createCampaignPlan(int levelKey)
{
    // The key is a single int whose three decimal digits are the numbers in the matching header
    // name: 123 picks CheckPointInfo_123, which goes with CheckPointInfo_1_2_3.h. The digits are
    // not split or checked one by one; the whole value has to match a case. So 120, 12 or 1230 is
    // not moved to a nearby level but ends at the default.
    switch (levelKey) {
    // The returned pointer is converted from the concrete class to GameWaveInfo* without a cast.
    // That compiles only while the class derives publicly from GameWaveInfo and its full
    // definition is included above; a forward declaration would not be enough.
    case 111: return CheckPointInfo_111::create();
    case 112: return CheckPointInfo_112::create();
    case 113: return CheckPointInfo_113::create();
    case 121: return CheckPointInfo_121::create();
    case 122: return CheckPointInfo_122::create();
    case 123: return CheckPointInfo_123::create();
    case 131: return CheckPointInfo_131::create();
    case 132: return CheckPointInfo_132::create();
    case 133: return CheckPointInfo_133::create();
    case 141: return CheckPointInfo_141::create();
    case 142: return CheckPointInfo_142::create();
    case 143: return CheckPointInfo_143::create();
    case 151: return CheckPointInfo_151::create();
    case 152: return CheckPointInfo_152::create();
    case 153: return CheckPointInfo_153::create();
    case 161: return CheckPointInfo_161::create();
    case 162: return CheckPointInfo_162::create();
    case 163: return CheckPointInfo_163::create();
    case 171: return CheckPointInfo_171::create();
    case 172: return CheckPointInfo_172::create();
    case 173: return CheckPointInfo_173::create();
    case 181: return CheckPointInfo_181::create();
    case 182: return CheckPointInfo_182::create();
    case 183: return CheckPointInfo_183::create();
    // Second of the blocks that share a first digit. This one has middle digits 1 to 8 and last
    // digits 1 to 3, which gives 24 keys from 211 to 283. The keys have holes, for example 214 to
    // 220 and 284 to 310, so adding one to a key does not in general lead to the next level.
    case 211: return CheckPointInfo_211::create();
    case 212: return CheckPointInfo_212::create();
    case 213: return CheckPointInfo_213::create();
    case 221: return CheckPointInfo_221::create();
    case 222: return CheckPointInfo_222::create();
    case 223: return CheckPointInfo_223::create();
    case 231: return CheckPointInfo_231::create();
    case 232: return CheckPointInfo_232::create();
    case 233: return CheckPointInfo_233::create();
    case 241: return CheckPointInfo_241::create();
    case 242: return CheckPointInfo_242::create();
    case 243: return CheckPointInfo_243::create();
    case 251: return CheckPointInfo_251::create();
    case 252: return CheckPointInfo_252::create();
    case 253: return CheckPointInfo_253::create();
    case 261: return CheckPointInfo_261::create();
    case 262: return CheckPointInfo_262::create();
    case 263: return CheckPointInfo_263::create();
    case 271: return CheckPointInfo_271::create();
    case 272: return CheckPointInfo_272::create();
    case 273: return CheckPointInfo_273::create();
    case 281: return CheckPointInfo_281::create();
    case 282: return CheckPointInfo_282::create();
    case 283: return CheckPointInfo_283::create();
    // The steps between neighbouring keys follow from the digits: add 1 inside a group of three, 8
    // from one group to the next (313 to 321), and 28 from the end of this block to the next one
    // (383 to 411).
    case 311: return CheckPointInfo_311::create();
    case 312: return CheckPointInfo_312::create();
    case 313: return CheckPointInfo_313::create();
    case 321: return CheckPointInfo_321::create();
    case 322: return CheckPointInfo_322::create();
    case 323: return CheckPointInfo_323::create();
    case 331: return CheckPointInfo_331::create();
    case 332: return CheckPointInfo_332::create();
    case 333: return CheckPointInfo_333::create();
    case 341: return CheckPointInfo_341::create();
    case 342: return CheckPointInfo_342::create();
    case 343: return CheckPointInfo_343::create();
    case 351: return CheckPointInfo_351::create();
    case 352: return CheckPointInfo_352::create();
    case 353: return CheckPointInfo_353::create();
    case 361: return CheckPointInfo_361::create();
    case 362: return CheckPointInfo_362::create();
    case 363: return CheckPointInfo_363::create();
    case 371: return CheckPointInfo_371::create();
    case 372: return CheckPointInfo_372::create();
    case 373: return CheckPointInfo_373::create();
    case 381: return CheckPointInfo_381::create();
    case 382: return CheckPointInfo_382::create();
    case 383: return CheckPointInfo_383::create();
    // This block covers the same middle digits as the three before it but has 25 keys instead of
    // 24, because of the additional 479 further down.
    case 411: return CheckPointInfo_411::create();
    case 412: return CheckPointInfo_412::create();
    case 413: return CheckPointInfo_413::create();
    case 421: return CheckPointInfo_421::create();
    case 422: return CheckPointInfo_422::create();
    case 423: return CheckPointInfo_423::create();
    case 431: return CheckPointInfo_431::create();
    case 432: return CheckPointInfo_432::create();
    case 433: return CheckPointInfo_433::create();
    case 441: return CheckPointInfo_441::create();
    case 442: return CheckPointInfo_442::create();
    case 443: return CheckPointInfo_443::create();
    case 451: return CheckPointInfo_451::create();
    case 452: return CheckPointInfo_452::create();
    case 453: return CheckPointInfo_453::create();
    case 461: return CheckPointInfo_461::create();
    case 462: return CheckPointInfo_462::create();
    case 463: return CheckPointInfo_463::create();
    case 471: return CheckPointInfo_471::create();
    case 472: return CheckPointInfo_472::create();
    case 473: return CheckPointInfo_473::create();
    // The one key whose last digit is not 1, 2 or 3. Code that walks a block by trying last digits
    // 1 to 3 will pass over it, and the step after 473 is 6 here, then 2 to reach 481. The values
    // 474 to 478 have no case and give null.
    case 479: return CheckPointInfo_479::create();
    case 481: return CheckPointInfo_481::create();
    case 482: return CheckPointInfo_482::create();
    case 483: return CheckPointInfo_483::create();
    // From here on the middle digit stops at 6, so the blocks for first digits 5 and 6 have 18
    // keys each. A key such as 571 or 683 gives null although 471 and 483 exist, so a caller can't
    // assume the same range for each first digit.
    case 511: return CheckPointInfo_511::create();
    case 512: return CheckPointInfo_512::create();
    case 513: return CheckPointInfo_513::create();
    case 521: return CheckPointInfo_521::create();
    case 522: return CheckPointInfo_522::create();
    case 523: return CheckPointInfo_523::create();
    case 531: return CheckPointInfo_531::create();
    case 532: return CheckPointInfo_532::create();
    case 533: return CheckPointInfo_533::create();
    case 541: return CheckPointInfo_541::create();
    case 542: return CheckPointInfo_542::create();
    case 543: return CheckPointInfo_543::create();
    case 551: return CheckPointInfo_551::create();
    case 552: return CheckPointInfo_552::create();
    case 553: return CheckPointInfo_553::create();
    case 561: return CheckPointInfo_561::create();
    case 562: return CheckPointInfo_562::create();
    case 563: return CheckPointInfo_563::create();
    // Last block, 611 to 663. Together the cases come to 133: four blocks of 24, the additional
    // 479, and two blocks of 18. The same 133 classes open the kPlanClasses table, in the same
    // order.
    case 611: return CheckPointInfo_611::create();
    case 612: return CheckPointInfo_612::create();
    case 613: return CheckPointInfo_613::create();
    case 621: return CheckPointInfo_621::create();
    case 622: return CheckPointInfo_622::create();
    case 623: return CheckPointInfo_623::create();
    case 631: return CheckPointInfo_631::create();
    case 632: return CheckPointInfo_632::create();
    case 633: return CheckPointInfo_633::create();
    case 641: return CheckPointInfo_641::create();
    case 642: return CheckPointInfo_642::create();
    case 643: return CheckPointInfo_643::create();
    case 651: return CheckPointInfo_651::create();
    case 652: return CheckPointInfo_652::create();
    case 653: return CheckPointInfo_653::create();
    case 661: return CheckPointInfo_661::create();
    case 662: return CheckPointInfo_662::create();
    case 663: return CheckPointInfo_663::create();
    // An unlisted key, including zero or a negative one, creates nothing and is not reported in
    // any other way, so the caller has to test the result before using it.
    default: return nullptr;
    }
}

// Selects one of 15 plans by a number that starts at 1, not at 0. Null has two possible causes:
// the number is outside 1 to 15, or the class's own create() returned null because its init()
// failed, as in CheckPointInfo_Endless_3. The caller can't tell them apart from the result alone.
GameWaveInfo* createEndlessPlan(int number)
{
    // The number is used as it stands and does not wrap. A caller whose counter runs past 15 would
    // have to fold it first, for example with (n - 1) % 15 + 1, which turns 16 into 1 and leaves
    // 15 as 15.
    switch (number) {
    case 1: return CheckPointInfo_Endless_1::create();
    case 2: return CheckPointInfo_Endless_2::create();
    // Traced through: 3 calls CheckPointInfo_Endless_3::create(), which allocates the plan, runs
    // init() and autoreleases it. What comes back has four monster entries and an empty boss
    // array, and the caller sees it just as a GameWaveInfo.
    case 3: return CheckPointInfo_Endless_3::create();
    case 4: return CheckPointInfo_Endless_4::create();
    case 5: return CheckPointInfo_Endless_5::create();
    case 6: return CheckPointInfo_Endless_6::create();
    // A higher number does not mean a longer list at each step. Plans 3, 7 and 8 have four monster
    // entries each, plan 9 has 13, and plans 14 and 15 have 23 each, so code that reads a plan
    // should go by the size of its array.
    case 7: return CheckPointInfo_Endless_7::create();
    case 8: return CheckPointInfo_Endless_8::create();
    case 9: return CheckPointInfo_Endless_9::create();
    case 10: return CheckPointInfo_Endless_10::create();
    case 11: return CheckPointInfo_Endless_11::create();
    case 12: return CheckPointInfo_Endless_12::create();
    case 13: return CheckPointInfo_Endless_13::create();
    case 14: return CheckPointInfo_Endless_14::create();
    case 15: return CheckPointInfo_Endless_15::create();
    // Reached by 0, by negative numbers and by 16 upwards. No plan is substituted, so a wrong
    // number shows up as null and not as a different wave.
    default: return nullptr;
    }
}

// Uses the same 1 to 15 numbering as createEndlessPlan() for a different set of classes. The
// number alone therefore does not identify a plan: 5 means CheckPointInfo_HitAirForce_5 here and
// CheckPointInfo_Endless_5 there, and the caller chooses between them by the function it calls.
GameWaveInfo* createHitAirForcePlan(int number)
{
    switch (number) {
    // A repeated request makes a second object. Asking for 1 twice gives two plans, each with
    // arrays built by its own init(), so replacing the monster array of one with setMonsterArray()
    // leaves the other as it was.
    case 1: return CheckPointInfo_HitAirForce_1::create();
    case 2: return CheckPointInfo_HitAirForce_2::create();
    case 3: return CheckPointInfo_HitAirForce_3::create();
    case 4: return CheckPointInfo_HitAirForce_4::create();
    case 5: return CheckPointInfo_HitAirForce_5::create();
    // Traced through: 6 gives a plan with ten monster entries, from 0.2 to 15.8 in their second
    // argument. By comparison 8 gives five entries and 1 gives seven, so the number says nothing
    // about the length.
    case 6: return CheckPointInfo_HitAirForce_6::create();
    case 7: return CheckPointInfo_HitAirForce_7::create();
    case 8: return CheckPointInfo_HitAirForce_8::create();
    case 9: return CheckPointInfo_HitAirForce_9::create();
    case 10: return CheckPointInfo_HitAirForce_10::create();
    case 11: return CheckPointInfo_HitAirForce_11::create();
    case 12: return CheckPointInfo_HitAirForce_12::create();
    case 13: return CheckPointInfo_HitAirForce_13::create();
    case 14: return CheckPointInfo_HitAirForce_14::create();
    case 15: return CheckPointInfo_HitAirForce_15::create();
    // Same contract as the other numbered factories: a number without a case gives null, and no
    // object is allocated.
    default: return nullptr;
    }
}

// Takes no number because there is a single class to choose. With no default branch here, a null
// result can only mean that create() itself failed.
GameWaveInfo* createPVPPlan()
{
    // Each call builds a new plan. It comes back autoreleased, so a caller that needs it beyond
    // the current pool has to retain it.
    return CheckPointInfo_PVP_1::create();
}

// Pairs each class name with a lambda that creates that class; nothing is created until the lambda
// is called. The cast gives all the lambdas the return type GameWaveInfo*, where a bare return
// would give each its own derived pointer type. Names are spelled as the class, not the header, so
// "CheckPointInfo_479" has no underscores between its digits. Rows follow the switches: campaign,
// Endless, HitAirForce, then PVP. That is not string order, since Endless_10 comes after
// Endless_9, so a binary search by name would miss rows.
const PlanClass kPlanClasses[] = {
    {"CheckPointInfo_111", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_111::create()); }},
    {"CheckPointInfo_112", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_112::create()); }},
    {"CheckPointInfo_113", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_113::create()); }},
    {"CheckPointInfo_121", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_121::create()); }},
    {"CheckPointInfo_122", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_122::create()); }},
    {"CheckPointInfo_123", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_123::create()); }},
    {"CheckPointInfo_131", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_131::create()); }},
    {"CheckPointInfo_132", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_132::create()); }},
    {"CheckPointInfo_133", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_133::create()); }},
    {"CheckPointInfo_141", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_141::create()); }},
    {"CheckPointInfo_142", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_142::create()); }},
    {"CheckPointInfo_143", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_143::create()); }},
    {"CheckPointInfo_151", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_151::create()); }},
    {"CheckPointInfo_152", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_152::create()); }},
    {"CheckPointInfo_153", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_153::create()); }},
    {"CheckPointInfo_161", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_161::create()); }},
    {"CheckPointInfo_162", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_162::create()); }},
    {"CheckPointInfo_163", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_163::create()); }},
    {"CheckPointInfo_171", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_171::create()); }},
    {"CheckPointInfo_172", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_172::create()); }},
    {"CheckPointInfo_173", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_173::create()); }},
    {"CheckPointInfo_181", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_181::create()); }},
    {"CheckPointInfo_182", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_182::create()); }},
    {"CheckPointInfo_183", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_183::create()); }},
    {"CheckPointInfo_211", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_211::create()); }},
    {"CheckPointInfo_212", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_212::create()); }},
    {"CheckPointInfo_213", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_213::create()); }},
    {"CheckPointInfo_221", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_221::create()); }},
    {"CheckPointInfo_222", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_222::create()); }},
    {"CheckPointInfo_223", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_223::create()); }},
    {"CheckPointInfo_231", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_231::create()); }},
    {"CheckPointInfo_232", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_232::create()); }},
    {"CheckPointInfo_233", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_233::create()); }},
    {"CheckPointInfo_241", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_241::create()); }},
    {"CheckPointInfo_242", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_242::create()); }},
    {"CheckPointInfo_243", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_243::create()); }},
    {"CheckPointInfo_251", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_251::create()); }},
    {"CheckPointInfo_252", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_252::create()); }},
    {"CheckPointInfo_253", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_253::create()); }},
    {"CheckPointInfo_261", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_261::create()); }},
    {"CheckPointInfo_262", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_262::create()); }},
    {"CheckPointInfo_263", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_263::create()); }},
    {"CheckPointInfo_271", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_271::create()); }},
    {"CheckPointInfo_272", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_272::create()); }},
    {"CheckPointInfo_273", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_273::create()); }},
    {"CheckPointInfo_281", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_281::create()); }},
    {"CheckPointInfo_282", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_282::create()); }},
    {"CheckPointInfo_283", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_283::create()); }},
    {"CheckPointInfo_311", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_311::create()); }},
    {"CheckPointInfo_312", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_312::create()); }},
    {"CheckPointInfo_313", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_313::create()); }},
    {"CheckPointInfo_321", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_321::create()); }},
    {"CheckPointInfo_322", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_322::create()); }},
    {"CheckPointInfo_323", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_323::create()); }},
    {"CheckPointInfo_331", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_331::create()); }},
    {"CheckPointInfo_332", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_332::create()); }},
    {"CheckPointInfo_333", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_333::create()); }},
    {"CheckPointInfo_341", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_341::create()); }},
    {"CheckPointInfo_342", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_342::create()); }},
    {"CheckPointInfo_343", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_343::create()); }},
    {"CheckPointInfo_351", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_351::create()); }},
    {"CheckPointInfo_352", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_352::create()); }},
    {"CheckPointInfo_353", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_353::create()); }},
    {"CheckPointInfo_361", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_361::create()); }},
    {"CheckPointInfo_362", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_362::create()); }},
    {"CheckPointInfo_363", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_363::create()); }},
    {"CheckPointInfo_371", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_371::create()); }},
    {"CheckPointInfo_372", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_372::create()); }},
    {"CheckPointInfo_373", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_373::create()); }},
    {"CheckPointInfo_381", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_381::create()); }},
    {"CheckPointInfo_382", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_382::create()); }},
    {"CheckPointInfo_383", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_383::create()); }},
    {"CheckPointInfo_411", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_411::create()); }},
    {"CheckPointInfo_412", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_412::create()); }},
    {"CheckPointInfo_413", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_413::create()); }},
    {"CheckPointInfo_421", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_421::create()); }},
    {"CheckPointInfo_422", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_422::create()); }},
    {"CheckPointInfo_423", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_423::create()); }},
    {"CheckPointInfo_431", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_431::create()); }},
    {"CheckPointInfo_432", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_432::create()); }},
    {"CheckPointInfo_433", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_433::create()); }},
    {"CheckPointInfo_441", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_441::create()); }},
    {"CheckPointInfo_442", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_442::create()); }},
    {"CheckPointInfo_443", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_443::create()); }},
    {"CheckPointInfo_451", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_451::create()); }},
    {"CheckPointInfo_452", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_452::create()); }},
    {"CheckPointInfo_453", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_453::create()); }},
    {"CheckPointInfo_461", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_461::create()); }},
    {"CheckPointInfo_462", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_462::create()); }},
    {"CheckPointInfo_463", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_463::create()); }},
    {"CheckPointInfo_471", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_471::create()); }},
    {"CheckPointInfo_472", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_472::create()); }},
    {"CheckPointInfo_473", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_473::create()); }},
    {"CheckPointInfo_479", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_479::create()); }},
    {"CheckPointInfo_481", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_481::create()); }},
    {"CheckPointInfo_482", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_482::create()); }},
    {"CheckPointInfo_483", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_483::create()); }},
    {"CheckPointInfo_511", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_511::create()); }},
    {"CheckPointInfo_512", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_512::create()); }},
    {"CheckPointInfo_513", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_513::create()); }},
    {"CheckPointInfo_521", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_521::create()); }},
    {"CheckPointInfo_522", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_522::create()); }},
    {"CheckPointInfo_523", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_523::create()); }},
    {"CheckPointInfo_531", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_531::create()); }},
    {"CheckPointInfo_532", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_532::create()); }},
    {"CheckPointInfo_533", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_533::create()); }},
    {"CheckPointInfo_541", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_541::create()); }},
    {"CheckPointInfo_542", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_542::create()); }},
    {"CheckPointInfo_543", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_543::create()); }},
    {"CheckPointInfo_551", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_551::create()); }},
    {"CheckPointInfo_552", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_552::create()); }},
    {"CheckPointInfo_553", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_553::create()); }},
    {"CheckPointInfo_561", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_561::create()); }},
    {"CheckPointInfo_562", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_562::create()); }},
    {"CheckPointInfo_563", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_563::create()); }},
    {"CheckPointInfo_611", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_611::create()); }},
    {"CheckPointInfo_612", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_612::create()); }},
    {"CheckPointInfo_613", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_613::create()); }},
    {"CheckPointInfo_621", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_621::create()); }},
    {"CheckPointInfo_622", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_622::create()); }},
    {"CheckPointInfo_623", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_623::create()); }},
    {"CheckPointInfo_631", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_631::create()); }},
    {"CheckPointInfo_632", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_632::create()); }},
    {"CheckPointInfo_633", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_633::create()); }},
    {"CheckPointInfo_641", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_641::create()); }},
    {"CheckPointInfo_642", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_642::create()); }},
    {"CheckPointInfo_643", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_643::create()); }},
    {"CheckPointInfo_651", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_651::create()); }},
    {"CheckPointInfo_652", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_652::create()); }},
    {"CheckPointInfo_653", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_653::create()); }},
    {"CheckPointInfo_661", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_661::create()); }},
    {"CheckPointInfo_662", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_662::create()); }},
    {"CheckPointInfo_663", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_663::create()); }},
    {"CheckPointInfo_Endless_1", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_1::create()); }},
    {"CheckPointInfo_Endless_2", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_2::create()); }},
    {"CheckPointInfo_Endless_3", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_3::create()); }},
    {"CheckPointInfo_Endless_4", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_4::create()); }},
    {"CheckPointInfo_Endless_5", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_5::create()); }},
    {"CheckPointInfo_Endless_6", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_6::create()); }},
    {"CheckPointInfo_Endless_7", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_7::create()); }},
    {"CheckPointInfo_Endless_8", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_8::create()); }},
    {"CheckPointInfo_Endless_9", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_9::create()); }},
    {"CheckPointInfo_Endless_10", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_10::create()); }},
    {"CheckPointInfo_Endless_11", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_11::create()); }},
    {"CheckPointInfo_Endless_12", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_12::create()); }},
    {"CheckPointInfo_Endless_13", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_13::create()); }},
    {"CheckPointInfo_Endless_14", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_14::create()); }},
    {"CheckPointInfo_Endless_15", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_Endless_15::create()); }},
    {"CheckPointInfo_HitAirForce_1", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_1::create()); }},
    {"CheckPointInfo_HitAirForce_2", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_2::create()); }},
    {"CheckPointInfo_HitAirForce_3", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_3::create()); }},
    {"CheckPointInfo_HitAirForce_4", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_4::create()); }},
    {"CheckPointInfo_HitAirForce_5", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_5::create()); }},
    {"CheckPointInfo_HitAirForce_6", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_6::create()); }},
    {"CheckPointInfo_HitAirForce_7", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_7::create()); }},
    {"CheckPointInfo_HitAirForce_8", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_8::create()); }},
    {"CheckPointInfo_HitAirForce_9", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_9::create()); }},
    {"CheckPointInfo_HitAirForce_10", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_10::create()); }},
    {"CheckPointInfo_HitAirForce_11", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_11::create()); }},
    {"CheckPointInfo_HitAirForce_12", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_12::create()); }},
    {"CheckPointInfo_HitAirForce_13", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_13::create()); }},
    {"CheckPointInfo_HitAirForce_14", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_14::create()); }},
    {"CheckPointInfo_HitAirForce_15", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_HitAirForce_15::create()); }},
    {"CheckPointInfo_PVP_1", [] { return static_cast<GameWaveInfo*>(CheckPointInfo_PVP_1::create()); }},
};
// Divides the bytes of the whole array by those of one element, which gives 164: 133 campaign
// rows, 15 Endless, 15 HitAirForce and 1 PVP. It follows the table when rows are added or removed.
// The sum has to be done here, where the array's full size is known; it would not work on a
// pointer to the table. The table has no closing null row, so a loop needs this count to know
// where to stop.
const std::size_t kPlanClassCount = sizeof(kPlanClasses) / sizeof(kPlanClasses[0]);

// Adds a fixed set of records to the end of the caller's list: 29 for difficulty 1 and 27 each for
// 2 and 3. Entries already in the list stay, and a second call adds the whole set again, so call
// it once per list. The list must not be null for these three difficulties, because it is used
// without a check. Unlike the factories above, it makes no plan object and returns nothing.
void appendFireManEscort(int difficulty, e2d::__Array* list)
{
    // Captures the pointer, not the array, so each call still writes to the caller's list. Keeping
    // the record setup in one place leaves the cases below as plain rows of id and time.
    auto add = [list](int monsterId, float time) {
        // Each row needs a record of its own. If one were reused, the entries in the list would
        // all be the same object and show the id and time set last.
        auto* record = CheckPointInfo::create();
        // The time is stored as given, with nothing added from the row before. The values below
        // are therefore positions on one common scale, not gaps: the second row's 3.2 is 3.0 later
        // than the first row's 0.2, not 3.2 later.
        record->setRefreshTimer(time);
        record->setMonsterID(monsterId);
        // The type is the same for each record made here, so records differ only in id and time. A
        // row that needed another type would require a further parameter on this lambda.
        record->setMonsterType(1);
        // Done last, so the record is complete by the time it enters the list. Records are added
        // in the order of the calls, which makes the row order below the order in the list.
        list->addObject(record);
    };
    // The difficulty shows in the hundreds digit of the ids: 4181, 4281 and 4381 open the three
    // cases. Within a case the last digit, 1 to 3, tells the monsters apart. The times are not
    // computed from the difficulty; each case spells out its own rows, so a timing change has to
    // be made in each case it should apply to.
    switch (difficulty) {
    case 1:
        // This is the longest set as well as the slowest: 17 records of 4181, 7 of 4182 and 5 of
        // 4183, running to 156.2. The other two difficulties end at 126.2.
        add(4181, 0.2f);
        add(4181, 3.2f);
        // This row and the next, both 4183, have no counterpart in the other difficulties. Leave
        // them out and the remaining 27 rows match those of difficulty 2 one for one in the last
        // digit of the id, though not always in time.
        add(4183, 7.2f);
        add(4183, 26.2f);
        // The time goes back from 26.2 to 14.8, and the rows up to 22.2 are also earlier than
        // 26.2. The list is thus not sorted for this difficulty, and a reader that looks only at
        // the next entry would hold these four rows back until 26.2 had passed. This is the one
        // place in the three cases where the time decreases.
        add(4181, 14.8f);
        add(4181, 18.3f);
        add(4182, 19.2f);
        add(4181, 22.2f);
        // Up to 22.2 the shared rows have the same times as in difficulty 2. From here they run
        // 10.0 later: 38.3 against 28.3, and so on to 66.2 against 56.2.
        add(4181, 38.3f);
        add(4182, 43.2f);
        add(4183, 45.2f);
        add(4181, 48.3f);
        add(4181, 51.2f);
        add(4181, 58.2f);
        add(4181, 62.3f);
        add(4182, 66.2f);
        // The lag behind difficulty 2 grows to 20.0 here, 80.2 against 60.2. It comes from a
        // longer pause, 14.0 after the previous row where difficulty 2 has 4.0, and it holds until
        // 118.2.
        add(4182, 80.2f);
        add(4183, 88.3f);
        add(4182, 95.2f);
        add(4181, 99.2f);
        add(4181, 108.3f);
        add(4182, 111.2f);
        add(4181, 118.2f);
        // A second long pause, 20.1 after 118.2, takes the lag to 30.0: 138.3 against 108.3. The
        // rows after it keep the same spacing as in difficulty 2, so the last one is at 156.2
        // against 126.2.
        add(4181, 138.3f);
        add(4183, 139.2f);
        add(4182, 143.2f);
        add(4181, 148.3f);
        add(4181, 152.2f);
        add(4181, 156.2f);
        // Without this break, control would run on into the next case and difficulty 1 would
        // receive the 27 records of difficulty 2 as well.
        break;
    case 2:
        // 27 records: 17 of 4281, 7 of 4282 and 3 of 4283. Their times rise from row to row, so
        // for this difficulty the part added to the list is in time order.
        add(4281, 0.2f);
        add(4281, 3.2f);
        // The gap before this row, 11.6 after 3.2, is the widest in the set. In difficulty 1 the
        // same stretch holds the 4183 at 7.2.
        add(4281, 14.8f);
        add(4281, 18.3f);
        add(4282, 19.2f);
        add(4281, 22.2f);
        add(4281, 28.3f);
        add(4282, 33.2f);
        // First of three 4283 rows, at 35.2, 68.3 and 109.2. The matching 4183 rows in difficulty
        // 1 are at 45.2, 88.3 and 139.2, which shows the lag of 10.0, 20.0 and 30.0 in turn.
        add(4283, 35.2f);
        add(4281, 38.3f);
        add(4281, 41.2f);
        add(4281, 48.2f);
        add(4281, 52.3f);
        add(4282, 56.2f);
        add(4282, 60.2f);
        add(4283, 68.3f);
        add(4282, 75.2f);
        add(4281, 79.2f);
        add(4281, 88.3f);
        add(4282, 91.2f);
        add(4281, 98.2f);
        add(4281, 108.3f);
        // Follows the row before it by just 0.9, as 19.2 follows 18.3 near the start. These are
        // the closest pairs in the set.
        add(4283, 109.2f);
        add(4282, 113.2f);
        add(4281, 118.3f);
        add(4281, 122.2f);
        add(4281, 126.2f);
        break;
    case 3:
        // Row for row the same as difficulty 2 with 100 added to the id: 4281 at 0.2 becomes 4381
        // at 0.2, and 4283 at 35.2 becomes 4383 at 35.2. The count, order and times are equal, so
        // the two difficulties differ here only in which monsters they name. To keep them in step,
        // a timing change in one has to be repeated in the other.
        add(4381, 0.2f);
        add(4381, 3.2f);
        add(4381, 14.8f);
        add(4381, 18.3f);
        add(4382, 19.2f);
        add(4381, 22.2f);
        add(4381, 28.3f);
        add(4382, 33.2f);
        // This and the later 4383 rows at 68.3 and 109.2 are the places to compare first when
        // checking that the two sets still line up.
        add(4383, 35.2f);
        add(4381, 38.3f);
        add(4381, 41.2f);
        add(4381, 48.2f);
        add(4381, 52.3f);
        add(4382, 56.2f);
        add(4382, 60.2f);
        add(4383, 68.3f);
        add(4382, 75.2f);
        add(4381, 79.2f);
        add(4381, 88.3f);
        add(4382, 91.2f);
        add(4381, 98.2f);
        add(4381, 108.3f);
        add(4383, 109.2f);
        add(4382, 113.2f);
        add(4381, 118.3f);
        add(4381, 122.2f);
        // Last of the 27 rows, at the same 126.2 that ends difficulty 2.
        add(4381, 126.2f);
        break;
    // Any other difficulty, such as 0 or 4, leaves the list exactly as it was, and the list
    // pointer is not used. As the function returns nothing, a caller can notice this only by
    // comparing the size of the list before and after the call.
    default: break;
    }
}

} // namespace waveplans
