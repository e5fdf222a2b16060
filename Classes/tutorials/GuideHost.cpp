/*
 * Keeps one demonstration or picture at a time inside the area and offers a replay once a
 * demonstration has ended. loadIntoArea puts the new root into a fresh scroll view and remembers
 * it in guideLayer; tick polls that root's guideStep and, at the end value, starts the cover's
 * fade, whose last action shows the replay button. A tap on it goes through replayGuideSelector
 * and the subclass's loadGuide back into loadIntoArea. The scene file's members must be assigned
 * before openArea or a load, since both use them directly.
 */
#include "tutorials/GuideHost.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_2.h"
#include "tutorials/Guide_3.h"
#include "tutorials/Guide_4.h"
#include "tutorials/Guide_5.h"

namespace {

// The frame lies over the cover, so a fade never hides its border, and the replay button lies over
// both, so it can be seen on the opaque cover.
constexpr int kMaskZ = 10;
constexpr int kFrameZ = 12;
constexpr int kReplayZ = 13;
constexpr int kPictureTag = 1;
// The area shows a demonstration's 640-point-high middle; the field is laid out on 768.
constexpr float kShownHeight = 640.0f;
constexpr float kLayoutHeight = 768.0f;
constexpr float kCoverFade = 1.0f;
// Between the replay button and the way-on words under it.
constexpr float kWayOnGap = 24.0f;

// Gives null when the node is not a G. As a plain function per class it can stand in a table row.
template <class G> Guide_Base* asGuide(e2d::Node* node) { return dynamic_cast<G*>(node); }

struct EndValue {
    Guide_Base* (*of)(e2d::Node*);
    int end;
};
// A demonstration class without a row here is treated like a picture: tick never sees its end and
// offers no replay.
const EndValue kEndValues[] = {{asGuide<Guide_1>, Guide_1::kEndStep}, {asGuide<Guide_2>, Guide_2::kEndStep},
    {asGuide<Guide_3>, Guide_3::kEndStep}, {asGuide<Guide_4>, Guide_4::kEndStep},
    {asGuide<Guide_5>, Guide_5::kEndStep}};

// The scheduler belongs to the whole game, so a scale left behind would go on in the battle or
// menu after this layer is gone.
void normalSpeed() { e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f); }

} // namespace

GuideHost::~GuideHost() = default;

bool GuideHost::init()
{
    if (!e2d::Layer::init())
        return false;
    guideIndex = 1;
    return true;
}

std::vector<scenemembers::Slot> GuideHost::memberSlots()
{
    using scenemembers::slot;
    // guideScrollView is not among these because newScrollView makes it in code.
    return {slot("guideLayerBG", guideLayerBG), slot("maskBG", maskBG), slot("replayGuide", replayGuide),
        slot("bg_mask", bg_mask), slot("up_frame", up_frame)};
}

bool GuideHost::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // A target other than this layer is refused before the name is looked at.
    return target == this && scenemembers::assign(className(), memberSlots(), name, node);
}

void GuideHost::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    // memberSlots is virtual, so the members a subclass adds are checked here as well.
    scenemembers::requireAll(className(), memberSlots());
}

void GuideHost::openArea(bool swallowTouches)
{
    listenToPanelTouches(swallowTouches);
    // As the delegate this layer is told when a sequence ends; without it the end of "fadeout"
    // would never reach completedAnimationSequenceNamed.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    replayGuide->setVisible(false);
    maskBG->setLocalZOrder(kMaskZ);
    up_frame->setLocalZOrder(kFrameZ);
    replayGuide->setLocalZOrder(kReplayZ);
}

void GuideHost::newScrollView()
{
    // Only the pointer is replaced here, so the old scroll view has to be out of the area already;
    // both callers empty it first.
    guideScrollView = e2d::extension::ScrollView::create();
    guideLayerBG->addChild(guideScrollView);
}

