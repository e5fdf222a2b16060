#include "PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/UserDefault.h"
#include "battle/CDBulletFireAction.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/ShopItemDTO.h"
#include "data/UserData.h"
#include "maps/Chapter_2_Ice.h"
#include "meta/FaceMaskGetGuide.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterCharge.h"
#include "platform/GLView.h"
#include "screens/BuyAutoSightLayer.h"
#include "screens/BuyMineLayer.h"
#include "screens/HudLayer.h"
#include "screens/SkillBtn.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "tutorials/GuideLayer_BG.h"
#include "tutorials/Guide_Base.h"
#include "versus/HudLayer_Battle_1P.h"

namespace {

// The bot's finger: an id of its own, so that it never takes over a scripted touch.
constexpr intptr_t kFingerId = 7;
// A player watches a demonstration to its end (its replay button shows), a still picture
// this long, and skips any of them after the longest wait.
constexpr int kPictureFrames = 120;
constexpr int kLongestDemonstrationFrames = 60 * 40;
// A shot's path time runs at this many times the flight's own progress (its duration of
// 10 s at a speed scale of 1.7).
constexpr float kFlightPathScale = 17.0f;
constexpr float kFlightSeconds = 10.0f;
// The samples of a monster's place its velocity is taken over.
constexpr std::size_t kHistory = 12;
// A touch this close to a control would press it.
constexpr float kControlMargin = 12.0f;
// Points around the lead point tried when it lies on a control: within the search's reach.
constexpr float kNudge = 10.0f;
// A monster this many seconds from the defeat line is pressing enough for a skill.
constexpr float kUrgentSeconds = 10.0f;
// A monster that stands still or walks away is given this speed for its urgency.
constexpr float kSlowestApproach = 5.0f;
// A charger dashes about 200 points (0.4 s at 500 a second) every 5 to 10 s of its walk: its
// walk alone makes it look farther from the line than it is.
constexpr float kChargeDashPoints = 200.0f;
constexpr float kChargeEverySeconds = 7.5f;
// The skills' button ids: the missile, the rolling stone and the ice shell.
constexpr int kMissileSkill = 2;
constexpr int kStoneSkill = 3;
constexpr int kIceSkill = 4;
// The ice shell's freeze (12 s) is kept for a charger this near the line, while one farther
// off is in reach and none nearer.
constexpr float kIceHoldSeconds = 8.0f;
// The missile splits into ten fragments every 0.56 s of its flight, flying out at 480 a
// second: aimed this far over a monster, the splits of its way down fall about it (it is
// spent where it lands).
constexpr float kMissileRise = 240.0f;
// The stone lands about this far ahead of the muzzle after its flight, then rolls at 420 a
// second slowed by 2 every frame (120 a second each second at speed 1.5 and 60 frames a
// second), for at most 3.5 s (less by each monster it rolls over): about 735 points on.
constexpr float kStoneLandingPoints = 90.0f;
constexpr float kStoneFlightSeconds = 0.5f;
constexpr float kStoneRollSpeed = 420.0f;
constexpr float kStoneRollSlowing = 120.0f;
constexpr float kStoneRollSeconds = 3.0f;
// The battle's own angle search: whole angles from this one down, along each path the points
// t = k × 0.03 for k 1 to 999, a point within 15 on both axes hits.
constexpr int kHighestSearchAngle = 135;
constexpr int kLowestSearchAngle = 8;
constexpr int kPathSteps = 999;
constexpr float kPathStep = 0.03f;
constexpr float kHitDistance = 15.0f;
// Reaction frames before tapping a screen the battle waits on.
constexpr int kFewestReactionFrames = 6;
constexpr int kMostReactionFrames = 18;

// How a shot flies from the cannon, as the battle flies it: an arc of launch speed and drift
// and gravity (or a straight line), whose path time runs at `scale` times the flight's
// progress, itself moved at `rate` times the battle's step (under the same cap per frame).
// The ball's own flight is the battle's search (the plain ball and the ice shell fly it).
struct Flight {
    bool ball;
    e2d::Vec2 speed;
    e2d::Vec2 curve;
    float scale;
    float rate;
};

// The missile flies a slower arc of its own at half the pace (in fury the ball's line at a
// quarter of it); the stone a steep arc of its own, fury or not.
Flight flightOf(int skill, bool fury)
{
    if (skill == kMissileSkill)
        return fury ? Flight{true, {}, {}, kFlightPathScale, 0.25f}
                    : Flight{false, {700.0f, 700.0f}, {-80.0f, 200.0f}, 10.0f, 0.5f};
    if (skill == kStoneSkill)
        return Flight{false, {270.0f, 400.0f}, {-20.0f, 550.0f}, 10.0f, 1.0f};
    return Flight{true, {}, {}, kFlightPathScale, 1.0f};
}

e2d::Vec2 flightPoint(const Flight& flight, e2d::Vec2 start, float sinA, float cosA, float t)
{
    return e2d::Vec2(start.x + flight.speed.x * sinA * t + flight.curve.x * t,
        start.y + flight.speed.y * cosA * t - flight.curve.y * t * t);
}

// The battle's search over a flight of the bot's own: the largest angle whose path passes the
// target, and the path time of the first point that does.
bool searchFlightAngle(const Flight& flight, e2d::Vec2 start, e2d::Vec2 target, float& angle, float& pathTime)
{
    for (int a = kHighestSearchAngle; a >= kLowestSearchAngle; --a) {
        const float radians = static_cast<float>(a) / Cannon::kDegreesPerRadian;
        const float sinA = std::sin(radians), cosA = std::cos(radians);
        for (int k = 1; k <= kPathSteps; ++k) {
            const e2d::Vec2 point = flightPoint(flight, start, sinA, cosA, static_cast<float>(k) * kPathStep);
            if (std::fabs(point.x - target.x) < kHitDistance && std::fabs(point.y - target.y) < kHitDistance) {
                angle = static_cast<float>(a);
                pathTime = static_cast<float>(k) * kPathStep;
                return true;
            }
        }
    }
    return false;
}

// Where a projectile's hit box meets the monster's body: the middle of that body in world space.
e2d::Vec2 bodyCentre(MonsterBase* monster)
{
    const float s = monster->getScaleY();
    if (monster->hitZone) {
        const e2d::Vec2 h = monster->convertToWorldSpace(monster->hitZone->getPosition());
        return e2d::Vec2(h.x, h.y + 0.5f * monster->hitZone->getContentSize().height * s);
    }
    const e2d::Vec2 m = nodes::worldPosition(monster);
    return e2d::Vec2(m.x, m.y + 0.5f * monster->getContentSize().height * s);
}

// A monster the cannon can hurt now: what the battle's own search leaves out, it leaves out.
bool targetable(MonsterBase* monster)
{
    if (!monster || dynamic_cast<Chapter_2_Ice*>(monster) || monster->getIsInvincible() || monster->getIsInGrass())
        return false;
    const int state = monster->getState();
    return state != MonsterBase::kStateDying && state != MonsterBase::kStateFinished && monster->getBlood() > 0.0f;
}

bool isCharger(MonsterBase* monster) { return dynamic_cast<MonsterCharge*>(monster) != nullptr; }

// Points a second the monster comes on by: its walk as seen, and a charger's dashes to come.
float approachSpeed(MonsterBase* monster, float walk)
{
    const float approach = std::max(kSlowestApproach, walk);
    return isCharger(monster) ? approach + kChargeDashPoints / kChargeEverySeconds : approach;
}

template <class Visit> void eachMonster(GameScene* field, Visit visit)
{
    e2d::__Array* monsters = field->getMonsterArray();
    const ssize_t count = monsters ? monsters->count() : 0;
    for (ssize_t i = 0; i < count; ++i) {
        auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
        if (monster)
            visit(monster);
    }
}

template <class Visit> void eachSkillButton(GameScene* field, Visit visit)
{
    e2d::__Array* buttons = field->getSkillBtnArray();
    const ssize_t count = buttons ? buttons->count() : 0;
    for (ssize_t i = 0; i < count; ++i) {
        auto* button = dynamic_cast<SkillBtn*>(buttons->getObjectAtIndex(i));
        if (!button)
            break;
        visit(button);
    }
}

bool shownInTree(e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

e2d::Vec2 worldCentre(e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return node->convertToWorldSpace(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
}

void collectFields(e2d::Node* node, std::vector<GameScene*>& out)
{
    for (e2d::Node* child : node->getChildren()) {
        if (auto* field = dynamic_cast<GameScene*>(child))
            out.push_back(field);
        collectFields(child, out);
    }
}

// The speed levels of the HUD's speed button.
constexpr int kNormalSpeed = 1;
constexpr int kFastSpeed = 2;
// A one-time flag shown: the button it names works.
constexpr int kUnlocked = 2;
// Mines a player keeps at most.
constexpr int kMostMines = 3;

// The level being played has been won before (its saved cleared mark).
bool levelWonBefore()
{
    const CheckPointDTO* level = GameConfig::getInstance()->getChoosedDto();
    if (!level)
        return false;
    const int key = level->getChapterID() * 100 + level->getCheckPointID() * 10 + level->getDifficultLevel();
    char name[48];
    std::snprintf(name, sizeof name, "userCheckPointState_%d", key);
    return e2d::UserDefault::getInstance()->getIntegerForKey(name) == 1;
}

// The diamonds of the smallest auto-aim pack; 0 when the shop has none.
float autoAimPackPrice()
{
    e2d::__Dictionary* packs = GameConfig::getInstance()->getShopAutoSightInfoDic();
    auto* pack = packs ? dynamic_cast<ShopItemDTO*>(packs->objectForKey("1")) : nullptr;
    return pack ? pack->getCommodityPrice() : 0.0f;
}

} // namespace

PlayerBot::PlayerBot(const PlayerBotSettings& settings)
    : _settings(settings)
    , _random(settings.seed)
{
}

PlayerBot::~PlayerBot() = default;

GameScene* PlayerBot::fieldShown()
{
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    std::vector<GameScene*> fields;
    collectFields(scene, fields);
    for (GameScene* field : fields)
        if (field->getGameVSState() != GameScene::kVsMirroredField)
            return field;
    return nullptr;
}

void PlayerBot::frame(GameScene* field)
{
    // A new battle, or a new one made where the last one was.
    if (field != _field || (field && field->getBattleTime() < _lastBattleTime)) {
        _field = field;
        _tracks.clear();
        _shots.clear();
        _pendingTarget = nullptr;
        _lastBattleTime = field ? field->getBattleTime() : 0.0f;
        _battleStep = 0.0f;
        _lastState = -1;
        _reaction = 0;
        _aimedFrame = -1;
        _boughtAutoAim = false;
    }
    if (!field)
        return;
    watch(field);
    const int state = field->getGameState();
    if (state != _lastState) {
        _reaction = std::uniform_int_distribution<int>(kFewestReactionFrames, kMostReactionFrames)(_random);
        _waited = 0;
    }
    _lastState = state;
    if (state == GameScene::kStateRunning)
        play(field);
    else if (state != GameScene::kStateFuryIntro)
        waitingScreens(field);
}

void PlayerBot::watch(GameScene* field)
{
    const float now = field->getBattleTime();
    if (now > _lastBattleTime)
        _battleStep = now - _lastBattleTime;
    const bool advanced = now > _lastBattleTime || _tracks.empty();
    _lastBattleTime = now;

    std::vector<Track> seen;
    eachMonster(field, [&](MonsterBase* monster) {
        auto known = std::find_if(_tracks.begin(), _tracks.end(),
            [&](const Track& t) { return t.monster.get() == monster && t.udid == monster->getMonsterUDID(); });
        Track next = known != _tracks.end() ? std::move(*known)
                                            : Track{monster, monster->getMonsterUDID(), monster->getBlood(), false, {}};
        if (monster->getBlood() < next.blood)
            ++_tally.hits;
        next.blood = monster->getBlood();
        const bool dying = monster->getState() == MonsterBase::kStateDying || next.blood <= 0.0f;
        if (dying && !next.killed && !dynamic_cast<Chapter_2_Ice*>(monster)) {
            next.killed = true;
            ++_tally.kills;
        }
        if (advanced || next.history.empty()) {
            next.history.emplace_back(now, bodyCentre(monster));
            if (next.history.size() > kHistory)
                next.history.erase(next.history.begin());
        }
        seen.push_back(std::move(next));
    });
    _tracks = std::move(seen);

    std::vector<Shot> shots;
    bool fired = false;
    e2d::__Array* balls = field->getCannonBallArray();
    const ssize_t count = balls ? balls->count() : 0;
    for (ssize_t i = 0; i < count; ++i) {
        auto* ball = dynamic_cast<e2d::Node*>(balls->getObjectAtIndex(i));
        if (!ball)
            break;
        auto known = std::find_if(_shots.begin(), _shots.end(), [&](const Shot& s) { return s.ball.get() == ball; });
        if (known != _shots.end()) {
            shots.push_back(*known);
            continue;
        }
        ++_tally.shots;
        auto* cannonBall = dynamic_cast<CannonBall*>(ball);
        shots.push_back(Shot{ball, _pendingTarget, cannonBall ? cannonBall->getAttack() : 0.0f});
        fired = true;
    }
    _shots = std::move(shots);
    // The aimed shot leaves a frame after the tap: the balls that appear then are its.
    if (fired)
        _pendingTarget = nullptr;
}

const PlayerBot::Track* PlayerBot::track(const MonsterBase* monster) const
{
    for (const Track& t : _tracks)
        if (t.monster.get() == monster)
            return &t;
    return nullptr;
}

e2d::Vec2 PlayerBot::velocity(const Track& t) const
{
    // The median of the steps between samples on each axis: a knock-back or a stun in the
    // window moves the estimate little.
    std::vector<float> xs, ys;
    for (std::size_t i = 1; i < t.history.size(); ++i) {
        const float span = t.history[i].first - t.history[i - 1].first;
        if (span <= 0.0f)
            continue;
        const e2d::Vec2 step = t.history[i].second - t.history[i - 1].second;
        xs.push_back(step.x / span);
        ys.push_back(step.y / span);
    }
    if (xs.empty())
        return e2d::Vec2::ZERO;
    const auto median = [](std::vector<float>& values) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    return e2d::Vec2(median(xs), median(ys));
}

void PlayerBot::play(GameScene* field)
{
    ++_runningFrames;
    if (useHudSwitches(field))
        return;
    // While the cannon's auto-aim aims in the fury, a touch on the field would switch it off:
    // only the skill buttons, which keep their touches from the field, are pressed.
    if (field->isAutoFire && field->getCannon() && field->getCannon()->getCannonMode() == 1) {
        if (SkillBtn* skill = skillToUse(field)) {
            tapNode(skill);
            ++_tally.skills;
        }
        return;
    }
    // The shot leaves in the frame whose start finds the fire timer run out, along the gun
    // bone's turn as the skeleton posed it at the end of the frame before: the aim goes then.
    const float step = _battleStep > 0.0f ? _battleStep : 1.0f / 60.0f;
    const float timer = field->getAutoFireTimer();
    const bool shotComing =
        (timer > 0.0f && timer <= 1.01f * step) || (timer <= 0.0f && _aimedFrame != _runningFrames - 1);
    SkillBtn* skill = skillToUse(field);
    if (!shotComing && !skill)
        return;
    // A skill's flight no touch turns the cannon to is aimed along the ball's.
    Aim aim = chooseAim(field, skill, true);
    if (!aim.valid && skill)
        aim = chooseAim(field, skill, false);
    if (!aim.valid)
        return;
    // A skill leaves along that pose too: it is pressed once the cannon has turned to its aim.
    const int aimedSkill = skill ? skill->getSkillID() : 0;
    if (skill && _aimedFrame == _runningFrames - 1 && _aimedSkill == aimedSkill) {
        tapNode(skill);
        ++_tally.skills;
    }
    tap(aim.touch);
    _pendingTarget = aim.target;
    _aimedFrame = _runningFrames;
    _aimedSkill = aimedSkill;
    buyInBattle(field);
}

PlayerBot::Aim PlayerBot::chooseAim(GameScene* field, const SkillBtn* skill, bool skillFlight)
{
    Aim aim;
    Cannon* cannon = field->getCannon();
    PlayLayer* play = field->getGame();
    e2d::Vec2 muzzle;
    if (!cannon || !play || !cannon->muzzleWorldPoint(muzzle))
        return aim;
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();

    struct Candidate {
        MonsterBase* monster;
        float score;
    };
    std::vector<Candidate> candidates;
    eachMonster(field, [&](MonsterBase* monster) {
        const Track* t = track(monster);
        if (!targetable(monster) || !t)
            return;
        const e2d::Vec2 at = bodyCentre(monster);
        if (at.x < 0.0f || at.x > win.width || at.y < 0.0f || at.y > win.height)
            return;
        const float approach = approachSpeed(monster, -velocity(*t).x);
        float score = (monster->getPositionX() - play->deathLinePos.x) / approach;
        // Shots already on their way that will kill it: the next one goes to another monster.
        float coming = 0.0f;
        for (const Shot& shot : _shots)
            if (shot.target.get() == monster)
                coming += shot.attack;
        if (coming >= monster->getBlood())
            score += 1000.0f;
        candidates.push_back(Candidate{monster, score});
    });
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    // A skill's blow goes to a charger first: its blood comes on fastest, and the balls alone
    // do not stop it in time.
    if (skill)
        std::stable_partition(candidates.begin(), candidates.end(),
            [](const Candidate& c) { return isCharger(c.monster) && c.score < 1000.0f; }); // not doomed already

    // The shot's path time per second of battle: its progress is capped per frame.
    const bool fury = cannon->getCannonMode() == 1;
    const Flight flight = flightOf(skill && skillFlight ? skill->getSkillID() : 0, fury);
    const float fps = GameConfig::getInstance()->getGameSetFPS();
    const float step = _battleStep > 0.0f ? _battleStep : 1.0f / 60.0f;
    const float pathRate = flight.scale * CDBulletFireAction::capStep(flight.rate * step / kFlightSeconds, fps) / step;
    // The ball leaves at the start of the frame after the one that runs the timer out; a skill
    // in the frame after its button is pressed, the next.
    const float timer = field->getAutoFireTimer();
    const float wait = skill ? step : timer > 0.0f ? std::ceil(timer / step) * step : 0.0f;
    const auto search = [&](e2d::Vec2 target, float& angle, float& pathTime) {
        return flight.ball ? field->searchShotAngle(muzzle, target, angle, pathTime)
                           : searchFlightAngle(flight, muzzle, target, angle, pathTime);
    };

    for (const Candidate& candidate : candidates) {
        const Track* t = track(candidate.monster);
        e2d::Vec2 v = velocity(*t);
        // A floating flier bobs about its line: only its way along the line is led.
        if (candidate.monster->getIsAirForce() && candidate.monster->getAirforceFloatAmplitude() > 0.0f)
            v.y = 0.0f;
        // The missile's fragments fly out from it as it passes: it is aimed over the monster.
        const bool missile = !flight.ball && skill && skill->getSkillID() == kMissileSkill;
        const e2d::Vec2 now = t->history.back().second + e2d::Vec2(0.0f, missile ? kMissileRise : 0.0f);
        e2d::Vec2 lead = now;
        float angle = 0.0f, pathTime = 0.0f;
        bool found = false;
        for (int i = 0; i < 6; ++i) {
            found = search(lead, angle, pathTime);
            if (!found)
                break;
            lead = now + v * (wait + pathTime / pathRate);
        }
        if (found)
            found = search(lead, angle, pathTime);
        e2d::Vec2 touchAt;
        if (found &&
            (flight.ball ? touchPointFor(field, muzzle, lead, angle, touchAt)
                         : touchForAngle(field, muzzle, angle, fury, touchAt))) {
            aim.target = candidate.monster;
            aim.touch = touchAt;
            aim.valid = true;
            return aim;
        }
    }
    return aim;
}

bool PlayerBot::touchForAngle(GameScene* field, e2d::Vec2 muzzle, float angle, bool fury, e2d::Vec2& touchAt) const
{
    // A touch turns the cannon to the largest whole angle whose ball path passes within reach of
    // it: a point of that angle's ball path, moved off it to the side of the smaller angles
    // (the larger ones' paths pass on the other side), far enough out for the next one up to
    // miss it.
    const float scale = nodes::contentScale();
    const bool snow = field->getGameMode() == 1;
    const Flight ball{false, e2d::Vec2(snow ? 450.0f : 550.0f, snow ? 470.0f : 570.0f) / scale,
        fury ? e2d::Vec2::ZERO : e2d::Vec2(-37.0f, 172.0f) / scale, 0.0f, 0.0f};
    const float radians = angle / Cannon::kDegreesPerRadian;
    const float sinA = std::sin(radians), cosA = std::cos(radians);
    e2d::Vec2 side(-ball.speed.x * cosA, ball.speed.y * sinA);
    side.normalize();
    for (int k = 20; k <= 120; k += 4) {
        const e2d::Vec2 onPath = flightPoint(ball, muzzle, sinA, cosA, static_cast<float>(k) * kPathStep);
        for (float off : {12.0f, 8.0f, 4.0f, 0.0f}) {
            const e2d::Vec2 q = onPath + side * off;
            if (turnsTo(field, muzzle, q, angle)) {
                touchAt = q;
                return true;
            }
        }
    }
    return false;
}

bool PlayerBot::touchPointFor(GameScene* field, e2d::Vec2 muzzle, e2d::Vec2 lead, float angle, e2d::Vec2& touchAt) const
{
    const e2d::Vec2 nudges[] = {{0, 0}, {0, kNudge}, {kNudge, 0}, {-kNudge, 0}, {0, -kNudge}, {kNudge, kNudge},
        {-kNudge, kNudge}, {kNudge, -kNudge}, {-kNudge, -kNudge}};
    for (const e2d::Vec2& nudge : nudges) {
        const e2d::Vec2 q = lead + nudge;
        if (turnsTo(field, muzzle, q, angle)) {
            touchAt = q;
            return true;
        }
    }
    return false;
}

bool PlayerBot::turnsTo(GameScene* field, e2d::Vec2 muzzle, e2d::Vec2 point, float angle) const
{
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    if (point.x < 1.0f || point.y < 1.0f || point.x > win.width - 1.0f || point.y > win.height - 1.0f ||
        onControl(field, point))
        return false;
    float a = 0.0f, t = 0.0f;
    return field->searchShotAngle(muzzle, point, a, t) && a == angle;
}

bool PlayerBot::onControl(GameScene* field, e2d::Vec2 point) const
{
    std::vector<e2d::Node*> controls;
    eachSkillButton(field, [&](SkillBtn* button) { controls.push_back(button); });
    if (auto* hud = dynamic_cast<HudLayer*>(field->getHud()))
        controls.insert(controls.end(), {hud->quitGame, hud->gameSpeedBtn, hud->autoFireBtn, hud->powerUpBtn});
    if (auto* online = dynamic_cast<HudLayer_Battle_1P*>(field->getHud()))
        controls.insert(controls.end(), {online->quitGame, online->monster_get_list});
    if (e2d::__Array* buttons = ZBButton::getInstance()->getButtonArray())
        for (ssize_t i = 0; i < buttons->count(); ++i)
            if (auto* entry = dynamic_cast<ButtonConfigDTO*>(buttons->getObjectAtIndex(i)))
                controls.push_back(entry->getButton());
    for (e2d::Node* control : controls) {
        if (!control || !shownInTree(control))
            continue;
        e2d::Rect box = screens::worldBox(control);
        box.origin.x -= kControlMargin;
        box.origin.y -= kControlMargin;
        box.size.width += 2 * kControlMargin;
        box.size.height += 2 * kControlMargin;
        if (box.containsPoint(point))
            return true;
    }
    return false;
}

PlayerBot::Pressure PlayerBot::pressure(GameScene* field) const
{
    Pressure p;
    PlayLayer* play = field->getGame();
    if (!play)
        return p;
    eachMonster(field, [&](MonsterBase* monster) {
        if (!targetable(monster) || monster->getPositionX() >= play->flagPos.x)
            return;
        ++p.inRange;
        p.boss = p.boss || dynamic_cast<MonsterBoss*>(monster) || GameScene::isHitRuleBoss(monster);
        p.charger = p.charger || isCharger(monster);
        if (const Track* t = track(monster)) {
            const float approach = approachSpeed(monster, -velocity(*t).x);
            p.urgent = p.urgent || (monster->getPositionX() - play->deathLinePos.x) / approach < kUrgentSeconds;
        }
    });
    return p;
}

bool PlayerBot::stoneReaches(GameScene* field) const
{
    Cannon* cannon = field->getCannon();
    PlayLayer* play = field->getGame();
    e2d::Vec2 muzzle;
    if (!cannon || !play || !cannon->muzzleWorldPoint(muzzle))
        return false;
    // A charger on the field is waited for: the stone is its heaviest blow.
    bool charger = false;
    eachMonster(field, [&](MonsterBase* monster) {
        charger = charger || (targetable(monster) && isCharger(monster) && monster->getPositionX() < play->flagPos.x);
    });
    bool reaches = false;
    eachMonster(field, [&](MonsterBase* monster) {
        const Track* t = track(monster);
        if (reaches || !t || !targetable(monster) || monster->getIsAirForce() ||
            monster->getPositionX() >= play->flagPos.x || (charger && !isCharger(monster)))
            return;
        const float approach = approachSpeed(monster, -velocity(*t).x);
        for (float roll = 0.0f; roll <= kStoneRollSeconds && !reaches; roll += 0.1f) {
            const float stoneX =
                muzzle.x + kStoneLandingPoints + kStoneRollSpeed * roll - 0.5f * kStoneRollSlowing * roll * roll;
            reaches = stoneX >= monster->getPositionX() - approach * (kStoneFlightSeconds + roll);
        }
    });
    return reaches;
}

bool PlayerBot::iceWaits(GameScene* field) const
{
    PlayLayer* play = field->getGame();
    if (!play)
        return false;
    bool far = false, near = false;
    eachMonster(field, [&](MonsterBase* monster) {
        const Track* t = track(monster);
        if (!t || !targetable(monster) || !isCharger(monster) || monster->getPositionX() >= play->flagPos.x)
            return;
        const float seconds =
            (monster->getPositionX() - play->deathLinePos.x) / approachSpeed(monster, -velocity(*t).x);
        (seconds > kIceHoldSeconds ? far : near) = true;
    });
    return far && !near;
}

SkillBtn* PlayerBot::skillToUse(GameScene* field) const
{
    SkillBtn* ready = nullptr;
    eachSkillButton(field, [&](SkillBtn* button) {
        if (!ready && button->isButtonReady() && shownInTree(button) &&
            (button->getSkillID() != kStoneSkill || stoneReaches(field)) &&
            (button->getSkillID() != kIceSkill || !iceWaits(field)))
            ready = button;
    });
    if (!ready)
        return nullptr;
    const Pressure p = pressure(field);
    return p.inRange > 0 && (p.boss || p.urgent || p.inRange >= 2) ? ready : nullptr;
}

bool PlayerBot::useHudSwitches(GameScene* field)
{
    auto* hud = dynamic_cast<HudLayer*>(field->getHud());
    if (!hud)
        return false;
    UserData* data = UserData::getInstance();
    const bool wonBefore = levelWonBefore();

    // A level won before is played through fast; one still to win at the speed that gives time.
    const int speed = wonBefore ? kFastSpeed : kNormalSpeed;
    if (data->getGameSpeedLevelGuideState() == kUnlocked && hud->gameSpeedBtn && shownInTree(hud->gameSpeedBtn) &&
        hud->getGameSpeedLevel() != speed) {
        tapNode(hud->gameSpeedBtn);
        return true;
    }

    // Four shots a second outpace a finger: in the fury of a level still to win the cannon
    // aims itself, from a stored use (the battle's first switch-on spends one, later ones are
    // free) or from a pack the diamonds buy. The next aiming touch after the fury switches it off.
    Cannon* cannon = field->getCannon();
    const bool fury = cannon && cannon->getCannonMode() == 1;
    if (!fury || wonBefore || field->isAutoFire || data->getAutofireUnlockGuideState() != kUnlocked ||
        !hud->autoFireBtn || !shownInTree(hud->autoFireBtn))
        return false;
    const float price = autoAimPackPrice();
    const bool stored = hud->isAutoFireBought || data->getAutoSightCount() >= 1;
    const bool affordable = _settings.buys && !_boughtAutoAim && price > 0.0f && diamondsPay(price);
    if (!stored && !affordable)
        return false;
    tapNode(hud->autoFireBtn);
    return true;
}

bool PlayerBot::buyAutoAim(GameScene* field)
{
    auto* shop = nodes::firstChildOf<BuyAutoSightLayer>(field);
    if (!shop)
        return false;
    const float price = autoAimPackPrice();
    if (!_boughtAutoAim && shop->listContainer && !shop->listContainer->getChildren().empty() && price > 0.0f &&
        diamondsPay(price)) {
        // The first row is the smallest pack.
        _boughtAutoAim = true;
        tapNode(shop->listContainer->getChildren().front());
        return true;
    }
    tapNode(shop->closeBuyAutoSightLayer);
    return true;
}

void PlayerBot::buyInBattle(GameScene* field)
{
    auto* hud = dynamic_cast<HudLayer*>(field->getHud());
    if (!_settings.buys || !hud || !hud->powerUpBtn || !field->isPowerUpShown || field->getIsPowerUp() ||
        !shownInTree(hud->powerUpBtn))
        return;
    // Fewer diamonds than that opens the shop instead; a level won before is replayed without.
    const int price = hud->getPowerUpCostDiamond();
    if (UserData::getInstance()->getUserDiamond() <= price || !diamondsPay(static_cast<float>(price)) ||
        levelWonBefore())
        return;
    // Its doubled blows are kept for a field that calls for them: a boss, a charger or a
    // monster near the line.
    const Pressure p = pressure(field);
    if (!p.boss && !p.charger && !p.urgent)
        return;
    tapNode(hud->powerUpBtn);
}

bool PlayerBot::diamondsPay(float price) const
{
    return static_cast<float>(UserData::getInstance()->getUserDiamond() - _settings.keepDiamonds) >= price;
}

void PlayerBot::waitingScreens(GameScene* field)
{
    ++_waited;
    if (_reaction > 0) {
        --_reaction;
        return;
    }
    const long taps = _tally.taps;
    tapWaitingScreen(field);
    if (_tally.taps != taps)
        _reaction = std::uniform_int_distribution<int>(kFewestReactionFrames, kMostReactionFrames)(_random);
}

void PlayerBot::tapWaitingScreen(GameScene* field)
{
    const int state = field->getGameState();
    if (state == GameScene::kStateDemonstration) {
        auto* host = nodes::firstChildOf<GuideLayer_BG>(field);
        if (!host || !host->skipGuide)
            return;
        const bool ended = host->replayGuide && shownInTree(host->replayGuide);
        const bool picture = host->guideLayer && !dynamic_cast<Guide_Base*>(host->guideLayer);
        if (ended || (picture && _waited >= kPictureFrames) || _waited >= kLongestDemonstrationFrames)
            tapNode(host->skipGuide);
        return;
    }
    if (state == GameScene::kStatePaused && buyAutoAim(field))
        return;
    if (state == GameScene::kStateSkillBoxArrived || state == GameScene::kStateMaskBoxArrived) {
        const e2d::Size win = e2d::Director::getInstance()->getWinSize();
        tap(e2d::Vec2(0.5f * win.width, 0.5f * win.height));
        return;
    }
    if (auto* maskNotice = nodes::firstChildOf<FaceMaskGetGuide>(field)) {
        // A mask won is put on when none is worn; one worn already has been raised for play.
        tapNode(UserData::getInstance()->getFaceMaskID() == 0 ? maskNotice->gotoShop : maskNotice->closeLayer);
        return;
    }
    if (state == GameScene::kStateMineOffer) {
        auto* offer = nodes::firstChildOf<BuyMineLayer>(field);
        if (!offer)
            return;
        UserData* data = UserData::getInstance();
        // One mine bought with gold is enough, more are not worth the gold the upgrades need;
        // on a level still to win the diamonds buy the second and third.
        const bool gold = offer->getMinePriceType() == BuyMineLayer::kGold;
        const bool buy = _settings.buys && offer->buyBtn &&
            (gold ? data->getMineCount() == 0 && data->getUserMoney() >= offer->getMinePrice()
                  : offer->getMinePriceType() == BuyMineLayer::kDiamonds && data->getMineCount() < kMostMines &&
                        !levelWonBefore() && diamondsPay(static_cast<float>(offer->getMinePrice())));
        tapNode(buy ? offer->buyBtn : offer->startGame);
    }
}

void PlayerBot::tapNode(e2d::Node* node)
{
    if (node)
        tap(worldCentre(node));
}

void PlayerBot::tap(e2d::Vec2 point)
{
    touch(0, point);
    touch(2, point);
    _lastTap = point;
    ++_tally.taps;
}

void PlayerBot::touch(int phase, e2d::Vec2 point)
{
    e2d::GLView* view = e2d::Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    intptr_t ids[] = {kFingerId};
    float xs[] = {point.x * view->getScaleX() + view->getViewPortRect().origin.x};
    float ys[] = {
        (view->getDesignResolutionSize().height - point.y) * view->getScaleY() + view->getViewPortRect().origin.y};
    if (phase == 0)
        view->handleTouchesBegin(1, ids, xs, ys);
    else
        view->handleTouchesEnd(1, ids, xs, ys);
}
