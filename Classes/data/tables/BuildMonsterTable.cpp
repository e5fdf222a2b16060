// The monster table: the five row-builder forms, the 600 rows and the flight additions.
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "data/tables/BuilderSupport.h"
#include "data/tables/MonsterRows.h"

// The 22-argument base form, which the four longer forms end up calling. Despite its name it
// changes nothing in GameConfig: it builds a row and returns it, and the caller has to store it.
// Growth, skin, cannon energy and flight values keep what MonsterInfoDTO::create gave them.
MonsterInfoDTO* GameConfig::setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                           float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                           float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                           int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                           e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                           bool canHitFly)
{
    MonsterInfoDTO* row = MonsterInfoDTO::create();
    row->setMonsterID(id);
    row->setMonsterBlood(blood);
    row->setMonsterBaseSpeed(speed);
    row->setMonsterType(type);
    row->setMonsterStiffTimer(stiff);
    row->setMonsterAnimationBaseScale(animScale);
    row->setMonsterBodyProportion(bodyProportion);
    row->setMonsterBodyScale(bodyScale);
    // Body height comes before body width in the argument list, while the hit size is built width
    // first. Both are plain floats, so a swap would compile unnoticed.
    row->setMonsterBodyHeight(bodyHeight);
    row->setMonsterBodyWidth(bodyWidth);
    row->setMonsterScale(scale);
    row->setIsCanOvergo(canOvergo);
    row->setPosOffSetY(posOffsetY);
    row->setPosOffSetYRan(posOffsetYRan);
    row->setMonsterPosHeightLevel(heightLevel);
    row->setMonsterIsAirForce(airForce);
    row->setmonsterHitSize(hitSize);
    row->setMonsterHitZonePos(hitZonePos);
    row->setMonsterPNGFileName(pngFile);
    row->setMonsterActionFireName(actionFile);
    row->setIsCanFear(canFear);
    row->setIsCanHitFly(canHitFly);
    return row;
}

// The 25-argument form: the base row plus the three growth values. The overloads differ in
// argument count, so adding or dropping one argument at a call can silently pick another form.
MonsterInfoDTO* GameConfig::setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                           float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                           float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                           int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                           e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                           bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd)
{
    MonsterInfoDTO* row = setMonsterInfo(id, blood, speed, type, stiff, animScale, bodyProportion, bodyScale,
                                         bodyHeight, bodyWidth, scale, canOvergo, posOffsetY, posOffsetYRan,
                                         heightLevel, airForce, hitSize, hitZonePos, pngFile, actionFile, canFear,
                                         canHitFly);
    row->setMonsterBloodAdd(bloodAdd);
    row->setMonsterSpeedAdd(speedAdd);
    row->setMonsterStiffAdd(stiffAdd);
    return row;
}

// The 26-argument form, which puts a skin on top of the 25-argument row.
MonsterInfoDTO* GameConfig::setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                           float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                           float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                           int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                           e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                           bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd,
                                           e2d::__String* skin)
{
    MonsterInfoDTO* row = setMonsterInfo(id, blood, speed, type, stiff, animScale, bodyProportion, bodyScale,
                                         bodyHeight, bodyWidth, scale, canOvergo, posOffsetY, posOffsetYRan,
                                         heightLevel, airForce, hitSize, hitZonePos, pngFile, actionFile, canFear,
                                         canHitFly, bloodAdd, speedAdd, stiffAdd);
    row->setMonsterSkinFileName(skin);
    return row;
}

// The 27-argument form. It starts from the 25-argument row and sets the skin itself, so a change
// made to the 26-argument form does not reach it.
MonsterInfoDTO* GameConfig::setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                           float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                           float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                           int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                           e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                           bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd,
                                           e2d::__String* skin, float cannonEnergy)
{
    MonsterInfoDTO* row = setMonsterInfo(id, blood, speed, type, stiff, animScale, bodyProportion, bodyScale,
                                         bodyHeight, bodyWidth, scale, canOvergo, posOffsetY, posOffsetYRan,
                                         heightLevel, airForce, hitSize, hitZonePos, pngFile, actionFile, canFear,
                                         canHitFly, bloodAdd, speedAdd, stiffAdd);
    row->setMonsterSkinFileName(skin);
    row->setMonsterAddCannonEnergy(cannonEnergy);
    return row;
}

// The 23-argument form: a skin but no growth values. It passes three zeroes to the 26-argument
// form, so growth is set to 0 here, whereas the 22-argument form does not set it.
MonsterInfoDTO* GameConfig::setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                           float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                           float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                           int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                           e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                           bool canHitFly, e2d::__String* skin)
{
    return setMonsterInfo(id, blood, speed, type, stiff, animScale, bodyProportion, bodyScale, bodyHeight,
                          bodyWidth, scale, canOvergo, posOffsetY, posOffsetYRan, heightLevel, airForce, hitSize,
                          hitZonePos, pngFile, actionFile, canFear, canHitFly, 0.0f, 0.0f, 0.0f, skin);
}

