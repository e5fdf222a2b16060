/*
 * Opens scene files as screens and gives helpers for touches, placement, pictures and short
 * effects. Each opened root carries the name of its file, so walking up from a node gives the
 * screens it stands over. A check posted at opening waits until the root is in the running scene
 * and then compares that path with the screen flow table. The name must therefore be on the root
 * before the check runs. Pictures loaded from single files go through one function that wraps a
 * whole texture in a sprite frame, and files that fail to load are passed over.
 */
#include "toolkit/ScreenSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Component.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "toolkit/BattleSound.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ZBButton.h"

namespace screens {

namespace {

constexpr char kScreenFileComponent[] = "screen file";
// Frames a read root may wait to stand in the running scene before it is let go unchecked (a
// root read and never shown).
constexpr int kFramesToStand = 120;

// The name of the scene file a root was read from, carried by the root.
class ScreenFileName : public e2d::Component {
public:
    // The first reference goes to the autorelease pool, so the caller may pass a fresh object
    // straight to addComponent without releasing it.
    explicit ScreenFileName(const char* name)
        : file(name)
    {
        // getComponent finds the component by this name, so it is set before the component reaches
        // a node.
        setName(kScreenFileComponent);
        autorelease();
    }
    const std::string file;
};

void reportScreenFlowFault(const std::string& fault)
{
    // The layout check holds only what the table lists: a screen where it does not list it is a
    // screen nobody checked there. The game opens it all the same; under tests it is a fault.
    e2d::log("screens: %s", fault.c_str());
    const char* check = std::getenv(kScreenFlowCheckVariable);
    // Only the exact value "fail" aborts; with the variable unset or set to anything else, the log
    // line is all that happens.
    if (check && std::strcmp(check, "fail") == 0) {
        std::fprintf(stderr, "screens: %s\n", fault.c_str());
        std::abort();
    }
}

// Looks at the root and, while it is not running, posts itself again with one try fewer. The
// reference is taken by value and captured by the posted function, so the root stays alive between
// passes. Starting from 120, the call that gets 0 is the last and gives up without a report.
void checkWhereItStands(e2d::RefPtr<e2d::Node> root, int framesLeft)
{
    if (!root->isRunning()) {
        // Not in the running scene yet (a field put together before its battle layer is shown),
        // or read and dropped by everyone else, never shown.
        if (framesLeft > 0 && root->getReferenceCount() > 1)
            e2d::Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [root, framesLeft] { checkWhereItStands(root, framesLeft - 1); });
        return;
    }
    // The places are read only now, since a root that is not yet in the scene may have no parent
    // chain to walk.
    const std::string fault = screenFlowFault(root.get());
    if (!fault.empty())
        reportScreenFlowFault(fault);
}

} // namespace

// Returns null if the file cannot be read. A file the table does not know is reported but still
// opened, unless the report aborts.
e2d::Node* openScreenFile(const char* fileName)
{
    if (!screenflow::known(fileName))
        reportScreenFlowFault(std::string("the screen flow does not list \"") + (fileName ? fileName : "") + "\"");
    auto* reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    e2d::Node* root = reader->readNodeGraphFromFile(fileName);
    // The reader was made with new and is owned here; it is needed only for this one read.
    reader->release();
    if (!root) {
        e2d::log("screens: the scene file \"%s\" cannot be opened", fileName ? fileName : "");
        return nullptr;
    }
    nameScreenFile(root, fileName);
    // The caller has not placed the root yet, so the check has to run later. This reference keeps
    // the root valid until then, even if the caller drops it.
    const e2d::RefPtr<e2d::Node> held(root);
    e2d::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [held] { checkWhereItStands(held, kFramesToStand); });
    return root;
}

// The first name stays: a root that already carries one is left as it is. A null root or file is
// ignored.
void nameScreenFile(e2d::Node* root, const char* file)
{
    if (root && file && !root->getComponent(kScreenFileComponent))
        root->addComponent(new ScreenFileName(file));
}

// The returned text belongs to the component on the node, so it must not be used after the node or
// the component is gone. Null means the node carries no file name.
const char* screenFileOf(const e2d::Node* node)
{
    const auto* name = node ? dynamic_cast<const ScreenFileName*>(node->getComponent(kScreenFileComponent)) : nullptr;
    return name ? name->file.c_str() : nullptr;
}

