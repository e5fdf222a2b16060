#pragma once
// One row of the upgrade panel (a child of MainMenu's upgradeItemLayer, tagged with its skill
// id 1 to 4): the weapon's picture, name and level, the gold price of the next level and the
// upgrade button. A release on a live button pays the gold, raises the saved level, books the
// task progress, plays the coin effect, shows the result pop-up and rebuilds every row. Its
// listener does not swallow: the panel and the other rows see every touch too.
#include <array>

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/WeaponRecords.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}

class UpgradeItem : public e2d::Sprite,
                    public scenebuilder::SBMemberVariableAssigner,
                    public scenebuilder::NodeLoaderListener {
public:
    // The top level of the shipped upgrade tables; a row stops at its own table's last row.
    static constexpr int kTopLevel = 9;
    // Tag of the guide hands the row (and, after the first upgrade, the panel) shows.
    static constexpr int kHandTag = 99;
    // Tag of the words that take the hand's place while the first upgrade costs more gold
    // than the player has.
    static constexpr int kEarnGoldTag = 98;

    E2D_CREATE_FUNC(UpgradeItem)
    ~UpgradeItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual UpgradeItemDTO* getItemDto() const { return _itemDto.get(); }
    virtual void setItemDto(UpgradeItemDTO* dto) { _itemDto = dto; }
    virtual e2d::Node* getMenuLayer() const { return _menuLayer; }
    virtual void setMenuLayer(e2d::Node* menuLayer) { _menuLayer = menuLayer; }
    virtual int getSkillMaxLevel() const { return _skillMaxLevel; }
    virtual void setSkillMaxLevel(int level) { _skillMaxLevel = level; }
    // The nine members must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // Builds the row for the skill from its saved level and the gold; menuLayer is the panel.
    void initUpgradeItemInfo(int tag, e2d::Node* menuLayer);

    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    // The coin burst of an upgrade, on the parent at the position.
    void showUpgradeAnimation(const e2d::Vec2& position, float scale, e2d::Node* parent);
    // Removes the node from its parent with cleanup: the coin burst's last step.
    void removeFromParent(e2d::Node* node);
    using e2d::Node::removeFromParent;

    // The saved level of skill 1 to 4 ("skill1level" to "skill4level"); 1 for any other id.
    static int savedSkillLevel(int skillId);

    bool isLive() const { return canUpgrade; }
    bool needsGold() const { return isNotEnoughGold; }
    bool atTopLevel() const { return isMaxLevel; }

    e2d::Sprite* itemIcon = nullptr;
    e2d::Sprite* upgradeBtn = nullptr;
    e2d::Sprite* goldLab = nullptr;
    e2d::Label* priceNumLab = nullptr;
    e2d::Label* skillNameLab = nullptr;
    e2d::Layer* levelLayer = nullptr;
    e2d::Sprite* skillNamePNG = nullptr;
    e2d::Sprite* showSkillInfoBtn = nullptr;
    e2d::Sprite* skillLevelSpr = nullptr;

protected:
    UpgradeItem() = default;

private:
    std::array<scenemembers::Slot, 9> members();
    bool onButton(const e2d::Vec2& point) const;
    // Pays, raises the level and shows what an upgrade shows.
    void upgrade();
    // What a guide hand points at: a row's button, or the panel's close button.
    enum class HandAt { kRowButton, kCloseButton };
    // A looping guide hand added to the node, pointing at the point (in the node's space).
    void addGuideHand(e2d::Node* node, const e2d::Vec2& point, HandAt at);
    // The words of the first upgrade's guide when the gold is short.
    void showEarnGoldWords();
    void bookDailyUpgrade();
    void showShortage();
    void showTopLevelNotice();

    e2d::RefPtr<UpgradeItemDTO> _itemDto;
    e2d::Node* _menuLayer = nullptr; // not retained: the panel owns the row
    int _skillMaxLevel = 0;
    bool isTouched = false;
    bool canUpgrade = true;
    bool isNotEnoughGold = false;
    bool isMaxLevel = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(UpgradeItem, SpriteLoader)
