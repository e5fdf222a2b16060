// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#include "waves/CheckPointInfo/CheckPointInfo_4_4_3.h"

CheckPointInfo_443* CheckPointInfo_443::create()
{
    auto* plan = new CheckPointInfo_443();
    // On failure the object is deleted and nullptr returned, so a caller never sees a plan whose
    // list was not built.
    if (!plan->init()) {
        delete plan;
        return nullptr;
    }
    plan->autorelease();
    return plan;
}

// Clears the two arrays that init() sets. It must cope with their being unset, since create()
// deletes the object when the base init fails.
CheckPointInfo_443::~CheckPointInfo_443()
{
    m_MonsterArray.reset();
    setBossArray(nullptr);
}

// Running it a second time would repeat the base setup and replace both arrays, not extend them.
bool CheckPointInfo_443::init()
{
    if (!GameWaveInfo::init()) return false;
    setMonsterArray(e2d::__Array::create());
    setBossArray(e2d::__Array::create());
    // Called after both setters, as its own setMonsterArray() call has to be the last one to take
    // effect.
    initCheckPointInfo();
    return true;
}

// The order of the rows is the order of the addObject() calls; nothing here sorts them. A new row
// can be placed anywhere as far as this method is concerned, provided it comes before the final
// setter.
void CheckPointInfo_443::initCheckPointInfo()
{
    auto* monsters = e2d::__Array::create();
    monsters->addObject(addmonster(43006, 0.2f, 1));
    monsters->addObject(addmonster(43005, 1.2f, 1));
    monsters->addObject(addmonster(43001, 11.5f, 1));
    monsters->addObject(addmonster(43005, 14.7f, 1));
    monsters->addObject(addmonster(43004, 17.0f, 1));
    monsters->addObject(addmonster(43004, 23.4f, 1));
    monsters->addObject(addmonster(43002, 25.4f, 1));
    monsters->addObject(addmonster(43003, 36.6f, 1));
    // Matches addmonster(41007, 38.8f, 1) in CheckPointInfo_441, an example of the 2000 offset
    // between the two lists.
    monsters->addObject(addmonster(43007, 38.8f, 1));
    monsters->addObject(addmonster(43053, 37.1f, 1));
    monsters->addObject(addmonster(43005, 45.3f, 1));
    // 6.7 appears between 45.3 and 45.8. By value it would be the third row, right after 1.2, so a
    // reader that moves forward by position meets it far later than its number suggests.
    monsters->addObject(addmonster(43005, 6.7f, 1));
    monsters->addObject(addmonster(43002, 45.8f, 1));
    monsters->addObject(addmonster(43002, 46.4f, 1));
    monsters->addObject(addmonster(43006, 53.5f, 1));
    monsters->addObject(addmonster(43007, 54.3f, 1));
    monsters->addObject(addmonster(43005, 55.8f, 1));
    monsters->addObject(addmonster(43054, 57.9f, 1));
    monsters->addObject(addmonster(43001, 59.9f, 1));
    monsters->addObject(addmonster(43005, 66.2f, 1));
    monsters->addObject(addmonster(43004, 70.2f, 1));
    monsters->addObject(addmonster(43005, 72.7f, 1));
    monsters->addObject(addmonster(43003, 74.3f, 1));
    monsters->addObject(addmonster(43019, 79.0f, 1));
    monsters->addObject(addmonster(43002, 80.1f, 1));
    monsters->addObject(addmonster(43001, 80.5f, 1));
    monsters->addObject(addmonster(43002, 83.4f, 1));
    monsters->addObject(addmonster(43002, 88.7f, 1));
    monsters->addObject(addmonster(43006, 91.7f, 1));
    monsters->addObject(addmonster(43005, 95.7f, 1));
    monsters->addObject(addmonster(43001, 101.7f, 1));
    monsters->addObject(addmonster(43003, 105.2f, 1));
    monsters->addObject(addmonster(43001, 106.3f, 1));
    monsters->addObject(addmonster(43019, 112.9f, 1));
    monsters->addObject(addmonster(43005, 113.5f, 1));
    monsters->addObject(addmonster(43007, 103.6f, 1));
    monsters->addObject(addmonster(43005, 115.4f, 1));
    monsters->addObject(addmonster(43054, 116.5f, 1));
    monsters->addObject(addmonster(43005, 125.7f, 1));
    monsters->addObject(addmonster(43004, 121.5f, 1));
    monsters->addObject(addmonster(43053, 130.0f, 1));
    monsters->addObject(addmonster(43001, 135.2f, 1));
    monsters->addObject(addmonster(43002, 138.4f, 1));
    monsters->addObject(addmonster(43006, 144.1f, 1));
    monsters->addObject(addmonster(43001, 145.7f, 1));
    monsters->addObject(addmonster(43003, 148.0f, 1));
    monsters->addObject(addmonster(43002, 149.2f, 1));
    monsters->addObject(addmonster(43005, 143.3f, 1));
    monsters->addObject(addmonster(43001, 149.7f, 1));
    monsters->addObject(addmonster(43005, 150.6f, 1));
    monsters->addObject(addmonster(43002, 161.1f, 1));
    monsters->addObject(addmonster(43003, 166.3f, 1));
    monsters->addObject(addmonster(43005, 169.5f, 1));
    monsters->addObject(addmonster(43002, 171.8f, 1));
    monsters->addObject(addmonster(43005, 183.7f, 1));
    monsters->addObject(addmonster(43001, 190.8f, 1));
    monsters->addObject(addmonster(43005, 195.8f, 1));
    monsters->addObject(addmonster(43002, 200.4f, 1));
    monsters->addObject(addmonster(43007, 202.1f, 1));
    // 180.8 comes after 202.1; in sorted order it would stand between 171.8 and 183.7.
    monsters->addObject(addmonster(43004, 180.8f, 1));
    monsters->addObject(addmonster(43019, 211.3f, 1));
    monsters->addObject(addmonster(43005, 213.4f, 1));
    monsters->addObject(addmonster(43006, 219.1f, 1));
    monsters->addObject(addmonster(43002, 223.6f, 1));
    monsters->addObject(addmonster(43005, 229.7f, 1));
    monsters->addObject(addmonster(43005, 230.1f, 1));
    monsters->addObject(addmonster(43002, 231.7f, 1));
    monsters->addObject(addmonster(43054, 238.5f, 1));
    monsters->addObject(addmonster(43001, 245.1f, 1));
    monsters->addObject(addmonster(43002, 247.3f, 1));
    monsters->addObject(addmonster(43001, 251.1f, 1));
    monsters->addObject(addmonster(43005, 255.2f, 1));
    monsters->addObject(addmonster(43007, 260.5f, 1));
    monsters->addObject(addmonster(43002, 259.4f, 1));
    monsters->addObject(addmonster(43005, 261.5f, 1));
    // Two steps back in a row: 261.5 is followed by 252.1 and then 241.9, before the list goes on
    // at 264.2.
    monsters->addObject(addmonster(43002, 252.1f, 1));
    monsters->addObject(addmonster(43004, 241.9f, 1));
    monsters->addObject(addmonster(43053, 264.2f, 1));
    monsters->addObject(addmonster(43001, 278.3f, 1));
    monsters->addObject(addmonster(43004, 279.8f, 1));
    monsters->addObject(addmonster(43003, 286.8f, 1));
    monsters->addObject(addmonster(43002, 289.1f, 1));
    monsters->addObject(addmonster(43054, 293.7f, 1));
    monsters->addObject(addmonster(43001, 295.7f, 1));
    monsters->addObject(addmonster(43005, 300.4f, 1));
    monsters->addObject(addmonster(43003, 303.5f, 1));
    monsters->addObject(addmonster(43001, 305.4f, 1));
    monsters->addObject(addmonster(43019, 306.1f, 1));
    // Ends the list at 294.3, while the largest value, 306.1, is in the row above. The length of
    // the plan is therefore the maximum over the rows.
    monsters->addObject(addmonster(43002, 294.3f, 1));
    setMonsterArray(monsters);
}
