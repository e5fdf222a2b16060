#include "toolkit/LayoutWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "2d/ClippingNode.h"
#include "2d/Component.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "math/AffineTransform.h"
#include "renderer/TextureCache.h"
#include "toolkit/LayoutRules.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace layoutwatch {
namespace {

using layoutrules::Box;
using layoutrules::Shown;

constexpr char kControlMark[] = "layout watch control";

Box worldBox(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    const e2d::Rect r =
        e2d::RectApplyAffineTransform(e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

bool isWords(const e2d::Node* node)
{
    const auto* label = dynamic_cast<const e2d::Label*>(node);
    return label && !label->getString().empty();
}

// What a player sees of the node in the design area: a picture, a coloured layer or words, not
// see-through.
bool seen(const e2d::Node* node)
{
    if (node->getDisplayedOpacity() == 0)
        return false;
    const Box box = worldBox(node);
    if (box.w < 1 || box.h < 1 || !box.meets(layoutrules::kDesignArea))
        return false;
    if (dynamic_cast<const e2d::Label*>(node))
        return isWords(node);
    return dynamic_cast<const e2d::Sprite*>(node) || dynamic_cast<const e2d::LayerColor*>(node);
}

// A button: one the button manager held, or a picture (not a screen's root) that takes its own
// touches.
bool isButton(const e2d::Node* node)
{
    return node->getComponent(kControlMark) != nullptr ||
        (dynamic_cast<const e2d::Sprite*>(node) && !screens::screenFileOf(node) &&
            e2d::Director::getInstance()->getEventDispatcher()->hasListenersForTarget(node));
}

// A button, or a picture the code reaches by its member name (an icon, a bar, a button of the
// screen's own touch handling).
bool isControl(const e2d::Node* node)
{
    return isButton(node) || (dynamic_cast<const e2d::Sprite*>(node) && !node->getName().empty());
}

// The pictures of the small things laid on others, by the kind the rules know them as (a level's
// number is a picture of its digits).
struct MarkPicture {
    const char* picture;
    layoutrules::Mark mark;
};
constexpr MarkPicture kMarkPictures[] = {
    {"point_try.png", layoutrules::Mark::kBadge},
    {"point_new_tag.png", layoutrules::Mark::kBadge},
    {"point_task_tag.png", layoutrules::Mark::kBadge},
    {"point_tab_new.png", layoutrules::Mark::kBadge},
    {"mask_new_tag.png", layoutrules::Mark::kBadge},
    {"menu_new_tag.png", layoutrules::Mark::kBadge},
    {"login_close.png", layoutrules::Mark::kClose},
    {"login_close_2.png", layoutrules::Mark::kClose},
    {"back_11.png", layoutrules::Mark::kClose},
    {"back_12.png", layoutrules::Mark::kClose},
    {"getskill_box_close.png", layoutrules::Mark::kClose},
    {"point_1.png", layoutrules::Mark::kNumber},
    {"point_2.png", layoutrules::Mark::kNumber},
    {"point_3.png", layoutrules::Mark::kNumber},
    {"point_4.png", layoutrules::Mark::kNumber},
    {"point_5.png", layoutrules::Mark::kNumber},
    {"point_6.png", layoutrules::Mark::kNumber},
    {"point_7.png", layoutrules::Mark::kNumber},
    {"point_8.png", layoutrules::Mark::kNumber},
    {"hand.png", layoutrules::Mark::kPointer},
    {"target_hand_1.png", layoutrules::Mark::kPointer},
    {"target_hand_2.png", layoutrules::Mark::kPointer},
    {"target_hand_3.png", layoutrules::Mark::kPointer},
    {"target_hand_4.png", layoutrules::Mark::kPointer},
};

bool showsPicture(const e2d::Sprite* sprite, const char* picture)
{
    if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture))
        if (frame->getTexture() == sprite->getTexture() && frame->getRect().equals(sprite->getTextureRect()))
            return true;
    const e2d::Texture2D* file = e2d::Director::getInstance()->getTextureCache()->getTextureForKey(picture);
    return file && file == sprite->getTexture();
}

// Where a pointing hand's finger is, in parts of its picture from its lower left: the guide
// battles' hand points straight up, its finger left of its middle; the others point up and right,
// laid below and left of what they point at (up and left when turned about).
struct Fingertip {
    float x, y;
};
Fingertip fingertipOf(const e2d::Node* node)
{
    const auto* sprite = dynamic_cast<const e2d::Sprite*>(node);
    Fingertip tip{0.95f, 0.95f};
    if (sprite && sprite->getTexture() && showsPicture(sprite, "hand.png"))
        tip = {0.38f, 0.95f};
    // A hand turned about points up and left.
    if (sprite && sprite->isFlippedX())
        tip.x = 1.0f - tip.x;
    return tip;
}

// Digits, with the signs and separators a count, a price or a hit is written with.
bool isNumber(const std::string& text)
{
    bool digit = false;
    for (unsigned char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!std::strchr("+-xX.,/: %", c))
            return false;
    }
    return digit;
}

