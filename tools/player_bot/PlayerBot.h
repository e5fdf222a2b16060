#pragma once
// A player of the battle for the tools and tests: once a frame, before the director's frame, it
// looks at the battle field shown and plays it through the touches a person makes on the
// screen (delivered through the GL view to the battle layer and its HUD at design points). It
// aims with the battle's own search at where the most pressing monster will be when the shot
// gets there (a charger's dashes to come counted in), fires the skill buttons when they are
// ready (a charger first in their way; the missile along its own flight, over the monster, the
// stone once its roll meets one, the ice shell when a charger nears the line), takes the
// power-up and the mine
// offer when the money allows (diamonds only on a level still to win), and taps through the
// screens the battle waits on. On the HUD it
// plays a level it has won before at the faster speed and a new one at the normal speed, and in
// the fury of a level not yet won it hands the aim to the cannon's auto-aim (a stored use, or a
// pack bought with diamonds), touching the field again only when the fury is over.
//
// It keeps its own random stream, seeded, so the game's stream changes only through play; with
// a fixed frame step one seed plays one battle.
#include <cstdint>
#include <random>
#include <vector>

#include "base/RefPtr.h"
#include "math/Vec2.h"

namespace e2d {
class Node;
}
class GameScene;
class MonsterBase;
class SkillBtn;

struct PlayerBotSettings {
    std::uint32_t seed = 1;
    // Whether it spends gold and diamonds in the battle (mines, the power-up).
    bool buys = true;
    // Diamonds it keeps: no purchase in the battle takes the balance below this (the
    // campaign's policy sets it per try).
    int keepDiamonds = 0;
};

class PlayerBot {
public:
    // What the bot has seen of the battles it played.
    struct Tally {
        long taps = 0;
        // Projectiles that appeared on the field (cannon shots and skill shots).
        long shots = 0;
        // Blood lost by a monster in one frame counts one hit.
        long hits = 0;
        long kills = 0;
        long skills = 0;
    };

    explicit PlayerBot(const PlayerBotSettings& settings);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    // One frame of play on the field shown; null when none is (the bot forgets what it saw).
    void frame(GameScene* field);

    // The field a player plays in the running scene: the first battle layer in it that is not
    // the mirror of an opponent's; null when there is none.
    static GameScene* fieldShown();

    const Tally& tally() const { return _tally; }
    // The design point of the last tap.
    e2d::Vec2 lastTap() const { return _lastTap; }

private:
    // The monsters and balls watched are held, never touched once gone from the field's lists:
    // held, a freed one's place cannot pass for a new one's, so what the bot sees does not
    // depend on where things are allocated.
    struct Track {
        e2d::RefPtr<MonsterBase> monster;
        int udid;
        float blood;
        bool killed;
        // Centre of the hit body in world space, with the battle time of each sample.
        std::vector<std::pair<float, e2d::Vec2>> history;
    };
    struct Shot {
        e2d::RefPtr<e2d::Node> ball;
        e2d::RefPtr<MonsterBase> target;
        float attack;
    };
    struct Aim {
        MonsterBase* target = nullptr;
        e2d::Vec2 touch;
        bool valid = false;
    };

    void watch(GameScene* field);
    void play(GameScene* field);
    void waitingScreens(GameScene* field);
    void tapWaitingScreen(GameScene* field);
    // The monster to aim at and the touch that aims there, along the flight of the skill about
    // to leave (the ball's without one, or without `skillFlight`); a skill is aimed at a
    // charger first.
    Aim chooseAim(GameScene* field, const SkillBtn* skill, bool skillFlight);
    // A touch that turns the cannon to the angle; false when none is clear of the controls.
    bool touchForAngle(GameScene* field, e2d::Vec2 muzzle, float angle, bool fury, e2d::Vec2& touch) const;
    // The point to touch for a shot at the angle whose path passes the lead point, clear of
    // the HUD's controls and on the screen; false when there is none.
    bool touchPointFor(GameScene* field, e2d::Vec2 muzzle, e2d::Vec2 lead, float angle, e2d::Vec2& touch) const;
    // True when a touch at the point, on the screen and clear of the controls, turns the cannon
    // to the angle.
    bool turnsTo(GameScene* field, e2d::Vec2 muzzle, e2d::Vec2 point, float angle) const;
    bool onControl(GameScene* field, e2d::Vec2 point) const;
    // The speed button and the auto-aim switch; true when it tapped one.
    bool useHudSwitches(GameScene* field);
    // The auto-aim purchase screen: a pack bought when the diamonds pay for it, then closed.
    bool buyAutoAim(GameScene* field);
    // What the monsters within the cannon's reach call for.
    struct Pressure {
        int inRange = 0;
        bool boss = false;
        bool charger = false;
        // One is less than a few seconds from the defeat line.
        bool urgent = false;
    };
    Pressure pressure(GameScene* field) const;
    // Whether the rolling stone, let go now, meets a monster in its roll (a charger, when one
    // is in reach).
    bool stoneReaches(GameScene* field) const;
    // Whether the ice shell waits for a charger in reach to come nearer the line.
    bool iceWaits(GameScene* field) const;
    // The ready skill button to press now, if the field calls for one.
    SkillBtn* skillToUse(GameScene* field) const;
    void buyInBattle(GameScene* field);
    // Whether a diamond price is paid by the balance above the diamonds kept.
    bool diamondsPay(float price) const;
    const Track* track(const MonsterBase* monster) const;
    e2d::Vec2 velocity(const Track& track) const;

    void tap(e2d::Vec2 point);
    void tapNode(e2d::Node* node);
    void touch(int phase, e2d::Vec2 point);

    PlayerBotSettings _settings;
    std::mt19937 _random;
    Tally _tally;
    e2d::Vec2 _lastTap;
    const GameScene* _field = nullptr;
    std::vector<Track> _tracks;
    std::vector<Shot> _shots;
    // Balls aimed at a target and not yet seen on the field.
    e2d::RefPtr<MonsterBase> _pendingTarget;
    float _lastBattleTime = 0.0f;
    float _battleStep = 0.0f;
    int _lastState = -1;
    // Running frames seen, and the one of the last aiming tap.
    long _runningFrames = 0;
    long _aimedFrame = -1;
    // The skill that aim was for (0: the ball).
    int _aimedSkill = 0;
    // Frames to wait before the next tap on a screen the battle waits on: a person's reaction.
    int _reaction = 0;
    // Frames the battle has waited in its present state.
    int _waited = 0;
    // An auto-aim pack has been bought in this battle.
    bool _boughtAutoAim = false;
};
