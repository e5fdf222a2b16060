#pragma once
// GameScene: the battle layer. One instance plays one battle: it owns the lists through which
// the battle's objects find each other, carries the battle's settings and its game state, and
// runs the battle frame by frame (GameSceneFrame.cpp). The mode scenes derive from it.
//
// Virtual slots after the engine's: the 41 field pairs below, getter before setter, in this
// order. Array, face-mask level and wave-plan setters hold a reference; node fields are weak
// (the scene graph keeps those nodes alive).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "data/FaceMaskInfo.h"
#include "data/tables/RecordProperty.h"
#include "math/Vec2.h"
#include "waves/GameWaveInfo.h"

namespace e2d {
class ActionManager;
class Label;
class LabelBMFont;
class Scene;
class Scheduler;
class Sprite;
class SpriteBatchNode;
class __String;
}
namespace skel {
class SkeletonAnimation;
}
class Cannon;
class CannonBall;
class Chapter_2_Ice;
class EndLessFaildLayer;
class ResultLayer;
class GameConfig;
class Ground;
class HudLayer;
class MonsterBase;
class MonsterRobot;
class PlayLayer;

class GameScene : public e2d::Layer {
public:
    // The values of GameState. The numbers are what the traces record and what the screens
    // opened over a battle set when they end; 3 and 4 are never entered.
    enum GameStateValue : int {
        kStateSetUp = 1, // the first update builds the battle
        kStateRunning = 2,
        kStatePaused = 5,        // under the pause screen, the shop or the auto-aim purchase
        kStateMineOffer = 6,     // the pre-battle mine offer is open
        kStateGuideStart = 7,    // the opening iris has opened: the start guides are chosen
        kStateWon = 8,           // the win panel opens
        kStateDemonstration = 9, // the in-level demonstration is open
        kStateStartPrompts = 10, // the start prompts, then running
        kStateSkillAward = 11,   // a new skill's award or the fury unlock is shown
        kStateEnded = 12,        // won or lost: nothing more happens
        kStateBeforeStart = 13,
        kStateMineOfferCheck = 14,
        kStateUnlockGuide = 15, // an unlock notice or a face-mask try-out is open
        kStateDemonstrationCheck = 16,
        kStateSkillAwardCheck = 17, // won: is a skill awarded?
        kStateMaskAwardCheck = 18,  // won: is a face mask awarded?
        kStateMaskAward = 19,       // a new face mask's award is shown
        kStateAwardsDone = 20,
        kStateLost = 21,
        // The online battle's local field after the battle.
        kStateOnlineWaiting = 22, // its defeat is reported; the opponent's answer is awaited
        kStateOnlineWon = 23,
        kStateOnlineLost = 24,
        kStateOnlineBothLost = 25,
        kStateOnlineIdle = 26,
        kStateWaitingForIris = 27,  // set up; the opening iris moves on
        kStateSkillBoxArrived = 28, // a new skill's award box waits for a touch
        kStateSkillBoxTouched = 29,
        kStateMaskBoxArrived = 30, // a new face mask's award box waits for a touch
        kStateMaskBoxTouched = 31,
        kStateFuryIntro = 32, // the cannon's fury starts; aiming stays allowed
    };
    // The values of GameVSState: which field of which battle this is.
    enum VsStateValue : int {
        kVsSinglePlayer = 0,
        kVsLocalField = 1,    // the player's field of an online battle: what happens is sent
        kVsMirroredField = 2, // the opponent's field, replayed from the network
    };
    // The values of FaceGod_Ghost_State: the power face mask 12 rolled.
    enum MaskPowerValue : int {
        kMaskPowerNone = 0,
        kMaskPowerGod = 1,
        kMaskPowerGhost = 2,
    };

    // Node tags of the battle layer's children.
    static constexpr int kTalkTag = 98;
    // A face-mask effect's sprite on each skill button.
    static constexpr int kMaskEffectTag = 1;
    static constexpr int kFuryIntroTag = 1999;
    // Child tags of the hero holder: its skeleton, and the mask sprite on the skeleton.
    static constexpr int kHeroSkeletonTag = 97;
    static constexpr int kFaceMaskTag = 97;
    // Local z-orders of what the battle adds over itself.
    // The battle's dim, under the HUD while the battle runs.
    static constexpr int kDimZ = 100;
    static constexpr int kHudZ = 950;
    static constexpr int kFailPanelZ = 951;
    // The in-level demonstration host and the face-mask try-out, over the HUD.
    static constexpr int kGuideZ = 999;
    // A snowball or air-force run's result panel.
    static constexpr int kEndlessResultZ = 998;
    static constexpr int kIrisZ = 2000;

