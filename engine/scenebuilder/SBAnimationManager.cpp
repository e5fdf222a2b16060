/*
 * Stores the timelines of a scene and plays them as actions on its nodes. Tracks, base values and
 * objects are kept per node; a run stops the earlier actions, shows the first frame of each track,
 * queues the remaining keyframes, and returns properties without a track to their base values. A
 * timed action on the root then calls sequenceCompleted, which starts the chained timeline and
 * informs the delegate. The root must be set before a run. It is not retained, because it owns
 * this manager, while other nodes given tracks, callbacks or outlets are.
 */
#include "scenebuilder/SBAnimationManager.h"

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "base/Log.h"
#include "scenebuilder/SBReader.h"
#include "scenebuilder/SBRelativePositioning.h"
#include "scenebuilder/SBSelectorResolver.h"
#include "scenebuilder/SBSpriteSupport.h"
#include "scenebuilder/SBTimelineActions.h"

#include <cstring>
#include <utility>

namespace scenebuilder {

namespace {

// Keyframe and base values come from files: every read checks the shape first.

// The index-th item of a vector value; null for a value of another kind or a short vector.
const e2d::Value* itemAt(const e2d::Value& value, size_t index)
{
    if (value.getType() != e2d::Value::Type::VECTOR)
        return nullptr;
    const e2d::ValueVector& items = value.asValueVector();
    // Points into the value's own vector, so the result is good only while that value lives
    // unchanged.
    return index < items.size() ? &items[index] : nullptr;
}

// A missing item reads as 0, so a position stored as the one-item vector {5} becomes (5, 0).
float floatAt(const e2d::Value& value, size_t index)
{
    const e2d::Value* item = itemAt(value, index);
    return item ? item->asFloat() : 0.0f;
}

int intAt(const e2d::Value& value, size_t index)
{
    const e2d::Value* item = itemAt(value, index);
    return item ? item->asInt() : 0;
}

std::string stringAt(const e2d::Value& value, size_t index)
{
    const e2d::Value* item = itemAt(value, index);
    return item ? item->asString() : std::string();
}

// A number or a truth value: the kinds a scalar track may hold.
bool isScalarValue(const e2d::Value& value)
{
    switch (value.getType()) {
    case e2d::Value::Type::BYTE:
    case e2d::Value::Type::INTEGER:
    case e2d::Value::Type::FLOAT:
    case e2d::Value::Type::DOUBLE:
    case e2d::Value::Type::BOOLEAN: return true;
    default: return false;
    }
}

// For instance, 300.5 gives 255, 127.9 is cut to 127 and -3 gives 0. A value that is not a scalar,
// such as a string, also gives 0.
unsigned char scalarByte(const e2d::Value& value)
{
    if (!isScalarValue(value))
        return 0;
    if (value.getType() == e2d::Value::Type::FLOAT || value.getType() == e2d::Value::Type::DOUBLE) {
        // A float in a byte track (a mislabelled file) is clamped rather than wrapped.
        float f = value.asFloat();
        // Negated on purpose: comparisons with NaN are false, so NaN ends here as 0 instead of
        // reaching the cast, where the result would be undefined.
        if (!(f > 0.0f))
            return 0;
        return f >= 255.0f ? 255 : static_cast<unsigned char>(f);
    }
    return value.asByte();
}

float scalarFloat(const e2d::Value& value) { return isScalarValue(value) ? value.asFloat() : 0.0f; }

bool scalarBool(const e2d::Value& value) { return isScalarValue(value) && value.asBool(); }

// A value that is not a map reads as black, and a missing channel as 0: a map holding only r = 255
// gives pure red.
e2d::Color3B colorOf(const e2d::Value& value)
{
    if (value.getType() != e2d::Value::Type::MAP)
        return e2d::Color3B(0, 0, 0);
    const e2d::ValueMap& channels = value.asValueMap();
    auto channel = [&channels](const char* key) -> unsigned char {
        auto it = channels.find(key);
        return it == channels.end() ? 0 : scalarByte(it->second);
    };
    return e2d::Color3B(channel("r"), channel("g"), channel("b"));
}

// A channel's keyframes as one sequence: a delay up to each keyframe, then the action
// `actionFor` makes of it (none for null). Null when the sequence would be empty.
template <class MakeAction>
e2d::Sequence* keyframeSequence(SBSequenceProperty* channel, MakeAction actionFor)
{
    // Delays are differences between neighbouring times: keyframes at 0.5, 0.5 and 2 give a wait
    // of 0.5, two actions back to back, and a wait of 1.5. This relies on keyframes being in
    // rising time order.
    float lastKeyframeTime = 0;
    e2d::Vector<e2d::FiniteTimeAction*> actions;

    for (SBKeyframe* keyframe : channel->getKeyframes()) {
        float timeSinceLastKeyframe = keyframe->getTime() - lastKeyframeTime;
        lastKeyframeTime = keyframe->getTime();
        if (timeSinceLastKeyframe > 0)
            actions.pushBack(e2d::DelayTime::create(timeSinceLastKeyframe));
        // A keyframe without an action still leaves its delay in the sequence, so the ones after
        // it fire at their proper times.
        if (e2d::FiniteTimeAction* action = actionFor(keyframe))
            actions.pushBack(action);
    }

    if (actions.empty())
        return nullptr;
    return e2d::Sequence::create(actions);
}

} // namespace

SBAnimationManager::SBAnimationManager()
    : _jsControlled(false),
      _owner(nullptr),
      _autoPlaySequenceId(0),
      _rootNode(nullptr),
      _rootContainerSize(e2d::Size::ZERO),
      _delegate(nullptr),
      _runningSequence(nullptr)
{
    init();
}

SBAnimationManager::~SBAnimationManager()
{
    // The completion action on the root captures this manager, so it has to be stopped before the
    // members go away.
    if (_rootNode)
        _rootNode->stopAllActions();
    _rootNode = nullptr;
    _delegate = nullptr;

    // Gives back the references taken in setObject.
    for (auto& node : _objects) {
        for (auto& entry : node.second)
            entry.second->release();
    }
    _objects.clear();
    // A node can be in both held sets, with one reference for each, so both sets are released in
    // full.
    for (e2d::Node* node : _heldNodes)
        node->release();
    _heldNodes.clear();
    for (e2d::Node* node : _heldDocumentNodes)
        node->release();
    _heldDocumentNodes.clear();
}

bool SBAnimationManager::init() { return true; }

void SBAnimationManager::setRootNode(e2d::Node* rootNode)
{
    _rootNode = rootNode;
    // The root owns this manager: holding it back would keep both alive for ever.
    if (rootNode && _heldNodes.count(rootNode)) {
        // Nodes can be registered before the root is known, so the new root may already be held.
        // It leaves the set before the release, which keeps the destructor from releasing it a
        // second time.
        _heldNodes.erase(rootNode);
        rootNode->release();
    }
    if (rootNode && _heldDocumentNodes.count(rootNode)) {
        _heldDocumentNodes.erase(rootNode);
        rootNode->release();
    }
}

// Kept apart from _heldNodes so that dropNode, used when animations move to another node, cannot
// take away the reference the callback and outlet lists depend on.
void SBAnimationManager::holdDocumentNode(e2d::Node* node)
{
    if (!node || node == _rootNode || _heldDocumentNodes.count(node))
        return;
    // Retained once, however many callbacks and outlets name the node; the set remembers that.
    node->retain();
    _heldDocumentNodes.insert(node);
}

void SBAnimationManager::holdNode(e2d::Node* node)
{
    if (!node || node == _rootNode || _heldNodes.count(node))
        return;
    node->retain();
    _heldNodes.insert(node);
}

void SBAnimationManager::dropNode(e2d::Node* node)
{
    // The root is not in the set, so dropping it does nothing and releases no reference that was
    // never taken.
    auto it = _heldNodes.find(node);
    if (it == _heldNodes.end())
        return;
    _heldNodes.erase(it);
    node->release();
}

void SBAnimationManager::addDocumentCallbackNode(e2d::Node* node)
{
    if (!node)
        return;
    holdDocumentNode(node);
    // A node with two callbacks is listed twice, although it is held only once.
    _documentCallbackNodes.push_back(node);
}

void SBAnimationManager::addDocumentCallbackName(std::string name) { _documentCallbackNames.push_back(e2d::Value(name)); }

void SBAnimationManager::addDocumentCallbackControlEvents(SBControlEventType eventType)
{
    // Stored as an integer because the list holds plain Values; a reader has to cast it back to
    // the enum.
    _documentCallbackControlEvents.push_back(e2d::Value(static_cast<int>(eventType)));
}

void SBAnimationManager::addDocumentOutletNode(e2d::Node* node)
{
    if (!node)
        return;
    holdDocumentNode(node);
    _documentOutletNodes.push_back(node);
}

void SBAnimationManager::addDocumentOutletName(std::string name) { _documentOutletNames.push_back(e2d::Value(name)); }

// Null while nothing runs. The pointer belongs to the timeline, so copy the text to keep it.
const char* SBAnimationManager::getRunningSequenceName() const
{
    return _runningSequence ? _runningSequence->getName() : nullptr;
}

// Null stands for "no parent": a node at the top of the tree is measured against
// _rootContainerSize instead of a parent's content size.
const e2d::Size& SBAnimationManager::getContainerSize(e2d::Node* node) const
{
    return node ? node->getContentSize() : _rootContainerSize;
}

// Each node has at most one entry, and other methods stop at the first match because of that.
// Adding a node again replaces its tracks as a whole, without merging, and does not retain it
// again.
void SBAnimationManager::addNode(e2d::Node* node, NodeSequences seq)
{
    if (!node)
        return;
    for (auto& entry : _nodeSequences) {
        if (entry.first == node) {
            entry.second = std::move(seq);
            return;
        }
    }
    holdNode(node);
    _nodeSequences.emplace_back(node, std::move(seq));
}

void SBAnimationManager::setBaseValue(e2d::Value value, e2d::Node* node, const std::string& propName)
{
    _baseValues[node][propName] = std::move(value);
}

// Returns null when nothing is stored, which setFirstFrame needs in order to tell "no base value"
// from an empty one. The pointer is into the table, so do not keep it across a change.
const e2d::Value* SBAnimationManager::baseValue(e2d::Node* node, const std::string& propName) const
{
    auto nodeIt = _baseValues.find(node);
    if (nodeIt == _baseValues.end())
        return nullptr;
    auto it = nodeIt->second.find(propName);
    return it == nodeIt->second.end() ? nullptr : &it->second;
}

// A base value for position or scale has its type as third item: {10, 20, 1} has type 1. Only x
// and y are read from keyframe values, so their type comes from here too, and it is 0 if no base
// value was set.
int SBAnimationManager::storedType(e2d::Node* node, const std::string& propName) const
{
    const e2d::Value* base = baseValue(node, propName);
    return base ? intAt(*base, 2) : 0;
}

// The parent's size is read at this moment; if it changes later, a position already worked out
// does not follow.
e2d::Vec2 SBAnimationManager::absolutePosition(e2d::Node* node, const e2d::Value& value) const
{
    return getAbsolutePosition(e2d::Vec2(floatAt(value, 0), floatAt(value, 1)),
                               static_cast<SBReader::PositionType>(storedType(node, "position")),
                               getContainerSize(node->getParent()), "position");
}

void SBAnimationManager::setObject(e2d::Ref* obj, e2d::Node* node, const std::string& propName)
{
    auto& props = _objects[node];
    auto it = props.find(propName);
    // Retained before the old object is released: if the same object is set again, the table's
    // reference may be the only one keeping it alive. Passing null just removes the entry.
    if (obj)
        obj->retain();
    if (it != props.end()) {
        it->second->release();
        props.erase(it);
    }
    if (obj)
        props[propName] = obj;
}

// The pointer is lent, not retained; the table keeps its own reference until the entry is replaced
// or the manager is destroyed.
e2d::Ref* SBAnimationManager::getObject(e2d::Node* node, const std::string& propName) const
{
    auto nodeIt = _objects.find(node);
    if (nodeIt == _objects.end())
        return nullptr;
    auto it = nodeIt->second.find(propName);
    return it == nodeIt->second.end() ? nullptr : it->second;
}

void SBAnimationManager::moveAnimationsFromNode(e2d::Node* fromNode, e2d::Node* toNode)
{
    if (!fromNode || !toNode || fromNode == toNode)
        return;

    auto baseIt = _baseValues.find(fromNode);
    if (baseIt != _baseValues.end()) {
        // Replaces all base values of the target instead of merging. The old entry is then erased
        // by key, since inserting the target may have made the iterator invalid.
        _baseValues[toNode] = baseIt->second;
        _baseValues.erase(fromNode);
    }

    auto objIt = _objects.find(fromNode);
    if (objIt != _objects.end()) {
        // The map is moved with its references, so the objects need no new retain; only the
        // target's former objects are released below.
        std::unordered_map<std::string, e2d::Ref*> moved = std::move(objIt->second);
        _objects.erase(objIt);
        auto old = _objects.find(toNode);
        if (old != _objects.end()) {
            for (auto& entry : old->second)
                entry.second->release();
            _objects.erase(old);
        }
        _objects[toNode] = std::move(moved);
    }

    for (size_t i = 0; i < _nodeSequences.size(); ++i) {
        if (_nodeSequences[i].first != fromNode)
            continue;
        // The tracks are taken out before the entry is erased. After dropNode the old node may be
        // gone, so it is not touched again, and addNode then holds the new one.
        NodeSequences seqs = std::move(_nodeSequences[i].second);
        _nodeSequences.erase(_nodeSequences.begin() + static_cast<long>(i));
        dropNode(fromNode);
        addNode(toNode, std::move(seqs));
        break;
    }
}

// Gives -1 for a null or unknown name, the same number that marks "no chained timeline". If two
// timelines share a name, the first one is found.
int SBAnimationManager::getSequenceId(const char* sequenceName) const
{
    if (!sequenceName)
        return -1;
    for (SBSequence* seq : _sequences) {
        if (std::strcmp(seq->getName(), sequenceName) == 0)
            return seq->getSequenceId();
    }
    return -1;
}

// Tests only that a track exists; one without keyframes counts as well.
bool SBAnimationManager::animates(const e2d::Node* node, const char* sequenceName, const std::string& propName) const
{
    const int sequenceId = getSequenceId(sequenceName);
    if (sequenceId < 0)
        return false;
    for (const auto& entry : _nodeSequences) {
        if (entry.first != node)
            continue;
        const auto tracks = entry.second.find(sequenceId);
        return tracks != entry.second.end() && tracks->second.find(propName) != tracks->second.end();
    }
    return false;
}

SBSequence* SBAnimationManager::getSequence(int sequenceId) const
{
    for (SBSequence* seq : _sequences) {
        if (seq->getSequenceId() == sequenceId)
            return seq;
    }
    return nullptr;
}

void SBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    int sequenceId = getSequenceId(name);
    if (sequenceId == -1) {
        e2d::log("SBAnimationManager: no timeline named %s", name ? name : "(null)");
        return;
    }
    runAnimationsForSequenceIdTweenDuration(sequenceId, 0);
}

void SBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration)
{
    SBSequence* seq = getSequence(sequenceId);
    if (!seq) {
        e2d::log("SBAnimationManager: no timeline with id %d", sequenceId);
        return;
    }
    if (!_rootNode) {
        e2d::log("SBAnimationManager: timeline %s has no root node to run on", seq->getName());
        return;
    }
    // Held: a completion handler below may run another timeline while this one is still in use.
    seq->retain();

    // Removes the completion, callback and sound actions of an earlier run, so it cannot report
    // its end in the middle of this one. The root needs its own call because it may have no tracks
    // and so be absent from the loop below.
    _rootNode->stopAllActions();

    for (auto& nodeEntry : _nodeSequences) {
        e2d::Node* node = nodeEntry.first;
        node->stopAllActions();

        // Collects the properties this timeline drives, so that the base-value passes below leave
        // them alone.
        std::set<std::string> seqNodePropNames;
        auto seqIt = nodeEntry.second.find(sequenceId);
        if (seqIt != nodeEntry.second.end()) {
            for (auto& track : seqIt->second) {
                seqNodePropNames.insert(track.first);
                // Comes before runAction because the queued actions move from whatever value the
                // node has to the next keyframe; the first frame must be in place as their start.
                setFirstFrame(node, track.second, tweenDuration);
                runAction(node, track.second, tweenDuration);
            }
        }

        auto baseIt = _baseValues.find(node);
        if (baseIt != _baseValues.end()) {
            // Copied: setting a property never changes the table, but a run must not rely on it.
            auto baseValues = baseIt->second;
            for (auto& entry : baseValues) {
                // Undoes what an earlier timeline left behind: if it faded opacity to 0 and this
                // one has no opacity track, the node returns to its base opacity.
                if (seqNodePropNames.find(entry.first) == seqNodePropNames.end())
                    setAnimatedProperty(entry.first, node, entry.second, nullptr, tweenDuration);
            }
        }
        auto objIt = _objects.find(node);
        if (objIt != _objects.end()) {
            auto objects = objIt->second;
            for (auto& entry : objects) {
                // The same reset for properties held as objects, such as displayFrame; the value
                // is empty because the object carries the content.
                if (seqNodePropNames.find(entry.first) == seqNodePropNames.end())
                    setAnimatedProperty(entry.first, node, e2d::Value(), entry.second, tweenDuration);
            }
        }
    }

    // Queued after the loop because the root can itself be an animated node, and its
    // stopAllActions there would remove this action too.
    e2d::FiniteTimeAction* completeAction = e2d::Sequence::createWithTwoActions(
        e2d::DelayTime::create(seq->getDuration() + tweenDuration),
        e2d::CallFunc::create([this]() { sequenceCompleted(); }));
    _rootNode->runAction(completeAction);

    if (seq->getCallbackChannel()) {
        if (e2d::Action* action = actionForCallbackChannel(seq->getCallbackChannel()))
            _rootNode->runAction(action);
    }
    if (seq->getSoundChannel()) {
        if (e2d::Action* action = actionForSoundChannel(seq->getSoundChannel()))
            _rootNode->runAction(action);
    }

    _runningSequence = seq;
    seq->release();
}