namespace {

// Keeps "no text" apart from an empty text: a null column stays null and reaches the row's setter
// as null.
e2d::__String* textOrNull(const char* text)
{
    return text ? e2d::__String::create(text) : nullptr;
}

// The chapter-1 boss's blood is the sum of the three parts it also builds at run time.
float bossBlood(const char* lastPart)
{
    // Two of the parts are fixed at 100 and the row supplies the third, so a last part of "50"
    // would give 250.
    float blood = e2d::__String::create("100")->floatValue();
    blood += e2d::__String::create("100")->floatValue();
    blood += e2d::__String::create(lastPart)->floatValue();
    return blood;
}

// Turns one fixed row into a record through the overload that its form names. The result is not
// yet in the table; initMonsterDTOInfo stores it.
MonsterInfoDTO* buildRow(GameConfig* config, const tables::MonsterRow& r)
{
    // A boss part, when present, replaces the row's own blood value, which is then ignored.
    const float blood = r.bossBloodPart ? bossBlood(r.bossBloodPart) : r.blood;
    const e2d::Size hit(r.hitW, r.hitH);
    const e2d::Vec2 zone(r.zoneX, r.zoneY);
    e2d::__String* atlas = textOrNull(r.atlas);
    e2d::__String* json = textOrNull(r.json);
    // The form is the argument count of the overload to call. It decides which columns count: a
    // value in a column that the form does not pass is dropped without notice.
    switch (r.form) {
    // Growth, skin and cannon energy columns are not read for this form.
    case 22:
        return config->setMonsterInfo(r.id, blood, r.speed, r.type, r.stiff, r.anim, r.bodyProportion, r.bodyScale,
                                      r.bodyHeight, r.bodyWidth, r.scale, r.canOvergo, r.posOffsetY,
                                      r.posOffsetYRan, r.heightLevel, r.airForce, hit, zone, atlas, json, r.canFear,
                                      r.canHitFly);
    // The skin is read, but growth columns are ignored and end up as 0.
    case 23:
        return config->setMonsterInfo(r.id, blood, r.speed, r.type, r.stiff, r.anim, r.bodyProportion, r.bodyScale,
                                      r.bodyHeight, r.bodyWidth, r.scale, r.canOvergo, r.posOffsetY,
                                      r.posOffsetYRan, r.heightLevel, r.airForce, hit, zone, atlas, json, r.canFear,
                                      r.canHitFly, textOrNull(r.skin));
    // Growth is read, but a skin in the row would be ignored.
    case 25:
        return config->setMonsterInfo(r.id, blood, r.speed, r.type, r.stiff, r.anim, r.bodyProportion, r.bodyScale,
                                      r.bodyHeight, r.bodyWidth, r.scale, r.canOvergo, r.posOffsetY,
                                      r.posOffsetYRan, r.heightLevel, r.airForce, hit, zone, atlas, json, r.canFear,
                                      r.canHitFly, r.bloodAdd, r.speedAdd, r.stiffAdd);
    case 26:
        return config->setMonsterInfo(r.id, blood, r.speed, r.type, r.stiff, r.anim, r.bodyProportion, r.bodyScale,
                                      r.bodyHeight, r.bodyWidth, r.scale, r.canOvergo, r.posOffsetY,
                                      r.posOffsetYRan, r.heightLevel, r.airForce, hit, zone, atlas, json, r.canFear,
                                      r.canHitFly, r.bloodAdd, r.speedAdd, r.stiffAdd, textOrNull(r.skin));
    // Meant for 27, but it also catches any other number, so a mistyped form builds a full row
    // instead of failing.
    default:
        return config->setMonsterInfo(r.id, blood, r.speed, r.type, r.stiff, r.anim, r.bodyProportion, r.bodyScale,
                                      r.bodyHeight, r.bodyWidth, r.scale, r.canOvergo, r.posOffsetY,
                                      r.posOffsetYRan, r.heightLevel, r.airForce, hit, zone, atlas, json, r.canFear,
                                      r.canHitFly, r.bloodAdd, r.speedAdd, r.stiffAdd, textOrNull(r.skin),
                                      r.cannonEnergy);
    }
}

// Finds the stored row itself, not a copy, so the add methods below edit the table in place. The
// table keeps ownership. Null means that the table is not built yet or has no such id.
MonsterInfoDTO* findRow(GameConfig* config, int monsterId)
{
    e2d::__Dictionary* table = config->getMonsterDtoDic();
    if (!table) return nullptr;
    // The cast relies on this dictionary holding nothing but MonsterInfoDTO objects, as
    // initMonsterDTOInfo fills it.
    return static_cast<MonsterInfoDTO*>(table->objectForKey(tables::idKey(monsterId)));
}

} // namespace

