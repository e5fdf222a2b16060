// The monster table: records, the 600 rows, the kinds' shared values and every id that other
// tables, bosses, tutorials and wave plans name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/AutoreleasePool.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "data/tables/BoatRows.h"
#include "data/tables/CarrierRows.h"
#include "data/tables/MonsterRows.h"
#include "data/tables/ShopRows.h"

#include "MonsterFixtures.h"

namespace {

// Text made only of blanks gives an empty string; testing b first also keeps substr from being
// called with npos, which would throw. For " ab " b is 1 and e is 2, so two characters are kept.
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Cells of a "| a | b |" line.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string cell;
    // Discards whatever stands before the first bar, so the first cell kept is the one after it.
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|')) out.push_back(trim(cell));
    // A blank after the closing bar comes out as one more empty cell and is dropped here. A
    // table's last column should therefore hold some text, because an empty one can be dropped the
    // same way.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// Blank lines are left out, so a fixture text may begin and end with a line break. The lines kept
// are not trimmed; cells() does that for each cell.
std::vector<std::string> lines(const char* text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!trim(line).empty()) out.push_back(line);
    }
    return out;
}

// A value of a fixture cell, with whether it is a majority ("*") value.
struct Num {
    float value;
    // An unmarked value must hold for each row of its kind, a majority value only for more than
    // half of them.
    bool majority;
};

// Numbers of a cell such as "1 / 1 / 85* / 140 / 0.72*", "50 × 80" or "(0, 10)"; a star after
// a size or a point marks the pair.
std::vector<Num> numbers(const std::string& cell)
{
    // A star at the very end marks the whole cell only if there is no slash. "(0, 10)*" has its
    // star after the bracket, where no number would catch it, so both numbers get it; in "1 /
    // 0.72*" only 0.72 is marked.
    const bool pairStar = !cell.empty() && cell.back() == '*' && cell.find('/') == std::string::npos;
    std::vector<Num> out;
    const char* p = cell.c_str();
    while (*p) {
        // Other characters, including the bytes of "×" and "—", are stepped over, so a cell
        // holding just "—" gives an empty list. Callers read that as "not given".
        if (*p == '-' || (*p >= '0' && *p <= '9') || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone minus or dot is not a number and strtof does not advance; without this step
            // the loop would never end.
            if (end == p) { ++p; continue; }
            bool star = *end == '*';
            out.push_back({v, star});
            p = star ? end + 1 : end;
        } else {
            ++p;
        }
    }
    if (pairStar) {
        for (Num& n : out) n.majority = true;
    }
    return out;
}

// Reads each letter y or n as 1 or 0, so flags can be compared as numbers next to the other
// values. "y / n*" gives 1 unmarked and 0 as a majority value. A word in such a cell would add
// flags through its own y and n letters.
std::vector<Num> flags(const std::string& cell)
{
    std::vector<Num> out;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == 'y' || cell[i] == 'n') {
            const bool star = i + 1 < cell.size() && cell[i + 1] == '*';
            out.push_back({cell[i] == 'y' ? 1.0f : 0.0f, star});
        }
    }
    return out;
}

// Cells without an opening quote give an empty string, which is also what textOf() returns for a
// null text, so "no name" compares equal on both sides.
std::string unquote(const std::string& s)
{
    if (s.size() >= 2 && s.front() == '"') return s.substr(1, s.size() - 2);
    return std::string();  // "—": none
}

// Takes single ids and ranges with both ends included: "4, 7-9" gives 4, 7, 8 and 9. Being a set,
// it merges repeated ids, so its size counts distinct ones.
std::set<int> parseIdList(const char* text)
{
    std::set<int> ids;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = trim(item);
        if (item.empty()) continue;
        // A hyphen always means a range here, so negative ids cannot be written in a list.
        const auto dash = item.find('-');
        if (dash == std::string::npos) {
            ids.insert(std::stoi(item));
        } else {
            for (int id = std::stoi(item.substr(0, dash)); id <= std::stoi(item.substr(dash + 1)); ++id) ids.insert(id);
        }
    }
    return ids;
}

// Null and empty texts look the same after this call. Tests that must tell them apart compare the
// pointer with nullptr instead.
std::string textOf(e2d::__String* s)
{
    return s ? s->getCString() : std::string();
}