layoutrules::Mark markOf(const e2d::Node* node)
{
    if (auto* label = dynamic_cast<const e2d::Label*>(node))
        return isNumber(label->getString()) ? layoutrules::Mark::kNumber : layoutrules::Mark::kNone;
    if (auto* sprite = dynamic_cast<const e2d::Sprite*>(node); sprite && sprite->getTexture())
        for (const MarkPicture& p : kMarkPictures)
            if (showsPicture(sprite, p.picture))
                return p.mark;
    return layoutrules::Mark::kNone;
}

std::string describe(const e2d::Node* node)
{
    const std::string name = node->getName();
    if (!name.empty())
        return name;
    const Box b = worldBox(node);
    char at[96];
    std::snprintf(at, sizeof at, " at (%.0f, %.0f) %.0f x %.0f", b.x, b.y, b.w, b.h);
    if (auto* label = dynamic_cast<const e2d::Label*>(node))
        return "the words \"" + label->getString() + "\"" + at;
    if (isControl(node))
        return std::string("the button") + at;
    if (dynamic_cast<const e2d::LayerColor*>(node))
        return std::string("the coloured layer") + at;
    return std::string("a picture") + at;
}

// A text lays out its letters when it is next measured or drawn, making its letter pictures
// anew: each is laid out first, so that the walk meets the pictures the frame will draw.
void settleTexts(e2d::Node* node)
{
    if (dynamic_cast<e2d::Label*>(node))
        node->getContentSize();
    for (e2d::Node* child : node->getChildren())
        settleTexts(child);
}

// The running scene in the order a frame draws it, each node's place in that order, and the
// screens the opener read.
struct Frame {
    std::vector<e2d::Node*> order;
    std::map<const e2d::Node*, long> drawn;
    std::vector<e2d::Node*> screens;

    // Each drawn node's parent as the tree holds it: the walk up goes by the children lists a
    // frame draws, not by a node's own word for its parent.
    std::map<const e2d::Node*, const e2d::Node*> parentOf;

    explicit Frame(e2d::Node* scene)
    {
        settleTexts(scene);
        scene->appendDrawOrder(order);
        for (size_t i = 0; i < order.size(); ++i) {
            drawn[order[i]] = static_cast<long>(i);
            for (e2d::Node* child : order[i]->getChildren())
                parentOf[child] = order[i];
            if (screens::screenFileOf(order[i]))
                screens.push_back(order[i]);
        }
    }

    const e2d::Node* up(const e2d::Node* node) const
    {
        const auto at = parentOf.find(node);
        return at == parentOf.end() ? nullptr : at->second;
    }

    bool inside(const e2d::Node* node, const e2d::Node* root) const
    {
        for (; node; node = up(node))
            if (node == root)
                return true;
        return false;
    }