void SBAnimationManager::sequenceCompleted()
{
    if (!_runningSequence)
        return;
    // The name lives with the timeline, which this manager holds for its whole life.
    const char* runningSequenceName = _runningSequence->getName();
    int nextSeqId = _runningSequence->getChainedSequenceId();
    // Cleared before the chained run, which sets it again; clearing it afterwards would wipe out
    // the new timeline.
    _runningSequence = nullptr;

    _lastCompletedSequenceName = runningSequenceName;

    // The chained timeline starts before the delegate is told, so inside the delegate
    // getRunningSequenceName already gives the next one, and a timeline started by the delegate
    // replaces it.
    if (nextSeqId != -1)
        runAnimationsForSequenceIdTweenDuration(nextSeqId, 0);

    if (_delegate)
        _delegate->completedAnimationSequenceNamed(runningSequenceName);
}

// Shows the first keyframe, or the stored base value or object if the track has none. When
// tweenDuration is above 0 this becomes a glide, not a jump.
void SBAnimationManager::setFirstFrame(e2d::Node* node, SBSequenceProperty* seqProp, float tweenDuration)
{
    e2d::Vector<SBKeyframe*>& keyframes = seqProp->getKeyframes();
    if (keyframes.empty()) {
        const e2d::Value* value = baseValue(node, seqProp->getName());
        e2d::Ref* obj = getObject(node, seqProp->getName());
        if (!value && !obj) {
            // Nothing to show: the property keeps what it has.
            return;
        }
        setAnimatedProperty(seqProp->getName(), node, value ? *value : e2d::Value(), obj, tweenDuration);
    } else {
        SBKeyframe* keyframe = keyframes.at(0);
        setAnimatedProperty(seqProp->getName(), node, keyframe->getValue(), keyframe->getObject(), tweenDuration);
    }
}