// The kind name a row belongs to: atlas stem, "/skin", and the type of a hull.
std::string kindOf(MonsterInfoDTO* row)
{
    // Atlas "monster11.atlas" with skin "paxingguai02" gives "monster11/paxingguai02". The result
    // has to match the first column of the kind table letter for letter.
    std::string atlas = textOf(row->getMonsterPNGFileName());
    std::string name = atlas.substr(0, atlas.rfind('.'));
    if (row->getMonsterSkinFileName()) name += "/" + textOf(row->getMonsterSkinFileName());
    // Both hull types draw from the same atlas, so the type is added to keep them apart as two
    // kinds.
    if (row->getMonsterType() == 101 || row->getMonsterType() == 102) {
        name += " (" + std::to_string(row->getMonsterType()) + ")";
    }
    return name;
}

// The values a kind's rows share, in the fixture's column order.
std::vector<float> sharedValues(MonsterInfoDTO* r)
{
    // The order is a contract with both table tests: twelve numbers, then four flags as 1 or 0,
    // sixteen in all. Moving an entry means changing the column order in those tests too, or
    // values are compared with the wrong field.
    return {r->getMonsterBodyProportion(), r->getMonsterBodyScale(), r->getMonsterBodyHeight(),
            r->getMonsterBodyWidth(), r->getMonsterScale(), r->getmonsterHitSize().width,
            r->getmonsterHitSize().height, r->getMonsterHitZonePos().x, r->getMonsterHitZonePos().y,
            r->getPosOffSetY(), r->getPosOffSetYRan(), static_cast<float>(r->getMonsterPosHeightLevel()),
            r->getMonsterIsAirForce() ? 1.0f : 0.0f, r->getIsCanOvergo() ? 1.0f : 0.0f,
            r->getIsCanFear() ? 1.0f : 0.0f, r->getIsCanHitFly() ? 1.0f : 0.0f};
}

// Reads the table of the shared GameConfig instance, so tests on this fixture must leave its rows
// unchanged. The MonsterFlight tests, which do change rows, create a GameConfig of their own.
class MonsterTable : public ::testing::Test {
protected:
    static e2d::__Dictionary* table() { return GameConfig::getInstance()->getMonsterDtoDic(); }
    static MonsterInfoDTO* row(int id)
    {
        // An id without a row gives null, and the cast keeps it null, so callers can test the
        // result directly.
        return static_cast<MonsterInfoDTO*>(table()->objectForKey(std::to_string(id)));
    }
    static std::vector<MonsterInfoDTO*> allRows()
    {
        std::vector<MonsterInfoDTO*> out;
        e2d::__Dictionary* dic = table();
        e2d::DictElement* el = nullptr;
        // Rows come in the dictionary's own order, which need not be the order of the ids.
        E2DDICT_FOREACH(dic, el) out.push_back(static_cast<MonsterInfoDTO*>(el->getObject()));
        return out;
    }
};

TEST(MonsterRecord, FreshRecordHoldsItsStartValues)
{
    // The record from create() belongs to the innermost pool, so this one frees it when the test
    // ends.
    e2d::AutoreleasePool pool("monster record");
    MonsterInfoDTO* r = MonsterInfoDTO::create();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getMonsterID(), 0);
    // 20 is the value a row keeps when its builder form passes no energy; the builder and full-row
    // tests below rely on it.
    EXPECT_EQ(r->getMonsterAddCannonEnergy(), 20);
    EXPECT_TRUE(r->getIsCanOvergo());
    EXPECT_FALSE(r->getIsCanFear());
    EXPECT_FALSE(r->getIsCanHitFly());
    EXPECT_FALSE(r->getMonsterIsAirForce());
    EXPECT_EQ(r->getmonsterHitSize().width, 80);
    EXPECT_EQ(r->getmonsterHitSize().height, 150);
    EXPECT_EQ(r->getMonsterHitZonePos().x, 0);
    EXPECT_EQ(r->getMonsterHitZonePos().y, 0);
    EXPECT_EQ(r->getMonsterBodyHeight(), 150);
    EXPECT_EQ(r->getMonsterBodyWidth(), 150);
    EXPECT_EQ(r->getMonsterScale(), 1);
    EXPECT_EQ(r->getMonsterBodyScale(), 1);
    EXPECT_EQ(r->getMonsterBodyProportion(), 1);
    EXPECT_EQ(r->getMonsterPosHeightLevel(), 1);
    EXPECT_EQ(r->getMonsterPNGFileName(), nullptr);
    EXPECT_EQ(r->getMonsterActionFireName(), nullptr);
    EXPECT_EQ(r->getMonsterSkinFileName(), nullptr);
    const float zeroes[] = {r->getMonsterBloodAdd(), r->getMonsterSpeedAdd(), r->getMonsterStiffAdd(),
                            r->getAirforceFloatSpeed(), r->getAirforceFloatAmplitude(), r->getDragonSpeedYOffSet(),
                            r->getDragonSpeedXOffSet(), r->getDragonSpeedY(), r->getDragonUpTime(),
                            r->getDragonDownTime(), r->getDragonHorizontalSpeecXOffset(),
                            r->getDragonHorizontalTime(), r->getPosOffSetY(), r->getPosOffSetYRan()};
    for (float z : zeroes) { EXPECT_EQ(z, 0); }
}