    // A letter of a text, an icon of a button, or (up to `root`) a node of a screen opened
    // inside it: shown as part of that.
    bool partOfAnother(const e2d::Node* node, const e2d::Node* root) const
    {
        for (const e2d::Node* at = up(node); at && at != up(root); at = up(at))
            if (isControl(at) || dynamic_cast<const e2d::Label*>(at) || (root && at != root && ownScreen(at)))
                return true;
        return false;
    }

    // The names of the buttons under the root.
    std::set<std::string> pressedIn(const e2d::Node* root) const
    {
        std::set<std::string> out;
        for (e2d::Node* node : order)
            if (inside(node, root) && isButton(node))
                out.insert(describe(node));
        return out;
    }

    bool inAnyScreen(const e2d::Node* node) const
    {
        for (; node; node = up(node))
            if (screens::screenFileOf(node))
                return true;
        return false;
    }

    // Inside a screen opened inside `root`.
    bool inOwnScreen(const e2d::Node* node, const e2d::Node* root) const
    {
        for (const e2d::Node* at = up(node); at && at != root; at = up(at))
            if (ownScreen(at))
                return true;
        return false;
    }

    // Inside a clipped list: the part of it out of its window is not shown.
    bool clipped(const e2d::Node* node, const e2d::Node* root) const
    {
        for (node = up(node); node && node != root; node = up(node))
            if (dynamic_cast<const e2d::ClippingNode*>(node) || dynamic_cast<const e2d::extension::ScrollView*>(node))
                return true;
        return false;
    }

    // A screen of its own inside another: a whole screen or one a step opens.
    static bool ownScreen(const e2d::Node* root)
    {
        const char* file = screens::screenFileOf(root);
        return file && (screenflow::isWholeScreen(file) || screenflow::firstOpening(file));
    }

    // The node as the rules see it: its box, whether it is words, a control or a tint, and its
    // words (a text's, a control's whole box, or with `pictureIsWords` a picture's).
    Shown shownOf(e2d::Node* node, bool pictureIsWords) const
    {
        Shown s;
        s.name = describe(node);
        s.body = worldBox(node);
        s.text = isWords(node);
        s.control = isControl(node);
        s.tint = dynamic_cast<e2d::LayerColor*>(node) != nullptr;
        if (s.text || s.control || (pictureIsWords && !s.tint))
            s.words.push_back(s.body);
        s.drawn = drawn.at(node);
        return s;
    }

    // `s` of `node` added to `out`, with what it lies in among those added before it.
    void add(const e2d::Node* node, Shown s, std::vector<Shown>& out, std::map<const e2d::Node*, int>& index) const
    {
        for (const e2d::Node* at = up(node); at; at = up(at)) {
            const auto known = index.find(at);
            if (known != index.end())
                s.ancestors.push_back(known->second);
        }
        index[node] = static_cast<int>(out.size());
        out.push_back(std::move(s));
    }

    // What the screen shows, save the screens opened over it inside it: its controls (with
    // `wholeControls` whole: what a control holds is the control's), its texts, and its plates
    // and dims. Hints treat every picture as words, as a hint's picture is its words.
    std::vector<Shown> shownBy(const e2d::Node* root, bool wholeControls, bool picturesAreWords = false) const
    {
        std::vector<Shown> out;
        std::map<const e2d::Node*, int> index;
        for (e2d::Node* node : order) {
            if (!inside(node, root) || !seen(node) || clipped(node, root))
                continue;
            if ((node != root && ownScreen(node)) ||
                (wholeControls ? partOfAnother(node, root) : inOwnScreen(node, root)))
                continue;
            Shown s = shownOf(node, picturesAreWords);
            add(node, s, out, index);
        }
        return out;
    }