void SBAnimationManager::runAction(e2d::Node* node, SBSequenceProperty* seqProp, float tweenDuration)
{
    e2d::Vector<SBKeyframe*>& keyframes = seqProp->getKeyframes();
    ssize_t numKeyframes = keyframes.size();
    // A single keyframe involves no movement, and setFirstFrame has already shown it.
    if (numKeyframes < 2)
        return;

    e2d::Vector<e2d::FiniteTimeAction*> actions;
    // For keyframes at 0.5 and 2 with a tween of 0.3, the sequence waits 0.8 and then moves for
    // 1.5, so the wait also covers the glide to the first frame.
    float timeFirst = keyframes.at(0)->getTime() + tweenDuration;
    if (timeFirst > 0)
        actions.pushBack(e2d::DelayTime::create(timeFirst));

    for (ssize_t i = 0; i < numKeyframes - 1; ++i) {
        SBKeyframe* kf0 = keyframes.at(i);
        SBKeyframe* kf1 = keyframes.at(i + 1);
        e2d::ActionInterval* action = getAction(kf0, kf1, seqProp->getName(), node);
        if (action) {
            // The easing comes from the keyframe where a segment begins, so the easing of the last
            // keyframe has no effect.
            action = getEaseAction(action, kf0->getEasingType(), kf0->getEasingOpt());
            if (action)
                actions.pushBack(action);
        }
    }

    if (!actions.empty()) {
        if (e2d::Sequence* seq = e2d::Sequence::create(actions))
            node->runAction(seq);
    }
}