    // The HUD when it is a campaign HUD (a HudLayer), else null.
    e2d::Node* campaignHud() const;
    // The world height under the campaign HUD's top row, which is drawn over the field; false
    // without that HUD.
    bool topRowBottom(float& bottom) const;
    // A reward flying to a campaign HUD (null or another node: nothing): the counter of gold
    // (kind 1) or diamonds (kind 2) it flies to, and its arrival there (HudLayer::addGain).
    static e2d::Label* hudGainCounter(e2d::Node* hud, int kind);
    static void addHudGain(e2d::Node* hud, int kind, int amount);

    static e2d::Scene* scene();
    static GameScene* create();

    ~GameScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Leaving for good also lets the bosses and their thrown monsters go of each other.
    void cleanup() override;
    void update(float dt) override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    GAME_FIELD(bool, IsEndlessMode)
    GAME_FIELD_RETAIN(e2d::__Array*, SkillBtnArray)
    GAME_FIELD(int, GameMode)
    GAME_FIELD_RETAIN(e2d::__Array*, PointArray)
    GAME_FIELD_RETAIN(e2d::__Array*, CannonBallArray)
    // The projectiles the cannon fired in this frame, kept until the next one: a shot that
    // strikes in the frame it is fired has already left the projectile list.
    const std::vector<e2d::RefPtr<e2d::Node>>& shotsFiredThisFrame() const { return m_ShotsFiredThisFrame; }
    void forgetShotsFired() { m_ShotsFiredThisFrame.clear(); }
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterArray)
    GAME_FIELD_RETAIN(e2d::__Array*, ScrapArray)
    GAME_FIELD_RETAIN(e2d::__Array*, DropMoneyArray)
    GAME_FIELD_RETAIN(FaceMaskLevelInfo*, FaceMaskLevelDTO)
    GAME_FIELD_RETAIN(e2d::__Array*, RemoveBulletArray)
    GAME_FIELD_RETAIN(e2d::__Array*, TempBossArray)
    GAME_FIELD_RETAIN(e2d::__Array*, TempShipArray)
    GAME_FIELD(e2d::Node*, Hud)
    GAME_FIELD(PlayLayer*, Game)
    GAME_FIELD(Cannon*, Cannon)
    GAME_FIELD(Ground*, Ground)
    GAME_FIELD(e2d::Sprite*, Person)
    GAME_FIELD(e2d::Node*, ChapterBg)
    GAME_FIELD(e2d::Node*, KillMonster)
    GAME_FIELD_RETAIN(GameWaveInfo*, MonsterRefreshInfo)
    GAME_FIELD(int, Skill1Level)
    GAME_FIELD(int, Skill2Level)
    GAME_FIELD(int, Skill3Level)
    GAME_FIELD(int, Skill4Level)
    GAME_FIELD(int, FaceMaskID)
    GAME_FIELD(int, FaceMaskLevel)
    GAME_FIELD(int, FaceGod_Ghost_State)
    GAME_FIELD(bool, IsIronMan)
    GAME_FIELD(float, IronManTimer)
    GAME_FIELD(int, MineCount)
    GAME_FIELD(int, GameState)
    GAME_FIELD(float, SlowActionScale)
    GAME_FIELD(float, GameSpeedScale)
    GAME_FIELD(float, GameTagAddTimer)
    GAME_FIELD(int, GameTagAddState)
    GAME_FIELD(int, GameVSState)
    GAME_FIELD(float, PowerUpTimer)
    GAME_FIELD(bool, IsPowerUp)
    GAME_FIELD(float, HitAirForceModeAddMonsterDelay)
    GAME_FIELD(float, AutoFireTime)
    GAME_FIELD(float, AutoFireTimer)