    // The pictures and coloured layers of the screen, and those of no screen at all (the dim the
    // battle layer lays under its award pop-ups): what may cover the place beneath.
    std::vector<Shown> coversOf(const e2d::Node* screen) const
    {
        std::vector<Shown> out;
        for (e2d::Node* node : order) {
            if (!(inside(node, screen) || !inAnyScreen(node)) || !seen(node) || isWords(node) ||
                partOfAnother(node, nullptr))
                continue;
            out.push_back(shownOf(node, false));
        }
        return out;
    }

    // Everything the scene shows (a text whole, without its letters), each as much as is in
    // sight, with its marks and a pointer's target (the control at its fingertip, else what
    // holds it).
    std::vector<Shown> everything() const
    {
        std::vector<Shown> out;
        std::map<const e2d::Node*, int> index;
        std::map<size_t, Fingertip> tips;
        for (e2d::Node* node : order) {
            if (!seen(node))
                continue;
            bool letter = false;
            for (const e2d::Node* at = up(node); at && !letter; at = up(at))
                letter = dynamic_cast<const e2d::Label*>(at) != nullptr;
            if (letter)
                continue;
            Shown s = shownOf(node, false);
            s.body = inSight(node, s.body);
            if (s.body.w < 1 || s.body.h < 1)
                continue;
            s.mark = markOf(node);
            for (const e2d::Node* at = node; at && s.place.empty(); at = up(at))
                if (const char* file = screens::screenFileOf(at)) {
                    if (s.screen.empty())
                        s.screen = file;
                    if (ownScreen(at))
                        s.place = file;
                }
            if (s.place.empty())
                s.place = "the scene";
            if (s.mark == layoutrules::Mark::kPointer)
                tips[out.size()] = fingertipOf(node);
            add(node, s, out, index);
        }
        for (const auto& [at, tip] : tips) {
            Shown& s = out[at];
            // The smallest control under the fingertip, else the one whose middle is nearest it:
            // of the pointer's own place first, as a hand points at what its screen shows, not at
            // a control of the place beneath.
            const float fx = s.body.x + tip.x * s.body.w, fy = s.body.y + tip.y * s.body.h;
            for (const bool ownPlace : {true, false}) {
                bool under = false;
                float best = 0;
                for (size_t i = 0; i < out.size(); ++i) {
                    const Shown& c = out[i];
                    if (!c.control || c.mark == layoutrules::Mark::kPointer || !c.body.meets(s.body) ||
                        c.body.contains(layoutrules::kDesignArea) || layoutrules::within(s, static_cast<int>(i)) ||
                        (ownPlace && c.place != s.place))
                        continue;
                    const bool onIt = c.body.contains(fx, fy);
                    const float dx = c.body.x + c.body.w / 2 - fx, dy = c.body.y + c.body.h / 2 - fy;
                    const float score = onIt ? c.body.w * c.body.h : dx * dx + dy * dy;
                    if (s.pointsAt < 0 || (onIt && !under) || (onIt == under && score < best)) {
                        s.pointsAt = static_cast<int>(i);
                        under = onIt;
                        best = score;
                    }
                }
                if (s.pointsAt >= 0)
                    break;
            }
            if (s.pointsAt < 0 && !s.ancestors.empty())
                s.pointsAt = s.ancestors.front();
        }
        return out;
    }

    // The part of the box a player sees: inside the windows of the clipped lists it lies in and
    // inside the design area.
    Box inSight(const e2d::Node* node, Box box) const
    {
        auto cut = [&box](const Box& window) {
            const float x = std::max(box.x, window.x), y = std::max(box.y, window.y);
            box.w = std::max(0.0f, std::min(box.x + box.w, window.x + window.w) - x);
            box.h = std::max(0.0f, std::min(box.y + box.h, window.y + window.h) - y);
            box.x = x;
            box.y = y;
        };
        for (const e2d::Node* at = up(node); at; at = up(at)) {
            if (auto* list = dynamic_cast<const e2d::extension::ScrollView*>(at)) {
                const e2d::Rect r = const_cast<e2d::extension::ScrollView*>(list)->getViewRect();
                cut({r.origin.x, r.origin.y, r.size.width, r.size.height});
            } else if (auto* clip = dynamic_cast<const e2d::ClippingNode*>(at); clip && clip->getStencil()) {
                cut(worldBox(clip->getStencil()));
            }
        }
        cut(layoutrules::kDesignArea);
        return box;
    }