TEST(MonsterRecord, TextFieldsHoldOneReferenceEach)
{
    e2d::__String* texts[3];
    {
        e2d::AutoreleasePool pool("monster texts");
        MonsterInfoDTO* r = MonsterInfoDTO::create();
        // Binding to a reference to the pointer is what stores the new strings in the array; a
        // plain copy would leave the array unset.
        for (auto*& t : texts) {
            t = e2d::__String::create("name.atlas");
            // The test's own reference keeps the text alive after the pool is gone, so its count
            // can still be read.
            t->retain();
        }
        r->setMonsterPNGFileName(texts[0]);
        r->setMonsterActionFireName(texts[1]);
        r->setMonsterSkinFileName(texts[2]);
        // The three references are the one from creation, which the pool will release, the test's
        // own, and the record's.
        EXPECT_EQ(texts[0]->getReferenceCount(), 3u);
        r->setMonsterPNGFileName(texts[0]);  // the text it holds: no change
        EXPECT_EQ(texts[0]->getReferenceCount(), 3u);
        r->setMonsterPNGFileName(nullptr);
        EXPECT_EQ(texts[0]->getReferenceCount(), 2u);
        EXPECT_EQ(r->getMonsterPNGFileName(), nullptr);
        // The text is put back so that the record holds all three again when it is destroyed.
        // After that the pool's and the record's references are gone and only the test's is left.
        r->setMonsterPNGFileName(texts[0]);
    }
    // The pool destroyed the record, which let go of each text once.
    for (auto* t : texts) {
        EXPECT_EQ(t->getReferenceCount(), 1u);
        t->release();
    }
}

TEST_F(MonsterTable, HoldsExactlyTheListedIdsUnderPlainDecimalKeys)
{
    const std::set<int> listed = parseIdList(fixtures::kAllIds);
    // Checks the fixture list itself first: a repeated id in it would make the set smaller than
    // 600.
    ASSERT_EQ(listed.size(), 600u);
    EXPECT_EQ(table()->count(), 600u);
    std::set<int> held;
    for (MonsterInfoDTO* r : allRows()) held.insert(r->getMonsterID());
    // Compares the ids stored inside the records. A record filed under the wrong key would still
    // pass here, so the loop below also looks each id up by its key.
    EXPECT_EQ(held, listed);
    for (int id : listed) {
        MonsterInfoDTO* r = row(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->getMonsterID(), id);
    }
    // Keys are matched as text, so other spellings of 992 find nothing. The last three are plain
    // numbers that have no row.
    for (const char* key : {"0992", "992.0", "+992", " 992", "1000", "1110", "0"}) {
        EXPECT_EQ(table()->objectForKey(key), nullptr) << key;
    }
}