// Builds the action that brings the property to keyframe1's value. A null keyframe0 counts as time
// 0, so the duration is then keyframe1's own time; setAnimatedProperty uses this for its glide. An
// unsupported name gives null.
e2d::ActionInterval* SBAnimationManager::getAction(SBKeyframe* keyframe0, SBKeyframe* keyframe1,
                                                   const std::string& propName, e2d::Node* node)
{
    float duration = keyframe1->getTime() - (keyframe0 ? keyframe0->getTime() : 0);
    const e2d::Value& value = keyframe1->getValue();

    if (propName == "rotationX")
        return SBRotateXTo::create(duration, scalarFloat(value));
    if (propName == "rotationY")
        return SBRotateYTo::create(duration, scalarFloat(value));
    if (propName == "rotation")
        return SBRotateTo::create(duration, scalarFloat(value));
    if (propName == "opacity")
        return e2d::FadeTo::create(duration, scalarByte(value));
    if (propName == "color") {
        e2d::Color3B color = colorOf(value);
        return e2d::TintTo::create(duration, color.r, color.g, color.b);
    }
    // Visibility cannot be blended, so the segment is a wait followed by the switch: from a
    // keyframe at 1 to one at 3, the node changes after 2 seconds. displayFrame works the same
    // way.
    if (propName == "visible") {
        e2d::FiniteTimeAction* change = scalarBool(value) ? static_cast<e2d::FiniteTimeAction*>(e2d::Show::create())
                                                          : static_cast<e2d::FiniteTimeAction*>(e2d::Hide::create());
        return e2d::Sequence::createWithTwoActions(e2d::DelayTime::create(duration), change);
    }
    if (propName == "displayFrame") {
        return e2d::Sequence::createWithTwoActions(e2d::DelayTime::create(duration),
                                                   SBSetSpriteFrame::createWithObject(keyframe1->getObject()));
    }
    if (propName == "position")
        return e2d::MoveTo::create(duration, absolutePosition(node, value));
    if (propName == "scale") {
        int type = storedType(node, propName);
        float x = floatAt(value, 0);
        float y = floatAt(value, 1);
        // ScaleTo needs final numbers, so the resolution is applied here: 0.5 at a resolution
        // scale of 2 becomes 1. In the immediate case setAnimatedProperty gives the type to
        // setRelativeScale instead.
        if (type == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION)) {
            float resolutionScale = SBReader::getResolutionScale();
            x *= resolutionScale;
            y *= resolutionScale;
        }
        return e2d::ScaleTo::create(duration, x, y);
    }
    if (propName == "skew")
        return e2d::SkewTo::create(duration, floatAt(value, 0), floatAt(value, 1));

    e2d::log("SBReader: Failed to create animation for property: %s", propName.c_str());
    return nullptr;
}

