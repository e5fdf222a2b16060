#pragma once
// Starting a campaign level from a menu screen: the lock test, the strength check, the level
// advice, the strength charge, the chosen level and the iris into the loading screen. The
// level pop-up of the map and the main-task rows start their levels through here; the
// advice screen's go-on button takes the strength and closes the iris with the same pieces.

#include "data/tables/ClockGuard.h"

namespace e2d {
class Node;
}

class CheckPointDTO;

namespace levelstart {

using clockguard::kFullStrength;
using clockguard::kSecondsPerPoint;

// The record of a level key (chapter x 100 + level x 10 + difficulty) in the level table;
// null (logged with the caller's name) when the key names no level of the table.
CheckPointDTO* levelForKey(int levelKey, const char* caller);
// The record of chapter c, level l, difficulty d; null (logged) outside the table.
CheckPointDTO* levelRecord(int chapter, int level, int difficulty, const char* caller);

// A level record that the level table does not hold (the combo-win challenge, the endless
// modes): no try-out, named "13", an empty tip. Autoreleased.
CheckPointDTO* makeOfferRecord(int cost, int chapter, int level, int difficulty, float reward);

// True when the saved state of the level key is 1 (cleared).
bool isCleared(int levelKey);

// The key whose clearing opens the level for a start from a task: for an easy level the
// level before it (level 8 of the chapter before for a level 1); 0 for the other
// difficulties, which a task start does not lock.
int unlockingKey(const CheckPointDTO& level);

// The advice the level's key asks for when the player falls short of its skill or
// face-mask requirement (1 to 42); 0 when the key has no requirement or it is met.
int adviceFor(int levelKey);

// Takes `cost` points of strength: while strength is refilling the full-strength time moves
// 300 s later per point; when it was full, it becomes now plus 300 s for every point the
// cost takes strength below 15 (unchanged when none).
void chargeStrength(int cost);
// True when the saved strength covers `cost` (the payment check every price passes).
bool strengthCovers(int cost);

// Opens the not-enough prompt ("not_enough.sbi") of the kind on `parent` with `lastNode`
// getting the buttons back when it closes, hands it the buttons of `buttonsFrom` and centres
// it in the parent. Null (logged) when the file cannot be read.
e2d::Node* openShortagePrompt(int kind, e2d::Node* parent, e2d::Node* lastNode, e2d::Node* buttonsFrom);
// The same for strength (kind 2).
e2d::Node* openStrengthPrompt(e2d::Node* parent, e2d::Node* lastNode, e2d::Node* buttonsFrom);

// Opens the advice screen ("point_pay_attention.sbi") for the level on `leaving`'s parent,
// handing it `leaving`'s buttons; the parent then removes `leaving`. Null (logged) when the
// file cannot be read; `leaving` stays then.
e2d::Node* openAdvice(CheckPointDTO* level, int advice, e2d::Node* leaving);

// The chosen level becomes the level of the next battle and the iris closes on `irisParent`
// (z-order 2000); when it is shut the running scene is replaced by LoadingView::scene().
void irisIntoBattle(CheckPointDTO* level, e2d::Node* irisParent);

// How a start ended.
enum class Outcome {
    NoLevel,       // no record: nothing happened
    Locked,        // the level is not open yet: the lock prompt shows
    StrengthShort, // the not-enough prompt opened; nothing was taken
    Advice,        // the advice screen opened; nothing was taken
    Started,       // strength taken, the level chosen, the iris closing
};
const char* outcomeName(Outcome outcome);

// The start from the level pop-up, run when its "fadeout" ends: the strength check (the
// prompt goes onto the pop-up's parent, which gets the buttons back), the advice, the charge
// and the iris on the pop-up's parent. The pop-up leaves its parent in every case but NoLevel.
Outcome startFromLevelPopup(CheckPointDTO* level, e2d::Node* popup);

// The start from a main-task row's go-to button: the lock test (the prompt "prompt8.sbi"
// tagged 99 on `gotoButton` for 1 s), the strength check (the prompt opens on the task
// screen, which gets the buttons back; the row hands them over), the advice (the task screen
// leaves its parent), the charge and the iris on the task screen.
Outcome startFromTaskRow(CheckPointDTO* level, e2d::Node* row, e2d::Node* gotoButton, e2d::Node* taskScreen);

} // namespace levelstart
