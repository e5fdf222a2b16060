/*
 * Builds frame animations and sprites for battle effects and times their actions and removal.
 * create calls init, and init calls showAnimate while the node is still outside any scene, so
 * actions passed to play wait in _actions until onEnter starts them. The loaders skip what they
 * cannot find and hand the name to reportMissing, whose process-wide set keeps repeats out of the
 * log. A timed effect ends in executeEvent, reached through removeAfter or through endParentEffect
 * in a child's sequence.
 */
#include "battle/BaseGameEffect.h"

#include <cstdio>
#include <set>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Vector.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

namespace {

std::set<std::string>& reportedFiles()
{
    static std::set<std::string> files;
    return files;
}

} // namespace

void EffectActions::run(e2d::Node* owner, e2d::Node* target, e2d::Action* action)
{
    if (!target || !action)
        return;
    if (owner->isRunning()) {
        target->runAction(action);
        return;
    }
    _held.emplace_back(target == owner ? nullptr : target, action);
}

void EffectActions::start(e2d::Node* owner)
{
    // Moved out first, so an action that plays or clears others as it starts changes _held and not
    // the list being walked.
    auto held = std::move(_held);
    _held.clear();
    for (auto& [target, action] : held)
        (target ? target.get() : owner)->runAction(action.get());
}

BaseGameEffect* BaseGameEffect::create()
{
    auto* effect = new BaseGameEffect();
    if (effect->init()) {
        effect->autorelease();
        return effect;
    }
    delete effect;
    return nullptr;
}

bool BaseGameEffect::init()
{
    if (!e2d::Node::init())
        return false;
    setContentSize(e2d::Size(150, 150));
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // Comes last, so an override can already place its children by the size and anchor set above.
    showAnimate();
    return true;
}

void BaseGameEffect::showAnimate() { }

void BaseGameEffect::showAnimate(char*) { }

void BaseGameEffect::initWithFile(const char*) { }

void BaseGameEffect::setPosition(const e2d::Vec2& position) { e2d::Node::setPosition(position); }

void BaseGameEffect::executeEvent() { removeFromParent(); }

void BaseGameEffect::onEnter()
{
    // The base call comes first so that the node counts as running when its held actions start.
    e2d::Node::onEnter();
    _actions.start(this);
}

void BaseGameEffect::stopEffectActions()
{
    // This drops the held actions of child nodes too, while stopAllActions reaches just the
    // running ones of the effect itself.
    _actions.clear();
    stopAllActions();
}

void BaseGameEffect::removeAfter(float seconds)
{
    // Goes through play, so for an effect not yet in the scene the delay counts from its entry,
    // not from this call.
    play(e2d::Sequence::create(
        e2d::DelayTime::create(seconds), e2d::CallFunc::create([this] { executeEvent(); }), nullptr));
}

e2d::Animation* BaseGameEffect::sheetAnimation(const Sheet& sheet)
{
    const std::string base = std::string(sheet.folder) + sheet.name;
    const std::string plist = base + ".plist";
    // Only the texture load matters: the batch node is dropped at once.
    if (sheet.preload)
        e2d::SpriteBatchNode::create(base + ".png", 29);
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    // Picks the name to report below: with the sheet loaded, each missing frame is named; without
    // it, every frame reports the same plist, which ends as one log line.
    const bool sheetLoaded = cache->isSheetLoaded(plist);

    e2d::Vector<e2d::SpriteFrame*> frames(sheet.last - sheet.first + 1);
    for (int i = sheet.first; i <= sheet.last; ++i) {
        char name[100] = {};
        // Numbers are not padded: prefix "a_" with first 1 and last 3 asks for a_1.png, a_2.png
        // and a_3.png.
        std::snprintf(name, sizeof(name), "%s%d%s", sheet.prefix, i, ".png");
        e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (frame)
            frames.pushBack(frame);
        else
            reportMissing(sheetLoaded ? std::string(name) : plist);
    }
    if (frames.empty())
        return nullptr;
    e2d::Animation* animation = e2d::Animation::createWithSpriteFrames(frames, 0.0f, 1);
    animation->setDelayPerUnit(sheet.delay);
    animation->setRestoreOriginalFrame(sheet.restore);
    return animation;
}

e2d::Animation* BaseGameEffect::imageAnimation(const std::vector<std::string>& images, float delay, bool restore)
{
    e2d::Animation* animation = e2d::Animation::create();
    e2d::TextureCache* textures = e2d::Director::getInstance()->getTextureCache();
    for (const std::string& image : images) {
        // The cache load doubles as the test that the image exists.
        if (textures->addImage(image))
            animation->addSpriteFrameWithFile(image);
        else
            reportMissing(image);
    }
    if (animation->getFrames().empty())
        return nullptr;
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return animation;
}

e2d::Sprite* BaseGameEffect::imageSprite(const char* file)
{
    e2d::Sprite* sprite = e2d::Sprite::create(file);
    if (!sprite)
        reportMissing(file);
    return sprite;
}

e2d::FiniteTimeAction* BaseGameEffect::endParentEffect()
{
    return e2d::CallFuncN::create([](e2d::Node* child) {
        if (auto* effect = dynamic_cast<BaseGameEffect*>(child->getParent()))
            effect->executeEvent();
    });
}

float BaseGameEffect::randomFraction() { return GameRandom::getInstance()->fraction(); }

int BaseGameEffect::signedDraw(int n)
{
    // Takes two draws, the sign first. With n = 50, draws 7 and 123 give sign -1 and -123 % 50 =
    // -23. n must not be 0.
    const int sign = randomDraw() % 10 <= 5 ? 1 : -1;
    return (sign * randomDraw()) % n;
}

bool BaseGameEffect::pick() { return randomDraw() % 10 > 5; }

int BaseGameEffect::randomDraw() { return static_cast<int>(GameRandom::getInstance()->next()); }

void BaseGameEffect::reportMissing(const std::string& file)
{
    if (reportedFiles().insert(file).second)
        e2d::log("battle effect: '%s' is missing; its frames are skipped", file.c_str());
}

void BaseGameEffect::forgetReportedFiles() { reportedFiles().clear(); }
