/*
 * Checks the campaign's spawn plans against regularities entered by hand and reports each
 * deviation as a line of text. Every row of kNotes is looked up in the caller's map and its plan
 * checked alone: first the general rules, then the row's own notes, then the rules of its table.
 * After that come the pairs of kShares and the comparisons across whole tables. All checks append
 * to one list of failures, so an empty result means no rule was broken. Times are mostly compared
 * as exact floats, and record numbers in notes and messages count from 1.
 */
#include "CampaignRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace wavetest {

namespace {

// The six tables: the first table of chapters 1 and 2, that of chapters 3 and 4, and the four
// chapter tables with their numbered regularities.
enum class Table { Ch12, Ch34, Ch1, Ch2, Ch3, Ch4 };

// What one plan's table row says of it. An empty string, a wizardsFrom of 0 or an outOfOrder of -1
// switches that check off, so a row carries only what its table gives. The small text formats are
// taken apart by checkSame, checkNamed and checkBlock.
struct Notes {
    // The plan's number in the map. Its hundreds digit is the chapter, and within the chapter 1
    // table a last digit of 1 marks an easy plan.
    int key;
    // Chooses the rule for the start of the list and the extra checks of the table. It also
    // decides whether times must be whole tenths and whether every shared time must be named.
    Table table;
    int outOfOrder;    // records written after a later one; -1 where the row gives only the flag
    const char* same;  // times of several records: "t*n" (count), "t=a/b" (ids in list order), "t:a/b" (ids)
    const char* named; // "id@t,t;id@t": every record of the id stands at exactly these times
    const char* block; // "n:t/id,t/id": records n... of the written list, in order
    const char* last;  // the time of the last written record, or ""
    // Both ends are included. For plan 323 the range 9 to 12 holds four records, matching the two
    // times each that its note names for 3353 and 3354.
    int wizardsFrom;   // the wizard records (ids ending in 53 or 54) are written as records from..to
    int wizardsTo;
};

constexpr Table C12 = Table::Ch12, C34 = Table::Ch34, C1 = Table::Ch1, C2 = Table::Ch2, C3 = Table::Ch3,
                C4 = Table::Ch4;

// The order of the rows is the order of the failures and of campaignTableKeys. As an example, row
// 331 wants exactly two records at 28.1 s, 31002 written before 31054, wants 31054 at four times
// and no others, and wants that pair to be records 8 and 9.
const Notes kNotes[] = {
    // Chapters 1 and 2, first table.
    {112, C12, -1, "", "", "", "", 0, 0},
    {123, C12, -1, "152*2", "", "", "", 0, 0},
    {132, C12, -1, "", "", "", "", 0, 0},
    {142, C12, -1, "", "", "", "", 0, 0},
    {143, C12, -1, "", "", "", "", 0, 0},
    {152, C12, -1, "", "", "", "", 0, 0},
    {163, C12, -1, "", "", "", "", 0, 0},
    {171, C12, -1, "", "", "", "", 0, 0},
    {173, C12, -1, "", "", "", "", 0, 0},
    {182, C12, -1, "", "", "", "", 0, 0},
    {221, C12, -1, "", "", "", "", 0, 0},
    {233, C12, -1, "", "2320@45,75,115,165", "", "", 0, 0},
    {242, C12, -1, "", "", "", "", 0, 0},
    {253, C12, -1, "", "23019@55.6,95.6,155.6;23020@55.6,75.6,95.6,155.6,175.6", "", "", 0, 0},
    {262, C12, -1, "", "", "", "", 0, 0},
    {281, C12, -1, "", "2119@60,73,118,136.5", "", "", 0, 0},
    {283, C12, -1, "", "", "", "", 0, 0},
    // Chapters 3 and 4, first table.
    {323, C34, -1, "", "3353@28.3,191.3;3354@57.3,120.3", "", "", 9, 12},
    {331, C34, -1, "28.1=31002/31054", "31054@28.1,113.1,135.1,183", "8:28.1/31002,28.1/31054", "", 0, 0},
    {332, C34, -1, "", "32054@30.1,36.1,58.1,118.1,122.1,150.1,167.1", "", "", 38, 44},
    {342, C34, -1, "", "32154@63,83,160,221,236", "", "", 15, 19},
    {351, C34, -1, "", "31254@63.1,133.1,157.1", "", "", 0, 0},
    {353, C34, -1, "", "33153@44.3,74.3,124.3,164.3;33154@22.3,114.3,174.3", "", "", 38, 44},
    {361, C34, -1, "", "31254@12.1,38.1,60.1,80.1,114.1,141.1", "", "", 0, 0},
    {362, C34, -1, "", "32254@6.6,32,85.3,141.3,205.6", "", "", 0, 0},
    {371, C34, -1, "", "31354@10.1,96.1,187.1", "", "", 0, 0},
    {411, C34, -1, "", "", "", "", 0, 0},
    {422, C34, -1, "", "4254@22.8,52.8,102.8,162.8,192.8", "", "", 16, 20},
    {433, C34, -1, "", "43053@54.2,144.2,218.2;43054@68.2,122.2,244.2", "", "", 42, 47},
    {442, C34, -1, "", "42054@48.9,71.9,141.9,213.9,241.9,300.9,306.9", "", "", 79, 85},
    {463, C34, -1, "156.1=43105/43107", "43153@98.8,140.8;43154@20.8,30.8,123.8,133.8", "48:156.1/43105,156.1/43107",
        "", 0, 0},
    {482, C34, -1, "", "42254@48.9,71.9,141.9", "", "", 43, 45},
    // Chapter 1.
    {113, C1, -1, "96*2 144*2", "", "", "", 0, 0},
    {121, C1, -1, "", "", "", "", 0, 0},
    {122, C1, -1, "12*2 15*2 20*2 30*2 140*2 168*2 238*2", "", "", "", 0, 0},
    {131, C1, -1, "38*2", "", "", "39.3", 0, 0},
    {133, C1, -1, "260=13054/13007", "", "", "", 0, 0},
    {141, C1, -1, "", "", "", "", 0, 0},
    {151, C1, -1, "", "", "", "", 0, 0},
    {153, C1, -1, "", "", "", "", 0, 0},
    {161, C1, -1, "", "", "", "", 0, 0},
    {162, C1, -1, "", "", "", "", 0, 0},
    {172, C1, -1, "", "", "", "", 0, 0},
    {181, C1, -1, "77.5*2", "", "", "", 0, 0},
    {183, C1, -1, "122*2 176*2", "", "", "", 0, 0},
    // Chapter 2.
    {211, C2, -1, "", "", "", "", 0, 0},
    {212, C2, -1, "13.7*2", "", "", "150.7", 0, 0},
    {213, C2, -1, "", "", "", "156.7", 0, 0},
    {222, C2, -1, "", "", "", "", 0, 0},
    {223, C2, -1, "", "", "", "280.4", 0, 0},
    {231, C2, -1, "", "", "", "", 0, 0},
    {232, C2, -1, "70.2*2 110.2*2", "", "", "189.2", 0, 0},
    {241, C2, -1, "", "", "", "", 0, 0},
    {243, C2, -1, "31=2304/2319/2320 174*2", "", "", "", 0, 0},
    {251, C2, -1, "", "", "", "", 0, 0},
    {252, C2, -1, "96.6*2 131*2 175.6*2", "", "", "", 0, 0},
    {261, C2, -1, "", "", "", "", 0, 0},
    {263, C2, -1, "95.6*2", "",
        "8:32.6/23020,65.6/23020,95.6/23020,115.6/23020,5.6/23019,55.6/23019,95.6/23019,135.6/23019", "", 0, 0},
    {271, C2, -1, "83*2", "", "", "", 0, 0},
    {272, C2, -1, "162*2", "", "", "", 0, 0},
    {273, C2, -1, "95.6*2", "", "", "", 0, 0},
    {282, C2, -1, "80.2*2", "", "", "", 0, 0},
    // Chapter 3.
    {311, C3, 1, "", "", "", "", 0, 0},
    {312, C3, 9, "", "", "", "138.3", 0, 0},
    {313, C3, 5, "", "", "", "", 0, 0},
    {321, C3, 2, "", "", "", "", 0, 0},
    {322, C3, 0, "", "", "", "", 0, 0},
    {333, C3, 9, "", "", "", "197.3", 0, 0},
    {341, C3, 4, "", "", "13:58/3104", "", 0, 0},
    {343, C3, 4, "63:33005/33054", "", "", "", 0, 0},
    {352, C3, 5, "", "", "", "169.3", 0, 0},
    {363, C3, 11, "156:33103/33105 190:33104/33105 198:33153/33105", "", "", "198", 0, 0},
    {372, C3, 2, "", "", "", "", 0, 0},
    {373, C3, 6, "", "", "", "", 0, 0},
    {381, C3, 0, "", "", "", "", 0, 0},
    {382, C3, 2, "", "", "", "", 0, 0},
    {383, C3, 4, "", "", "", "", 0, 0},
    // Chapter 4.
    {412, C4, 5, "241.9=4207/4254", "", "", "247.3", 0, 0},
    {413, C4, 3, "", "", "", "", 0, 0},
    {421, C4, 0, "", "", "", "", 0, 0},
    {423, C4, 4, "94.2=4353/4319 204.2=4354/4319 217.2=4354/4305", "", "", "", 0, 0},
    {431, C4, 4, "", "", "", "", 0, 0},
    {432, C4, 10, "241.9=4254/4207", "", "", "247.3", 0, 0},
    {441, C4, 7, "", "", "", "", 0, 0},
    {443, C4, 10, "", "", "", "294.3", 0, 0},
    {451, C4, 2, "", "", "", "", 0, 0},
    {452, C4, 12, "", "", "", "244.3", 0, 0},
    {453, C4, 13, "", "", "", "244.3", 0, 0},
    {461, C4, 2, "", "", "", "", 0, 0},
    {462, C4, 7, "156.1=42106/42101", "", "", "", 0, 0},
    {471, C4, 5, "", "", "", "", 0, 0},
    {472, C4, 12, "", "", "", "", 0, 0},
    {473, C4, 7, "", "", "", "", 0, 0},
    {479, C4, 2, "", "", "", "", 0, 0},
    {481, C4, 5, "", "", "", "", 0, 0},
    {483, C4, 6, "", "", "", "144.3", 0, 0},
};

// Plans that repeat part of another's list: distinct spawn times in common, and records of one
// time and kind (the last two digits of the id) in common (-1: not given).
struct Share {
    // Deviations are reported under b, with a named as the plan it is compared with. A pair with
    // either plan absent from the map is skipped.
    int a, b;
    int times;
    int kinds;
};

// A count of -1 leaves that comparison out. The second count is taken in two ways: as distinct
// times for the pairs of chapter 2, as matched records for the rest; see checkShares.
const Share kShares[] = {
    {242, 253, 36, -1},
    {331, 332, 34, -1},
    {351, 353, 31, -1},
    {361, 362, 39, -1},
    {482, 463, 41, -1},
    {241, 243, 28, 24},
    {241, 273, 32, 24},
    {243, 273, 30, -1},
    {222, 223, 28, 22},
    {231, 232, 21, -1},
    {231, 263, 20, -1},
    {261, 282, 29, 25},
    {272, 282, 31, -1},
    {212, 213, 16, 15},
    {311, 312, -1, 27},
    {311, 313, -1, 26},
    {312, 313, -1, 31},
    {341, 343, -1, 35},
    {343, 372, -1, 46},
    {363, 383, -1, 41},
    {382, 383, -1, 32},
    {321, 322, -1, 13},
    {381, 382, -1, 17},
    {372, 373, -1, 3},
    {412, 413, -1, 61},
    {421, 423, -1, 34},
    {431, 432, -1, 70},
    {441, 443, -1, 61},
    {461, 462, -1, 32},
    {452, 453, -1, 56},
    {452, 472, -1, 63},
    {452, 473, -1, 62},
    {453, 473, -1, 60},
    {472, 473, -1, 58},
    {462, 483, -1, 43},
    {451, 471, -1, 36},
    {471, 481, -1, 41},
    {451, 481, -1, 37},
    {451, 452, -1, 11},
    {471, 472, -1, 8},
    {481, 483, -1, 13},
};

// The 57 times of the grid for the first table of chapters 1 and 2. Six plans must cover it
// completely; for 112 and 163 only the number of records on it is fixed.
const char* const kGrid260 = "0.2 5.5 10 15 20 24 27 30 34 46 48 54 60 62 66 70 84 88 92 96 100 102 104 110 116 120 "
                             "122 126 132 135 140 148 152 156 162 168 172 174 176 182 188 190 196 208 212 216 220 "
                             "226 232 234 238 244 246 248 252 256 260";
// Plan 183 needs only these 40 times; the other five plans on the shared schedule need the 17
// below as well.
const char* const kShared40 = "0.2 5.5 10 20 30 34 40 46 48 54 60 62 66 70 84 88 92 96 102 104 110 116 120 122 126 "
                              "132 135 140 148 152 156 162 168 172 176 182 188 190 196 202";
const char* const kShared17 = "15 100 174 204 208 212 216 220 226 228 232 234 238 244 246 248 252";

// strtof rounds to the nearest float just as a literal does, so a time read from text equals the
// same time written as 5.5f and can be looked up in a set.
std::vector<float> timesOfText(const char* text)
{
    std::vector<float> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.push_back(std::strtof(word.c_str(), nullptr));
    return out;
}

// Empty pieces are dropped, so an empty note gives no items and the loops over it do nothing.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        if (!part.empty())
            out.push_back(part);
    return out;
}