    // Inside a pop-up a step opened after `screen` (drawn later), beside it on the place: one
    // over it, not beneath. A whole screen drawn later (a HUD raised over it) stays beneath.
    bool inScreenOver(const e2d::Node* node, const e2d::Node* screen) const
    {
        const long after = drawn.at(screen);
        for (const e2d::Node* at = node; at; at = up(at)) {
            const char* file = screens::screenFileOf(at);
            if (at != screen && file && !screenflow::isWholeScreen(file) && screenflow::firstOpening(file) &&
                drawn.at(at) > after)
                return true;
        }
        return false;
    }

    // The controls and words a player reads or presses under `root`, save what lies inside
    // `except` or in a screen opened after it, each as much as is in sight.
    std::vector<Shown> controlsUnder(const e2d::Node* root, const e2d::Node* except) const
    {
        std::vector<Shown> out;
        for (e2d::Node* node : order) {
            if (!inside(node, root) || inside(node, except) || !seen(node) || !(isControl(node) || isWords(node)) ||
                partOfAnother(node, nullptr) || (except && inScreenOver(node, except)))
                continue;
            Shown s = shownOf(node, false);
            s.body = inSight(node, s.body);
            if (s.body.w < 1 || s.body.h < 1)
                continue;
            out.push_back(s);
        }
        return out;
    }
};

// The HUD places an icon on its plate and a bar's mark on its bar: a picture lying wholly on
// another is placed there, where a button of the button manager takes part, and pictures of no
// button may meet. Words are read whatever lies on them: a picture or text over words, short or
// long, is always a fault.
layoutrules::Allowed onePlacedOnTheOther(const std::vector<Shown>& shown, const std::set<std::string>& pressed)
{
    return [&shown, &pressed](const std::vector<std::string>& nodes) {
        if (nodes.size() != 2)
            return false;
        const Shown* a = nullptr;
        const Shown* b = nullptr;
        for (const Shown& s : shown) {
            a = !a && s.name == nodes[0] ? &s : a;
            b = !b && s.name == nodes[1] ? &s : b;
        }
        if (!a || !b)
            return false;
        if (a->text || b->text)
            return false;
        const bool pressable = pressed.count(a->name) || pressed.count(b->name);
        return !pressable || a->body.contains(b->body) || b->body.contains(a->body);
    };
}

const layoutrules::Allowed kNothingAllowed = [](const std::vector<std::string>&) { return false; };

// Each control of the screen against its own pictures and words: the icon of a price beside the
// price, not under its first digits.
void checkControlsParts(const Frame& frame, e2d::Node* root, const char* file, std::vector<std::string>& faults)
{
    for (e2d::Node* node : frame.order)
        if (frame.inside(node, root) && isControl(node) && !frame.partOfAnother(node, root) &&
            !frame.inOwnScreen(node, root) && !frame.clipped(node, root))
            layoutrules::partsOverWords(file, describe(node), frame.shownBy(node, false), kNothingAllowed, faults);
}

bool isHint(const char* file) { return std::strncmp(file, "prompt", 6) == 0; }
bool isHud(const char* file)
{
    return std::strcmp(file, screenflow::kBattleHud) == 0 || std::strcmp(file, screenflow::kOnlineHud) == 0;
}

