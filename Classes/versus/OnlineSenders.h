#pragma once
// What the local field of an online battle tells the opponent: one game event per spawn,
// death, shot, hit, status effect and face-mask skill. The battle calls these only on the
// local field (GameVSState 1). The session handler installs the senders that put the events on
// the wire; until then, and in headless runs, a recorder keeps each call as a line of text.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace e2d {
class __Array;
}

class OnlineSenders {
public:
    virtual ~OnlineSenders() = default;

    // The senders in use: the installed ones, else the process's recorder.
    static OnlineSenders* get();
    // Null restores the recorder. Not owned.
    static void install(OnlineSenders* senders);

    virtual void addMonsterSelector(int monsterId, int spawnNumber) = 0;
    // A spawn of vs type 1000 announces a monster the opponent sent over.
    virtual void addMonsterSelector(int monsterId, int spawnNumber, int vsType) = 0;
    virtual void monsterDieSelector(int spawnNumber) = 0;
    virtual void bulletFireSelector(int bulletId, int bulletUdid, float cannonAngle) = 0;
    virtual void bulletHitMonsterSelector(
        int spawnNumber, float attack, int bulletId, float monsterX, float monsterY) = 0;
    virtual void bulletSlowSelector(int spawnNumber, float slowTime, float slowScale) = 0;
    virtual void bulletFrozenSelector(int spawnNumber) = 0;
    virtual void faceMask_HitFly_Skill(int spawnNumber, float landingX) = 0;
    virtual void castFaceMaskSKillSelector(int skill) = 0;
    // A charger's charge (game event 7) and the two wizards' casts (events 8 and 9).
    virtual void monsterCharge(int spawnNumber) = 0;
    virtual void monsterWizard_1Skill(int casterNumber, int targetNumber) = 0;
    virtual void monsterWizard_2Skill(int casterNumber, int targetNumber) = 0;
    virtual void faceMask_God_Ghost_Skill(int state) = 0;
    // Arrays of the monsters' wire records.
    virtual void faceMask_Fear_Skill(e2d::__Array* monsters) = 0;
    virtual void faceMask_Add_Chick(e2d::__Array* chicks) = 0;
    // The loading screen's handshake: the four skill levels and the worn face mask with its level.
    virtual void sendUserSkillInfo(
        int skill1, int skill2, int skill3, int skill4, int faceMaskId, int faceMaskLevel) = 0;
    // A caught monster sent to the opponent's field, the cannon's angle (every 0.5 s) and the
    // match's result (1 the opponent's defeat seen, 2 the own defeat).
    virtual void putMonsterSelector(int monsterId) = 0;
    virtual void moveCannonSelector(float angle) = 0;
    virtual void sendResultInfo(int result) = 0;
};

// Keeps every call as "name arg arg ..." (numbers in their shortest exact form; an array as
// its element count).
class RecordingOnlineSenders : public OnlineSenders {
public:
    static RecordingOnlineSenders* shared();

    void addMonsterSelector(int monsterId, int spawnNumber) override;
    void addMonsterSelector(int monsterId, int spawnNumber, int vsType) override;
    void monsterDieSelector(int spawnNumber) override;
    void bulletFireSelector(int bulletId, int bulletUdid, float cannonAngle) override;
    void bulletHitMonsterSelector(int spawnNumber, float attack, int bulletId, float monsterX, float monsterY) override;
    void bulletSlowSelector(int spawnNumber, float slowTime, float slowScale) override;
    void bulletFrozenSelector(int spawnNumber) override;
    void faceMask_HitFly_Skill(int spawnNumber, float landingX) override;
    void castFaceMaskSKillSelector(int skill) override;
    void monsterCharge(int spawnNumber) override;
    void monsterWizard_1Skill(int casterNumber, int targetNumber) override;
    void monsterWizard_2Skill(int casterNumber, int targetNumber) override;
    void faceMask_God_Ghost_Skill(int state) override;
    void faceMask_Fear_Skill(e2d::__Array* monsters) override;
    void faceMask_Add_Chick(e2d::__Array* chicks) override;
    void sendUserSkillInfo(int skill1, int skill2, int skill3, int skill4, int faceMaskId, int faceMaskLevel) override;
    void putMonsterSelector(int monsterId) override;
    void moveCannonSelector(float angle) override;
    void sendResultInfo(int result) override;

    const std::vector<std::string>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    // Told of each call as it is made.
    std::function<void(const std::string& call)> onCall;

private:
    void record(const char* name, std::initializer_list<double> args);

    std::vector<std::string> _calls;
};