TEST_F(MonsterTable, BuilderFormsHaveTheirCountsAndSetOnlyTheirFields)
{
    std::map<int, int> forms;
    for (size_t i = 0; i < tables::kMonsterRowCount; ++i) {
        const tables::MonsterRow& src = tables::kMonsterRows[i];
        // A form seen for the first time starts from zero, so the finished map also shows any form
        // that should not be there.
        ++forms[src.form];
        MonsterInfoDTO* r = row(src.id);
        ASSERT_NE(r, nullptr);
        // These two lists say which forms pass additions and which pass a skin. A field that a
        // row's form does not pass must still hold the fresh record's value.
        const bool setsAdditions = src.form == 25 || src.form == 26 || src.form == 27;
        const bool setsSkin = src.form == 23 || src.form == 26 || src.form == 27;
        if (!setsAdditions) {
            EXPECT_EQ(r->getMonsterBloodAdd(), 0) << src.id;
            EXPECT_EQ(r->getMonsterSpeedAdd(), 0) << src.id;
            EXPECT_EQ(r->getMonsterStiffAdd(), 0) << src.id;
        }
        if (!setsSkin) { EXPECT_EQ(r->getMonsterSkinFileName(), nullptr) << src.id; }
        if (src.form != 27) { EXPECT_EQ(r->getMonsterAddCannonEnergy(), 20) << src.id; }
        EXPECT_NE(r->getMonsterPNGFileName(), nullptr) << src.id;
        EXPECT_NE(r->getMonsterActionFireName(), nullptr) << src.id;
    }
    // The five counts add up to the whole table: 58 + 3 + 31 + 25 + 483 = 600.
    EXPECT_EQ(forms, (std::map<int, int>{{22, 58}, {23, 3}, {25, 31}, {26, 25}, {27, 483}}));
    for (size_t i = 0; i < tables::kMonsterRowCount; ++i) {
        const tables::MonsterRow& src = tables::kMonsterRows[i];
        // Comparing the two conditions checks both directions: these three ids use form 23, and no
        // other id does.
        EXPECT_EQ(src.form == 23, src.id == 1109 || src.id == 3110 || src.id == 1999) << src.id;
    }
    // Rows of the 27-form that pass no skin look like rows of the short forms.
    EXPECT_EQ(row(1103)->getMonsterSkinFileName(), nullptr);
    EXPECT_EQ(row(991)->getMonsterSkinFileName(), nullptr);
    EXPECT_EQ(row(991)->getMonsterAddCannonEnergy(), 20);
}

TEST_F(MonsterTable, EveryKindSharesItsValues)
{
    std::map<std::string, std::vector<MonsterInfoDTO*>> byKind;
    for (MonsterInfoDTO* r : allRows()) byKind[kindOf(r)].push_back(r);

    size_t kinds = 0;
    for (const std::string& line : lines(fixtures::kKinds)) {
        const auto c = cells(line);
        ASSERT_EQ(c.size(), 11u) << line;
        ++kinds;
        const std::string& name = c[0];
        SCOPED_TRACE(name);
        // A name the table does not know creates an empty group here, so the count check below
        // fails. A kind listed twice fails the same way, because its group is erased after the
        // first time.
        const auto& rows = byKind[name];
        ASSERT_EQ(rows.size(), static_cast<size_t>(std::stoi(c[10])));
        std::vector<Num> expected;
        // Columns 5 to 8 give the twelve numbers and column 9 the four flags, in the order of
        // sharedValues().
        for (int col : {5, 6, 7, 8}) {
            const auto n = numbers(c[col]);
            expected.insert(expected.end(), n.begin(), n.end());
        }
        const auto f = flags(c[9]);
        expected.insert(expected.end(), f.begin(), f.end());
        // Keeps the index v below within the sixteen entries of sharedValues().
        ASSERT_EQ(expected.size(), 16u);
        const auto type = numbers(c[4]);
        for (MonsterInfoDTO* r : rows) {
            EXPECT_EQ(textOf(r->getMonsterPNGFileName()), unquote(c[1])) << r->getMonsterID();
            EXPECT_EQ(textOf(r->getMonsterActionFireName()), unquote(c[2])) << r->getMonsterID();
            EXPECT_EQ(textOf(r->getMonsterSkinFileName()), unquote(c[3])) << r->getMonsterID();
            // A type marked as a majority value is not compared at all, unlike the shared values,
            // which are counted further down.
            if (!type[0].majority) { EXPECT_EQ(r->getMonsterType(), type[0].value) << r->getMonsterID(); }
        }
        for (size_t v = 0; v < expected.size(); ++v) {
            size_t same = 0;
            for (MonsterInfoDTO* r : rows) {
                const bool eq = std::fabs(sharedValues(r)[v] - expected[v].value) < 1e-4f;
                same += eq;
                if (!expected[v].majority) { EXPECT_TRUE(eq) << "row " << r->getMonsterID() << " value " << v; }
            }
            // Strictly more than half must agree: in a kind of ten rows five matches fail and six
            // pass.
            if (expected[v].majority) { EXPECT_GT(same * 2, rows.size()) << "value " << v; }
        }
        // What remains at the end is a kind found in the table but not in the fixture. This must
        // stay the last step, since rows refers into the map.
        byKind.erase(name);
    }
    EXPECT_EQ(kinds, 45u);
    // The message is built only on failure, when the map has a first entry to name.
    EXPECT_TRUE(byKind.empty()) << byKind.begin()->first;
}