// Lists the screen roots under self, nearest first. The parent is passed apart from self, so the
// walk also works for a node that has not been added yet.
std::vector<e2d::Node*> screensBeneath(e2d::Node* parent, const e2d::Node* self)
{
    std::vector<e2d::Node*> roots;
    const e2d::Node* from = self;
    // The variable from trails one step behind at, so each level knows which child the walk came
    // up through.
    for (e2d::Node* at = parent; at; from = at, at = at->getParent()) {
        // A screen root counts itself and its children are not searched, so other screens shown
        // inside it are not listed.
        if (screenFileOf(at)) {
            roots.push_back(at);
            continue;
        }
        // A plain node (a scene, the battle layer) shows its screen as a child beside this one.
        for (e2d::Node* child : at->getChildren()) {
            // The branch just climbed is skipped, or self would be listed as standing over itself.
            const char* file = child != from ? screenFileOf(child) : nullptr;
            if (file && screenflow::isWholeScreen(file)) {
                roots.push_back(child);
                // One whole screen per plain node is enough: the first in child order is taken.
                break;
            }
        }
    }
    return roots;
}

// Same order as screensBeneath. The pointers are borrowed from the roots and last only as long as
// those do.
std::vector<const char*> placesBeneath(e2d::Node* parent, const e2d::Node* self)
{
    std::vector<const char*> places;
    for (e2d::Node* root : screensBeneath(parent, self))
        places.push_back(screenFileOf(root));
    return places;
}

// An empty string means there is nothing to report, which includes a node without a file name.
std::string screenFlowFault(e2d::Node* root)
{
    const char* file = screenFileOf(root);
    // A file the table does not know was said when it was read.
    if (!file || !screenflow::known(file))
        return {};
    const std::vector<const char*> places = placesBeneath(root->getParent(), root);
    if (screenflow::listed(file, places.data(), places.size()))
        return {};
    // An empty list is handled first because front() needs an element. The other message names
    // only the nearest place, though the whole list was compared.
    if (places.empty())
        return std::string("the screen flow does not list \"") + file + "\"";
    return std::string("the screen flow does not list \"") + file + "\" over \"" + places.front() + "\"";
}

e2d::SpriteFrame* wholePictureFrame(const char* fileName)
{
    if (!fileName)
        return nullptr;
    e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(fileName);
    if (!texture) {
        e2d::log("screens: cannot load the picture %s", fileName);
        return nullptr;
    }
    // The rectangle starts at zero and takes the full content size, so the frame shows the entire
    // texture.
    const e2d::Size size = texture->getContentSize();
    return e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(0, 0, size.width, size.height));
}

// On failure the sprite keeps the picture it had, and the result is false.
bool showPicture(e2d::Sprite* sprite, const char* fileName)
{
    if (!sprite)
        return false;
    e2d::SpriteFrame* frame = wholePictureFrame(fileName);
    if (!frame)
        return false;
    sprite->setDisplayFrame(frame);
    return true;
}

namespace {

// The predicate is asked only about arrows that exist, so it may use its argument without a null
// test.
void showPageArrows(e2d::Sprite* left, e2d::Sprite* right, const std::function<bool(e2d::Sprite*)>& held)
{
    if (left)
        showPicture(left, held(left) ? "left_2.png" : "left.png");
    if (right)
        showPicture(right, held(right) ? "right_2.png" : "right.png");
}

} // namespace

// The point must be in world coordinates, as it is compared with world boxes.
void showPageArrowsUnder(e2d::Sprite* left, e2d::Sprite* right, const e2d::Vec2& point)
{
    showPageArrows(left, right, [&point](e2d::Sprite* arrow) { return worldBox(arrow).containsPoint(point); });
}

void releasePageArrows(e2d::Sprite* left, e2d::Sprite* right)
{
    showPageArrows(left, right, [](e2d::Sprite*) { return false; });
}

// Pages count from 1. On page 1 of 3 only the right arrow shows, on page 3 only the left, and with
// a single page neither does.
void showLivePageArrows(e2d::Sprite* left, e2d::Sprite* right, int page, int pages)
{
    if (left)
        left->setVisible(page > 1);
    if (right)
        right->setVisible(page < pages);
}

// The caller keeps held between calls, as it is the only way the earlier listener is found again.
// The node must not be null.
void listenToTouches(e2d::Node* node, e2d::RefPtr<e2d::EventListenerTouchOneByOne>& held, bool swallow,
    std::function<bool(e2d::Touch*, e2d::Event*)> began, std::function<void(e2d::Touch*, e2d::Event*)> moved,
    std::function<void(e2d::Touch*, e2d::Event*)> ended, std::function<void(e2d::Touch*, e2d::Event*)> cancelled)
{
    e2d::EventDispatcher* dispatcher = node->getEventDispatcher();
    // A screen that enters again keeps one listener, not one per entry.
    if (held)
        dispatcher->removeEventListener(held.get());
    e2d::EventListenerTouchOneByOne* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The dispatcher takes a listener only once its handlers are set.
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    listener->onTouchEnded = std::move(ended);
    listener->onTouchCancelled = std::move(cancelled);
    // Replaced only after the old listener was removed above, since held was what pointed to it.
    held = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}

