#pragma once
// What the menu-side screens share: opening a screen's scene file by name, showing the whole
// texture of a picture on a sprite, a screen's one single-touch listener and the looping
// frames of the guide hand.
#include <functional>
#include <string>
#include <vector>

#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace e2d {
class ActionInterval;
class Node;
class Sprite;
class SpriteFrame;
}

namespace screens {

// The root of the scene file read with the registered screen loaders; null (the file name
// logged) when the file cannot be read or names no registered root. The root keeps the name of
// its file (screenFileOf). Once it stands in the running scene (checked at the end of each frame
// until it does), the place it opens over is learnt from where it was added (placesBeneath) and
// held against the screen flow:
// a file the flow does not list, or a screen over a place it does not list, is logged, and
// aborts the process when the environment's kScreenFlowCheckVariable is "fail", as the tests
// set it.
e2d::Node* openScreenFile(const char* fileName);
inline constexpr char kScreenFlowCheckVariable[] = "E2D_SCREEN_FLOW_CHECK";
// The scene file the node is the root of; null for a node openScreenFile did not read.
const char* screenFileOf(const e2d::Node* node);
// Gives the node the name of the scene file it is the root of, as openScreenFile does.
void nameScreenFile(e2d::Node* root, const char* file);
// The scene files of the places a node added to `parent` stands over, nearest first: each
// ancestor read from a file, and where an ancestor is a plain node (a scene, the battle layer),
// the whole screen shown among its other children. `self` (the node itself) is passed over.
std::vector<const char*> placesBeneath(e2d::Node* parent, const e2d::Node* self = nullptr);
// The roots of those places, nearest first.
std::vector<e2d::Node*> screensBeneath(e2d::Node* parent, const e2d::Node* self = nullptr);
// Holds the root against the screen flow at the place it stands: the line of the fault, empty
// when the flow lists it there.
std::string screenFlowFault(e2d::Node* root);

// A sprite frame of the whole texture of an image file; null (logged) when it cannot be loaded.
e2d::SpriteFrame* wholePictureFrame(const char* fileName);
// Shows that frame on the sprite; false (nothing changes) when the sprite or picture is missing.
bool showPicture(e2d::Sprite* sprite, const char* fileName);
// A list's page arrows under a touch at `point` (world space): "left_2.png" or "right_2.png"
// on the arrow the touch lies on, "left.png" and "right.png" elsewhere. A missing arrow is
// passed over.
void showPageArrowsUnder(e2d::Sprite* left, e2d::Sprite* right, const e2d::Vec2& point);
// A page arrow is shown only where it has a page to go to: the left one after page 1, the right
// one before the last (`page` of `pages`, from 1); a hidden arrow takes no touch.
void showLivePageArrows(e2d::Sprite* left, e2d::Sprite* right, int page, int pages);
// Both arrows let go: "left.png" and "right.png".
void releasePageArrows(e2d::Sprite* left, e2d::Sprite* right);
// Registers the sprite with ZBButton: the callback, no animations, the pressed and the
// unavailable picture. A missing sprite registers nothing.
void registerButton(e2d::Sprite* button, std::function<void()> callback, const char* pressed, const char* unavailable);

// The word both wait masks show while a sign-in is out.
inline constexpr char kSignInWordPicture[] = "user_login_word.png";

// Replaces the node's touch listener held in `held` by a new single-touch listener with the
// four handlers at the node's scene-graph priority (it lives as long as the node is in the scene).
void listenToTouches(e2d::Node* node, e2d::RefPtr<e2d::EventListenerTouchOneByOne>& held, bool swallow,
    std::function<bool(e2d::Touch*, e2d::Event*)> began, std::function<void(e2d::Touch*, e2d::Event*)> moved,
    std::function<void(e2d::Touch*, e2d::Event*)> ended, std::function<void(e2d::Touch*, e2d::Event*)> cancelled);

// The four touch handlers of a screen class, bound to the screen.
#define E2D_SCREEN_TOUCHES(CLASS)                                                                                      \
    std::bind(&CLASS::onTouchBegan, this, std::placeholders::_1, std::placeholders::_2),                               \
        std::bind(&CLASS::onTouchMoved, this, std::placeholders::_1, std::placeholders::_2),                           \
        std::bind(&CLASS::onTouchEnded, this, std::placeholders::_1, std::placeholders::_2),                           \
        std::bind(&CLASS::onTouchCancelled, this, std::placeholders::_1, std::placeholders::_2)

// The node's bounding box with its origin taken to world space by its parent (the parent's
// scale is not applied to the size): the hit box of the screens' arrows and badges.
e2d::Rect worldBox(e2d::Node* node);

// The world box of the node and of the pictures and texts inside it that are shown.
e2d::Rect shownExtent(e2d::Node* node);
// Moves a node placed beside a control (a prompt at a button) by as little as it takes for
// all it shows to lie inside the design area every window shows: a control near an edge
// would otherwise have its prompt cut. The node must be in its parent already.
void keepInsideDesignArea(e2d::Node* node);
// Moves the node by an offset in world space (the node has a parent).
void shiftInWorld(e2d::Node* node, const e2d::Vec2& by);

// The guide hand's frames "target_hand_1.png" to "target_hand_4.png" at 1/15 s each, played
// `loops` times.
e2d::ActionInterval* guideHandFrames(unsigned int loops);

// The guide hand on a node: every child tagged 99 goes, then the hand is added with tag 99 at
// the node's centre less `offset` times the hand's size, scale 1.5 over `scaleOf`'s scale,
// looping the frames `loops` times a pass. Null (nothing added) without the picture.
e2d::Sprite* addGuideHand(e2d::Node* node, float offset, e2d::Node* scaleOf, int zOrder, unsigned int loops);

// The coin burst of an upgrade: "UI_LevelUp_Success.mp3" once, then the fifteen frames of
// "Pic_Piece_Effect_Getcoins_spr.plist" at 0.05 s on the parent at z-order -2, after which the
// sprite leaves. Null (logged) when the frames are missing.
e2d::Sprite* playCoinBurst(e2d::Node* parent, const e2d::Vec2& position, float scale, int tag);

// The whole pictures of a "%d" name for first to last, `delay` seconds each, looped forever
// (the fury's flames, the blinking buttons).
e2d::ActionInterval* loopPictureFrames(const char* format, int first, int last, float delay);

// A one-line text drawn at scale 1, or smaller where it would be wider than `widest` points: a
// count of many digits keeps to its place beside its icon and button.
void fitWidth(e2d::Node* text, float widest);

// Removes a node from its parent after the delay: the short prompt boxes' life.
void removeAfter(e2d::Node* node, float seconds, bool hideFirst);

// How long a prompt that says why a press did nothing stands when no touch comes.
constexpr float kPromptReadSeconds = 4.0f;
// Such a prompt stays until it is read: it goes at the next touch that begins anywhere (the
// touch goes on to what it meant), or after kPromptReadSeconds.
void removeWhenRead(e2d::Node* prompt);

} // namespace screens