TEST_F(MonsterTable, RowsGivenInFullHoldExactlyTheirValues)
{
    std::map<std::string, std::vector<std::string>> kinds;
    for (const std::string& line : lines(fixtures::kKinds)) {
        const auto c = cells(line);
        kinds[c[0]] = c;
    }
    size_t count = 0;
    for (const std::string& line : lines(fixtures::kFullRows)) {
        const auto c = cells(line);
        ASSERT_EQ(c.size(), 15u) << line;
        ++count;
        const int id = std::stoi(c[0]);
        SCOPED_TRACE(id);
        MonsterInfoDTO* r = row(id);
        ASSERT_NE(r, nullptr);
        // at() throws for a kind name the kind table lacks, so a misspelled name fails the test
        // and does not compare against nothing.
        const auto& k = kinds.at(c[2]);
        EXPECT_EQ(textOf(r->getMonsterPNGFileName()), unquote(k[1]));
        EXPECT_EQ(textOf(r->getMonsterActionFireName()), unquote(k[2]));
        const int form = std::stoi(c[1]);
        // Forms 22 and 25 pass no skin, so their rows must have none even when the kind itself
        // lists one.
        EXPECT_EQ(textOf(r->getMonsterSkinFileName()), form == 22 || form == 25 ? "" : unquote(k[3]));
        EXPECT_FLOAT_EQ(r->getMonsterBlood(), std::stof(c[3]));
        EXPECT_FLOAT_EQ(r->getMonsterBaseSpeed(), std::stof(c[4]));
        EXPECT_EQ(r->getMonsterType(), std::stoi(c[5]));
        EXPECT_FLOAT_EQ(r->getMonsterStiffTimer(), std::stof(c[6]));
        EXPECT_FLOAT_EQ(r->getMonsterAnimationBaseScale(), std::stof(c[7]));
        std::vector<Num> values;
        // The full rows keep their columns in another order than the kind table; 8, 11, 12, 9 and
        // then the flags of column 10 restore the order of sharedValues(). Majority marks are
        // ignored here, because each value is the row's own.
        for (int col : {8, 11, 12, 9}) {
            const auto n = numbers(c[col]);
            values.insert(values.end(), n.begin(), n.end());
        }
        const auto f = flags(c[10]);
        values.insert(values.end(), f.begin(), f.end());
        const auto got = sharedValues(r);
        ASSERT_EQ(values.size(), got.size());
        for (size_t v = 0; v < got.size(); ++v) { EXPECT_FLOAT_EQ(got[v], values[v].value) << "value " << v; }
        const auto adds = numbers(c[13]);
        // A cell without numbers means no additions. One that has numbers must give all three, for
        // blood, speed and stiffness in that order.
        const float expectAdds[3] = {adds.empty() ? 0 : adds[0].value, adds.empty() ? 0 : adds[1].value,
                                     adds.empty() ? 0 : adds[2].value};
        EXPECT_FLOAT_EQ(r->getMonsterBloodAdd(), expectAdds[0]);
        EXPECT_FLOAT_EQ(r->getMonsterSpeedAdd(), expectAdds[1]);
        EXPECT_FLOAT_EQ(r->getMonsterStiffAdd(), expectAdds[2]);
        const auto energy = numbers(c[14]);
        EXPECT_FLOAT_EQ(r->getMonsterAddCannonEnergy(), energy.empty() ? 20.0f : energy[0].value);
    }
    EXPECT_EQ(count, 67u);
}

