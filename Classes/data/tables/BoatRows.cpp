/*
 * Expands short crew lists into full boat rows, once, on the first call of boatRows. Small boats
 * take positions and delays from a table indexed by crew size and slot, while four-crew boats take
 * just the x from a table and bring their own delays. Build order is the order of the push_back
 * calls, and callers share one read-only vector that lives until the program ends.
 */
#include "data/tables/BoatRows.h"

#include <initializer_list>

namespace tables {
namespace {

struct Place { float x, y, delay, ran; };

// Places by crew size (1 to 3) and slot; four-crew boats carry their own delays.
const Place kPlaces[3][3] = {
    {{56, 35, 0.2f, 0}, {}, {}},
    {{92, 100, 0.2f, 0}, {165, 100, 4.6f, 0.8f}, {}},
    {{84, 88, 0.2f, 0}, {142, 88, 4.6f, 0.8f}, {194, 88, 8.2f, 1.2f}},
};
const float kFourX[4] = {150, 250, 300, 350};

// Takes one to three crew ids; other sizes fall outside kPlaces. With {2102, 2101} n is 2, so 2102
// stands at (92, 100) and 2101 at (165, 100).
BoatRow smallBoat(int id, std::initializer_list<int> crewIds)
{
    BoatRow row{id, {}};
    const int n = static_cast<int>(crewIds.size());
    int slot = 0;
    for (int monster : crewIds) {
        const Place& p = kPlaces[n - 1][slot++];
        row.crew.push_back({monster, p.x, p.y, p.delay, p.ran});
    }
    return row;
}

struct Pair { int id; float delay; };
// Takes at most four crew, the length of kFourX. They share y 50 and a delay spread of 0.2.
BoatRow bigBoat(int id, std::initializer_list<Pair> crew)
{
    BoatRow row{id, {}};
    int slot = 0;
    for (const Pair& c : crew) {
        row.crew.push_back({c.id, kFourX[slot++], 50, c.delay, 0.2f});
    }
    return row;
}

// The five boats of one chapter-2 row: ids base+1..base+5, crew built from the crew base.
void addFive(std::vector<BoatRow>& out, int boatBase, int crewBase)
{
    // With crew base 2100 these are 2101, 2102 and 2103, so boat base 2110 makes boat 2114 carry
    // 2103, 2102, 2102.
    const int a = crewBase + 1, b = crewBase + 2, c = crewBase + 3;
    out.push_back(smallBoat(boatBase + 1, {a}));
    out.push_back(smallBoat(boatBase + 2, {b, a}));
    out.push_back(smallBoat(boatBase + 3, {b, b}));
    out.push_back(smallBoat(boatBase + 4, {c, b, b}));
    out.push_back(smallBoat(boatBase + 5, {b}));
}

std::vector<BoatRow> build()
{
    std::vector<BoatRow> rows;
    addFive(rows, 2110, 2100);
    addFive(rows, 21010, 21000);
    // Both sets of these three boats share the 2100-range crew.
    rows.push_back(smallBoat(2116, {2106, 2101}));
    rows.push_back(smallBoat(2117, {2106, 2106}));
    rows.push_back(smallBoat(2118, {2107, 2106, 2106}));
    rows.push_back(smallBoat(21016, {2106, 2101}));
    rows.push_back(smallBoat(21017, {2106, 2106}));
    rows.push_back(smallBoat(21018, {2107, 2106, 2106}));
    rows.push_back(bigBoat(10001, {{6, 0.2f}, {5, 0.4f}, {6, 0.6f}, {6, 0.8f}}));
    rows.push_back(bigBoat(10002, {{5, 0.2f}, {6, 0.5f}, {6, 0.7f}, {6, 0.9f}}));
    rows.push_back(bigBoat(10003, {{6, 0.3f}, {6, 0.8f}, {5, 0.9f}, {6, 1.2f}}));
    rows.push_back(bigBoat(10004, {{6, 0.2f}, {6, 0.4f}, {6, 0.7f}, {5, 0.8f}}));
    addFive(rows, 2210, 2200);
    addFive(rows, 22010, 22000);
    addFive(rows, 22110, 22100);
    addFive(rows, 22210, 22200);
    addFive(rows, 2310, 2300);
    addFive(rows, 23010, 23000);
    addFive(rows, 23110, 23100);
    return rows;
}

} // namespace

const std::vector<BoatRow>& boatRows()
{
    static const std::vector<BoatRow> rows = build();
    return rows;
}

} // namespace tables
