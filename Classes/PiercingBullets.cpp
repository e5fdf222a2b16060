/*
 * Bullet kinds that share createKind() for creation. Those with a start() wrap the firing angle in
 * a CDBulletFireAction and hand it to runFlight(). Those with isHurted() look a monster up in
 * their own hit array, which lets a bullet tell whom it has already struck.
 */
#include "PiercingBullets.h"

#include "CDBulletFireAction.h"

// ---- BulletTree ----

BulletTree* BulletTree::create() { return createKind<BulletTree>(); }
BulletTree::~BulletTree() = default;
bool BulletTree::init() { return false; }
void BulletTree::start(float angle) { runFlight(CDBulletFireAction::create(10.0f, angle)); }

// ---- BulletTreeForm ----

BulletTreeForm* BulletTreeForm::create() { return createKind<BulletTreeForm>(); }
BulletTreeForm::~BulletTreeForm() = default;
bool BulletTreeForm::init() { return false; }

// ---- BulletMCatapult ----

BulletMCatapult* BulletMCatapult::create() { return createKind<BulletMCatapult>(); }
BulletMCatapult::~BulletMCatapult() = default;
bool BulletMCatapult::init() { return false; }
void BulletMCatapult::start(float angle) { runFlight(CDBulletFireAction::create(10.0f, angle)); }
// The answer comes from this bullet's own array, so one bullet's hits do not count for another.
bool BulletMCatapult::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

// ---- BulletArrow ----

BulletArrow* BulletArrow::create() { return createKind<BulletArrow>(); }
BulletArrow::~BulletArrow() = default;
bool BulletArrow::init() { return false; }
bool BulletArrow::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }
void BulletArrow::update(float /*dt*/) { }

// ---- BulletSting ----

BulletSting* BulletSting::create() { return createKind<BulletSting>(); }
// Forgets the pointer without releasing it; no reference is given back here.
BulletSting::~BulletSting() { m_TheLurker = nullptr; }
bool BulletSting::init() { return false; }

void BulletSting::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // The flight is reconfigured with the same angle and two vectors before runFlight() receives
    // it, so it never starts with the values from create() alone.
    flight->resetAction(angle, e2d::Vec2(400.0f, 400.0f), e2d::Vec2(-20.0f, 250.0f));
    runFlight(flight);
}

// ---- BulletLurker ----

BulletLurker* BulletLurker::create() { return createKind<BulletLurker>(); }
BulletLurker::~BulletLurker() = default;
bool BulletLurker::init() { return false; }

// ---- BulletLaser ----

BulletLaser* BulletLaser::create() { return createKind<BulletLaser>(); }
BulletLaser::~BulletLaser() = default;
bool BulletLaser::init() { return false; }
float BulletLaser::hitLength(e2d::Node* /*scene*/) { return 0.0f; }
