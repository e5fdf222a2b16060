/*
 * Leaves the screen's hooks without effect: it declines each named member and neither adds nor
 * removes buttons.
 */
#include "meta/RechargeRewardLayer.h"

RechargeRewardLayer::~RechargeRewardLayer() = default;

bool RechargeRewardLayer::init() { return e2d::Layer::init(); }

bool RechargeRewardLayer::onAssignSBMemberVariable(e2d::Ref*, const char*, e2d::Node*) { return false; }

void RechargeRewardLayer::addButton() { }

void RechargeRewardLayer::removeButton() { }