// A screen a step opens: its words on their plates and in the design area; over a waiting
// place, that place's controls under it.
void checkStep(const Frame& frame, e2d::Node* root, const char* file, std::vector<std::string>& faults)
{
    const std::vector<e2d::Node*> beneath = screens::screensBeneath(root->getParent(), root);
    const screenflow::Step* step =
        beneath.empty() ? nullptr : screenflow::find(file, screens::screenFileOf(beneath[0]));
    if (!step)
        return; // the opener reports a screen where the flow has no step
    const std::vector<Shown> shown = frame.shownBy(root, false);
    checkControlsParts(frame, root, file, faults);
    layoutrules::textsPastPlates(file, shown, kNothingAllowed, faults);
    layoutrules::cutAtTheEdge(file, shown, kNothingAllowed, faults);
    if (step->beneath == screenflow::Beneath::kWaiting)
        layoutrules::leftInSight(
            file, frame.coversOf(root), frame.controlsUnder(beneath[0], root), kNothingAllowed, faults);
}

// A hint stands beside what it points at, clear of every control and count of the scene, which
// stay in sight and take presses while it is up.
void checkHint(
    const Frame& frame, e2d::Node* root, const char* file, e2d::Node* scene, std::vector<std::string>& faults)
{
    layoutrules::lyingOverThePlace(
        file, frame.shownBy(root, true, true), frame.controlsUnder(scene, root), kNothingAllowed, faults);
}

} // namespace

bool enabledByEnvironment()
{
    const char* value = std::getenv(kLayoutWatchVariable);
    return value && *value && std::strcmp(value, "0") != 0;
}

std::vector<std::string> faultsOf(e2d::Node* scene)
{
    std::vector<std::string> faults;
    if (!scene)
        return faults;
    const Frame frame(scene);
    layoutrules::marksOverOthers("the scene", frame.everything(), kNothingAllowed, faults);
    for (e2d::Node* root : frame.screens) {
        const char* file = screens::screenFileOf(root);
        if (isHud(file)) {
            // No control or count of the HUD over another, none cut at the edge.
            std::vector<Shown> shown = frame.shownBy(root, true);
            const std::set<std::string> pressed = frame.pressedIn(root);
            layoutrules::coveredWords(file, shown, onePlacedOnTheOther(shown, pressed), faults);
            checkControlsParts(frame, root, file, faults);
            // What a player reads or presses whole on the screen: the counts and the buttons; an
            // effect about a button may reach past the edge.
            for (Shown& s : shown)
                s.control = s.control && pressed.count(s.name);
            layoutrules::cutAtTheEdge(file, shown, kNothingAllowed, faults);
        } else if (isHint(file)) {
            checkHint(frame, root, file, scene, faults);
        } else if (screenflow::firstOpening(file)) {
            checkStep(frame, root, file, faults);
        }
    }
    return faults;
}

void Watch::noteControls()
{
    e2d::__Array* buttons = ZBButton::getInstance()->getButtonArray();
    if (!buttons)
        return;
    for (e2d::Ref* object : *buttons) {
        e2d::Sprite* button = static_cast<ButtonConfigDTO*>(object)->getButton();
        if (button && !button->getComponent(kControlMark)) {
            e2d::Component* mark = e2d::Component::create();
            mark->setName(kControlMark);
            button->addComponent(mark);
        }
    }
}

std::vector<std::string> Watch::atFrame(long frame, e2d::Node* scene)
{
    noteControls();
    std::vector<std::string> faults = frame % kFramesBetweenChecks == 0 ? check(scene) : std::vector<std::string>();
    faults.insert(faults.end(), _hitFaults.begin(), _hitFaults.end());
    _hitFaults.clear();
    return faults;
}

std::vector<std::string> Watch::check(e2d::Node* scene)
{
    const std::vector<std::string> found = faultsOf(scene);
    std::set<std::string> now(found.begin(), found.end());
    std::vector<std::string> lasting;
    for (const std::string& fault : now)
        if (_lastCheck.count(fault) && _reported.insert(fault).second)
            lasting.push_back(fault);
    _lastCheck = std::move(now);
    return lasting;
}

} // namespace layoutwatch
