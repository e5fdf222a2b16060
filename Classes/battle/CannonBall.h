#pragma once
// CannonBall: the base of every projectile of the battle, and the plain cannon ball itself
// (BulletID 1). A maker creates a projectile, places it on the play field, launches it with
// one of the start operations and enters it in the battle's projectile list; the hit pass
// moves it to its end. The kinds (BulletID 2 to 26) derive it directly and differ only in what
// their init sets and in a few operations of their own; callers tell them apart by type
// tests, never by virtual dispatch.
//
// Virtual slots after the engine's: the destructor, init, then the field pairs below in this
// order (getter before setter); kinds append their own pairs. The two boxes have no pair.
#include <functional>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/LegacyArray.h"
#include "base/Vector.h"
#include "data/tables/RecordProperty.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {
class ActionInterval;
class Node;
}

class CannonBall : public e2d::Sprite {
public:
    // The flight action of every projectile carries this tag; a new launch stops the old one.
    static constexpr int kFlightTag = 1;

    static CannonBall* create();

    CannonBall();
    ~CannonBall() override;
    // The plain ball at the player's weapon-1 level (9 in the combo-win challenge).
    bool init() override;

    GAME_FIELD(float, TailTimer)
    GAME_FIELD(float, Attack)
    GAME_FIELD(float, BaseAttack)
    GAME_FIELD(int, HitType)
    GAME_FIELD(int, BulletID)
    GAME_FIELD(bool, IsBoom)
    GAME_FIELD(e2d::Size, BaseSize)
protected:
    // Invisible child boxes centred on the projectile: collisions against monsters, and the
    // area of splash hits. Children of this node, null until init built them.
    e2d::Node* m_BodyBox = nullptr;
    e2d::Node* m_RangeBox = nullptr;

public:
    GAME_FIELD(float, OnGroundOffSetY)

public:
    // The two boxes for the hit tests that need their sizes and world places (null when the
    // projectile has none); a box's world place is its parent's convertToWorldSpace of its position.
    e2d::Node* bodyBox() const { return m_BodyBox; }
    e2d::Node* rangeBox() const { return m_RangeBox; }

    // The ballistic launch: the arc at the default vectors, speed factor 1.7.
    void start(float angle);
    // The straight launch of the fury mode, speed factor 1.7.
    void furyLineStart(float angle);
    // The snowball mode's launch: the arc at launch speed (450, 470), speed factor 1.7.
    void resetSnowBallModeAction(float angle);
    // Whether this projectile touches the monster (the monster's own hit test decides).
    bool isHit(e2d::Node* monster);
    // The shock-wave halo of the cannon's shots and of skills 2, 3 and 4.
    void addBallBg();

    // Attack of the cannon's own shots by weapon level 1 to 9; 0 for any other level.
    static float cannonShotAttack(int level);
    // A ground offset drawn uniformly from [-25, 25): the next raw value / 2^31 × 50 − 25 in
    // double, kept below 25 where single precision would round it up.
    static float randomGroundOffset();
    // A random starting rotation: the next raw value modulo 360 whole degrees.
    static float randomRotation();
    // Whether a hurt list (the piercing kinds' HitArray) holds this very monster; the scan
    // stops at the first empty entry.
    static bool holdsMonster(e2d::__Array* hitArray, e2d::Node* monster);

protected:
    // What an init draws from the random stream, in the order named: the order is part of
    // the battle's random sequence.
    enum InitDraws {
        kNoDraws,
        kGroundOffset,
        kRotation,
        kGroundOffsetThenRotation,
        kRotationThenGroundOffset,
    };
    // The steps every kind's init repeats: BulletID, BaseAttack and an equal Attack, TailTimer,
    // HitType 1, then the random ground offset and starting rotation as `draws` names them.
    void initShot(int bulletId, float baseAttack, float tailTimer, InitDraws draws);

    // Creates, initialises and autoreleases a kind; null when its init fails.
    template <class Kind> static Kind* createKind()
    {
        auto* kind = new Kind();
        if (!kind->init()) {
            delete kind;
            return nullptr;
        }
        kind->autorelease();
        return kind;
    }

    // A length in design points over the director's content scale factor.
    static float scaled(float points);
    static e2d::Size scaled(float width, float height);
    // The sprite from an image file (of a numbered family); false, with a log line, when the
    // image cannot be loaded.
    bool loadImage(const std::string& file);
    bool loadImage(const char* format, int number);
    // A box child of the size and anchor at the place (the sprite's centre when none given).
    e2d::Node* addBox(const e2d::Size& size, const e2d::Vec2& anchor = e2d::Vec2(0.5f, 0.5f));
    e2d::Node* addBox(const e2d::Size& size, const e2d::Vec2& anchor, const e2d::Vec2& position);
    // Both boxes centred on the sprite, anchor (0.5, 0.5).
    void addBoxes(const e2d::Size& body, const e2d::Size& range);
    // Frames of whole images of a numbered family, first to last, each through the texture
    // cache; a missing image is left out with a log line.
    static e2d::Vector<e2d::SpriteFrame*> imageFrames(const char* format, int first, int last);
    // Frames of the sprite-frame cache of a numbered family, first to last (or in the order
    // given); a missing frame is left out with a log line.
    static e2d::Vector<e2d::SpriteFrame*> sheetFrames(const char* format, int first, int last);
    static e2d::Vector<e2d::SpriteFrame*> sheetFrames(const char* format, const std::vector<int>& numbers);
    // The mine explosion on this projectile's parent: the sheet frames "mine_bomb_Eft_%d.png"
    // 1 to 20 once at 0.05 s, scale 2, one z-order above it, at its x and its y + `raise` × the
    // explosion's height, the scene (the battle layer) as its user object; `done` gets the
    // explosion when it has played.
    void playBlast(e2d::Node* scene, float raise, std::function<void(e2d::Node*)> done);
    // A forever-repeating 360° turn every `secondsPerTurn`.
    void spin(float secondsPerTurn);
    // Stops the running flight and runs this one tagged 1, inside an engine speed action of
    // `wrapperRate` when that is above 0 (the wrapper keeps the engine's default tag).
    void runFlight(e2d::ActionInterval* flight, float wrapperRate = 0.0f);
};