TEST_F(MonsterTable, StatsFollowTheTableRules)
{
    float minBlood = 1e9f, maxBlood = 0;
    int minId = 0, maxId = 0, stillCount = 0;
    for (MonsterInfoDTO* r : allRows()) {
        const int id = r->getMonsterID();
        // On a tie the first row met stays, so a second row with the same extreme would make the
        // id checked below depend on the table's order.
        if (r->getMonsterBlood() < minBlood) { minBlood = r->getMonsterBlood(); minId = id; }
        if (r->getMonsterBlood() > maxBlood) { maxBlood = r->getMonsterBlood(); maxId = id; }
        if (r->getMonsterBaseSpeed() == 0) ++stillCount;
        EXPECT_GT(r->getMonsterAnimationBaseScale(), 0) << id;
        EXPECT_GE(r->getMonsterAddCannonEnergy(), 0) << id;
        EXPECT_LE(r->getMonsterAddCannonEnergy(), 30) << id;
        // Campaign, boss and summon rows carry no additions.
        if (id >= 30 && id < 50000) {
            EXPECT_EQ(r->getMonsterBloodAdd(), 0) << id;
            EXPECT_EQ(r->getMonsterSpeedAdd(), 0) << id;
            EXPECT_EQ(r->getMonsterStiffAdd(), 0) << id;
        }
        if (kindOf(r) == "monster11/paxingguai02" || (id >= 99988 && id <= 99999)) {
            EXPECT_EQ(r->getMonsterStiffTimer(), -1) << id;
        }
        if (r->getMonsterType() == 101 || r->getMonsterType() == 102) { EXPECT_EQ(r->getMonsterStiffTimer(), 0) << id; }
        // Row 80606 is the one exception in this kind, at 10 instead of 8.
        if (kindOf(r) == "airforce1") { EXPECT_FLOAT_EQ(r->getMonsterBaseSpeed(), id == 80606 ? 10.0f : 8.0f) << id; }
    }
    EXPECT_EQ(minId, 83);
    EXPECT_EQ(minBlood, 1);
    EXPECT_EQ(maxId, 9913);
    EXPECT_EQ(maxBlood, 100000);
    // The count proves that a single row has speed 0, and the next line names it.
    EXPECT_EQ(stillCount, 1);
    EXPECT_EQ(row(90664)->getMonsterBaseSpeed(), 0);
    // The chapter-1 boss's blood is the sum of its three parts.
    EXPECT_EQ(row(992)->getMonsterBlood(), 2400);
    EXPECT_EQ(row(9922)->getMonsterBlood(), 7800);
    EXPECT_EQ(row(9923)->getMonsterBlood(), 12200);
    EXPECT_EQ(row(43207)->getMonsterBlood(), 8000);
    // The plan tables of chapters 3 and 4 name the blood of their kind-01 rows by difficulty.
    const std::pair<int, float> namedByPlans[] = {
        {3101, 375}, {3201, 1300}, {3301, 3100}, {4101, 900}, {4201, 1700}, {4301, 3500}};
    for (const auto& [id, blood] : namedByPlans)
        EXPECT_EQ(row(id)->getMonsterBlood(), blood) << id;
    // Campaign hulls of slots 11 and 15 all sail at 62.5.
    for (MonsterInfoDTO* r : allRows()) {
        // The slot is the last two digits of the id: 2115 has slot 15. Ids from 10000 to 10999 are
        // left out of the speed rule.
        const int slot = r->getMonsterID() % 100;
        if (r->getMonsterType() == 101 && (slot == 11 || slot == 15) && r->getMonsterID() / 1000 != 10) {
            EXPECT_EQ(r->getMonsterBaseSpeed(), 62.5f) << r->getMonsterID();
        }
    }
    // Blood grows with difficulty within a chapter slot of the base roster.
    for (int c = 1; c <= 4; ++c) {
        for (int slot = 1; slot <= 9; ++slot) {
            // Builds the ids of the first and third difficulty: chapter 2 and slot 3 give 2103 and
            // 2303.
            MonsterInfoDTO* d1 = row(c * 1000 + 100 + slot);
            MonsterInfoDTO* d3 = row(c * 1000 + 300 + slot);
            // Blood is compared only where both rows exist and are of the same kind, since another
            // kind may have other stats. Row 3305 is exempt from the rule.
            if (d1 && d3 && kindOf(d1) == kindOf(d3) && c * 1000 + 300 + slot != 3305) {
                EXPECT_LT(d1->getMonsterBlood(), d3->getMonsterBlood()) << c << " " << slot;
            }
        }
    }
}

