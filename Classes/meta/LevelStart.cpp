/*
 * Decides whether a campaign level may start and carries the start through. startFromLevelPopup
 * and startFromTaskRow follow the same chain of strength check, advice, charge and iris; the task
 * row tests the lock first. A step that stops the chain returns before chargeStrength, so a
 * refused start costs nothing. The level key links the parts: levelForKey turns it into a record,
 * while isCleared and adviceFor look things up by it.
 */
#include "meta/LevelStart.h"

#include <cstdio>

#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "meta/MenuPopupSupport.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "screens/BattleExit.h"
#include "screens/LoadingView.h"
#include "screens/PointWaringLayer.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace levelstart {

namespace {

// Shared by the not-enough prompt and the advice screen.
constexpr int kStartPromptZOrder = 12;
constexpr int kTaskLockTag = 99;

// One row of the advice table: a skill's minimum level (skill 0: the face-mask rows).
struct LevelAdviceRow {
    // The level key: 253 stands for chapter 2, level 5, difficulty 3.
    int key;
    int skill;
    int minimum;
};

// The skill rows give the advice 10 x (skill - 1) + (minimum - 1); the mask rows give 41 and
// 42 and ask for mask 1 equipped at the minimum level.
const LevelAdviceRow kLevelAdvice[] = {
    {112, 2, 2},
    {122, 4, 2},
    {123, 1, 8},
    {131, 1, 2},
    {152, 3, 3},
    {153, 3, 7},
    {173, 2, 7},
    {181, 1, 3},
    {182, 1, 5},
    {183, 4, 7},
    {221, 2, 2},
    {222, 1, 6},
    {223, 2, 9},
    {241, 0, 2},
    {253, 3, 9},
    {262, 4, 4},
    {271, 0, 3},
    {281, 1, 4},
    {282, 1, 7},
    {283, 4, 9},
    {321, 2, 3},
    {331, 3, 2},
    {332, 2, 5},
    {341, 4, 2},
    {342, 4, 5},
    {351, 3, 3},
    {362, 3, 6},
    {371, 1, 5},
    {372, 2, 6},
    {381, 4, 3},
    {382, 4, 6},
    {421, 2, 4},
    {422, 2, 8},
    {441, 1, 6},
    {442, 1, 9},
    {451, 3, 4},
    {462, 3, 8},
    {471, 3, 5},
    {481, 4, 5},
    {482, 4, 8},
};

int savedSkillLevel(int skill)
{
    UserData* data = UserData::getInstance();
    switch (skill) {
    case 1: return data->getUserSkill1Level();
    case 2: return data->getUserSkill2Level();
    case 3: return data->getUserSkill3Level();
    case 4: return data->getUserSkill4Level();
    // No row of the table gets here: its skills are 1 to 4, and adviceFor treats skill 0 before
    // asking for a level.
    default: return 0;
    }
}

// Checks null, range and type in one place, so levelRecord can chain its lookups: a null from one
// step simply gives null in the next. The index counts from 0.
e2d::__Array* tableEntry(e2d::__Array* array, int index)
{
    if (!array || index < 0 || index >= array->count())
        return nullptr;
    return dynamic_cast<e2d::__Array*>(array->getObjectAtIndex(index));
}

void showTaskLockPrompt(e2d::Node* anchor)
{
    for (e2d::Node* old : anchor->getChildren())
        if (old->getTag() == kTaskLockTag)
            old->removeFromParentAndCleanup(true);
    e2d::Node* prompt = screens::openScreenFile("prompt8.sbi");
    if (!prompt)
        return;
    const e2d::Size button = anchor->getContentSize();
    // The prompt hangs from the button's centre, lowered by 0.3 of its own height: on a button of
    // 200 by 80 a prompt 100 high goes to (100, 10).
    prompt->setPosition(e2d::Vec2(0.5f * button.width, 0.5f * button.height - 0.3f * prompt->getContentSize().height));
    anchor->addChild(prompt, 0, kTaskLockTag);
    // This follows addChild because the prompt's place on the screen depends on the button it is
    // attached to.
    screens::keepInsideDesignArea(prompt);
    screens::removeWhenRead(prompt);
}

// The pop-up or task screen leaves its parent; it may be running its own callback.
void leaveScreenBeneath(e2d::Node* node)
{
    if (!node || !node->getParent())
        return;
    menupopup::keepUntilFrameEnd(node);
    node->removeFromParentAndCleanup(true);
}

} // namespace

CheckPointDTO* levelRecord(int chapter, int level, int difficulty, const char* caller)
{
    // The table is nested by chapter, level and difficulty. All three are numbered from 1 and the
    // arrays from 0, so level 2-5 at difficulty 3 is entry 1, then 4, then 2.
    e2d::__Array* levels = tableEntry(UserData::getInstance()->getChapterArray(), chapter - 1);
    e2d::__Array* records = tableEntry(levels, level - 1);
    CheckPointDTO* record = nullptr;
    if (records && difficulty >= 1 && difficulty <= records->count())
        record = dynamic_cast<CheckPointDTO*>(records->getObjectAtIndex(difficulty - 1));
    if (!record)
        e2d::log("%s: no level %d-%d at difficulty %d in the level table", caller ? caller : "level start", chapter,
            level, difficulty);
    return record;
}

