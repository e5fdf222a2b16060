// The validator of all plan data: every plan's records against the summary facts of the
// level and wave tables (counts, ids with counts, earliest and latest times, order, grain of
// the times, boss records, MaxTimer), every id against the monster table, and the plans that
// are defined as copies of others; for chapters 1 to 4, the rules of each level table on its own
// plans (CampaignRules.h). A failure names the plan, the record where there is one, and the rule.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRules.h"
#include "PlanData.h"
#include "base/AutoreleasePool.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"

namespace {

using wavetest::PlanState;
using wavetest::RecordView;

// Rising allows equal neighbouring times and forbids only a step back. NotRising is a demand of
// its own: at least one record must stand after a later one, so a plan that has been sorted no
// longer fits its row.
enum class Order { Rising, NotRising };
// The step that spawn times must lie on. Tenths and Halves are checked record by record through
// onGrain() with 10 and 2 steps per second, while Any switches the check off.
enum class Grain { Any, Tenths, Halves };

// One row of expected facts for one plan. checkSummary() compares a plan's records with it, and
// the MaxTimer test uses the same row to know what GameConfig must report, so a changed plan needs
// its row changed with it.
struct Summary {
    const char* name;
    int count;
    // Compared without tolerance. That works because the literal here and the text in the plan
    // data both become the nearest float. Ignored when count is 0.
    float first;  // earliest time
    // Serves two tests: the largest time among the records in checkSummary(), and the expected
    // getMaxTimer() of campaign and endless plans. It need not be the time of the last record,
    // since a NotRising plan may end on an earlier one.
    float latest; // latest time (= MaxTimer)
    Order order;
    // Compared as plain text with the result of idsWithCounts(), so the spelling counts: the
    // letter x between id and count, one space between pairs, none at the ends. The counts must
    // add up to the count field, as 3 + 3 = 6 for plan 111.
    const char* ids; // "id×count" in rising id order
    Grain grain;
};

// Short names for the enum values, used in the rows of the table below.
constexpr Order R = Order::Rising;
constexpr Order N = Order::NotRising;
constexpr Grain ANY = Grain::Any;
constexpr Grain TENTHS = Grain::Tenths;
constexpr Grain HALVES = Grain::Halves;

// Builds a whole row from the plan number: the # turns the key into text and the two neighbouring
// literals join, so COMMON_LIST(511) is named "CheckPointInfo_511". The id text is written out
// again in CopiedPlansEqualTheirSourcesRecordForRecord to pick these rows, so both places must
// change together.
#define COMMON_LIST(key)                                                                                               \
    {                                                                                                                  \
        "CheckPointInfo_" #key, 70, 2.0f, 286.0f, R, "1x9 2x13 5x17 7x15 9x8 99x8", HALVES                             \
    }

// Every plan in kPlanData that is not marked ToAuthor needs a row here, and every row must name a
// plan that exists; the first two tests check the two directions. A plan meant to have no records
// still gets a row, with count 0 and an empty id text. Keep names unique, because findSummary()
// stops at the first match.
const Summary kSummaries[] = {
    {"CheckPointInfo_111", 6, 0.2f, 22.2f, R, "1106x3 1107x3", ANY},
    // Chapters 1 and 2, first table.
    {"CheckPointInfo_112", 40, 0.2f, 192.0f, N, "1201x6 1202x14 1203x7 1206x5 1207x8", TENTHS},
    {"CheckPointInfo_123", 76, 0.2f, 260.0f, N, "13001x7 13002x16 13003x12 13005x8 13006x10 13007x11 13009x8 13054x4",
        TENTHS},
    {"CheckPointInfo_132", 70, 0.2f, 260.0f, N, "12001x6 12002x16 12003x15 12005x6 12006x11 12007x16", TENTHS},
    {"CheckPointInfo_142", 76, 0.2f, 260.0f, R, "12001x9 12002x16 12003x15 12004x9 12005x3 12007x15 12009x9", TENTHS},
    {"CheckPointInfo_143", 76, 0.2f, 260.0f, R, "13001x9 13002x11 13003x13 13004x9 13005x3 13007x15 13009x9 13054x7",
        TENTHS},
    {"CheckPointInfo_152", 70, 0.2f, 260.0f, N, "12101x8 12102x14 12103x14 12104x2 12105x6 12106x11 12107x10 12109x5",
        TENTHS},
    {"CheckPointInfo_163", 50, 0.2f, 204.0f, N,
        "13101x7 13102x8 13103x7 13104x7 13105x4 13106x8 13107x1 13109x3 13154x5", TENTHS},
    {"CheckPointInfo_171", 35, 0.2f, 82.6f, N, "1101x9 1102x10 1103x6 1104x4 1105x6", TENTHS},
    {"CheckPointInfo_173", 72, 0.2f, 260.0f, N,
        "13101x9 13102x11 13103x11 13104x4 13105x6 13106x10 13107x11 13109x3 13154x7", TENTHS},
    {"CheckPointInfo_182", 55, 0.2f, 202.0f, N, "12201x7 12202x11 12203x9 12204x5 12205x5 12206x9 12207x9", TENTHS},
    {"CheckPointInfo_221", 33, 0.2f, 233.2f, N, "2104x10 2105x4 2111x5 2112x7 2113x5 2115x2", TENTHS},
    {"CheckPointInfo_233", 60, 0.2f, 227.3f, N, "2304x19 2305x12 2311x1 2312x7 2313x7 2314x6 2315x4 2320x4", TENTHS},
    {"CheckPointInfo_242", 52, 0.2f, 227.3f, N,
        "22004x10 22005x15 22011x6 22012x5 22013x5 22014x3 22015x3 22019x1 22020x4", TENTHS},
    {"CheckPointInfo_253", 53, 0.2f, 227.3f, N, "23004x15 23005x10 23011x6 23012x6 23013x5 23014x3 23019x3 23020x5",
        TENTHS},
    {"CheckPointInfo_262", 51, 0.2f, 199.0f, N,
        "22104x10 22105x7 22111x5 22112x8 22113x4 22114x5 22115x7 22119x3 22120x2", TENTHS},
    {"CheckPointInfo_281", 42, 0.2f, 156.3f, N, "2104x13 2108x5 2115x4 2119x4 21016x7 21017x5 21018x4", TENTHS},
    {"CheckPointInfo_283", 38, 0.2f, 151.3f, N, "23104x4 23105x10 23111x5 23112x6 23113x4 23115x1 23119x4 23120x4",
        TENTHS},
    // Chapters 3 and 4, first table.
    {"CheckPointInfo_323", 53, 0.2f, 224.4f, N, "3301x14 3302x11 3304x4 3305x14 3307x6 3353x2 3354x2", ANY},
    {"CheckPointInfo_331", 51, 0.2f, 218.2f, N, "31001x11 31002x15 31004x4 31005x17 31054x4", ANY},
    {"CheckPointInfo_332", 57, 0.2f, 204.1f, N, "32001x11 32002x8 32003x2 32004x5 32005x16 32007x6 32019x2 32054x7",
        ANY},
    {"CheckPointInfo_342", 64, 0.2f, 250.4f, N,
        "32101x11 32102x9 32103x8 32104x5 32105x9 32106x7 32107x7 32119x3 32154x5", ANY},
    {"CheckPointInfo_351", 40, 0.2f, 160.4f, N, "31201x4 31202x6 31203x6 31204x3 31205x9 31207x9 31254x3", ANY},
    {"CheckPointInfo_353", 51, 0.2f, 207.1f, N,
        "33101x5 33102x7 33103x4 33104x7 33105x9 33106x6 33107x6 33153x4 33154x3", ANY},
    {"CheckPointInfo_361", 50, 0.2f, 145.4f, R, "31201x10 31202x6 31203x3 31204x4 31205x10 31207x11 31254x6", ANY},
    {"CheckPointInfo_362", 55, 0.2f, 205.6f, R,
        "32201x9 32202x3 32203x4 32204x7 32205x12 32206x3 32207x10 32219x2 32254x5", ANY},
    {"CheckPointInfo_371", 57, 0.2f, 220.4f, N, "31301x11 31302x7 31303x5 31304x6 31305x11 31306x7 31307x7 31354x3",
        ANY},
    {"CheckPointInfo_411", 54, 0.2f, 259.1f, N, "4101x19 4102x18 4104x2 4106x15", ANY},
    {"CheckPointInfo_422", 64, 0.2f, 217.2f, N, "4201x10 4202x13 4204x5 4205x22 4207x4 4208x5 4254x5", ANY},
    {"CheckPointInfo_433", 79, 0.2f, 259.1f, N, "43001x10 43002x18 43004x7 43005x28 43007x4 43019x6 43053x3 43054x3",
        ANY},
    {"CheckPointInfo_442", 90, 0.2f, 306.9f, N, "42001x14 42002x18 42004x8 42005x28 42006x6 42007x5 42008x4 42054x7",
        ANY},
    {"CheckPointInfo_463", 58, 0.2f, 192.1f, N,
        "43101x10 43102x7 43103x1 43104x4 43105x16 43106x6 43107x6 43108x2 43153x2 43154x4", ANY},
    {"CheckPointInfo_482", 50, 0.2f, 156.1f, N, "42201x8 42202x6 42204x5 42205x10 42206x11 42207x5 42208x2 42254x3",
        ANY},
    // Chapter 1.
    {"CheckPointInfo_113", 60, 0.2f, 196.0f, N, "1301x5 1302x12 1303x12 1305x7 1306x6 1307x9 1309x6 1354x3", TENTHS},
    {"CheckPointInfo_121", 11, 0.2f, 33.3f, N, "1107x4 11006x7", TENTHS},
    {"CheckPointInfo_122", 83, 0.2f, 260.0f, N, "12001x7 12002x17 12003x15 12005x8 12006x10 12007x18 12009x8", TENTHS},
    {"CheckPointInfo_131", 19, 0.2f, 42.0f, N, "1104x2 1105x4 1106x8 1107x5", TENTHS},
    {"CheckPointInfo_133", 66, 0.2f, 260.0f, R, "13001x6 13002x16 13003x11 13005x5 13006x11 13007x11 13054x6", TENTHS},
    {"CheckPointInfo_141", 34, 0.2f, 77.8f, N, "1103x1 1104x5 1105x9 1106x10 1107x9", TENTHS},
    {"CheckPointInfo_151", 32, 0.2f, 88.4f, N, "1103x3 1104x9 1106x11 1107x9", TENTHS},
    {"CheckPointInfo_153", 70, 0.2f, 260.0f, N,
        "13101x8 13102x12 13103x9 13104x2 13105x6 13106x11 13107x10 13109x5 13154x7", TENTHS},
    {"CheckPointInfo_161", 28, 0.2f, 62.8f, N, "1101x9 1102x6 1103x3 1104x5 1105x5", TENTHS},
    {"CheckPointInfo_162", 73, 0.2f, 260.0f, N, "12101x8 12102x14 12103x14 12104x8 12105x7 12106x10 12107x10 12109x2",
        TENTHS},
    {"CheckPointInfo_172", 77, 0.2f, 262.0f, N, "12101x8 12102x12 12103x14 12104x2 12105x6 12106x10 12107x22 12109x3",
        TENTHS},
    {"CheckPointInfo_181", 46, 0.2f, 96.4f, N, "1101x14 1102x15 1103x6 1104x4 1105x7", TENTHS},
    {"CheckPointInfo_183", 58, 0.2f, 202.0f, N, "13201x7 13202x9 13203x6 13204x5 13205x5 13206x9 13207x12 13254x5",
        TENTHS},
    // Chapter 2.
    {"CheckPointInfo_211", 19, 0.2f, 88.8f, N, "2104x6 2111x6 2112x2 2113x1 2115x4", TENTHS},
    {"CheckPointInfo_212", 39, 0.2f, 157.2f, N, "2204x15 2211x6 2212x6 2213x2 2214x1 2215x7 2220x2", TENTHS},
    {"CheckPointInfo_213", 41, 0.2f, 187.3f, N, "2304x6 2305x1 2311x8 2312x6 2313x2 2314x4 2315x6 2319x3 2320x5",
        TENTHS},
    {"CheckPointInfo_222", 46, 0.2f, 233.2f, N, "22004x10 22005x7 22011x5 22012x6 22013x2 22014x3 22015x11 22020x2",
        TENTHS},
    {"CheckPointInfo_223", 58, 0.2f, 305.6f, N, "2304x15 2305x7 2311x6 2312x8 2313x6 2314x5 2315x2 2319x3 2320x6",
        TENTHS},
    {"CheckPointInfo_231", 31, 0.2f, 151.3f, N, "2104x11 2105x3 2111x5 2112x6 2113x5 2115x1", TENTHS},
    {"CheckPointInfo_232", 49, 0.2f, 200.4f, N,
        "22004x10 22005x9 22011x3 22012x6 22013x3 22014x9 22015x4 22019x3 22020x2", TENTHS},
    {"CheckPointInfo_241", 37, 0.2f, 227.3f, N, "21004x17 21011x6 21012x6 21013x5 21014x3", TENTHS},
    {"CheckPointInfo_243", 55, 0.2f, 227.3f, N, "2304x14 2305x11 2311x6 2312x6 2313x5 2314x3 2319x4 2320x6", TENTHS},
    {"CheckPointInfo_251", 40, 0.2f, 160.3f, N, "21004x16 21005x4 21011x2 21012x5 21013x6 21014x3 21015x4", TENTHS},
    {"CheckPointInfo_252", 63, 0.2f, 204.3f, N,
        "22004x22 22005x7 22011x1 22012x7 22013x7 22014x6 22015x4 22019x2 22020x7", TENTHS},
    {"CheckPointInfo_261", 32, 0.2f, 112.4f, N, "21004x10 21005x5 21011x2 21012x4 21013x4 21014x3 21015x4", TENTHS},
    {"CheckPointInfo_263", 49, 0.2f, 190.0f, N,
        "23004x6 23005x10 23011x6 23012x9 23013x5 23014x3 23015x2 23019x4 23020x4", TENTHS},
    {"CheckPointInfo_271", 51, 0.2f, 199.8f, N, "2104x18 2108x6 2111x3 2115x4 2116x8 2117x4 2118x4 2119x4", TENTHS},
    {"CheckPointInfo_272", 57, 0.2f, 208.0f, N,
        "22104x14 22105x10 22111x6 22112x6 22113x5 22114x5 22115x6 22119x3 22120x2", TENTHS},
    {"CheckPointInfo_273", 53, 0.2f, 225.0f, N,
        "23004x14 23005x11 23011x5 23012x6 23013x5 23014x3 23015x1 23019x3 23020x5", TENTHS},
    {"CheckPointInfo_282", 50, 0.2f, 159.0f, R,
        "22204x16 22205x8 22211x3 22212x5 22213x5 22214x4 22215x4 22219x3 22220x2", TENTHS},
    // Chapter 3.
    {"CheckPointInfo_311", 31, 0.2f, 149.1f, N, "3101x12 3102x7 3104x3 3105x9", TENTHS},
    {"CheckPointInfo_312", 40, 0.2f, 149.1f, N, "3201x14 3202x8 3204x3 3205x10 3219x3 3254x2", TENTHS},
    {"CheckPointInfo_313", 52, 0.2f, 210.3f, N, "3301x16 3302x11 3304x4 3305x16 3353x5", TENTHS},
    {"CheckPointInfo_321", 38, 0.2f, 224.4f, N, "3101x8 3102x9 3104x4 3105x11 3107x6", TENTHS},
    {"CheckPointInfo_322", 56, 0.2f, 224.4f, R, "3201x14 3202x12 3204x4 3205x13 3207x4 3219x5 3254x4", TENTHS},
    {"CheckPointInfo_333", 58, 0.2f, 204.1f, N, "33001x11 33002x8 33003x2 33004x5 33005x16 33007x8 33053x3 33054x5",
        TENTHS},
    {"CheckPointInfo_341", 60, 0.2f, 250.4f, N, "3104x1 31101x11 31102x9 31103x8 31104x4 31105x7 31107x14 31154x6",
        TENTHS},
    {"CheckPointInfo_343", 62, 0.2f, 250.4f, N,
        "33001x11 33002x9 33003x5 33004x6 33005x7 33006x7 33007x6 33019x3 33053x4 33054x4", TENTHS},
    {"CheckPointInfo_352", 49, 0.2f, 178.6f, N,
        "32101x5 32102x5 32103x7 32104x6 32105x10 32106x3 32107x5 32119x3 32154x5", TENTHS},
    {"CheckPointInfo_363", 62, 0.7f, 203.0f, N,
        "33101x13 33102x9 33103x4 33104x5 33105x13 33106x4 33107x7 33153x4 33154x3", TENTHS},
    {"CheckPointInfo_372", 62, 0.2f, 250.4f, N,
        "32201x11 32202x9 32203x8 32204x6 32205x7 32206x7 32207x6 32219x3 32254x5", TENTHS},
    {"CheckPointInfo_373", 52, 0.2f, 208.0f, N,
        "33201x5 33202x8 33203x4 33204x5 33205x9 33206x5 33207x9 33253x4 33254x3", TENTHS},
    {"CheckPointInfo_381", 49, 0.2f, 150.4f, R, "31401x11 31402x6 31403x2 31404x5 31405x10 31406x4 31407x7 31454x4",
        TENTHS},
    {"CheckPointInfo_382", 44, 0.2f, 145.4f, N, "32301x10 32303x3 32304x4 32305x10 32306x1 32307x8 32319x2 32354x6",
        TENTHS},
    {"CheckPointInfo_383", 49, 0.2f, 145.4f, N,
        "33201x10 33202x6 33203x3 33204x4 33205x10 33206x4 33207x7 33253x3 33254x2", TENTHS},
    // Chapter 4.
    {"CheckPointInfo_412", 65, 0.2f, 259.1f, N, "4201x12 4202x11 4204x3 4205x28 4207x8 4254x3", TENTHS},
    {"CheckPointInfo_413", 68, 0.2f, 259.1f, N, "4301x12 4302x11 4304x3 4305x28 4307x8 4353x6", TENTHS},
    {"CheckPointInfo_421", 49, 0.2f, 214.3f, R, "4101x13 4102x16 4104x4 4106x3 4107x8 4108x5", TENTHS},
    {"CheckPointInfo_423", 69, 0.2f, 217.2f, N, "4301x10 4302x13 4304x5 4305x22 4307x4 4308x5 4319x5 4353x3 4354x2",
        TENTHS},
    {"CheckPointInfo_431", 73, 0.2f, 259.1f, N, "4101x11 4102x17 4104x7 4105x28 4107x4 4108x6", TENTHS},
    {"CheckPointInfo_432", 78, 0.2f, 259.1f, N, "4201x10 4202x18 4204x7 4205x28 4207x4 4208x6 4254x5", TENTHS},
    {"CheckPointInfo_441", 78, 0.2f, 306.1f, N, "41001x13 41002x17 41004x6 41005x28 41006x6 41007x4 41008x4", TENTHS},
    {"CheckPointInfo_443", 89, 0.2f, 306.1f, N,
        "43001x14 43002x18 43003x7 43004x7 43005x22 43006x5 43007x5 43019x4 43053x3 43054x4", TENTHS},
    {"CheckPointInfo_451", 59, 0.2f, 200.8f, N,
        "41101x8 41102x7 41103x5 41104x3 41105x14 41106x10 41107x6 41108x3 41154x3", TENTHS},
    {"CheckPointInfo_452", 83, 0.2f, 256.1f, N, "42001x5 42002x12 42004x8 42005x16 42006x16 42007x16 42008x4 42054x6",
        TENTHS},
    {"CheckPointInfo_453", 78, 0.2f, 256.1f, N,
        "43101x13 43102x12 43104x8 43105x16 43106x10 43107x8 43108x4 43153x4 43154x3", TENTHS},
    {"CheckPointInfo_461", 50, 0.2f, 156.1f, N,
        "41101x2 41102x6 41103x6 41104x5 41105x10 41106x11 41107x6 41108x1 41154x3", TENTHS},
    {"CheckPointInfo_462", 62, 0.2f, 192.1f, N, "42101x9 42102x7 42104x6 42105x13 42106x13 42107x7 42108x2 42154x5",
        TENTHS},
    {"CheckPointInfo_471", 90, 0.2f, 269.3f, N,
        "41201x14 41202x10 41203x3 41204x8 41205x20 41206x16 41207x8 41208x4 41254x7", TENTHS},
    {"CheckPointInfo_472", 84, 0.2f, 256.1f, N, "42101x8 42102x11 42104x8 42105x14 42106x17 42107x17 42108x3 42154x6",
        TENTHS},
    {"CheckPointInfo_473", 86, 0.2f, 258.1f, N,
        "43201x11 43202x13 43203x2 43204x8 43205x16 43206x21 43207x7 43208x4 43253x3 43254x1", TENTHS},
    {"CheckPointInfo_479", 25, 0.2f, 111.0f, N, "1304x14 3353x3 3354x2 43304x6", TENTHS},
    {"CheckPointInfo_481", 55, 0.2f, 172.1f, N, "41301x9 41302x7 41304x5 41305x11 41306x10 41307x5 41308x3 41354x5",
        TENTHS},
    {"CheckPointInfo_483", 50, 0.2f, 156.1f, N,
        "43201x8 43202x6 43204x5 43205x10 43206x11 43207x5 43208x2 43253x2 43254x1", TENTHS},
    // Chapters 5 and 6.
    COMMON_LIST(511),
    COMMON_LIST(512),
    COMMON_LIST(513),
    COMMON_LIST(521),
    COMMON_LIST(522),
    COMMON_LIST(523),
    COMMON_LIST(531),
    COMMON_LIST(532),
    COMMON_LIST(533),
    COMMON_LIST(541),
    COMMON_LIST(542),
    COMMON_LIST(543),
    COMMON_LIST(551),
    COMMON_LIST(552),
    COMMON_LIST(553),
    COMMON_LIST(561),
    COMMON_LIST(562),
    COMMON_LIST(563),
    COMMON_LIST(613),
    COMMON_LIST(623),
    COMMON_LIST(633),
    COMMON_LIST(643),
    {"CheckPointInfo_611", 19, 2.9f, 54.9f, R, "21x2 22x2 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_612", 19, 4.5f, 82.4f, R, "21x2 22x2 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_621", 19, 3.0f, 57.8f, N, "21x2 22x3 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_622", 19, 4.5f, 86.7f, N, "21x2 22x3 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_631", 13, 2.9f, 57.4f, R, "21x2 25x2 26x2 27x4 28x3", TENTHS},
    {"CheckPointInfo_632", 13, 4.4f, 86.1f, R, "21x2 25x2 26x2 27x4 28x3", TENTHS},
    {"CheckPointInfo_641", 13, 2.9f, 54.0f, R, "21x1 22x2 25x2 26x2 27x3 28x3", TENTHS},
    {"CheckPointInfo_642", 13, 4.4f, 81.0f, R, "21x1 22x2 25x2 26x2 27x3 28x3", TENTHS},
    {"CheckPointInfo_651", 23, 3.8f, 89.1f, N, "21x2 22x1 24x2 25x3 26x4 27x5 28x6", TENTHS},
    {"CheckPointInfo_652", 17, 5.7f, 83.1f, R, "21x2 22x1 24x1 25x2 26x3 27x3 28x5", TENTHS},
    {"CheckPointInfo_653", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_661", 25, 2.9f, 86.1f, N, "21x1 22x3 24x2 25x3 26x4 27x6 28x6", TENTHS},
    {"CheckPointInfo_662", 19, 4.4f, 90.0f, R, "21x1 22x3 24x1 25x2 26x3 27x4 28x5", TENTHS},
    {"CheckPointInfo_663", 70, 2.0f, 286.0f, R, "2x69 22x1", HALVES},
    // Endless plans and the online battle.
    {"CheckPointInfo_Endless_1", 3, 0.2f, 30.0f, R, "90103x3", ANY},
    {"CheckPointInfo_Endless_2", 4, 0.2f, 35.0f, R, "90103x2 90104x2", ANY},
    {"CheckPointInfo_Endless_3", 4, 0.2f, 40.0f, R, "90103x1 90104x3", ANY},
    {"CheckPointInfo_Endless_4", 4, 0.2f, 45.0f, R, "90103x2 90653x2", ANY},
    {"CheckPointInfo_Endless_5", 4, 0.2f, 40.0f, R, "90104x2 90654x2", ANY},
    {"CheckPointInfo_Endless_6", 4, 0.2f, 45.0f, R, "90104x2 90107x2", ANY},
    {"CheckPointInfo_Endless_7", 4, 0.2f, 40.0f, R, "90653x2 90654x2", ANY},
    {"CheckPointInfo_Endless_8", 4, 0.2f, 40.2f, N, "90107x2 90654x2", ANY},
    {"CheckPointInfo_Endless_9", 13, 2.0f, 70.0f, R, "90603x1 90604x3 90605x3 90607x6", ANY},
    {"CheckPointInfo_Endless_10", 14, 2.0f, 70.0f, N, "90601x1 90602x3 90603x1 90604x2 90606x3 90607x2 90608x1 90654x1",
        ANY},
    {"CheckPointInfo_Endless_11", 23, 2.0f, 108.0f, N, "90601x3 90602x2 90605x3 90606x10 90608x1 90653x1 90654x3", ANY},
    {"CheckPointInfo_Endless_12", 23, 2.0f, 108.0f, N, "90601x4 90604x9 90605x3 90608x1 90654x6", ANY},
    {"CheckPointInfo_Endless_13", 17, 2.0f, 70.0f, N, "90603x7 90605x1 90608x4 90653x2 90654x3", ANY},
    {"CheckPointInfo_Endless_14", 23, 2.0f, 100.0f, N,
        "90601x2 90602x5 90603x1 90604x3 90605x3 90606x1 90607x2 90608x2 90653x2 90654x2", ANY},
    {"CheckPointInfo_Endless_15", 23, 2.0f, 89.0f, N,
        "90101x1 90105x1 90602x5 90603x1 90604x3 90606x3 90607x4 90608x2 90653x2 90654x1", ANY},
    {"CheckPointInfo_PVP_1", 23, 12.0f, 110.0f, N,
        "80601x2 80602x5 80603x1 80604x3 80605x3 80606x1 80607x2 80608x2 80653x2 80654x2", ANY},
    // Air-force waves.
    {"CheckPointInfo_HitAirForce_1", 7, 0.2f, 10.8f, R, "99998x2 99999x5", TENTHS},
    {"CheckPointInfo_HitAirForce_2", 7, 0.2f, 10.9f, R, "99996x1 99997x6", TENTHS},
    {"CheckPointInfo_HitAirForce_3", 10, 0.2f, 15.8f, R, "99993x5 99994x1 99995x4", TENTHS},
    {"CheckPointInfo_HitAirForce_4", 7, 0.2f, 10.8f, R, "99998x2 99999x5", TENTHS},
    {"CheckPointInfo_HitAirForce_5", 7, 0.2f, 10.9f, R, "99996x1 99997x6", TENTHS},
    {"CheckPointInfo_HitAirForce_6", 10, 0.2f, 15.8f, R, "99993x5 99994x1 99995x4", TENTHS},
    {"CheckPointInfo_HitAirForce_7", 6, 0.2f, 9.2f, R, "99998x4 99999x2", TENTHS},
    {"CheckPointInfo_HitAirForce_8", 5, 0.2f, 12.7f, R, "99997x5", TENTHS},
    {"CheckPointInfo_HitAirForce_9", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_10", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_11", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_12", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_13", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_14", 0, 0, 0, R, "", ANY},
    {"CheckPointInfo_HitAirForce_15", 0, 0, 0, R, "", ANY},
    // The fire boss's escort by difficulty.
    {"FireManEscort_1", 29, 0.2f, 156.2f, N, "4181x17 4182x7 4183x5", TENTHS},
    {"FireManEscort_2", 27, 0.2f, 126.2f, R, "4281x17 4282x7 4283x3", TENTHS},
    {"FireManEscort_3", 27, 0.2f, 126.2f, R, "4381x17 4382x7 4383x3", TENTHS},
};

// Boss ids of the level-8 plans by chapter (rows) and difficulty (columns).
const int kBossIds[4][3] = {{992, 9922, 9923}, {993, 9932, 9933}, {994, 9942, 9943}, {991, 9912, 9913}};

// Returns a pointer into the static table, valid for the whole run, or null when the plan has no
// row. Callers test for null and report it themselves.
const Summary* findSummary(const std::string& name)
{
    // A linear search is enough for a table of this size, and the rows can stay grouped by chapter
    // because nothing relies on their order here.
    for (const auto& s : kSummaries) {
        if (name == s.name)
            return &s;
    }
    return nullptr;
}

// Turns the stored rows of a plan into the form the checks work on. Record order is kept, since
// the order checks and the record numbers in the messages depend on it. Only id and time come from
// the data; the other three fields get the fixed values 1, 0 and 0.
std::vector<RecordView> dataRecords(const wavetest::PlanDataEntry& e)
{
    // Times are stored as text and parsed by strtof, which gives the nearest float under the usual
    // "C" locale. Text without a number gives 0 rather than an error; the earliest-time check
    // would notice that, as no row with records expects a first time of 0.
    std::vector<RecordView> out;
    // With a count of 0 the loop does not touch e.records, so an empty plan simply yields an empty
    // list.
    for (int i = 0; i < e.count; ++i)
        out.push_back({e.records[i].id, std::strtof(e.records[i].time, nullptr), 1, 0, 0});
    return out;
}

// Writes the records as the id text of a summary row. Three records of 1106 and three of 1107, in
// whatever order they are written, give "1106x3 1107x3". An empty list gives an empty text.
std::string idsWithCounts(const std::vector<RecordView>& records)
{
    // The map sorts by number, not by text, and the rows rely on that: 2119 comes before 21016 in
    // plan 281, while a text sort would put 21016 even before 2104.
    std::map<int, int> counts;
    for (const auto& r : records)
        ++counts[r.id];
    std::ostringstream out;
    // The write position is still 0 for the first pair, so the separating space goes before each
    // pair but the first and none is left at the end.
    for (const auto& [id, n] : counts)
        out << (out.tellp() > 0 ? " " : "") << id << "x" << n;
    return out.str();
}

// Within one unit in the last place of a whole multiple of the step (0.1 or 0.5).
bool onGrain(float t, float steps)
{
    // Rounds to the nearest step in double and narrows to float once, at the end. For 5.6 with 10
    // steps: about 55.999999 rounds to 56, and 56 / 10 gives 5.6f again. With 2 steps the same
    // time gives 11.2, rounded to 11, so 5.5, and the time is refused.
    float nearest = static_cast<float>(std::round(static_cast<double>(t) * steps) / steps);
    // The 1e9f values only give nextafter a direction, up or down; they are not limits on the
    // time. Because both arguments are float, the step is one float unit, which is the tolerance
    // wanted here.
    return t == nearest || std::nextafter(nearest, 1e9f) == t || std::nextafter(nearest, -1e9f) == t;
}

// Campaign key of a class name, or 0.
int campaignKey(const std::string& name)
{
    // The digits of the key are chapter, level and difficulty: 482 is chapter 4, level 8,
    // difficulty 2. Callers take it apart with key / 100, key / 10 % 10 and key % 10.
    const std::string prefix = "CheckPointInfo_";
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix. Names such as FireManEscort_1 leave here.
    if (name.rfind(prefix, 0) != 0)
        return 0;
    const std::string rest = name.substr(prefix.size());
    // Endless, PVP and HitAirForce plans share the prefix but go on with letters, so they get 0 as
    // well. The check also keeps stoi below from throwing on text that is no number, or from
    // reading only the leading digits of a mixed name.
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // stoi throws when the digits do not fit an int; the three-digit plan numbers are far below
    // that.
    return std::stoi(rest);
}

// The fixture holds no data, only helpers for the tests. fail() reports with ADD_FAILURE, which
// does not end the test, so one run lists the broken rules of many plans. The source position
// gtest prints is that of the helper, which is why each message must carry the plan name itself.
class PlanValidator : public ::testing::Test {
protected:
    // One failure line per broken rule, naming the plan.
    void fail(const std::string& plan, const std::string& rule) { ADD_FAILURE() << plan << ": " << rule; }

    // Looks only at its arguments, so the test with deliberately broken plans can run it on
    // changed records. That test also searches for parts of these messages, for instance "order:
    // expected not rising"; rewording one here can break a case there.
    void checkSummary(const std::string& name, const std::vector<RecordView>& records, const Summary& s)
    {
        // A wrong count ends the check at once. The id text would differ too, and often the times,
        // so going on would mostly repeat the same fault in other words.
        if (static_cast<int>(records.size()) != s.count) {
            fail(name, "count " + std::to_string(records.size()) + ", expected " + std::to_string(s.count));
            return;
        }
        // Needed before records[0] is read below. At this point an empty list has already matched
        // a row with count 0, so there is nothing left to compare.
        if (records.empty())
            return;
        // Both start from the first record and not from 0, because 0 would win every min() and the
        // earliest time would come out as 0.
        float first = records[0].time, latest = records[0].time;
        bool rising = true;
        for (std::size_t i = 0; i < records.size(); ++i) {
            first = std::min(first, records[i].time);
            latest = std::max(latest, records[i].time);
            // Comparing each record with the one before is enough to judge the whole list. The
            // strict < lets several records share a time without breaking the order: 2, 2, 5 is
            // rising, 2, 5, 4 is not.
            if (i > 0 && records[i].time < records[i - 1].time)
                rising = false;
        }
        if (first != s.first)
            fail(name,
                "earliest time " + wavetest::shortestText(first) + ", expected " + wavetest::shortestText(s.first));
        if (latest != s.latest)
            fail(name,
                "latest time " + wavetest::shortestText(latest) + ", expected " + wavetest::shortestText(s.latest));
        // Checked in both directions: a Rising plan with a step back fails, and so does a
        // NotRising plan whose records are all in order. The flag thus guards the written order of
        // the data.
        if (rising != (s.order == Order::Rising))
            fail(name, std::string("order: expected ") + (s.order == Order::Rising ? "rising" : "not rising"));
        // One comparison covers a missing id, an extra id and a wrong count, and the message
        // prints both texts so that they can be laid side by side.
        if (idsWithCounts(records) != s.ids)
            fail(name, "ids " + idsWithCounts(records) + ", expected " + s.ids);
        // A loop of its own, so that each record off the grain is named. Numbers in the messages
        // start at 1: index 0 is reported as record 1.
        for (std::size_t i = 0; i < records.size(); ++i) {
            const float t = records[i].time;
            if (s.grain == Grain::Tenths && !onGrain(t, 10))
                fail(name, "record " + std::to_string(i + 1) + " time " + wavetest::shortestText(t) + " is no tenth");
            if (s.grain == Grain::Halves && !onGrain(t, 2))
                fail(name,
                    "record " + std::to_string(i + 1) + " time " + wavetest::shortestText(t) +
                        " is no whole or half second");
        }
    }
};

// Walks all plan data and not the summary table, so a plan that was added without a row is found.
// Each plan passes the id and time checks, then the boss rule, then its state, and only plans with
// a settled state reach checkSummary().
TEST_F(PlanValidator, EveryPlanKeepsItsTableFacts)
{
    e2d::AutoreleasePool pool("validator");
    e2d::__Dictionary* monsters = GameConfig::getInstance()->getMonsterDtoDic();
    // Fatal on purpose: the dictionary is used for every record below, and going on without it
    // would call through a null pointer.
    ASSERT_NE(monsters, nullptr);
    std::vector<std::string> toAuthor;
    for (std::size_t i = 0; i < wavetest::kPlanDataCount; ++i) {
        const auto& e = wavetest::kPlanData[i];
        const std::string name = e.name;
        const auto records = dataRecords(e);
        for (const auto& r : records) {
            // The monster dictionary is keyed by the id as decimal text, hence to_string. A
            // missing row is reported for each record that uses the id, so one wrong id can give
            // several lines.
            if (!monsters->objectForKey(std::to_string(r.id)))
                fail(name, "monster id " + std::to_string(r.id) + " has no monster row");
            // isfinite is needed beside the sign test: strtof turns too large a number into
            // infinity and accepts "nan", and a NaN is not less than 0.
            if (!std::isfinite(r.time) || r.time < 0)
                fail(name, "time " + std::to_string(r.time) + " out of range");
        }
        // A bossId of 0 means no boss and is not looked up.
        if (e.bossId && !monsters->objectForKey(std::to_string(e.bossId)))
            fail(name, "boss id " + std::to_string(e.bossId) + " has no monster row");

        // Boss records belong to level 8 of chapters 1 to 4 only, with the chapter's boss.
        const int key = campaignKey(name);
        // Takes the key apart: 482 gives 4, 8 and 2 and is a boss level, 479 has level 7 and is
        // not. The key 0 of endless and other plans fails the first comparison. The bounds on
        // chapter and difficulty also keep the index into kBossIds inside the table.
        const bool bossLevel = key / 100 >= 1 && key / 100 <= 4 && key / 10 % 10 == 8 && key % 10 >= 1 && key % 10 <= 3;
        if (e.state == PlanState::Written) {
            // For key 482 this reads row 3, column 1, which is 9912; for 181 it reads row 0,
            // column 0, which is 992. All other plans expect 0, so a boss on an ordinary level
            // fails just as a missing one does on level 8.
            const int expected = bossLevel ? kBossIds[key / 100 - 1][key % 10 - 1] : 0;
            if (e.bossId != expected)
                fail(name, "boss id " + std::to_string(e.bossId) + ", expected " + std::to_string(expected));
        } else if (e.bossId) {
            fail(name, "a plan without records has a boss");
        }

        // A plan in this state is held only to the rules in this block. It is gathered in the list
        // and still makes the test fail after the loop, with one line for all such plans.
        if (e.state == PlanState::ToAuthor) {
            toAuthor.push_back(name);
            const bool mayWait = key == 479 || (key / 100 >= 1 && key / 100 <= 4);
            if (!mayWait)
                fail(name, "only campaign plans of chapters 1 to 4 and 479 may wait for their data");
            if (e.count != 0)
                fail(name, "a plan still to author holds records");
            // Skips the summary checks, which would only add a message about a row that such a
            // plan must not have.
            continue;
        }
        const Summary* s = findSummary(name);
        if (!s) {
            fail(name, "no summary row to check it against");
            continue;
        }
        // Compares two yes-or-no answers: declared Empty and zero records in the row must go
        // together. The count of 0 in the message choice tells which side is wrong.
        if ((e.state == PlanState::Empty) != (s->count == 0))
            fail(name, s->count == 0 ? "must be declared empty" : "declared empty but its table gives records");
        checkSummary(name, records, *s);
    }
    // Every plan has its data: none is left to author.
    std::string list;
    // sizeof counts the closing zero of the literal, so the 1 is taken off to get the 15
    // characters of the prefix. CheckPointInfo_213 appears in the list as 213.
    for (const auto& n : toAuthor)
        list += " " + n.substr(sizeof("CheckPointInfo_") - 1);
    EXPECT_TRUE(toAuthor.empty()) << "wave plans still to author:" << list;
}

// The opposite direction of the test above. A row whose name is mistyped would otherwise just not
// be found, and its facts would check nothing.
TEST_F(PlanValidator, SummaryRowsNameRealPlans)
{
    for (const auto& s : kSummaries) {
        const auto* e = wavetest::findPlanData(s.name);
        if (!e)
            fail(s.name, "summary row of a plan that does not exist");
        else if (e->state == PlanState::ToAuthor)
            fail(s.name, "summary row of a plan without data");
    }
}

TEST_F(PlanValidator, CopiedPlansEqualTheirSourcesRecordForRecord)
{
    // A plan that does not exist gives an empty list, so the comparisons below report it as a
    // difference in length or content and need no null test of their own.
    auto records = [](const char* name) {
        const auto* e = wavetest::findPlanData(name);
        return e ? dataRecords(*e) : std::vector<RecordView>{};
    };
    auto same = [&](const char* a, const char* b) {
        auto ra = records(a), rb = records(b);
        // The test for emptiness matters: two misspelled names would give two empty lists, and
        // those would count as equal.
        bool equal = ra.size() == rb.size() && !ra.empty();
        // Stops at the first difference. The bound of ra alone is enough for both lists, because
        // equal can be true here only when their sizes match. Times are compared exactly, as a
        // copy should have the same values.
        for (std::size_t i = 0; equal && i < ra.size(); ++i)
            equal = ra[i].id == rb[i].id && ra[i].time == rb[i].time;
        if (!equal)
            fail(a, std::string("must equal ") + b + " record for record");
    };
    // Picks the rows made by COMMON_LIST by their id text. Plan 511 is among them and is compared
    // with itself, which shows only that it has records.
    for (const auto& s : kSummaries) {
        if (std::string(s.ids) == "1x9 2x13 5x17 7x15 9x8 99x8")
            same(s.name, "CheckPointInfo_511");
    }
    same("CheckPointInfo_HitAirForce_2", "CheckPointInfo_HitAirForce_5");
    same("CheckPointInfo_HitAirForce_6", "CheckPointInfo_HitAirForce_3");

    // 663: the chapter-5 list's times, id 22 first and 2 after.
    auto common = records("CheckPointInfo_511"), own = records("CheckPointInfo_663");
    // A difference in length is reported once here; the loop then runs over the shorter length, so
    // it still names differing records without reading past the end.
    if (own.size() != common.size())
        fail("CheckPointInfo_663", "must have the chapter-5 list's length");
    for (std::size_t i = 0; i < std::min(own.size(), common.size()); ++i) {
        if (own[i].time != common[i].time)
            fail("CheckPointInfo_663", "record " + std::to_string(i + 1) + " time");
        // Only index 0 may hold 22; the other records must hold 2. This fixes the position, which
        // the row's text "2x69 22x1" cannot do.
        if (own[i].id != (i == 0 ? 22 : 2))
            fail("CheckPointInfo_663", "record " + std::to_string(i + 1) + " id");
    }

    // Endless_14: the online plan with every id + 10000 and every time - 10 s.
    auto pvp = records("CheckPointInfo_PVP_1"), e14 = records("CheckPointInfo_Endless_14");
    if (pvp.size() != e14.size())
        fail("CheckPointInfo_Endless_14", "must have PVP_1's length");
    for (std::size_t i = 0; i < std::min(pvp.size(), e14.size()); ++i) {
        // Id 80601 must become 90601, and a time of 12 s must become 2 s. The exact comparison
        // fits times that a float holds exactly, such as whole and half seconds. With tenths it
        // would fail even for a right pair: 15.6f - 10.0f differs from 5.6f in its last bits.
        if (e14[i].id != pvp[i].id + 10000 || e14[i].time != pvp[i].time - 10.0f)
            fail("CheckPointInfo_Endless_14", "record " + std::to_string(i + 1) + " is not PVP_1's shifted");
    }

    // The hard escort: the normal one's times with ids + 100.
    auto normal = records("FireManEscort_2"), hard = records("FireManEscort_3");
    if (normal.size() != hard.size())
        fail("FireManEscort_3", "must have FireManEscort_2's length");
    for (std::size_t i = 0; i < std::min(normal.size(), hard.size()); ++i) {
        // Ids 4281, 4282 and 4283 must reappear as 4381, 4382 and 4383 at the same positions. The
        // times are copied and not shifted, so equality is exact.
        if (hard[i].id != normal[i].id + 100 || hard[i].time != normal[i].time)
            fail("FireManEscort_3", "record " + std::to_string(i + 1) + " is not FireManEscort_2's raised by 100");
    }

    // 611 and 621 share ten records (same time and id).
    auto a = records("CheckPointInfo_611"), b = records("CheckPointInfo_621");
    // Counts matching pairs, each true comparison adding 1, wherever the two records stand in
    // their plans. A record written twice in one plan would count twice.
    int shared = 0;
    for (const auto& x : a)
        for (const auto& y : b)
            shared += x.id == y.id && x.time == y.time;
    if (shared != 10)
        fail("CheckPointInfo_611", "shares " + std::to_string(shared) + " records with 621, expected 10");
}

TEST_F(PlanValidator, SummaryEndlessPlansUseTheSharedTimes)
{
    // Plans 10 and 12 to 15 put their ids on ten shared times and go out of order by 3 to 5 s.
    const float shared[] = {2.0f, 5.5f, 15.0f, 17.0f, 21.0f, 32.0f, 33.0f, 37.0f, 50.0f, 59.0f};
    // Plan 11 is not in this list, so neither the shared times nor the 3 to 5 s rule is asked of
    // it.
    for (int n : {10, 12, 13, 14, 15}) {
        const std::string name = "CheckPointInfo_Endless_" + std::to_string(n);
        const auto* e = wavetest::findPlanData(name);
        // Ends the whole test when a plan is missing, as the pointer is read on the next line; the
        // later plans in the list are then not checked.
        ASSERT_NE(e, nullptr) << name;
        auto records = dataRecords(*e);
        for (float t : shared) {
            // Exact equality is fine here: the shared times are whole or half seconds, which a
            // float holds without rounding.
            bool found = std::any_of(records.begin(), records.end(), [t](const RecordView& r) { return r.time == t; });
            if (!found)
                fail(name, "no record at the shared time " + wavetest::shortestText(t));
        }
        for (std::size_t i = 1; i < records.size(); ++i) {
            // Positive only when this record is earlier than the one before. After 62 s, a record
            // at 59 s goes back by 3 and passes, while one at 61 s goes back by 1 and fails. Equal
            // or later times are not limited.
            float back = records[i - 1].time - records[i].time;
            if (back > 0 && (back < 3.0f || back > 5.0f))
                fail(name,
                    "record " + std::to_string(i + 1) + " is out of order by " + wavetest::shortestText(back) +
                        " s, not 3 to 5 s");
        }
    }
}

// Drives GameConfig through its own calls instead of reading the plan data, so it checks what the
// game gets after choosing a level or an endless wave. The expected value comes from the summary
// row.
TEST_F(PlanValidator, MaxTimerIsTheLatestSpawnOfEveryStoredPlan)
{
    e2d::AutoreleasePool pool("max timer");
    // Serves all rows in turn, so each init call has to replace the timer of the plan before it.
    // The empty plan 653 shows this: it follows 652 with 83.1 s and must report 0.
    GameConfig* config = GameConfig::create();
    for (const auto& s : kSummaries) {
        const std::string name = s.name;
        // The key is declared in the condition, so 0 counts as false and sends the other plan
        // names to the endless branch. For key 482 the setters below get 4, 8 and 2.
        if (const int key = campaignKey(name)) {
            auto* dto = CheckPointDTO::create();
            dto->setChapterID(key / 100);
            dto->setCheckPointID(key / 10 % 10);
            dto->setDifficultLevel(key % 10);
            // The choice has to be complete and set before initWaveInfo() is called, since that
            // call takes no argument to tell it the plan.
            config->setChoosedDto(dto);
            config->initWaveInfo();
        } else if (name.rfind("CheckPointInfo_Endless_", 0) == 0) {
            // The wave count starts at 0 while the plan names start at 1: Endless_1 is reached
            // with 0 and Endless_15 with 14. The substr cuts off the prefix without its closing
            // zero.
            config->setEndlessWaveCount(std::stoi(name.substr(sizeof("CheckPointInfo_Endless_") - 1)) - 1);
            config->initEndlessWaveInfo();
        } else {
            // Online battle, air-force and escort rows are skipped, as neither of the two init
            // calls above is used for them.
            continue;
        }
        const float expected = s.count ? s.latest : 0.0f;
        if (config->getMaxTimer() != expected)
            fail(name,
                "MaxTimer " + wavetest::shortestText(config->getMaxTimer()) + ", expected " +
                    wavetest::shortestText(expected));
    }
    // Drops the last chosen object while the pool is still in scope, so the config does not keep
    // it beyond the test.
    config->setChoosedDto(nullptr);
}

// The plans of the six level tables as the data gives them, 111 beside them.
wavetest::CampaignPlans campaignPlans()
{
    // Returned by value and built anew on each call, which lets the test with broken plans change
    // its copy without touching the next case.
    wavetest::CampaignPlans plans;
    std::vector<int> keys = wavetest::campaignTableKeys();
    // 111 has a row in the summary table but is not among the keys of the level tables, so it is
    // added by hand.
    keys.push_back(111);
    for (int key : keys) {
        // A key without plan data is left out silently; the size check in
        // CampaignPlansKeepTheRulesOfTheirTables is what makes such a gap visible.
        if (const auto* e = wavetest::findPlanData("CheckPointInfo_" + std::to_string(key)))
            plans[key] = dataRecords(*e);
    }
    return plans;
}

TEST_F(PlanValidator, CampaignPlansKeepTheRulesOfTheirTables)
{
    const auto plans = campaignPlans();
    // 96 table keys, and 97 plans once 111 is added. The counts guard against a test that passes
    // because keys or plans are missing. Adding a plan to the tables means raising both.
    EXPECT_EQ(wavetest::campaignTableKeys().size(), 96u);
    EXPECT_EQ(plans.size(), 97u);
    // An empty result is success. Each line already names its plan and rule, so it is reported as
    // it stands.
    for (const auto& line : wavetest::checkCampaignTables(plans))
        ADD_FAILURE() << line;
}

// Shows that the checks can fail. Each case spoils one plan in a known way and expects a certain
// message, from the table rules or from the summary row. When a rule's wording or a plan's data
// changes, the case tied to it must follow.
TEST_F(PlanValidator, TheTableRulesRefuseBrokenPlansNamingPlanRecordAndRule)
{
    using Records = wavetest::PlanRecords;
    const struct {
        // The plan to spoil, which need not be the one named in the message: changing 142 is
        // expected to raise a failure for 143, which must copy it.
        int key;
        // A plain function pointer is enough because the lambdas capture nothing. Each changes the
        // records in place, with indexes from 0, so r[1] is the record that messages call record
        // 2.
        void (*breakIt)(Records&);
        // Only a part of the message is needed, since it is searched for as a substring. The case
        // for 362 uses this to leave out the record number and the time.
        const char* expected;
    } cases[] = {
        // A typed list put into time order breaks its table's order flag.
        {283,
            [](Records& r) { std::stable_sort(r.begin(), r.end(), [](auto& a, auto& b) { return a.time < b.time; }); },
            "CheckPointInfo_283: order: expected not rising"},
        // Chapter 1's normal plans keep to whole seconds but for the named times.
        {122, [](Records& r) { r[1].time = 5.6f; }, "CheckPointInfo_122 record 2: 5.6 s is no whole second"},
        // A second record before 1 s.
        {121, [](Records& r) { r[1].time = 0.7f; },
            "CheckPointInfo_121 record 2: the first record is at 0.2 s and the only one before 1 s"},
        // The 28.1 s pair of 331 written the other way round.
        {331, [](Records& r) { std::swap(r[7], r[8]); },
            "CheckPointInfo_331 record 8: the records at 28.1 s must be 31002/31054 in that order"},
        // A wizard moved out of its block.
        {442, [](Records& r) { std::swap(r[78], r[10]); },
            "CheckPointInfo_442 record 79: records 79 to 85 must be the wizards"},
        // One more record out of order than the table gives.
        {421, [](Records& r) { std::swap(r[20], r[21]); },
            "CheckPointInfo_421: 1 records written after a later one, its table gives 0"},
        // One record of 453 moved off a time it shares with 452.
        {453, [](Records& r) { r.back().time = 244.4f; },
            "CheckPointInfo_453 record 78: the last written record is at 244.4"},
        // A record repeated, and a plan with two records sharing a time its table does not name.
        {262, [](Records& r) { r[5] = r[4]; }, "CheckPointInfo_262 record 6: repeats a record"},
        {362, [](Records& r) { r[10].time = r[9].time; }, "records share the time"},
        // The long pause of 2-1 hard widened.
        {213,
            [](Records& r) {
                // All records at 165.7 s move together, so none stays behind to keep the old
                // pause. The latest time of the plan is 187.3 s, and 187.3 - 165.6 gives the 21.7
                // in the expected text, where 165.7 gives 21.6.
                for (auto& x : r)
                    if (x.time == 165.7f)
                        x.time = 165.6f;
            },
            "CheckPointInfo_213: its largest pause is 21.7"},
        // A named time moved.
        {233,
            [](Records& r) {
                // Moves only id 2320; other records at 115 s stay. The new time 115.5 is still a
                // whole tenth, so the grain check has nothing to say and the rule on the named
                // times has to catch it.
                for (auto& x : r)
                    if (x.time == 115.0f && x.id == 2320)
                        x.time = 115.5f;
            },
            "CheckPointInfo_233: id 2320 must stand at 45,75,115,165 s only"},
        // 143 must follow 142 record for record.
        {142, [](Records& r) { r[2].id = 12009 == r[2].id ? 12001 : 12009; },
            "CheckPointInfo_143 record 3: must be record 3 of CheckPointInfo_142"},
    };
    for (const auto& c : cases) {
        // Adds the expected text to each failure reported in this round of the loop, which tells
        // the cases apart.
        SCOPED_TRACE(c.expected);
        auto plans = campaignPlans();
        // The plans must pass before one is spoiled. Otherwise the expected message might have
        // been there from the start and would prove nothing about the change.
        ASSERT_TRUE(wavetest::checkCampaignTables(plans).empty());
        c.breakIt(plans[c.key]);
        std::vector<std::string> failures = wavetest::checkCampaignTables(plans);
        // The row checks run on the same records.
        const Summary* s = findSummary("CheckPointInfo_" + std::to_string(c.key));
        ASSERT_NE(s, nullptr);
        {
            ::testing::TestPartResultArray rowFailures;
            {
                ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &rowFailures);
                // While the reporter above exists, failures from this thread go into rowFailures
                // and do not fail the test. Its block must close before the checks below, or their
                // own failures would be caught too.
                checkSummary(s->name, plans[c.key], *s);
            }
            for (int i = 0; i < rowFailures.size(); ++i)
                failures.push_back(rowFailures.GetTestPartResult(i).message());
        }
        // One match is enough, and further messages are allowed, because a single change can break
        // several rules: moving a record may upset its order, its grain and its latest time at
        // once.
        const bool named = std::any_of(failures.begin(), failures.end(),
            [&](const std::string& f) { return f.find(c.expected) != std::string::npos; });
        // Gathers all messages for the failure text, so a case that misses its rule shows what was
        // reported instead.
        std::string all;
        for (const auto& f : failures)
            all += "\n  " + f;
        EXPECT_TRUE(named) << "failures:" << all;
    }
}

} // namespace