float timeOf(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

bool whole(float t) { return t == std::floor(t); }

// Accepts the float nearest to a tenth and its two direct neighbours, so a time that came out one
// rounding step off still passes. For 95.65 the nearest tenth is about 0.05 away, far more than
// one step, and it fails.
bool onTenths(float t)
{
    const float nearest = static_cast<float>(std::round(static_cast<double>(t) * 10) / 10);
    return t == nearest || std::nextafter(nearest, 1e9f) == t || std::nextafter(nearest, -1e9f) == t;
}

// Drops the chapter and level part of an id: 13054 and 31054 are both kind 54.
int kindOf(int id) { return id % 100; }

std::string text(float t) { return shortestText(t); }

std::set<float> timeSet(const PlanRecords& r)
{
    std::set<float> out;
    for (const auto& x : r)
        out.insert(x.time);
    return out;
}

// Each record is compared with the one directly before it, not with the latest so far. Times
// written as 0.2, 65, 33.3, 40 give 1, because 40 follows 33.3.
int outOfOrder(const PlanRecords& r)
{
    int n = 0;
    for (std::size_t i = 1; i < r.size(); ++i)
        n += r[i].time < r[i - 1].time;
    return n;
}

// The largest pause between successive spawn times, in tenths of a second (the times are tenths,
// so the difference of two floats is rounded back to one).
long largestPause(const PlanRecords& r)
{
    // The set sorts the times and merges equal ones, so neither the written order nor several
    // records at one time affects the pauses.
    std::set<long> tenths;
    for (const auto& x : r)
        tenths.insert(std::lround(static_cast<double>(x.time) * 10));
    // The -1 marks that no time has been seen yet; fewer than two distinct times give a pause of
    // 0. Spawns at 10 s and 20.8 s become 100 and 208 and give 108.
    long most = 0, before = -1;
    for (long t : tenths) {
        if (before >= 0)
            most = std::max(most, t - before);
        before = t;
    }
    return most;
}

std::string tenthsText(long tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// Counts distinct times, so three records at one time in both plans still count once.
int sharedTimes(const PlanRecords& a, const PlanRecords& b)
{
    std::set<float> sa = timeSet(a), sb = timeSet(b);
    int n = 0;
    for (float t : sa)
        n += sb.count(t) > 0;
    return n;
}

// Records of one time and kind in common (a multiset intersection).
int sharedRecords(const PlanRecords& a, const PlanRecords& b)
{
    // Each match uses up one record of b. Erasing by iterator removes that one entry, where
    // erasing by value would remove all its equals: two records of one time and kind in a against
    // one in b give 1.
    std::multiset<std::pair<float, int>> sb;
    for (const auto& x : b)
        sb.insert({x.time, kindOf(x.id)});
    int n = 0;
    for (const auto& x : a) {
        auto it = sb.find({x.time, kindOf(x.id)});
        if (it != sb.end()) {
            sb.erase(it);
            ++n;
        }
    }
    return n;
}

// Shared times at which both plans have a record of one kind.
int sharedTimesOfOneKind(const PlanRecords& a, const PlanRecords& b)
{
    // Collecting times in a set counts a time once however many kinds match there. If both plans
    // have kinds 19 and 20 at 95.6 s, this gives 1 where sharedRecords gives 2.
    std::set<float> n;
    for (const auto& x : a)
        for (const auto& y : b)
            if (x.time == y.time && kindOf(x.id) == kindOf(y.id))
                n.insert(x.time);
    return static_cast<int>(n.size());
}

// An id of 0 accepts any record at that time. Callers add 1 to get a record number, so the -1 for
// no match becomes 0, which fail takes as a remark on the whole plan.
int firstIndexAt(const PlanRecords& r, float t, int id = 0)
{
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].time == t && (id == 0 || r[i].id == id))
            return static_cast<int>(i);
    return -1;
}