// A bounding box is given in the parent's space, so its origin is converted through the parent.
// Without a parent the box is returned unchanged.
e2d::Rect worldBox(e2d::Node* node)
{
    e2d::Rect box = node->getBoundingBox();
    if (e2d::Node* parent = node->getParent())
        box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

// Joins the world boxes of the node and its visible descendants. If none of them has a size, the
// result is an empty rectangle at zero.
e2d::Rect shownExtent(e2d::Node* node)
{
    e2d::Rect extent;
    // Tells the first box from later ones. Joining the first with the initial zero rectangle would
    // stretch the extent to the world origin: a box from 100 to 200 would become 0 to 200.
    bool any = false;
    // The node itself may wait unseen for its turn; what it hides inside it shows nothing.
    std::function<void(e2d::Node*)> add = [&](e2d::Node* n) {
        // Returning here skips the whole branch, so a visible child of a hidden node is not
        // counted either.
        if (n != node && !n->isVisible())
            return;
        const e2d::Size size = n->getContentSize();
        // A node without a size, such as a plain group, adds no box itself, but its children are
        // still visited.
        if (size.width > 0 && size.height > 0) {
            const e2d::Vec2 a = n->convertToWorldSpace(e2d::Vec2::ZERO);
            const e2d::Vec2 b = n->convertToWorldSpace(e2d::Vec2(size.width, size.height));
            // A flipped node can turn the converted corners round, so the smaller and larger
            // values are sorted out for each axis.
            float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y), x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
            if (any) {
                x0 = std::min(x0, extent.origin.x);
                y0 = std::min(y0, extent.origin.y);
                x1 = std::max(x1, extent.origin.x + extent.size.width);
                y1 = std::max(y1, extent.origin.y + extent.size.height);
            }
            extent = e2d::Rect(x0, y0, x1 - x0, y1 - y0);
            any = true;
        }
        for (e2d::Node* child : n->getChildren())
            add(child);
    };
    add(node);
    return extent;
}

void keepInsideDesignArea(e2d::Node* node)
{
    e2d::Node* parent = node ? node->getParent() : nullptr;
    if (!parent)
        return;
    const e2d::Size area = e2d::Director::getInstance()->getWinSize();
    const e2d::Rect box = shownExtent(node);
    // A box wider than the area is centred on it: both its ends are cut alike.
    auto shift = [](float low, float length, float room) {
        // With a room of 800, a box from 0 to 1000 moves by (800 - 1000) / 2 = -100 and then spans
        // -100 to 900.
        if (length >= room)
            return (room - length) / 2 - low;
        // With a room of 800 and a length of 200, a box at -30 moves by 30, one at 700 moves by
        // 800 - 900 = -100, and one already inside does not move.
        return low < 0 ? -low : (low + length > room ? room - (low + length) : 0.0f);
    };
    const e2d::Vec2 by(
        shift(box.origin.x, box.size.width, area.width), shift(box.origin.y, box.size.height, area.height));
    if (!by.isZero())
        shiftInWorld(node, by);
}

// The step is added in world space and converted back, so a scaled parent does not distort it:
// under a parent scaled by 2, a world step of 10 changes the position by 5. The node must have a
// parent.
void shiftInWorld(e2d::Node* node, const e2d::Vec2& by)
{
    e2d::Node* parent = node->getParent();
    const e2d::Vec2 at = parent->convertToWorldSpace(node->getPosition());
    node->setPosition(parent->convertToNodeSpace(at + by));
}

e2d::ActionInterval* guideHandFrames(unsigned int loops)
{
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[32];
    for (int n = 1; n <= 4; ++n) {
        std::snprintf(name, sizeof name, "target_hand_%d.png", n);
        if (e2d::SpriteFrame* frame = wholePictureFrame(name))
            frames.pushBack(frame);
    }
    // Four frames at 1/15 second make one pass of about 0.27 seconds; a picture that fails to load
    // is left out and shortens it.
    return e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 1.0f / 15, loops));
}

e2d::Sprite* addGuideHand(e2d::Node* node, float offset, e2d::Node* scaleOf, int zOrder, unsigned int loops)
{
    if (!node)
        return nullptr;
    constexpr int kHandTag = 99;
    // Clears every child with this tag, so repeated calls leave one hand. Other children of the
    // node must not use tag 99, or they are removed here.
    while (e2d::Node* old = node->getChildByTag(kHandTag))
        old->removeFromParentAndCleanup(true);
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand)
        return nullptr;
    const e2d::Size size = node->getContentSize();
    const e2d::Size handSize = hand->getContentSize();
    // An offset of 0 puts the hand at the node's centre. With an offset of 0.5, a node 200 wide
    // and a hand 60 wide, x is 100 - 30 = 70.
    hand->setPosition(
        e2d::Vec2(0.5f * size.width - offset * handSize.width, 0.5f * size.height - offset * handSize.height));
    const float scale = scaleOf ? scaleOf->getScale() : 1.0f;
    // Dividing by the scale of scaleOf cancels it: at 0.5 the hand gets 3.0, which shows as 1.5
    // inside that node. A scale of zero would divide by zero, so it falls back to 1.5.
    hand->setScale(scale != 0.0f ? 1.5f / scale : 1.5f);
    node->addChild(hand, zOrder, kHandTag);
    hand->runAction(e2d::RepeatForever::create(guideHandFrames(loops)));
    return hand;
}

