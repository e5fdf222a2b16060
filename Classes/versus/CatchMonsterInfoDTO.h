#pragma once
// One catch slot of the online HUD: the monster id a send carries, the monsters caught and not
// yet sent, and the slot's two counters and empty cover (nodes of the HUD's tree, not held).
#include "base/Ref.h"

namespace e2d {
class Label;
class Sprite;
}

class CatchMonsterInfoDTO : public e2d::Ref {
public:
    static CatchMonsterInfoDTO* create();
    ~CatchMonsterInfoDTO() override;
    virtual bool init();

    virtual e2d::Label* getCatchMonsterLabel() const { return CatchMonsterLabel; }
    virtual void setCatchMonsterLabel(e2d::Label* label) { CatchMonsterLabel = label; }
    virtual e2d::Label* getPutMonsterLabel() const { return PutMonsterLabel; }
    virtual void setPutMonsterLabel(e2d::Label* label) { PutMonsterLabel = label; }
    virtual e2d::Sprite* getPutMonsterEmptySpr() const { return PutMonsterEmptySpr; }
    virtual void setPutMonsterEmptySpr(e2d::Sprite* sprite) { PutMonsterEmptySpr = sprite; }
    virtual int getMonsterID() const { return MonsterID; }
    virtual void setMonsterID(int id) { MonsterID = id; }
    virtual int getMonsterCount() const { return MonsterCount; }
    virtual void setMonsterCount(int count) { MonsterCount = count; }

    // Both counters show the count and the empty cover shows while it is below 1.
    void showCount();

protected:
    CatchMonsterInfoDTO() = default;

private:
    e2d::Label* CatchMonsterLabel = nullptr;
    e2d::Label* PutMonsterLabel = nullptr;
    e2d::Sprite* PutMonsterEmptySpr = nullptr;
    int MonsterID = 0;
    int MonsterCount = 0;
};
