#pragma once
// One campaign level at one difficulty: what it costs, what it pays and what it lends for a
// try-out. Derives from e2d::Ref alone: GameConfig holds one through its Ref part.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

class CheckPointDTO : public e2d::Ref {
public:
    static CheckPointDTO* create();
    virtual ~CheckPointDTO();
    virtual bool init();

    virtual int getCostStrength() const { return m_CostStrength; }
    virtual void setCostStrength(int value) { m_CostStrength = value; }
    virtual int getIsTry() const { return m_IsTry; }
    virtual void setIsTry(int value) { m_IsTry = value; }
    virtual int getTryID() const { return m_TryID; }
    virtual void setTryID(int value) { m_TryID = value; }
    virtual e2d::__String* getCheckPointName() const { return m_CheckPointName.get(); }
    virtual void setCheckPointName(e2d::__String* value);
    virtual e2d::__String* getCheckPointTip() const { return m_CheckPointTip.get(); }
    virtual void setCheckPointTip(e2d::__String* value);
    virtual int getChapterID() const { return m_ChapterID; }
    virtual void setChapterID(int value) { m_ChapterID = value; }
    virtual int getCheckPointID() const { return m_CheckPointID; }
    virtual void setCheckPointID(int value) { m_CheckPointID = value; }
    virtual int getDifficultLevel() const { return m_DifficultLevel; }
    virtual void setDifficultLevel(int value) { m_DifficultLevel = value; }
    virtual float getRewardMoney() const { return m_RewardMoney; }
    virtual void setRewardMoney(float value) { m_RewardMoney = value; }

    // Chapter × 100 + level × 10 + difficulty (111 is chapter 1, level 1, easy).
    int levelKey() const { return m_ChapterID * 100 + m_CheckPointID * 10 + m_DifficultLevel; }

protected:
    int m_CostStrength = 0;
    int m_IsTry = 0;
    int m_TryID = 1;
    e2d::RefPtr<e2d::__String> m_CheckPointName;
    e2d::RefPtr<e2d::__String> m_CheckPointTip;
    int m_ChapterID = 0;
    int m_CheckPointID = 0;
    int m_DifficultLevel = 0;
    float m_RewardMoney = 0.0f;
};
