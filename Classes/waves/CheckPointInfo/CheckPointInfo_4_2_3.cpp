// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_2_3.h"

// Creates a plan of 69 monster entries, with the boss list left empty. The factory owns the new
// object until init has succeeded; only then does it autorelease the plan, and before that a
// failure is handled by deleting it directly. During init the monster array is set empty and then
// replaced by the filled one. The rows mostly rise in value, with four steps back and three pairs
// that share a value, so neither sorted order nor unique values can be assumed when reading the
// list.
CheckPointInfo_423* CheckPointInfo_423::create()
{
    auto* plan = new CheckPointInfo_423();
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears this class's two lists first; the base class destructor follows on its own.
CheckPointInfo_423::~CheckPointInfo_423()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

bool CheckPointInfo_423::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Returns nothing, so init cannot learn of a problem while the rows are built and reports true
    // once this call returns.
    initCheckPointInfo();
    return true;
}

void CheckPointInfo_423::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(4302, 0.2f, 1));
    monsters->addObject(addmonster(4305, 5.7f, 1));
    monsters->addObject(addmonster(4304, 8.0f, 1));
    monsters->addObject(addmonster(4301, 13.7f, 1));
    monsters->addObject(addmonster(4304, 18.5f, 1));
    monsters->addObject(addmonster(4305, 22.0f, 1));
    // Placed after 22.0 although 18.9 is smaller; by value it would come straight after 18.5.
    monsters->addObject(addmonster(4305, 18.9f, 1));
    monsters->addObject(addmonster(4305, 26.5f, 1));
    monsters->addObject(addmonster(4307, 27.1f, 1));
    monsters->addObject(addmonster(4305, 31.4f, 1));
    monsters->addObject(addmonster(4302, 34.8f, 1));
    monsters->addObject(addmonster(4305, 37.4f, 1));
    monsters->addObject(addmonster(4305, 38.2f, 1));
    monsters->addObject(addmonster(4301, 39.9f, 1));
    monsters->addObject(addmonster(4319, 42.9f, 1));
    monsters->addObject(addmonster(4302, 46.8f, 1));
    monsters->addObject(addmonster(4305, 49.0f, 1));
    monsters->addObject(addmonster(4301, 50.9f, 1));
    monsters->addObject(addmonster(4353, 52.5f, 1));
    monsters->addObject(addmonster(4302, 60.0f, 1));
    monsters->addObject(addmonster(4301, 60.5f, 1));
    monsters->addObject(addmonster(4308, 66.8f, 1));
    monsters->addObject(addmonster(4302, 72.3f, 1));
    monsters->addObject(addmonster(4307, 73.6f, 1));
    monsters->addObject(addmonster(4305, 77.5f, 1));
    monsters->addObject(addmonster(4305, 81.8f, 1));
    monsters->addObject(addmonster(4301, 82.9f, 1));
    monsters->addObject(addmonster(4302, 85.8f, 1));
    monsters->addObject(addmonster(4353, 94.2f, 1));
    // Same value as the 4353 row above, 94.2, with a different id. A lookup keyed on the float
    // alone would merge the two.
    monsters->addObject(addmonster(4319, 94.2f, 1));
    monsters->addObject(addmonster(4305, 97.6f, 1));
    monsters->addObject(addmonster(4305, 98.0f, 1));
    monsters->addObject(addmonster(4308, 98.7f, 1));
    monsters->addObject(addmonster(4305, 100.0f, 1));
    monsters->addObject(addmonster(4302, 102.5f, 1));
    monsters->addObject(addmonster(4304, 113.4f, 1));
    monsters->addObject(addmonster(4301, 123.4f, 1));
    // Steps back from 123.4 to 116.2; by value it belongs between 113.4 and 123.4.
    monsters->addObject(addmonster(4305, 116.2f, 1));
    monsters->addObject(addmonster(4302, 127.7f, 1));
    monsters->addObject(addmonster(4319, 131.9f, 1));
    monsters->addObject(addmonster(4304, 138.0f, 1));
    monsters->addObject(addmonster(4302, 140.7f, 1));
    monsters->addObject(addmonster(4307, 144.6f, 1));
    monsters->addObject(addmonster(4305, 147.0f, 1));
    monsters->addObject(addmonster(4305, 149.0f, 1));
    monsters->addObject(addmonster(4301, 154.1f, 1));
    monsters->addObject(addmonster(4308, 150.3f, 1));
    monsters->addObject(addmonster(4302, 154.8f, 1));
    monsters->addObject(addmonster(4308, 162.5f, 1));
    monsters->addObject(addmonster(4305, 162.9f, 1));
    monsters->addObject(addmonster(4304, 163.1f, 1));
    monsters->addObject(addmonster(4302, 165.2f, 1));
    monsters->addObject(addmonster(4305, 174.3f, 1));
    monsters->addObject(addmonster(4301, 177.8f, 1));
    monsters->addObject(addmonster(4302, 181.7f, 1));
    monsters->addObject(addmonster(4308, 187.6f, 1));
    monsters->addObject(addmonster(4305, 200.1f, 1));
    // Stored after 200.1, the last of the four steps back in this list.
    monsters->addObject(addmonster(4353, 194.3f, 1));
    monsters->addObject(addmonster(4305, 202.3f, 1));
    monsters->addObject(addmonster(4301, 202.8f, 1));
    monsters->addObject(addmonster(4319, 203.5f, 1));
    // First of two 4354 rows, the other being at 217.2. Both share their value with the row that
    // follows, here a 4319 entry.
    monsters->addObject(addmonster(4354, 204.2f, 1));
    monsters->addObject(addmonster(4319, 204.2f, 1));
    monsters->addObject(addmonster(4302, 209.5f, 1));
    monsters->addObject(addmonster(4301, 211.1f, 1));
    monsters->addObject(addmonster(4305, 213.4f, 1));
    monsters->addObject(addmonster(4307, 214.3f, 1));
    monsters->addObject(addmonster(4354, 217.2f, 1));
    // The largest value, 217.2, is held by two rows, so the end of the list is a tie between ids
    // 4354 and 4305.
    monsters->addObject(addmonster(4305, 217.2f, 1));
    setMonsterArray(monsters);
}
