#pragma once
// One day cell of the login rewards: the day, the reward's picture and amount, and the mark
// of a collected or collectable day. The pop-up decides what the cell shows and claims it;
// the cell only takes touches, without swallowing them.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/RewardRecords.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}

class RewardItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(RewardItem)
    ~RewardItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // A locked cell cannot be claimed.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual DailyRewardInfo* getRewardInfo() const { return _rewardInfo.get(); }
    virtual void setRewardInfo(DailyRewardInfo* info) { _rewardInfo = info; }

    // Fills the cell from the reward table's row of the day; a day without a row leaves the
    // cell as it is (logged) and without a reward.
    void initRewardItem(int day);

    e2d::Label* countLab = nullptr;
    e2d::Label* dayLab = nullptr;
    e2d::Sprite* iconSpr = nullptr;
    e2d::Sprite* rewardStateSpr = nullptr;

protected:
    RewardItem() = default;

private:
    int _boxID = 0;
    bool _isLock = false;
    e2d::RefPtr<DailyRewardInfo> _rewardInfo;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(RewardItem, SpriteLoader)