e2d::Sprite* playCoinBurst(e2d::Node* parent, const e2d::Vec2& position, float scale, int tag)
{
    // Played before any test, so the sound is heard even when no effect can be shown.
    battlesound::playEffect("UI_LevelUp_Success.mp3", false, 1.0f, 0.0f, 1.0f);
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    // The sheet has to be in the cache before the sprite and the frames below are looked up by
    // name.
    cache->addSpriteFramesWithFile("Pic_Piece_Effect_Getcoins_spr.plist");
    e2d::Sprite* coins = e2d::Sprite::createWithSpriteFrameName("Pic_Piece_Effect_Getcoins_0.png");
    if (!coins || !parent) {
        e2d::log("screens: the coin effect's frames are missing; no effect");
        return nullptr;
    }
    coins->setScale(scale);
    coins->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    coins->setPosition(position);
    parent->addChild(coins, -2, tag);
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[48];
    for (int n = 0; n <= 14; ++n) {
        std::snprintf(name, sizeof name, "Pic_Piece_Effect_Getcoins_%d.png", n);
        if (e2d::SpriteFrame* shown = cache->getSpriteFrameByName(name))
            frames.pushBack(shown);
    }
    // Fifteen frames at 0.05 seconds last 0.75 seconds, then the sprite removes itself. A caller
    // that keeps the returned pointer longer must hold its own reference.
    coins->runAction(e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f)),
        e2d::CallFuncN::create([](e2d::Node* self) { self->removeFromParentAndCleanup(true); }), nullptr));
    return coins;
}

// The format must take exactly one int, the frame number, and both first and last are included.
// The action never finishes, so nothing placed after it in a sequence would run.
e2d::ActionInterval* loopPictureFrames(const char* format, int first, int last, float delay)
{
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[64];
    for (int n = first; n <= last; ++n) {
        std::snprintf(name, sizeof name, format, n);
        if (e2d::SpriteFrame* frame = wholePictureFrame(name))
            frames.pushBack(frame);
    }
    return e2d::RepeatForever::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, delay)));
}

void fitWidth(e2d::Node* text, float widest)
{
    if (!text)
        return;
    const float width = text->getContentSize().width;
    // The content size ignores the node's own scale, so calling again after a text change gives a
    // fresh result. A text 300 wide with a limit of 240 gets 0.8; one that fits goes back to 1.
    text->setScale(width > widest && width > 0.0f ? widest / width : 1.0f);
}

// The wait is an action on the node itself, so stopping the node's actions also cancels the
// removal. The node must not be null.
void removeAfter(e2d::Node* node, float seconds, bool hideFirst)
{
    e2d::Vector<e2d::FiniteTimeAction*> steps;
    steps.pushBack(e2d::DelayTime::create(seconds));
    if (hideFirst)
        steps.pushBack(e2d::Hide::create());
    steps.pushBack(e2d::CallFuncN::create([](e2d::Node* self) { self->removeFromParentAndCleanup(true); }));
    node->runAction(e2d::Sequence::create(steps));
}

// The prompt goes away after its reading time or at the first touch, whichever comes first.
void removeWhenRead(e2d::Node* prompt)
{
    if (!prompt)
        return;
    removeAfter(prompt, kPromptReadSeconds, true);
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    // Together with the false returned below, this lets the touch that dismisses the prompt still
    // reach whatever lies beneath it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [prompt](e2d::Touch*, e2d::Event*) {
        // Out of sight at once; it leaves the graph in the next action pass, outside the
        // dispatch that is walking the listeners.
        if (prompt->isVisible()) {
            // Drops the timed removal started above, so only the immediate one remains. Once
            // hidden, the prompt fails the visibility test, and a second touch does not start
            // another.
            prompt->stopAllActions();
            prompt->setVisible(false);
            removeAfter(prompt, 0.0f, false);
        }
        return false;
    };
    prompt->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, prompt);
}

// A null button is ignored, so a screen may pass a sprite it did not find.
void registerButton(e2d::Sprite* button, std::function<void()> callback, const char* pressed, const char* unavailable)
{
    if (!button)
        return;
    ZBButton::getInstance()->addButton(button, e2d::CallFunc::create(std::move(callback)), nullptr, nullptr,
        e2d::__String::create(pressed), e2d::__String::create(unavailable));
}

} // namespace screens