public:
    // ---- set-up ----
    // Builds the next part of the set-up the first update runs (the play field with its map,
    // then the HUD), so that a loading screen can spread them over its frames before the scene
    // is shown; false once nothing is left (or the field could not be read). The first update
    // builds what is left and sets the battle's time scale and state.
    bool setUpNextPart();
    void initGameScene();
    void createPlayLayer();
    void initHudLayer();
    virtual void initSkillArray();
    // The HUD's four skill-slot markers (the campaign HUD's or the online one's); new unattached
    // sprites stand in for those any other HUD lacks.
    std::array<e2d::Sprite*, 4> skillPlaces() const;
    // One-shot halo beside the node (the touch hint's callback); it uses only the node.
    static void showLight(e2d::Node* node);

    // ---- the frame ----
    void gameupdate(float dt);
    void pickUpNewSkillSelector(int id);

    // ---- spawning and the monster pass ----
    void addMonsterCheck(float dt);
    void addMonster(int type, int id, int udid);
    void addBOSS(int type, int id);
    void addChickMonster(e2d::Node* node);
    void addChickMonsterSelector(e2d::Vec2 position, int udid);
    void monsterStateCheck(float dt);
    // Nothing but falling ice blocks (or nothing) is alive: the field counts as clear for the
    // plan's boss and for the win.
    bool isFieldClear() const;

    // ---- projectiles and hits ----
    void cannonBallCheck(float dt);
    void addDiedBulletArray(e2d::Ref* bullet);
    void playHitEft();
    void addNormalBombEffect(e2d::Node* bullet);
    void addIceBombEffect(e2d::Node* bullet);
    // One projectile's flight, landing and life rules (after its walks in the hit pass).
    void runBulletFieldRules(CannonBall* ball, float dt, e2d::__Array* newBullets);
    using e2d::Node::removeFromParent;
    // Action callback: the node's parent removes it with clean-up.
    void removeFromParent(e2d::Node* node);
    void dropMoneyItemCheck(float dt);

    // ---- what the hit rules share (GameSceneHits.cpp) ----
    // The monster's onHurt by the projectile on the fields that keep blood (GameVSState 0 or
    // 1), told to the opponent on the local field; nothing on the mirrored field.
    void hurtMonster(MonsterBase* monster, CannonBall* ball);
    // A projectile or a falling bomb breaks on an ice block: a hit fewer, effect 27 below the
    // projectile and the ice tasks (the caller marks it spent).
    void breakIce(Chapter_2_Ice* ice, CannonBall* ball);
    // The boss classes the hit rules single out (the snowball boss is none of them).
    static bool isHitRuleBoss(const MonsterBase* monster);
    // A one-shot frame animation: frames format % n for n from first to last, from the
    // sprite-frame cache or each a whole image; the sprite leaves its parent at the end.
    struct FrameEffect {
        const char* format;
        int first;
        int last;
        float delay;
        bool fromSheet;
        float scale = 1.0f;
        e2d::Vec2 anchor = e2d::Vec2(0.5f, 0.5f);
    };
    // Null (with a log line) when the first frame is missing.
    e2d::Sprite* showFrameEffect(const FrameEffect& effect, e2d::Node* parent, e2d::Vec2 position, int z);
    // A numbered effect of the factory on the play field; nothing when the factory makes none.
    void showFieldEffect(int number, e2d::Vec2 position, int z, float scale);
    // The burst of the charged shot of face mask 4.
    void addBigBombEffect(CannonBall* ball);

    // ---- aiming and firing ----
    void fireBulletSelector();
    void setCannonBallInfo(e2d::Node* ball);
    // The angle that hits the nearest valid monster from the start point; the current angle
    // while there is none.
    float autoSetCannonAngle(e2d::Vec2 start);
    float autoSetCannonAngle(e2d::Vec2 start, e2d::Vec2 target);
    // The search both take: the flattest whole angle whose ball path from the start passes
    // within reach of the target, and the path time of that point; false when no path does.
    bool searchShotAngle(e2d::Vec2 start, e2d::Vec2 target, float& angle, float& pathTime) const;
    void moveCannon(float delta, int direction);
    void moveLaser(float delta);

    // ---- skills and face-mask powers ----
    void initfaceMaskSkill(int faceMaskId);
    void startSkill1();
    void startSkill2();
    void startSkill3();
    void startSkill4();
    void startSkill5();
    void startSkill6();
    void startSkill7();
    void startSkill8();
    void startSkill9();
    void startSkill10();
    void startSkill11();
    void startSkill12();
    void startSkill13();
    void startSkill14();
    void startSkill15();

    // ---- what the HUD and the cannon read and write ----
    // Whether the battle's touch listener (made on entering the stage) keeps touches from the
    // listeners behind it; the online fields share touches. Nothing before the field entered.
    void setTouchSwallowing(bool swallow);
    // Auto-aim is switched on (the HUD's auto-fire button; a lost battle clears it).
    bool isAutoFire = false;
    // The power-up button has been offered in this battle.
    bool isPowerUpShown = false;
    // Dropped gold and diamonds that sank in the sea, uncredited: the endless result says so.
    int sunkMoneyCount = 0;

    bool getWarningLine2Passed() const { return WarningLine2Passed; }
    void setWarningLine2Passed(bool passed) { WarningLine2Passed = passed; }
    float getBulletAttackScale() const { return BulletAttackScale; }
    void setBulletAttackScale(float scale) { BulletAttackScale = scale; }
    // A face-mask power is charged or running, and the god power's attack factor.
    bool getMaskSkillActive() const { return MaskSkillActive; }
    void setMaskSkillActive(bool active) { MaskSkillActive = active; }
    float getGodAttackScale() const { return GodAttackScale; }
    void setGodAttackScale(float scale) { GodAttackScale = scale; }
    e2d::Sprite* getFieldDarkMask() const { return FieldDarkMask; }
    e2d::Sprite* getDangerFlash() const { return DangerFlash; }
    e2d::Sprite* getDimOverlay() const { return DimOverlay; }
    // The local z-order of the screens over the HUD (the win panel, the awards), the one the
    // HUD's own screens take: their dims cover its controls.
    int overHudZ() const;
    // What a screen opened over the battle does to the HUD's hints: most close them, as the
    // battle is out of reach beneath; the endless run's result keeps them.
    enum class HudHints { kClose, kKeep };
    // Opens the screen file over the battle at the z-order, handing it the HUD's buttons where
    // asked; the screen, or null (logged by the opener) when the file cannot be read.
    // `beforeAdding` readies the screen before it takes the buttons and enters the scene.
    e2d::Node* openOverBattle(const char* file, int z, bool takeButtons,
        const std::function<void(e2d::Node*)>& beforeAdding = nullptr, HudHints hints = HudHints::kClose);
    // The win panel ("result.sbi") over the HUD with its buttons, the very first battle's
    // offering only the way on; null when the file gives no win panel. What the win books is
    // the battle's end's.
    ResultLayer* openWinPanel();
    // The demonstration host ("GuideLayer_BG_1.sbi") over the battle with the HUD's buttons.
    e2d::Node* openDemonstration();
    // The new skill or system presentation ("skillGetGuideLayer.sbi") in the guide mode, over
    // the HUD with the battle's dim between them.
    e2d::Node* openSkillPresentation(int guideMode, bool takeButtons);
    // The battle's dim raised over the HUD for an award or presentation (the HUD's hints
    // close), and put back under the HUD, clear, once a start presentation has ended.
    void dimOverHud();
    void liftDimUnderHud();
    // What a run brought in, as its result panel shows it: the gold, the worn mask's bonus on
    // it, the diamonds.
    struct EndlessTakings {
        float gold = 0.0f;
        float bonus = 0.0f;
        float diamonds = 0.0f;
    };
    // "EndLessFaildLayer.sbi" over the battle at kEndlessResultZ with the HUD's buttons, its
    // figures (the takings, the boats sunk, whether time ran out) written before it enters; null
    // (logged) when the file gives no result panel.
    EndLessFaildLayer* openEndlessResult(const EndlessTakings& takings);
    // The count of the mines laid at the start ("x%d"), hidden until the mine offer shows it.
    e2d::LabelBMFont* getMineCountLabel() const { return MineCountLabel; }
    // The label reads the mines left and goes with the last of them.
    void showMinesLeft();
    float getBattleTime() const { return BattleTime; }
    float getBattleDuration() const { return BattleDuration; }
    float getFireRateBonus() const { return FireRateBonus; }
    e2d::Scheduler* getBattleScheduler() const { return BattleScheduler.get(); }
    e2d::ActionManager* getBattleActionManager() const { return BattleActionManager.get(); }

    // The talk bubble of a family of files numbered 1 to `files` (a "%d" format): index
    // trunc(r × (files + 1)); an index that names a file picks it, 0 and files + 1 the first.
    static std::string bubbleFile(const char* format, int files, float r);

    // The battle's random fraction: the next raw value × 4.656613e-10 in single precision, so
    // the largest few raw values give 1.0. It equals rand() / 2^31 worked out in double and
    // then rounded to single precision: the battle's panels and buttons draw it too.
    static float randomFraction();

    // Main-task progress of the battle: every battle item reports through here. Dropped on
    // the mirrored opponent field, whose battle is the opponent's.
    void reportTaskProgress(float value, int udid);
    // A sound effect of the battle (no loop, pitch 1, pan 0, gain 1).
    static void playBattleEffect(const char* file);

    // The chosen level's chapter, level and difficulty (0 with a log line when none is chosen),
    // its key chapter × 100 + level × 10 + difficulty, and its mission name for the analytics.
    static void chosenLevel(int& chapter, int& level, int& difficulty);
    static int levelKey();
    static std::string missionName();
    // Property n of the worn mask's level, read as a float; 0 when there is none.
    float faceMaskProperty(int n) const;
    // The text of property n; null when the worn mask has no level or the level no such property.
    e2d::__String* faceMaskPropertyText(int n) const;
    // The rest of the face-mask effect state, and the robot of mask 21 (held).
    float getMaskSkillTimeLeft() const { return MaskSkillTimeLeft; }
    void setMaskSkillTimeLeft(float time) { MaskSkillTimeLeft = time; }
    float getMaskSkillCoolDown() const { return MaskSkillCoolDown; }
    void setMaskSkillCoolDown(float time) { MaskSkillCoolDown = time; }
    float getGhostCoolDownScale() const { return GhostCoolDownScale; }
    void setGhostCoolDownScale(float scale) { GhostCoolDownScale = scale; }
    MonsterRobot* getRobotMonster() const { return RobotMonster.get(); }
    void setRobotMonster(MonsterRobot* robot);
    // Step I of the skills and of the cannon's shots: with masks 16 and 12 the attack is the
    // base attack × GodAttackScale, with the halo while the god effect runs.
    void applyFaceMaskAttack(CannonBall* ball);
    // The hero's skeleton (child 97 of Person) and its mask sprite (child 97 of that).
    skel::SkeletonAnimation* heroSkeleton() const;
    e2d::Sprite* faceMaskSprite() const;