e2d::Node* GuideHost::loadIntoArea(const char* fileName, const char* picture)
{
    guideLayerBG->removeAllChildren();
    newScrollView();
    e2d::Node* root = screens::openScreenFile(fileName);
    if (!root)
        return nullptr;
    if (picture) {
        if (!screens::showPicture(dynamic_cast<e2d::Sprite*>(root->getChildByTag(kPictureTag)), picture))
            e2d::log("%s: %s has no picture sprite tagged %d for %s", className(), fileName, kPictureTag, picture);
    } else if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject())) {
        timelines->runAnimationsForSequenceNamed("bgAction");
    }
    const e2d::Size area = guideLayerBG->getContentSize();
    // With an area 320 high the scale is 0.5, and a root 640 high is placed at y = (768 - 640) *
    // 0.5 * 0.5 = 32. A root of the full 768 stays at 0.
    const float scale = area.height / kShownHeight;
    root->setScale(scale);
    guideLayer = root;
    guideScrollView->setViewSize(area);
    guideScrollView->setAnchorPoint(e2d::Vec2::ZERO);
    root->setPositionY((kLayoutHeight - root->getContentSize().height) * 0.5f * scale);
    guideScrollView->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    guideScrollView->setDelegate(this);
    guideScrollView->setTouchEnabled(false);
    // The root enters the scene here, which builds a demonstration's field.
    guideScrollView->setContainer(root);
    guideScrollView->setContentSize(area);
    // Fades from whatever opacity the cover has, which after an ended demonstration is the full
    // 255 set by tick.
    maskBG->runAction(e2d::FadeTo::create(kCoverFade, 0));
    return root;
}

e2d::Node* GuideHost::loadPicture(const char* picture) { return loadIntoArea("GuideLayerPic.sbi", picture); }

void GuideHost::clearArea()
{
    normalSpeed();
    guideLayerBG->removeAllChildren();
    newScrollView();
    // A scheduled tick goes on after the area is emptied; the null makes it return before it
    // touches the removed root.
    guideLayer = nullptr;
}

void GuideHost::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    _fade.visit(this, renderer, [&] { e2d::Layer::visit(renderer, parentTransform, parentFlags); });
}

void GuideHost::playFadeout()
{
    // Without timelines nothing plays, so no end of the sequence follows either.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
}

void GuideHost::removeFromParentSafely()
{
    // The parent's reference may be the last one, which is why the layer is kept for the frame
    // before removeChild. The true also stops its actions and schedules.
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // The call may come from this layer's own timeline or button.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool GuideHost::endValueOf(e2d::Node* shown, Guide_Base*& guide, int& end, int& written) const
{
    // For a Guide_1 the end is 5 and the value to write 6. When no row fits, guide is left null
    // and the two numbers stay as the caller set them.
    for (const EndValue& row : kEndValues) {
        guide = row.of(shown);
        if (guide) {
            end = row.end;
            written = row.end + 1;
            return true;
        }
    }
    return false;
}

void GuideHost::tick(float)
{
    Guide_Base* guide = nullptr;
    int end = 0, written = 0;
    // The null test must come first, as endValueOf and the step both need a root. A picture page
    // matches no row and so never brings up the replay button.
    if (!guideLayer || !endValueOf(guideLayer, guide, end, written) || guide->guideStep != end)
        return;
    // The button waits for the cover to be opaque, one second later. The step is moved on below in
    // this same call; otherwise each frame of the fade would start another sequence.
    maskBG->runAction(e2d::Sequence::create(
        e2d::FadeTo::create(kCoverFade, 255), e2d::CallFunc::create([this] { showreplayGuideBtn(); }), nullptr));
    // Acted on once: the script has no step for the value written.
    guide->guideStep = written;
}

void GuideHost::showreplayGuideBtn()
{
    replayGuide->setVisible(true);
    // The hint is made at the first end and only shown or hidden after that. A null wayOnPicture
    // leaves it unmade.
    if (!wayOnHint && wayOnPicture())
        if ((wayOnHint = e2d::Sprite::create(wayOnPicture()))) {
            // The distance from centre to centre: a button 80 high at scale 1 and a hint 40 high
            // give 40 + 24 + 20 = 84 points.
            const float below = 0.5f * replayGuide->getContentSize().height * replayGuide->getScaleY() + kWayOnGap +
                0.5f * wayOnHint->getContentSize().height;
            wayOnHint->setPosition(replayGuide->getPosition() - e2d::Vec2(0, below));
            addChild(wayOnHint, kReplayZ);
        }
    if (wayOnHint)
        wayOnHint->setVisible(true);
    ZBButton::getInstance()->addButton(replayGuide, e2d::CallFunc::create([this] { replayGuideSelector(); }), nullptr,
        nullptr, e2d::__String::create("button_reset.png"), e2d::__String::create("button_reset.png"));
}

void GuideHost::replayGuideSelector()
{
    // The demonstration it discards may be in a slowed drag, and never restores the speed itself.
    normalSpeed();
    // guideIndex must still be the number of the demonstration on show, as nothing else tells the
    // replay what to load.
    loadGuide(guideIndex);
    replayGuide->setVisible(false);
    if (wayOnHint)
        wayOnHint->setVisible(false);
    // The sprite is merely hidden and stays in the tree, so its registry entry is taken out
    // separately; showreplayGuideBtn adds it again at the next end.
    ZBButton::getInstance()->removeButton(replayGuide);
}