e2d::ActionInterval* SBAnimationManager::getEaseAction(e2d::ActionInterval* action, SBKeyframe::EasingType easingType,
                                                       float easingOpt)
{
    // Sequences here are the wait-then-switch actions for visible and displayFrame. Easing would
    // bend the time of the wait and move the switch, so they are returned as they are.
    if (dynamic_cast<e2d::Sequence*>(action))
        return action;

    // The option reaches only the cubic and elastic kinds; the bounce and back actions are created
    // without it.
    switch (easingType) {
    case SBKeyframe::EasingType::INSTANT: return SBEaseInstant::create(action);
    case SBKeyframe::EasingType::LINEAR: return action;
    case SBKeyframe::EasingType::CUBIC_IN: return e2d::EaseIn::create(action, easingOpt);
    case SBKeyframe::EasingType::CUBIC_OUT: return e2d::EaseOut::create(action, easingOpt);
    case SBKeyframe::EasingType::CUBIC_INOUT: return e2d::EaseInOut::create(action, easingOpt);
    case SBKeyframe::EasingType::ELASTIC_IN: return e2d::EaseElasticIn::create(action, easingOpt);
    case SBKeyframe::EasingType::ELASTIC_OUT: return e2d::EaseElasticOut::create(action, easingOpt);
    case SBKeyframe::EasingType::ELASTIC_INOUT: return e2d::EaseElasticInOut::create(action, easingOpt);
    case SBKeyframe::EasingType::BOUNCE_IN: return e2d::EaseBounceIn::create(action);
    case SBKeyframe::EasingType::BOUNCE_OUT: return e2d::EaseBounceOut::create(action);
    case SBKeyframe::EasingType::BOUNCE_INOUT: return e2d::EaseBounceInOut::create(action);
    case SBKeyframe::EasingType::BACK_IN: return e2d::EaseBackIn::create(action);
    case SBKeyframe::EasingType::BACK_OUT: return e2d::EaseBackOut::create(action);
    case SBKeyframe::EasingType::BACK_INOUT: return e2d::EaseBackInOut::create(action);
    // An easing number that is not known is logged and the segment plays without easing, so the
    // motion is not lost.
    default:
        e2d::log("SBReader: Unkown easing type %d", static_cast<int>(easingType));
        return action;
    }
}