TEST_F(MonsterTable, HullsAndTheMonster8SkeletonRows)
{
    std::set<int> hulls, others;
    for (MonsterInfoDTO* r : allRows()) {
        const bool hull = r->getMonsterType() == 101 || r->getMonsterType() == 102;
        // Both files count: atlas monster8 together with the skeleton file monster3.json. Hulls
        // must have this pair, and other rows that have it are collected for the exact list below.
        const bool m8 = textOf(r->getMonsterPNGFileName()) == "monster8.atlas" &&
                        textOf(r->getMonsterActionFireName()) == "monster3.json";
        if (hull) {
            EXPECT_TRUE(m8) << r->getMonsterID();
            hulls.insert(r->getMonsterID());
        } else if (m8) {
            others.insert(r->getMonsterID());
        }
    }
    EXPECT_EQ(hulls.size(), 55u);
    EXPECT_EQ(others, (std::set<int>{8, 18, 28, 84, 86, 2220, 2320, 22020, 22120, 22220, 23020, 23120}));
    // Every hull has a crew row and every crew row is a hull.
    std::set<int> boats;
    for (const auto& b : tables::boatRows()) boats.insert(b.boatId);
    // Comparing whole sets checks both directions at once: a hull without a crew row and a crew
    // row without a hull each make them differ.
    EXPECT_EQ(boats, hulls);
}

TEST_F(MonsterTable, EveryIdNamedElsewhereHasARow)
{
    // A set, because the same id may be named by several sources and needs looking up only once.
    std::set<int> named;
    for (const auto& b : tables::boatRows()) {
        for (const auto& c : b.crew) named.insert(c.monsterId);
    }
    for (const auto& c : tables::bombCarrierRows()) named.insert(c.monsterId);
    for (const auto& c : tables::moneyCarrierRows()) named.insert(c.monsterId);
    for (const auto& h : tables::kWizardHealRows) named.insert(h.monsterId);
    // Bosses, their summons, the maps, modes and tutorials.
    for (int id : {1109, 1210, 1310, 2100, 2200, 2300, 2190, 2290, 2390, 90664, 3110, 3210, 3310, 4181, 4182,
                   4183, 4281, 4282, 4283, 4381, 4382, 4383, 995, 1999, 83, 84, 2, 1101, 1102, 1103, 2104, 991,
                   9912, 9913, 992, 9922, 9923, 993, 9932, 9933, 994, 9942, 9943, 90, 80654}) {
        named.insert(id);
    }
    std::stringstream waves(fixtures::kWavePlanIds);
    int id = 0;
    size_t waveIds = 0;
    // Reading stops at the first text that is not a number, so the count checked below also guards
    // against a list that was cut short. It counts repeated ids as well.
    while (waves >> id) {
        named.insert(id);
        ++waveIds;
    }
    EXPECT_GT(waveIds, 400u);
    for (int n : named) { EXPECT_NE(row(n), nullptr) << n; }
    // Carrier ids of the battle's list that deliberately have no row.
    EXPECT_EQ(row(5106), nullptr);
    EXPECT_EQ(row(6106), nullptr);
    // Bomb carriers of types 1 and 2 and every money carrier fly; water-bomb carriers walk.
    for (const auto& c : tables::bombCarrierRows()) {
        // One comparison covers both groups: type 3 must be on the ground, the other types in the
        // air.
        EXPECT_EQ(row(c.monsterId)->getMonsterIsAirForce(), c.bombType != 3) << c.monsterId;
    }
    for (const auto& c : tables::moneyCarrierRows()) { EXPECT_TRUE(row(c.monsterId)->getMonsterIsAirForce()); }
}