// Meant for one run: the failures gather in a member that is never cleared, so a second run on the
// same object would return the first one's again.
class Checker {
public:
    explicit Checker(const CampaignPlans& plans)
        : _plans(plans)
    {
    }

    std::vector<std::string> run()
    {
        for (const auto& n : kNotes) {
            // A missing plan is reported here, and checkShares and checkAcross then pass over it.
            // A few rules that compare with another plan, such as 253 with 242, treat a missing
            // partner as an empty list and so fail too.
            auto it = _plans.find(n.key);
            if (it == _plans.end()) {
                fail(n.key, 0, "no data");
                continue;
            }
            checkPlan(n, it->second);
        }
        checkShares();
        checkAcross();
        return _failures;
    }

private:
    // The record number counts from 1; 0 or less leaves it out of the message, for rules about the
    // plan as a whole.
    void fail(int key, int record, const std::string& rule)
    {
        std::string where = "CheckPointInfo_" + std::to_string(key);
        if (record > 0)
            where += " record " + std::to_string(record);
        _failures.push_back(where + ": " + rule);
    }

    // Returns null for a plan not in the map, so each caller needs its own answer to that. The
    // pointer refers into the caller's map.
    const PlanRecords* plan(int key) const
    {
        auto it = _plans.find(key);
        return it == _plans.end() ? nullptr : &it->second;
    }