// Applies one property either as a glide over tweenDuration or at once. The names below must match
// those in getAction: a property added to only one of the two would work in one mode and just be
// logged in the other.
void SBAnimationManager::setAnimatedProperty(const std::string& propName, e2d::Node* node, const e2d::Value& value,
                                             e2d::Ref* obj, float tweenDuration)
{
    if (tweenDuration > 0) {
        // A temporary keyframe that lets getAction build the glide; its time serves as the
        // duration. It is created with a reference of its own, which is given back once the action
        // exists.
        SBKeyframe* kf1 = new SBKeyframe();
        kf1->setObject(obj);
        kf1->setValue(value);
        kf1->setTime(tweenDuration);
        kf1->setEasingType(SBKeyframe::EasingType::LINEAR);
        e2d::ActionInterval* tweenAction = getAction(nullptr, kf1, propName, node);
        kf1->release();
        if (tweenAction)
            node->runAction(tweenAction);
        return;
    }

    if (propName == "position") {
        node->setPosition(absolutePosition(node, value));
    } else if (propName == "scale") {
        // Uses the type stored with the base value, so a keyframe's scale follows the same
        // resolution rule as the base scale.
        setRelativeScale(node, floatAt(value, 0), floatAt(value, 1),
                         static_cast<SBReader::ScaleType>(storedType(node, propName)), propName);
    } else if (propName == "skew") {
        node->setSkewX(floatAt(value, 0));
        node->setSkewY(floatAt(value, 1));
    } else if (propName == "rotation") {
        node->setRotation(scalarFloat(value));
    } else if (propName == "rotationX") {
        node->setRotationSkewX(scalarFloat(value));
    } else if (propName == "rotationY") {
        node->setRotationSkewY(scalarFloat(value));
    } else if (propName == "opacity") {
        node->setOpacity(scalarByte(value));
    } else if (propName == "displayFrame") {
        // Takes the object, not the value, since a sprite frame cannot be held as a number or
        // text.
        spritesupport::setSpriteFrame(node, obj);
    } else if (propName == "color") {
        node->setColor(colorOf(value));
    } else if (propName == "visible") {
        node->setVisible(scalarBool(value));
    } else {
        e2d::log("unsupported property name is %s", propName.c_str());
    }
}