protected:
    GameScene();

    // Applies SlowActionScale × GameSpeedScale to the director's scheduler.
    void applyBattleTimeScale();
    // Adds a talk bubble of the family, drawn with a fresh r, to the battle layer over the hero.
    void showTalkBubble(const char* format, int files);
    // Adds the talk bubble of the file over the hero (it leaves after 2.5 s).
    void showTalkFile(const char* file);

    // The skills' shared steps (GameSceneSkills.cpp).
    // Every talk bubble goes, then the file's bubble shows.
    void showSkillTalk(const char* file);
    // The play layer and the cannon, without which no projectile skill fires (logged).
    bool canLaunchSkill(const char* skill) const;
    // The cannon's fire bone in the play layer's space, and the cannon's angle, read now.
    e2d::Vec2 skillLaunchPoint() const;
    float skillLaunchAngle() const;
    bool cannonInFury() const;
    // Into the play layer at the local z-order of the monsters' line + zAbove.
    void placeSkillShot(e2d::Node* shot, float zAbove);
    static void fadeInSkillShot(e2d::Node* node);
    // BaseAttack and Attack from property 1; the kind's own attack, logged, without it.
    void takeMaskAttack(CannonBall* ball);
    void registerSkillShot(CannonBall* ball);
    // At the launch point, the kind's own launch at the launch angle, then the snowball mode's
    // arc and the fury line where the skill has them, and into the projectile list
    // (GameSceneSkillSupport.h). The launch angle.
    template <class Kind> float launchSkillShot(Kind* shot, bool snowVariant, bool furyVariant);
    // The shot event of the local field: BulletUDID raised by one and sent with the angle.
    void sendShotEvent(int bulletId, float angle);
    void playSkillFireSound();
    // A child sprite at the parent's centre looping forever over the whole images format % n,
    // n first to last, each shown the seconds; null (logged) when the first image is missing.
    static e2d::Sprite* addFrameLoop(
        e2d::Node* parent, const char* format, int first, int last, float seconds, float scale, int tag);

    // The face-mask effects and powers (GameSceneSkillsEffects.cpp, GameSceneMaskPowers.cpp).
    // Every button of SkillBtnArray up to its first empty entry (GameSceneSkillSupport.h).
    template <class Visit> void eachSkillButton(Visit visit);
    // The god's or the ghost's looping effect sprite (tag 1) on every skill button.
    void addMaskEffectSprites(bool god, float frameSeconds);
    // Whether the worn mask has a level with the properties (digits "1" to "3") that its power
    // or button reads; logged once per battle when not.
    bool faceMaskDataUsable(const char* properties, const char* what);
    void faceMaskPassiveStep();
    void faceMaskPowerStep(float dt);
    void endFaceMaskEffect();
    void emitPowerSmoke(float dt, bool god);
    // One smoke puff around the hero (tag 4): it rises 120 points every 1.5 s, fades and
    // leaves its batch after its life.
    struct HeroPuff {
        float spread;
        float height;
        int zStep;
        int opacity;
        float scale;
        // A fade that starts after 0.3 + 0.5 r s; false: at once.
        bool fadeLater;
        float fadeSeconds;
        float life;
    };
    void puffHeroSmoke(e2d::SpriteBatchNode* batch, const HeroPuff& puff);
    void pauseArray(e2d::__Array* array);
    // The field at an end of the battle: the danger overlays cleared, every projectile and
    // monster paused, auto-fire off.
    void stopFieldAtEnd();
    void winBattle();
    void loseBattle();
    void runningStep(float dt);
    void setUpBattle();
    // The skill levels and the worn face mask with its level record.
    void chooseFaceMask();
    // Pins the mask sprite to the hero's bone "faceMask".
    void placeFaceMask();

    // What uses the HUD (GameSceneHud.cpp).
    void configureHud();
    void refreshHudLabels();
    // Boats and health bars stay in the part of the field the HUD leaves free: a boat rides with
    // its hull above the skill row, a bar hangs below the top row's band.
    void keepBoatAboveSkillRow(MonsterBase* boat);
    void keepBarsBelowTopBand();
    void stepHudProgress(float dt);
    void clearHudAutoAim();
    // A screen or panel opening over the battle closes the HUD's transient hints.
    void closeHudHints();
    bool hasHudLayer() const;
    void tickMapHazards(float dt);
    void updateSkillButtons(float dt);

    // Removes every child of the parent with the tag.
    static void removeChildrenTagged(e2d::Node* parent, int tag);

    // What the two endless modes' scenes share (GameSceneEndless.cpp).
    // After GameScene::init: daily slot 5 counted (claimable when its progress becomes exactly
    // 2), main task 10062, the wave counter seeded, the endless flag and the mode.
    void setUpEndlessRun(int gameMode, int waveCount);
    // The HUD's mode timer has run out: strictly below 0, and only a HudLayer has one.
    bool endlessTimeIsUp() const;
    // The run's start (state 7): the HUD's totals, the hero's mask dress hidden, the skill
    // buttons reset and the face-mask button taken away, the mask powers reset, the mode's plan
    // for the wave counter, the clock, the mines and the speed; then state 13.
    void prepareEndlessRun(GameWaveInfo* (GameConfig::*modePlan)());
    // The worn face mask's saved level and its record (state 13); nothing without a mask.
    void refreshWornFaceMaskLevel();
    // The run is over (state 21): "EndLessFaildLayer.sbi" takes the buttons, the collected gold
    // with the mask's bonus and the diamonds are booked, then state 12 with everything paused.
    void endEndlessRun();
    // The endless runs' gold bonus: the worn mask's level property for masks 3, 16 to 19, / 100.
    float endlessBonusFraction() const;

    // What the two fields of an online battle share (GameSceneOnline.cpp).
    // The run's start (state 7): the face-mask effect state reset, the god-ghost mode 0, the
    // endless plans at the counter (written to GameConfig only when asked), the online plan,
    // the clock, the mines and the speed; then state 13.
    void prepareOnlinePlan(bool setWaveCount, int waveCount);
    // The lost connection freezes the field: its update stops after this frame and its
    // monsters and projectiles pause. True when the connection is lost.
    bool freezeOnLostConnection();
    // FaceMaskLevel and its record in the face-mask table under FaceMaskID (null when the mask or
    // the level has none).
    void takeFaceMaskLevel(int level);

    // Touch parts (GameSceneTouch.cpp).
    void endAim();
    void switchAutoAimOff(HudLayer* hud);
    void clearAimDots();
    void layAimDots();
    void openAwardBox();
    void openAwardPresentation(bool skill, int maskID);

    // The start and award steps (GameSceneGuides.cpp).
    void chooseStartGuide();
    void chooseDemonstration();
    void chooseMineOffer();
    void startRunning();
    void chooseSkillAward();
    void chooseMaskAward();
    void addStartPrompts(HudLayer* hud, int key);
    // A prompt in the parent at the position, kept inside the design area; shown at once when
    // shownAfter is negative, otherwise hidden until shownAfter seconds have passed. Null when
    // it cannot be read.
    e2d::Node* addStartPrompt(const char* file, int tag, const char* userObject, e2d::Node* parent, e2d::Vec2 position,
        float shownAfter, int z);