CheckPointDTO* levelForKey(int levelKey, const char* caller)
{
    // A negative key would split into negative parts. Zeros fall outside the table just as surely,
    // and the log then reads 0-0 at difficulty 0.
    if (levelKey < 0)
        return levelRecord(0, 0, 0, caller);
    // Key 482 splits into 482 / 100 = 4, 82 / 10 = 8 and 2. Level and difficulty have one decimal
    // digit each, so neither can go above 9.
    return levelRecord(levelKey / 100, levelKey % 100 / 10, levelKey % 10, caller);
}

CheckPointDTO* makeOfferRecord(int cost, int chapter, int level, int difficulty, float reward)
{
    CheckPointDTO* record = CheckPointDTO::create();
    record->setCostStrength(cost);
    record->setIsTry(0);
    record->setCheckPointName(e2d::__String::create("13"));
    record->setCheckPointTip(e2d::__String::create(""));
    record->setChapterID(chapter);
    record->setCheckPointID(level);
    record->setDifficultLevel(difficulty);
    record->setRewardMoney(reward);
    return record;
}

bool isCleared(int levelKey)
{
    char key[48];
    std::snprintf(key, sizeof key, "userCheckPointState_%d", levelKey);
    return e2d::UserDefault::getInstance()->getIntegerForKey(key) == 1;
}

int unlockingKey(const CheckPointDTO& level)
{
    if (level.getDifficultLevel() != 1)
        return 0;
    const int chapter = level.getChapterID();
    const int number = level.getCheckPointID();
    // Level 1 looks back to level 8 of the chapter before: 2-1 gives 1 x 100 + 81 = 181. Other
    // levels look back within their chapter: 2-4 gives 200 + 30 + 1 = 231. The final 1 is the easy
    // difficulty.
    if (number == 1)
        return (chapter - 1) * 100 + 81;
    return chapter * 100 + (number - 1) * 10 + 1;
}

int adviceFor(int levelKey)
{
    // The first row with the key settles the answer, so a second row for the same level would have
    // no effect.
    for (const LevelAdviceRow& row : kLevelAdvice) {
        if (row.key != levelKey)
            continue;
        if (row.skill == 0) {
            UserData* data = UserData::getInstance();
            // The mask has to be worn, not just owned: with another mask on, the advice appears
            // even if mask 1 has the level.
            const bool met = data->getFaceMaskID() == 1 && data->getFaceMaskLevel(1) >= row.minimum;
            return met ? 0 : (row.minimum == 2 ? 41 : 42);
        }
        if (savedSkillLevel(row.skill) >= row.minimum)
            return 0;
        // Row {253, 3, 9} with skill 3 below level 9 gives 10 x 2 + 8 = 28. Minimums of 2 to 9
        // keep each skill's numbers apart, and the highest possible, 38, stays below the mask
        // advice.
        return 10 * (row.skill - 1) + (row.minimum - 1);
    }
    return 0;
}

void chargeStrength(int cost)
{
    UserData* data = UserData::getInstance();
    // The banner's now: the full time is on the timer's clock, not on the wall clock.
    const int now = clockguard::timerNow();
    const int strength = data->getStrength();
    const int full = data->getStrengthFullTime();
    // A full time still ahead means a refill is running. A cost of 5 moves it 1500 s later, before
    // the bound is applied; the sum is made in 64 bits so that it cannot overflow first.
    if (full > now) {
        // The charge keeps the full time within a full bar: strength below nothing is not saved.
        data->setStrengthFullTime(
            clockguard::boundedFullTime(static_cast<int64_t>(full) + int64_t{kSecondsPerPoint} * cost, now));
    } else {
        // Counts how far the cost takes strength below the full 15. With 17 points and a cost of 5
        // it is 3, so the bar is full again 900 s from now; with 20 points it is 0 and the saved
        // time stays.
        const int below = cost - strength + kFullStrength;
        if (below >= 1)
            data->setStrengthFullTime(now + kSecondsPerPoint * below);
    }
    // Nothing here stops the result from going below 0, so callers test strengthCovers first.
    data->setStrength(strength - cost);
}

bool strengthCovers(int cost) { return purchase::covers(UserData::getInstance()->getStrength(), cost); }

e2d::Node* openShortagePrompt(int kind, e2d::Node* parent, e2d::Node* lastNode, e2d::Node* buttonsFrom)
{
    // Both early returns come before the buttons move, so `buttonsFrom` keeps them when no prompt
    // opens.
    if (!parent)
        return nullptr;
    e2d::Node* prompt = screens::openScreenFile("not_enough.sbi");
    if (!prompt)
        return nullptr;
    // Kind and return node are set before addChild, so the prompt has both when it enters.
    if (auto* notEnough = dynamic_cast<NotEnoughSpr*>(prompt)) {
        notEnough->setBoxID(kind);
        notEnough->setLastNode(lastNode);
    } else {
        e2d::log("level start: \"not_enough.sbi\" holds no not-enough prompt; its kind is not set");
    }
    prompt->setLocalZOrder(kStartPromptZOrder);
    parent->addChild(prompt);
    ZBButton::getInstance()->changeLayer(buttonsFrom, prompt);
    const e2d::Size area = parent->getContentSize();
    prompt->setPosition(e2d::Vec2(0.5f * area.width, 0.5f * area.height));
    return prompt;
}