// Builds the rows in table order and then keys them by id. It has to run before
// initAirForceInfoAdd and initDradonInfoAdd, which look up rows stored here. Running it again
// installs a new dictionary with new rows, so both additions must be run again too.
void GameConfig::initMonsterDTOInfo()
{
    tables::traceBuilder("initMonsterDTOInfo");
    setMonsterDtoDic(e2d::__Dictionary::create());
    e2d::__Array* rows = e2d::__Array::createWithCapacity(static_cast<ssize_t>(tables::kMonsterRowCount));
    for (std::size_t i = 0; i < tables::kMonsterRowCount; ++i) {
        // The array retains the new rows until the second loop hands them to the dictionary.
        rows->addObject(buildRow(this, tables::kMonsterRows[i]));
    }
    for (ssize_t i = 0; i < rows->count(); ++i) {
        auto* row = static_cast<MonsterInfoDTO*>(rows->getObjectAtIndex(i));
        // One key holds one row, so ids in kMonsterRows have to be unique for each row to be
        // reachable.
        getMonsterDtoDic()->setObject(row, tables::idKey(row->getMonsterID()));
    }
}

// Adds the bobbing values to a row that already exists. It takes speed before amplitude, the
// reverse of the order in which they are stored, so take care with the two floats at a call.
void GameConfig::addAirForceInfoSelector(int monsterId, float floatSpeed, float floatAmplitude)
{
    MonsterInfoDTO* row = findRow(this, monsterId);
    // An unknown id is skipped without a log line, so a wrong id in the lists below shows up just
    // as missing flight values.
    if (!row) return;
    row->setAirforceFloatAmplitude(floatAmplitude);
    row->setAirforceFloatSpeed(floatSpeed);
}

// Adds the flight values of a dragon to an existing row, in place. The times are split in the
// argument list: up and down come fourth and fifth after the id, and the horizontal time comes
// last, after the horizontal offset.
void GameConfig::addDragonMonsterInfoSelector(int monsterId, float speedXOffset, float speedY, float speedYOffset,
                                              float upTime, float downTime, float horizontalSpeedXOffset,
                                              float horizontalTime)
{
    MonsterInfoDTO* row = findRow(this, monsterId);
    if (!row) return;
    row->setDragonUpTime(upTime);
    row->setDragonDownTime(downTime);
    row->setDragonSpeedXOffSet(speedXOffset);
    row->setDragonSpeedY(speedY);
    row->setDragonSpeedYOffSet(speedYOffset);
    row->setDragonHorizontalTime(horizontalTime);
    row->setDragonHorizontalSpeecXOffset(horizontalSpeedXOffset);
}

// Gives the listed flyers their bobbing. It overwrites two fields with fixed values, so a repeated
// run changes nothing, but a flyer missing from the list gets no bobbing from here.
void GameConfig::initAirForceInfoAdd()
{
    tables::traceBuilder("initAirForceInfoAdd");
    static const int kBobbing[] = {
        1105,  2104,  21004, 3105,  31005, 31105, 31205, 31305, 31405, 4105,  41005, 41105,
        41205, 41305, 1207,  12007, 12107, 12207, 2204,  22004, 22104, 22204, 3205,  32005,
        32105, 32205, 32305, 4205,  42005, 42105, 42205, 1307,  13007, 13107, 13207, 2304,
        23004, 23104, 3305,  33005, 33105, 33205, 4305,  43005, 43105, 43205};
    for (int id : kBobbing) {
        // Two flyers bob slower and lower than the rest.
        if (id == 1105 || id == 32105) {
            // For 1105 this stores speed 0.02 and amplitude 1.3, while 2104 takes the other branch
            // with 0.025 and 1.6.
            addAirForceInfoSelector(id, 0.02f, 1.3f);
        } else {
            addAirForceInfoSelector(id, 0.025f, 1.6f);
        }
    }
}

// Gives all the listed dragons one shared flight pattern; a dragon that should move differently
// needs its own call.
void GameConfig::initDradonInfoAdd()
{
    tables::traceBuilder("initDradonInfoAdd");
    static const int kDragons[] = {
        3107,  31007, 31107, 31207, 31307, 31407, 4106,  41006, 41106, 41206, 41306,
        3207,  32007, 32107, 32207, 32307, 4206,  42006, 42106, 42206, 3307,  33007,
        33107, 33207, 4306,  43006, 43106, 43206, 90106, 90606, 91106, 91206, 80606};
    for (int id : kDragons) {
        // In argument order: x offset 200, y speed 15, y offset 85, up time 8, down time 1.2,
        // horizontal x offset 5, horizontal time 16.
        addDragonMonsterInfoSelector(id, 200, 15, 85, 8, 1.2f, 5, 16);
    }
}
