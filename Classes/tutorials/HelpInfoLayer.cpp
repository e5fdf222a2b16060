/*
 * Plays one demonstration in a page with two kinds of opener, told apart by guideIndex, which must
 * be set before the page enters. Entering loads the scene for that index into the host's area and
 * starts the host's tick; over the lobby it also shows the dim and registers a close button. Two
 * ways lead out: leavePage plays "fadeout", whose end removes the page, while the close button
 * runs initPVPGuide and removes it at once.
 */
#include "tutorials/HelpInfoLayer.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "data/tables/DemonstrationRows.h"
#include "tutorials/Guide_6.h"

namespace {

constexpr int kCloseZ = 20;

} // namespace

HelpInfoLayer::~HelpInfoLayer() = default;

std::vector<scenemembers::Slot> HelpInfoLayer::memberSlots()
{
    std::vector<scenemembers::Slot> slots = GuideHost::memberSlots();
    slots.push_back(scenemembers::slot("closeShopLayer", closeShopLayer));
    return slots;
}

void HelpInfoLayer::onEnter()
{
    e2d::Node::onEnter();
    openArea(false);
    loadGuide(guideIndex);
    schedule(E2D_SCHEDULE_SELECTOR(HelpInfoLayer::tick), 0.0f);
    // Over the lobby the page dims it and closes by its own button, on the lobby's; in the help
    // menu the menu's own buttons do.
    const bool overLobby = guideIndex == kVersusIndex;
    bg_mask->setVisible(overLobby);
    closeShopLayer->setVisible(overLobby);
    if (!overLobby)
        return;
    closeShopLayer->setLocalZOrder(kCloseZ);
    ZBButton::getInstance()->addButton(closeShopLayer, e2d::CallFunc::create([this] { initPVPGuide(); }), nullptr,
        nullptr, e2d::__String::create("login_close_2.png"), e2d::__String::create("login_close.png"));
}

void HelpInfoLayer::loadGuide(int number)
{
    // The number is the opener's page, not the demonstration: page 3 calls addGuideLayer4, which
    // loads scene 4. A number without a case, such as 5, loads nothing.
    switch (number) {
    case 1: addGuideLayer1(); break;
    case 2: addGuideLayer2(); break;
    case 3: addGuideLayer4(); break;
    case 4: addGuideLayer5(); break;
    case kVersusIndex: addGuideLayer6(); break;
    default: break;
    }
}

void HelpInfoLayer::addGuideLayer1() { loadIntoArea(tables::demonstrationScene(1).c_str()); }
void HelpInfoLayer::addGuideLayer2() { loadIntoArea(tables::demonstrationScene(2).c_str()); }
void HelpInfoLayer::addGuideLayer4() { loadIntoArea(tables::demonstrationScene(4).c_str()); }
void HelpInfoLayer::addGuideLayer5() { loadIntoArea(tables::demonstrationScene(5).c_str()); }
void HelpInfoLayer::addGuideLayer6() { loadIntoArea(tables::demonstrationScene(6).c_str()); }

bool HelpInfoLayer::endValueOf(e2d::Node* shown, Guide_Base*& guide, int& end, int& written) const
{
    if (GuideHost::endValueOf(shown, guide, end, written))
        return true;
    // Reached when the host does not recognise the node. The end and written values are set even
    // if the cast gives null, so a caller must go by the returned value.
    guide = dynamic_cast<Guide_6*>(shown);
    end = Guide_6::kEndStep;
    written = Guide_6::kWatchedStep;
    return guide != nullptr;
}

void HelpInfoLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void HelpInfoLayer::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0)
        removeFromParentSafely();
}

void HelpInfoLayer::initPVPGuide()
{
    clearArea();
    // The hand-over needs the parent, which getParent() no longer gives once the page has been
    // removed.
    ZBButton::getInstance()->changeLayer(this, getParent());
    removeFromParentSafely();
}

void HelpInfoLayer::leavePage()
{
    clearArea();
    // A replay entry left behind would reach a page that is gone; a cover still fading in
    // would register one.
    maskBG->stopAllActions();
    replayGuide->setVisible(false);
    ZBButton::getInstance()->removeButton(replayGuide);
    playFadeout();
}