private:
    std::vector<e2d::RefPtr<e2d::Node>> m_ShotsFiredThisFrame;
    friend class MonsterPass;
    void openIris();
    // A thrown monster's entry: its flight from above the monster point, fanned by SpawnOffset.
    void throwIn(MonsterBase* monster, e2d::Vec2 point);
    // A speech bubble from the file on the monster, upright, at its blood bar; null (logged)
    // when the file cannot be read.
    static e2d::Node* attachMonsterBubble(MonsterBase* monster, const char* file);

    e2d::RefPtr<e2d::Scheduler> BattleScheduler;
    e2d::RefPtr<e2d::ActionManager> BattleActionManager;
    // A HUD count as refreshHudLabels last wrote it: an unchanged count is not formatted again.
    struct ShownCount {
        int value = 0;
        std::string text;
    };
    ShownCount HudMoneyShown;
    ShownCount HudDiamondShown;
    // A health bar's height as its monster placed it and as keepBarsBelowTopBand last left it: a
    // bar lowered under the band goes back up as its monster comes down.
    struct BarPlace {
        const e2d::Node* bar = nullptr;
        float home = 0.0f;
        float placed = 0.0f;
    };
    std::vector<BarPlace> BarPlaces;
    std::vector<BarPlace> BarPlacesNext;
    float SpawnOffsetRange = 15.0f;
    float SpawnOffset = 0.0f;
    e2d::Sprite* TouchHint = nullptr;
    bool WarningLine1Passed = false;
    bool WarningLine2Passed = false;
    bool WarningLine3Passed = false;
    bool IsTouchHeld = false;
    float BattleTime = 0.0f;
    float BattleDuration = 0.0f;
    float BulletAttackScale = 1.0f;
    float FurySmokeTimer = 0.05f;
    float SmokeTimer = 0.05f;
    float FireRateBonus = 0.0f;
    float MaskSkillCoolDown = 0.0f;
    float MaskSkillTimeLeft = 0.0f;
    float GodAttackScale = 1.0f;
    float GhostCoolDownScale = 1.0f;
    bool MaskSkillActive = false;
    e2d::LabelBMFont* MineCountLabel = nullptr;
    e2d::Sprite* DimOverlay = nullptr;
    // The overlay is dimmed for a held aim (and not for a guide), to be lifted when it ends.
    bool AimDimmed = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> TouchListener;
    e2d::Sprite* FieldDarkMask = nullptr;
    e2d::Sprite* DangerFlash = nullptr;
    e2d::Vec2 TouchBeganPoint;
    e2d::Vec2 LastMovePoint;
    e2d::Vec2 AimVelocity;
    float ShotCurveX = 0.0f;
    float ShotCurveY = 0.0f;
    float ShotSpeedX = 0.0f;
    float ShotSpeedY = 0.0f;
    e2d::RefPtr<MonsterRobot> RobotMonster;
    // The worn mask's data was found wanting once: no power, no button.
    bool FaceMaskDataLogged = false;
    bool IsTouching = false;
    e2d::Sprite* AwardBox = nullptr;
    // The play field or its map could not be read: the battle stands still for good.
    bool SetUpFailed = false;
    // The set-up's parts built so far (setUpNextPart).
    int SetUpPartsBuilt = 0;
};