TEST_F(MonsterTable, FlightAdditionsReachExactlyTheirRows)
{
    int bobbing = 0, dragons = 0;
    for (MonsterInfoDTO* r : allRows()) {
        // Either value alone marks a row as bobbing, so a row given just one of the two is still
        // counted and checked.
        if (r->getAirforceFloatSpeed() != 0 || r->getAirforceFloatAmplitude() != 0) {
            ++bobbing;
            EXPECT_EQ(kindOf(r), "airforce_s") << r->getMonsterID();
        }
        // The up time serves as the mark of a dragon row; a row that has it must have the other
        // six values as well.
        if (r->getDragonUpTime() != 0) {
            ++dragons;
            EXPECT_EQ(kindOf(r), "airforce1") << r->getMonsterID();
            EXPECT_EQ(r->getDragonSpeedXOffSet(), 200);
            EXPECT_EQ(r->getDragonSpeedY(), 15);
            EXPECT_EQ(r->getDragonSpeedYOffSet(), 85);
            EXPECT_FLOAT_EQ(r->getDragonDownTime(), 1.2f);
            EXPECT_EQ(r->getDragonHorizontalSpeecXOffset(), 5);
            EXPECT_EQ(r->getDragonHorizontalTime(), 16);
        }
        // No row may have both kinds of flight.
        EXPECT_FALSE(r->getAirforceFloatSpeed() != 0 && r->getDragonUpTime() != 0) << r->getMonsterID();
    }
    EXPECT_EQ(bobbing, 46);
    EXPECT_EQ(dragons, 33);
    EXPECT_FLOAT_EQ(row(1105)->getAirforceFloatSpeed(), 0.02f);
    EXPECT_FLOAT_EQ(row(1105)->getAirforceFloatAmplitude(), 1.3f);
    EXPECT_FLOAT_EQ(row(32105)->getAirforceFloatSpeed(), 0.02f);
    EXPECT_FLOAT_EQ(row(2104)->getAirforceFloatSpeed(), 0.025f);
    EXPECT_FLOAT_EQ(row(2104)->getAirforceFloatAmplitude(), 1.6f);
    EXPECT_EQ(row(4)->getAirforceFloatSpeed(), 0);
    EXPECT_EQ(row(4)->getAirforceFloatAmplitude(), 0);
    EXPECT_EQ(row(43206)->getDragonUpTime(), 8);
    EXPECT_EQ(row(2104)->getDragonUpTime(), 0);
}

TEST(MonsterFlight, SelectorsChangeOnlyExistingRows)
{
    e2d::AutoreleasePool pool("flight selectors");
    // A config of its own keeps the changes made here out of the shared table that the
    // MonsterTable tests read.
    GameConfig* config = GameConfig::create();
    ASSERT_NE(config, nullptr);
    // Id 1000 has no row. Both calls must then do nothing, and above all must not add one, which
    // the count and the lookup below confirm.
    config->addAirForceInfoSelector(1000, 0.5f, 2);
    config->addDragonMonsterInfoSelector(1000, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(config->getMonsterDtoDic()->count(), 600u);
    EXPECT_EQ(config->getMonsterDtoDic()->objectForKey("1000"), nullptr);

    config->addAirForceInfoSelector(4, 0.1f, 0.2f);
    // A second call replaces the first values and does not add to them: the speed must read 0.3,
    // not 0.4.
    config->addAirForceInfoSelector(4, 0.3f, 0.4f);
    auto* four = static_cast<MonsterInfoDTO*>(config->getMonsterDtoDic()->objectForKey("4"));
    EXPECT_FLOAT_EQ(four->getAirforceFloatSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(four->getAirforceFloatAmplitude(), 0.4f);

    // Seven different numbers in argument order mean that two swapped fields would show. The
    // getters below are listed in the same order, so entry i must equal i + 1.
    config->addDragonMonsterInfoSelector(4, 1, 2, 3, 4, 5, 6, 7);
    const float got[] = {four->getDragonSpeedXOffSet(), four->getDragonSpeedY(), four->getDragonSpeedYOffSet(),
                         four->getDragonUpTime(), four->getDragonDownTime(),
                         four->getDragonHorizontalSpeecXOffset(), four->getDragonHorizontalTime()};
    for (int i = 0; i < 7; ++i) { EXPECT_EQ(got[i], i + 1); }
}

TEST(MonsterFlight, ALaterRowUnderTheSameKeyReplacesTheEarlier)
{
    e2d::AutoreleasePool pool("replace row");
    GameConfig* config = GameConfig::create();
    e2d::__Dictionary* dic = config->getMonsterDtoDic();
    MonsterInfoDTO* old = static_cast<MonsterInfoDTO*>(dic->objectForKey("4"));
    // Without this reference the old row could be destroyed by setObject, and its count could not
    // be read afterwards.
    old->retain();
    const unsigned before = old->getReferenceCount();
    MonsterInfoDTO* fresh = MonsterInfoDTO::create();
    fresh->setMonsterID(4);
    dic->setObject(fresh, "4");
    EXPECT_EQ(dic->objectForKey("4"), fresh);
    // The dictionary gave up exactly one reference to the row it replaced; the count of 600 shows
    // that the new row took its place and was not added beside it.
    EXPECT_EQ(old->getReferenceCount(), before - 1);
    EXPECT_EQ(dic->count(), 600u);
    old->release();
}

} // namespace