e2d::Node* openStrengthPrompt(e2d::Node* parent, e2d::Node* lastNode, e2d::Node* buttonsFrom)
{
    return openShortagePrompt(NotEnoughSpr::kStrength, parent, lastNode, buttonsFrom);
}

e2d::Node* openAdvice(CheckPointDTO* level, int advice, e2d::Node* leaving)
{
    // The parent is read at the top because `leaving` has none once it has been removed.
    e2d::Node* parent = leaving ? leaving->getParent() : nullptr;
    if (!parent)
        return nullptr;
    e2d::Node* screen = screens::openScreenFile("point_pay_attention.sbi");
    if (!screen)
        return nullptr;
    if (auto* warning = dynamic_cast<PointWaringLayer*>(screen)) {
        warning->setChoosesDto(level);
        warning->setBoxID(advice);
    } else {
        e2d::log("level start: \"point_pay_attention.sbi\" holds no advice screen; advice %d is not set", advice);
    }
    ZBButton::getInstance()->changeLayer(leaving, screen);
    screen->setLocalZOrder(kStartPromptZOrder);
    parent->addChild(screen);
    // The old screen goes last, when the advice screen is already in place and holds the buttons.
    leaveScreenBeneath(leaving);
    return screen;
}

void irisIntoBattle(CheckPointDTO* level, e2d::Node* irisParent)
{
    // The level is stored before the iris starts, so it is in place when the callback builds the
    // loading scene.
    GameConfig::getInstance()->setChoosedDto(level);
    battleexit::closeIris(irisParent, [] { e2d::Director::getInstance()->replaceScene(LoadingView::scene()); });
}

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoLevel: return "no level";
    case Outcome::Locked: return "locked";
    case Outcome::StrengthShort: return "strength short";
    case Outcome::Advice: return "advice";
    case Outcome::Started: return "started";
    }
    // Reached only by a value outside the enum. Without a default case, a compiler can warn about
    // an outcome that has no name yet.
    return "?";
}

Outcome startFromLevelPopup(CheckPointDTO* level, e2d::Node* popup)
{
    e2d::Node* parent = popup ? popup->getParent() : nullptr;
    if (!level || !parent) {
        e2d::log("level pop-up: no level chosen or no screen beneath; nothing starts");
        return Outcome::NoLevel;
    }
    if (!strengthCovers(level->getCostStrength())) {
        // The parent is named as the return node because the pop-up is gone by the time the prompt
        // closes.
        openStrengthPrompt(parent, parent, popup);
        leaveScreenBeneath(popup);
        return Outcome::StrengthShort;
    }
    if (const int advice = adviceFor(level->levelKey())) {
        // Without the advice screen the map must not be left under a faded pop-up.
        if (!openAdvice(level, advice, popup))
            menupopup::closeOntoParent(popup);
        return Outcome::Advice;
    }
    // All checks are passed, so strength is taken here, once.
    chargeStrength(level->getCostStrength());
    // The iris hangs on the parent because the pop-up is removed in the next step and would take
    // it along.
    irisIntoBattle(level, parent);
    leaveScreenBeneath(popup);
    return Outcome::Started;
}

Outcome startFromTaskRow(CheckPointDTO* level, e2d::Node* row, e2d::Node* gotoButton, e2d::Node* taskScreen)
{
    if (!level || !taskScreen) {
        e2d::log("task row: the task names no level of the table; nothing starts");
        return Outcome::NoLevel;
    }
    // A key of 0 means no lock for this difficulty, and the start goes straight on to the strength
    // check.
    if (const int before = unlockingKey(*level)) {
        if (!isCleared(before)) {
            if (gotoButton)
                showTaskLockPrompt(gotoButton);
            return Outcome::Locked;
        }
    }
    if (!strengthCovers(level->getCostStrength())) {
        // The row hands over the buttons, yet the task screen is the one that gets them back.
        openStrengthPrompt(taskScreen, taskScreen, row);
        return Outcome::StrengthShort;
    }
    if (const int advice = adviceFor(level->levelKey())) {
        // If the advice screen cannot be opened, the task screen keeps its place and its buttons,
        // and the outcome is still Advice.
        openAdvice(level, advice, taskScreen);
        return Outcome::Advice;
    }
    chargeStrength(level->getCostStrength());
    // Unlike the pop-up, the task screen is not removed: it carries the iris until the scene is
    // replaced.
    irisIntoBattle(level, taskScreen);
    return Outcome::Started;
}

} // namespace levelstart