    void checkPlan(const Notes& n, const PlanRecords& r)
    {
        const int key = n.key;
        // Has to come first, since the rules below read r[0] and r.back() without asking again.
        if (r.empty()) {
            fail(key, 0, "no records");
            return;
        }
        // The lists are not sorted by time, so the earliest record must be searched for and need
        // not be r[0].
        float earliest = r[0].time;
        for (const auto& x : r)
            earliest = std::min(earliest, x.time);
        std::set<std::pair<float, int>> seen;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // Several records may share a time, but not both time and id. The insertion fails for
            // the second of two equal records, and that is the one reported.
            if (!seen.insert({r[i].time, r[i].id}).second)
                fail(key, static_cast<int>(i + 1),
                    "repeats a record (" + text(r[i].time) + " s, id " + std::to_string(r[i].id) + ")");
            if (n.table != Table::Ch34 && !onTenths(r[i].time))
                fail(key, static_cast<int>(i + 1), text(r[i].time) + " s is no whole number of tenths");
        }
        // Start: the first table of chapters 3 and 4 and the first of 1 and 2 say only that the
        // lists start at 0.2 s; chapters 1 and 2 add that it is the only record before 1 s;
        // chapters 3 and 4 that the first written record is the earliest (479 starts at 2.2 s).
        if (key == 479) {
            // Plan 479 belongs to the chapter 4 table and must be caught before the branches
            // below, whose last one would demand its earliest record first. The size is tested
            // before r[5] is read.
            if (r[0].time != 2.2f || r.size() < 6 || r[5].time != 0.2f || earliest != 0.2f)
                fail(key, 1, "begins at 2.2 s, with its earliest record, at 0.2 s, sixth");
        } else if (n.table == Table::Ch12 || n.table == Table::Ch34) {
            if (earliest != 0.2f)
                fail(key, 0, "the list starts at " + text(earliest) + " s, not 0.2 s");
        } else if (n.table == Table::Ch1 || n.table == Table::Ch2) {
            int second = 0;
            // Stops at the first later record before 1 s and keeps its number; 0 means there is
            // none. If r[3] is at 0.7 s, second becomes 4.
            for (std::size_t i = 1; i < r.size() && !second; ++i)
                second = r[i].time < 1.0f ? static_cast<int>(i + 1) : 0;
            if (r[0].time != 0.2f || second)
                fail(key, r[0].time != 0.2f ? 1 : second, "the first record is at 0.2 s and the only one before 1 s");
        } else if (r[0].time != earliest || earliest != (key == 363 ? 0.7f : 0.2f)) {
            // Only plans of the chapter 3 and chapter 4 tables get this far. Plan 363 is the
            // exception that starts at 0.7 s.
            fail(key, 1,
                "the first written record is the earliest, at " + std::string(key == 363 ? "0.7" : "0.2") + " s");
        }
        if (n.outOfOrder >= 0 && outOfOrder(r) != n.outOfOrder)
            fail(key, 0,
                std::to_string(outOfOrder(r)) + " records written after a later one, its table gives " +
                    std::to_string(n.outOfOrder));
        // The last written record need not be the latest in time, so r.back() is compared and not
        // the maximum.
        if (*n.last && r.back().time != timeOf(n.last))
            fail(key, static_cast<int>(r.size()),
                "the last written record is at " + text(r.back().time) + " s, its table gives " + n.last + " s");
        checkSame(n, r);
        checkNamed(n, r);
        checkBlock(n, r);
        // The chapter 3 and chapter 4 tables have no rules of their own here; their plans are
        // covered by the row notes, the shares and the comparisons across plans.
        switch (n.table) {
        case Table::Ch12: checkFirstTable12(n, r); break;
        case Table::Ch34: checkFirstTable34(n, r); break;
        case Table::Ch1: checkChapter1(n, r); break;
        case Table::Ch2: checkChapter2(n, r); break;
        default: break;
        }
    }

    // Which times carry several records; the chapter tables and the chapters-3-and-4 table name
    // every such time, the chapters-1-and-2 table only some.
    void checkSame(const Notes& n, const PlanRecords& r)
    {
        std::map<float, int> count;
        for (const auto& x : r)
            ++count[x.time];
        // How many records each named time must carry, whichever of the three notations gave it.
        std::map<float, int> want;
        for (const auto& item : split(n.same, ' ')) {
            // The first mark ends the time and tells how to read the rest: 96*2 asks for two
            // records at 96 s, whatever their ids.
            const std::size_t at = item.find_first_of("*=:");
            const float t = timeOf(item.substr(0, at));
            if (item[at] == '*') {
                want[t] = std::atoi(item.c_str() + at + 1);
                continue;
            }
            std::vector<int> ids;
            for (const auto& id : split(item.substr(at + 1), '/'))
                ids.push_back(std::atoi(id.c_str()));
            // A list of ids also fixes the count, so 31=2304/2319/2320 wants exactly three records
            // at 31 s.
            want[t] = static_cast<int>(ids.size());
            // Gathered in written order, which is what the = form compares.
            std::vector<int> have;
            for (const auto& x : r)
                if (x.time == t)
                    have.push_back(x.id);
            // The colon form leaves the order open, so both lists are sorted before they are
            // compared.
            if (item[at] == ':') {
                std::sort(have.begin(), have.end());
                std::sort(ids.begin(), ids.end());
            }
            if (have != ids)
                fail(n.key, firstIndexAt(r, t) + 1,
                    "the records at " + text(t) + " s must be " + item.substr(at + 1) +
                        (item[at] == '=' ? " in that order" : ""));
        }
        // Looking up a time with no records adds it to count with 0. The loop after this one asks
        // for more than 1, so these added entries do no harm there.
        for (const auto& [t, c] : want)
            if (count[t] != c)
                fail(n.key, firstIndexAt(r, t) + 1,
                    std::to_string(count[t]) + " records at " + text(t) + " s, its table gives " + std::to_string(c));
        if (n.table == Table::Ch12)
            return;
        // The reverse direction: a time with several records that the row does not name is also a
        // deviation.
        for (const auto& [t, c] : count)
            if (c > 1 && !want.count(t))
                fail(n.key, firstIndexAt(r, t) + 1,
                    std::to_string(c) + " records share the time " + text(t) + " s, which its table does not name");
    }

    void checkNamed(const Notes& n, const PlanRecords& r)
    {
        for (const auto& item : split(n.named, ';')) {
            const std::size_t at = item.find('@');
            const int id = std::atoi(item.substr(0, at).c_str());
            // Multisets compare in both directions and keep repeats, so a missing time, an extra
            // one and a doubled one all fail.
            std::multiset<float> want, have;
            for (const auto& t : split(item.substr(at + 1), ','))
                want.insert(timeOf(t));
            for (const auto& x : r)
                if (x.id == id)
                    have.insert(x.time);
            if (want != have)
                fail(n.key, 0, "id " + std::to_string(id) + " must stand at " + item.substr(at + 1) + " s only");
        }
        // Two halves make the rule exact: each record inside the range must be a wizard, and the
        // totals must agree so that none stands outside it.
        if (n.wizardsFrom) {
            int total = 0, inBlock = 0;
            for (std::size_t i = 0; i < r.size(); ++i) {
                const bool wizard = kindOf(r[i].id) == 53 || kindOf(r[i].id) == 54;
                const int at = static_cast<int>(i + 1);
                total += wizard;
                inBlock += wizard && at >= n.wizardsFrom && at <= n.wizardsTo;
                if (!wizard && at >= n.wizardsFrom && at <= n.wizardsTo)
                    fail(n.key, at,
                        "records " + std::to_string(n.wizardsFrom) + " to " + std::to_string(n.wizardsTo) +
                            " must be the wizards");
            }
            if (total != inBlock)
                fail(n.key, 0,
                    "a wizard stands outside records " + std::to_string(n.wizardsFrom) + " to " +
                        std::to_string(n.wizardsTo));
        }
    }

    void checkBlock(const Notes& n, const PlanRecords& r)
    {
        if (!*n.block)
            return;
        const std::string layout = n.block;
        // The number before the colon is the first record's, counted from 1, and each item takes
        // the next one: 48:156.1/43105,156.1/43107 is about records 48 and 49.
        const std::size_t colon = layout.find(':');
        int at = std::atoi(layout.substr(0, colon).c_str());
        for (const auto& item : split(layout.substr(colon + 1), ',')) {
            const std::size_t slash = item.find('/');
            const float t = timeOf(item.substr(0, slash));
            const int id = std::atoi(item.c_str() + slash + 1);
            // The bound comes first, so a list that is too short is reported as a failure and not
            // read past its end.
            if (at > static_cast<int>(r.size()) || r[at - 1].time != t || r[at - 1].id != id)
                fail(n.key, at, "must be " + std::to_string(id) + " at " + text(t) + " s");
            ++at;
        }
    }

    void checkFirstTable12(const Notes& n, const PlanRecords& r)
    {
        const int key = n.key;
        const auto grid = timesOfText(kGrid260);
        const std::set<float> gridSet(grid.begin(), grid.end());
        // Counts records and not distinct times, so two records at one grid time add 2. The
        // records left over are those at times of the plan's own.
        int onGrid = 0;
        for (const auto& x : r)
            onGrid += gridSet.count(x.time) > 0;
        const int own = static_cast<int>(r.size()) - onGrid;
        // The six long plans hold the whole grid and records at times of their own.
        const std::map<int, int> ownRecords = {{123, 18}, {132, 13}, {142, 19}, {143, 19}, {152, 13}, {173, 15}};
        if (ownRecords.count(key)) {
            const auto times = timeSet(r);
            for (float t : grid)
                if (!times.count(t)) {
                    // One missing time is enough for a message; the loop stops there, so a plan
                    // off the grid does not produce dozens of lines.
                    fail(key, 0, "no record at " + text(t) + " s of the 260-s grid");
                    break;
                }
            if (own != ownRecords.at(key))
                fail(key, 0,
                    std::to_string(own) + " records at times of its own, its table gives " +
                        std::to_string(ownRecords.at(key)));
        }
        // These two plans use only part of the grid, so the number of their records on it is fixed
        // and not the coverage.
        if ((key == 112 && onGrid != 29) || (key == 163 && onGrid != 39))
            fail(key, 0,
                std::to_string(onGrid) + " records at times of the 260-s grid, its table gives " +
                    (key == 112 ? "29" : "39"));
        if (key == 112) {
            // Both records are looked up by time and id. Being written in reverse order of time,
            // they are compared by position.
            const int a = firstIndexAt(r, 30.0f, 1206), b = firstIndexAt(r, 24.0f, 1203);
            if (a < 0 || b < 0 || a > b)
                fail(key, 0, "1206 at 30 s must be written before 1203 at 24 s");
        }
        if (key == 143) {
            const PlanRecords* from = plan(142);
            const std::set<int> marked = {6, 12, 24, 43, 61, 69, 75};
            // Plan 143 is compared with 142 record by record, up to the end of the shorter list.
            // Usually 12005 becomes 13005 at the same time; at the marked numbers, counted from 1,
            // a 12002 or 12003 becomes 13054 instead.
            for (std::size_t i = 0; from && i < r.size() && i < from->size(); ++i) {
                const auto& src = (*from)[i];
                const bool m = marked.count(static_cast<int>(i + 1)) > 0;
                const bool ok = r[i].time == src.time &&
                    (m ? r[i].id == 13054 && (src.id == 12002 || src.id == 12003) : r[i].id == src.id + 1000);
                if (!ok) {
                    fail(key, static_cast<int>(i + 1),
                        m ? "must be 13054 at the time of 12002 or 12003 in CheckPointInfo_142"
                          : "must be record " + std::to_string(i + 1) + " of CheckPointInfo_142 with its id + 1000");
                    // One record inserted or dropped would put all the following ones out of step,
                    // so only the first deviation is reported.
                    break;
                }
            }
        }
        if (key == 171) {
            std::vector<float> wholes;
            for (const auto& x : r)
                if (whole(x.time))
                    wholes.push_back(x.time);
            std::sort(wholes.begin(), wholes.end());
            // The sorted vector must match exactly, so each of the five whole seconds occurs once
            // and no other does.
            if (wholes != std::vector<float>{45, 50, 59, 60, 61})
                fail(key, 0, "all times but 45, 50, 59, 60 and 61 s must fall between whole seconds");
        }
        if (key == 221 && (r[0].id != 2112 || r[0].time != 0.2f))
            fail(key, 1, "the first record is the boat 2112 at 0.2 s");
        if (key == 253) {
            const PlanRecords* other = plan(242);
            // The three kinds keep the times they have in 242, whatever their place in the list:
            // 23011 must come exactly when 22011 does.
            for (int id : {11, 13, 14}) {
                std::multiset<float> have, want;
                for (const auto& x : r)
                    if (x.id == 23000 + id)
                        have.insert(x.time);
                for (const auto& x : other ? *other : PlanRecords{})
                    if (x.id == 22000 + id)
                        want.insert(x.time);
                if (have != want)
                    fail(key, 0,
                        std::to_string(23000 + id) + " must come at the times of " + std::to_string(22000 + id) +
                            " in CheckPointInfo_242");
            }
        }
    }

    void checkFirstTable34(const Notes& n, const PlanRecords& r)
    {
        const int key = n.key;
        if (key == 351) {
            // Only the sets of ids are compared: each plan must use every id of the other, however
            // often and whenever.
            std::set<int> a, b;
            for (const auto& x : r)
                a.insert(x.id);
            for (const auto& x : plan(361) ? *plan(361) : PlanRecords{})
                b.insert(x.id);
            if (a != b)
                fail(key, 0, "must draw on the ids of CheckPointInfo_361");
        }
        if (key == 371) {
            // Cut at the list's own length, so a plan with fewer than 46 records is not read past
            // its end.
            const PlanRecords head(r.begin(), r.begin() + std::min<std::size_t>(46, r.size()));
            float upTo = 0;
            // The largest time among these records, since the 46th written one need not be the
            // latest.
            for (const auto& x : head)
                upTo = std::max(upTo, x.time);
            if (upTo != 145.4f)
                fail(key, 46, "its first 46 records run up to 145.4 s");
            const int used = plan(361) ? sharedTimes(head, *plan(361)) : 0;
            if (used != 44)
                fail(key, 0,
                    "its first 46 records use " + std::to_string(used) +
                        " of the times of CheckPointInfo_361, its table gives 44");
            // With no record after the 46th these start values remain, and the comparison below
            // fails as it should.
            float lo = 1e9f, hi = 0;
            for (std::size_t i = 46; i < r.size(); ++i) {
                lo = std::min(lo, r[i].time);
                hi = std::max(hi, r[i].time);
            }
            if (lo != 161.0f || hi != 220.4f)
                fail(key, 47, "records 47 to 57 run from 161 s to 220.4 s");
        }
    }

    void checkChapter1(const Notes& n, const PlanRecords& r)
    {
        const int key = n.key;
        const bool easy = key % 10 == 1;
        int wholes = 0;
        for (const auto& x : r)
            wholes += whole(x.time);
        // Easy plans are held to a ceiling on whole seconds and to a range of ids; the others to
        // whole seconds with a few named exceptions. The id 11006 is allowed in 121 alone.
        if (easy) {
            if (wholes > 7)
                fail(key, 0, std::to_string(wholes) + " whole-second times, an easy plan has at most 7");
            for (std::size_t i = 0; i < r.size(); ++i) {
                const int id = r[i].id;
                if (!((id >= 1101 && id <= 1107) || (key == 121 && id == 11006)))
                    fail(key, static_cast<int>(i + 1), "id " + std::to_string(id) + " is no easy id of the chapter");
            }
        } else {
            // Whole seconds but 0.2 s, one 5.5 s from level 2 on, and the six single records.
            std::multiset<float> singles;
            // The fractional times that must each occur exactly once. For 162 these are 5.5, 17.6,
            // 169.6 and 179.6.
            if (key != 113)
                singles.insert(5.5f);
            const std::map<int, std::vector<float>> named = {
                {122, {228.5f}}, {162, {17.6f, 169.6f, 179.6f}}, {172, {82.6f}}, {183, {66.5f}}};
            if (named.count(key))
                singles.insert(named.at(key).begin(), named.at(key).end());
            for (std::size_t i = 0; i < r.size(); ++i) {
                const float t = r[i].time;
                // 0.2 s passes only as the very first record; anywhere else it counts as an
                // unexpected fraction.
                if (whole(t) || (i == 0 && t == 0.2f))
                    continue;
                auto it = singles.find(t);
                // A time is struck off when it is found, so a second record at 17.6 s in plan 162
                // finds nothing left and fails. Whatever remains after the loop was never spawned.
                if (it == singles.end())
                    fail(key, static_cast<int>(i + 1), text(t) + " s is no whole second and none of the named times");
                else
                    singles.erase(it);
            }
            for (float t : singles)
                fail(key, 0, "no record at " + text(t) + " s");
        }
        // The shared schedule of levels 2 to 8, and the times the five of levels 2 to 7 add.
        if (key == 122 || key == 133 || key == 153 || key == 162 || key == 172 || key == 183) {
            auto need = timesOfText(kShared40);
            if (key != 183) {
                const auto more = timesOfText(kShared17);
                need.insert(need.end(), more.begin(), more.end());
            }
            const auto times = timeSet(r);
            for (float t : need)
                if (!times.count(t)) {
                    fail(key, 0, "no record at " + text(t) + " s of the shared schedule");
                    break;
                }
        }
        if (key == 122) {
            const int at = firstIndexAt(r, 10.0f);
            const float run[] = {12, 15, 20, 30};
            // The four extra records stand after the one at 10 s, and then the ordinary list goes
            // on, again at 12 s. The bound covers all five places read after at, and a false ok
            // below keeps r[at + 5] from being read.
            bool ok = at >= 0 && at + 5 < static_cast<int>(r.size());
            for (int i = 0; ok && i < 4; ++i)
                ok = r[at + 1 + i].id == 12007 && r[at + 1 + i].time == run[i];
            if (!ok || r[at + 5].time != 12.0f)
                fail(key, at + 2, "12007 at 12, 15, 20 and 30 s must stand between the records at 10 s and 12 s");
        }
        if (key == 141) {
            const int at = firstIndexAt(r, 30.3f);
            // The record at 65 s is written early, between two that spawn before it, so the
            // neighbours are checked by position.
            if (at < 0 || at + 2 >= static_cast<int>(r.size()) || r[at + 1].time != 65.0f || r[at + 2].time != 33.3f)
                fail(key, at + 2, "the record at 65.0 s must stand between those at 30.3 s and 33.3 s");
        }
        // In tenths of a second: 6 s for plan 122 and 10.8 s for the rest of the table.
        const long most = key == 122 ? 60 : 108;
        if (largestPause(r) > most)
            fail(key, 0,
                "a pause of " + tenthsText(largestPause(r)) + " s between spawns, at most " + tenthsText(most) + " s");
    }

    void checkChapter2(const Notes& n, const PlanRecords& r)
    {
        const int key = n.key;
        int wholes = 0;
        for (const auto& x : r)
            wholes += whole(x.time);
        // Five plans have a fixed number of whole-second records; the others of the table must
        // have between 1 and 31.
        const std::map<int, int> exact = {{211, 1}, {212, 1}, {213, 1}, {261, 1}, {243, 31}};
        if ((exact.count(key) && wholes != exact.at(key)) || wholes < 1 || wholes > 31)
            fail(key, 0,
                std::to_string(wholes) + " whole-second times, its table gives " +
                    (exact.count(key) ? std::to_string(exact.at(key)) : std::string("1 to 31")));
        if (key == 222) {
            const int at = firstIndexAt(r, 16.6f);
            // Here the later time is written first, so the two positions are compared and not the
            // times alone.
            if (at < 0 || at + 1 >= static_cast<int>(r.size()) || r[at + 1].time != 16.5f)
                fail(key, at + 1, "the record at 16.6 s must stand just before the one at 16.5 s");
        }
        // In tenths again: 7.7 s for 282, 21.6 s for the others. Plan 213 must reach that 21.6 s
        // exactly and not merely stay below it.
        const long most = key == 282 ? 77 : 216;
        if (largestPause(r) > most)
            fail(key, 0,
                "a pause of " + tenthsText(largestPause(r)) + " s between spawns, at most " + tenthsText(most) + " s");
        if (key == 213 && largestPause(r) != 216)
            fail(key, 0, "its largest pause is " + tenthsText(largestPause(r)) + " s, its table gives 21.6 s");
    }

    void checkShares()
    {
        for (const auto& s : kShares) {
            const PlanRecords *a = plan(s.a), *b = plan(s.b);
            if (!a || !b)
                continue;
            // Decides what the second number of a row means. For 241 and 243 the 24 counts
            // distinct times at which both have a record of one kind; for 311 and 312 the 27
            // counts records matched one to one.
            const bool chapter2 = s.a / 100 == 2 && s.a != 242;
            if (s.times >= 0 && sharedTimes(*a, *b) != s.times)
                fail(s.b, 0,
                    "shares " + std::to_string(sharedTimes(*a, *b)) + " spawn times with CheckPointInfo_" +
                        std::to_string(s.a) + ", its table gives " + std::to_string(s.times));
            const int kinds = chapter2 ? sharedTimesOfOneKind(*a, *b) : sharedRecords(*a, *b);
            if (s.kinds >= 0 && kinds != s.kinds)
                fail(s.b, 0,
                    "shares " + std::to_string(kinds) + " records of one time and kind with CheckPointInfo_" +
                        std::to_string(s.a) + ", its table gives " + std::to_string(s.kinds));
        }
    }

    void checkAcross()
    {
        // No two plans of a table alike, and none the beginning of another.
        for (Table t : {Table::Ch12, Table::Ch34, Table::Ch1, Table::Ch2, Table::Ch3, Table::Ch4}) {
            // Plans are compared only within their table, and absent ones are left out.
            std::vector<int> keys;
            for (const auto& n : kNotes)
                if (n.table == t && plan(n.key))
                    keys.push_back(n.key);
            // Plan 111 has no row in kNotes, so it must be added by hand to be compared with the
            // others; if it is absent, the null test below skips it.
            if (t == Table::Ch12)
                keys.push_back(111);
            for (std::size_t i = 0; i < keys.size(); ++i)
                for (std::size_t j = i + 1; j < keys.size(); ++j) {
                    const PlanRecords *a = plan(keys[i]), *b = plan(keys[j]);
                    if (!a || !b)
                        continue;
                    // The shorter list leads, so the index k stays inside both. Two lists of equal
                    // length that agree throughout are the same list.
                    const PlanRecords& s = a->size() <= b->size() ? *a : *b;
                    const PlanRecords& l = a->size() <= b->size() ? *b : *a;
                    bool prefix = true;
                    for (std::size_t k = 0; prefix && k < s.size(); ++k)
                        prefix = s[k].id == l[k].id && s[k].time == l[k].time;
                    // Reported under the first key of the pair, whichever of the two lists is the
                    // shorter.
                    if (prefix)
                        fail(keys[i], 0,
                            std::string(a->size() == b->size() ? "the same list as" : "one list begins") +
                                " CheckPointInfo_" + std::to_string(keys[j]));
                }
        }
        // The first table of chapters 3 and 4: 361 the shortest span, 442 the most records and
        // the longest span.
        auto span = [](const PlanRecords& r) {
            // The lists are unsorted, so both ends must be searched for; the last record minus the
            // first would not be the span.
            float lo = 1e9f, hi = 0;
            for (const auto& x : r) {
                lo = std::min(lo, x.time);
                hi = std::max(hi, x.time);
            }
            return hi - lo;
        };
        // 361 and 442 are each measured against all the others of the table and not against each
        // other: with any third plan present, a span above 361's and below 442's settles that
        // order as well.
        for (const auto& n : kNotes) {
            const PlanRecords* r = plan(n.key);
            if (n.table != Table::Ch34 || !r || n.key == 361 || n.key == 442)
                continue;
            // An equal span fails too, so the shortest must be the only shortest; the same holds
            // below for 442.
            if (plan(361) && span(*r) <= span(*plan(361)))
                fail(361, 0,
                    "must have the shortest span of its table, not longer than CheckPointInfo_" +
                        std::to_string(n.key) + "'s");
            if (plan(442) && (span(*r) >= span(*plan(442)) || r->size() >= plan(442)->size()))
                fail(442, 0,
                    "must have the most records and the longest span of its table, beside CheckPointInfo_" +
                        std::to_string(n.key));
        }
        // The challenge level shares at most four records with any plan of its chapter.
        if (const PlanRecords* challenge = plan(479)) {
            for (const auto& n : kNotes) {
                // 479 must be left out of its own comparison, where it would share every record
                // with itself. Matching is by time and kind, so ids differing only in their
                // leading digits count as shared.
                if (n.table == Table::Ch4 && n.key != 479 && plan(n.key) && sharedRecords(*challenge, *plan(n.key)) > 4)
                    fail(479, 0,
                        "shares " + std::to_string(sharedRecords(*challenge, *plan(n.key))) +
                            " records with CheckPointInfo_" + std::to_string(n.key) + ", at most 4");
            }
        }
    }

    // Only a reference, so the caller's map must outlive the checker.
    const CampaignPlans& _plans;
    std::vector<std::string> _failures;
};

} // namespace

// A new Checker for each call, so no failures carry over from an earlier one.
std::vector<std::string> checkCampaignTables(const CampaignPlans& plans) { return Checker(plans).run(); }

// The plans a caller has to supply, in table order. Plan 111 is not among them, as it has no row,
// though checkAcross uses it when it is there.
std::vector<int> campaignTableKeys()
{
    std::vector<int> keys;
    for (const auto& n : kNotes)
        keys.push_back(n.key);
    return keys;
}

} // namespace wavetest