// Each keyframe holds the handler name as item 0 and the kind of target as item 1. Handlers are
// looked up when the timeline starts, not when the keyframe is reached, so a change of owner
// during a run takes effect at the next one.
e2d::Sequence* SBAnimationManager::actionForCallbackChannel(SBSequenceProperty* channel)
{
    return keyframeSequence(channel, [this](SBKeyframe* keyframe) -> e2d::FiniteTimeAction* {
        std::string selectorName = stringAt(keyframe->getValue(), 0);
        int selectorTarget = intAt(keyframe->getValue(), 1);
        // No native handler is called in this mode; the keyframes add only their delays.
        if (_jsControlled)
            return nullptr;

        e2d::Ref* target = nullptr;
        if (selectorTarget == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
            target = _rootNode;
        else if (selectorTarget == static_cast<int>(SBReader::TargetType::OWNER))
            target = _owner;
        if (!target || selectorName.empty())
            return nullptr;

        // The root or owner need not be a resolver, so this is checked at run time and a keyframe
        // with any other target is passed over.
        auto* targetAsResolver = dynamic_cast<SBSelectorResolver*>(target);
        if (!targetAsResolver)
            return nullptr;
        e2d::SEL_CallFuncN selCallFunc = targetAsResolver->onResolveSBCallFuncCallback(target, selectorName.c_str());
        if (!selCallFunc)
            return nullptr;
        // The call form holds the target for as long as the action lives.
        return e2d::CallFuncN::create(target, selCallFunc);
    });
}

// Item 0 of each keyframe is the sound file, and items 1 to 3 are passed on in that order; a
// missing number reads as 0.
e2d::Sequence* SBAnimationManager::actionForSoundChannel(SBSequenceProperty* channel)
{
    return keyframeSequence(channel, [](SBKeyframe* keyframe) -> e2d::FiniteTimeAction* {
        const e2d::Value& value = keyframe->getValue();
        return SBSoundEffect::actionWithSoundFile(stringAt(value, 0), floatAt(value, 1), floatAt(value, 2),
                                                  floatAt(value, 3));
    });
}

} // namespace scenebuilder
