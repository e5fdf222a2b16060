/*
 * Shows the hero in a lent mask for a fixed time, then lets the battle beneath continue.
 * initSkillInfo dresses the hero and starts a timed sequence on the notice; its end calls
 * moveoutLayerAction, which sets the battle's next state, gives the HUD the buttons and removes
 * the notice.
 */
#include "meta/FaceMaskTryOutGuide.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "meta/FaceMaskDress.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The name picture of a lent mask; null for a mask that is never lent.
const char* lentMaskName(int mask)
{
    // The masks and name pictures match those in the purchase hint's kHintMasks; change the two
    // together.
    switch (mask) {
    case 5: return "mask_try_name1.png";
    case 18: return "mask_try_name2.png";
    case 16: return "mask_try_name3.png";
    case 17: return "mask_try_name4.png";
    default: return nullptr;
    }
}

} // namespace

std::vector<scenemembers::Slot> FaceMaskTryOutGuide::members()
{
    using scenemembers::slot;
    return {slot("faceMaskNameSpr", faceMaskNameSpr), slot("hairSpr", hairSpr), slot("facemaskSpr", facemaskSpr),
        slot("bg_mask", bg_mask)};
}

void FaceMaskTryOutGuide::addButton() { }

void FaceMaskTryOutGuide::removeButton() { }

void FaceMaskTryOutGuide::initSkillInfo()
{
    maskdress::dress(this, hairSpr, facemaskSpr, FaceMaskID);
    // A mask that is not lent, such as the constructor's 1, leaves the name sprite unchanged.
    if (const char* name = lentMaskName(FaceMaskID))
        screens::showPicture(faceMaskNameSpr, name);
    // With the equip effect joining at 1.4 s, it stays in view for about 2.1 s before the end.
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kShowSeconds), e2d::CallFunc::create([this] { moveoutLayerAction(); }), nullptr));
}

void FaceMaskTryOutGuide::moveoutLayerAction()
{
    e2d::Node* parent = getParent();
    // The cast also gives null for a null parent, so the branch below covers both no parent and a
    // parent of another kind.
    auto* battle = dynamic_cast<GameScene*>(parent);
    if (!battle) {
        // Only a battle opens the notice; elsewhere it just goes.
        e2d::log("try-out notice: ends over no battle; no level start goes on");
        if (parent) {
            menupopup::keepUntilFrameEnd(this);
            parent->removeChild(this, true);
        }
        return;
    }
    battle->setGameState(GameScene::kStateDemonstrationCheck);
    ZBButton::getInstance()->changeLayer(this, battle->getHud());
    // This runs inside an action of the notice itself, so the notice must survive until that
    // action has returned.
    menupopup::keepUntilFrameEnd(this);
    battle->removeChild(this, true);
}
