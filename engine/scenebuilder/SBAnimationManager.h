#pragma once
// Plays the timelines of one scene-file document. The reader fills it; afterwards it is the
// user object of the document's root node, and screens play named timelines through it.
#include <sys/types.h>

#include "base/Map.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "scenebuilder/SBControlTypes.h"
#include "scenebuilder/SBKeyframe.h"
#include "scenebuilder/SBSequence.h"
#include "scenebuilder/SBSequenceProperty.h"

#include <utility>
#include <vector>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace e2d {
class ActionInterval;
class Node;
class Sequence;
}

namespace scenebuilder {

class SBAnimationManagerDelegate {
public:
    virtual ~SBAnimationManagerDelegate() {}
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

class SBAnimationManager : public e2d::Ref {
public:
    // Per timeline id, a node's tracks by property name.
    using NodeSequences = std::unordered_map<int, e2d::Map<std::string, SBSequenceProperty*>>;

    SBAnimationManager();
    ~SBAnimationManager() override;

    virtual bool init();

    bool _jsControlled;
    e2d::Ref* _owner;

    e2d::Vector<SBSequence*>& getSequences() { return _sequences; }
    void setSequences(const e2d::Vector<SBSequence*>& seqs) { _sequences = seqs; }

    int getAutoPlaySequenceId() const { return _autoPlaySequenceId; }
    void setAutoPlaySequenceId(int autoPlaySequenceId) { _autoPlaySequenceId = autoPlaySequenceId; }

    e2d::Node* getRootNode() const { return _rootNode; }
    void setRootNode(e2d::Node* rootNode);

    void addDocumentCallbackNode(e2d::Node* node);
    void addDocumentCallbackName(std::string name);
    void addDocumentCallbackControlEvents(SBControlEventType eventType);
    void addDocumentOutletNode(e2d::Node* node);
    void addDocumentOutletName(std::string name);
    void setDocumentControllerName(const std::string& name) { _documentControllerName = name; }
    std::string getDocumentControllerName() const { return _documentControllerName; }
    e2d::ValueVector& getDocumentCallbackNames() { return _documentCallbackNames; }
    const std::vector<e2d::Node*>& getDocumentCallbackNodes() const { return _documentCallbackNodes; }
    e2d::ValueVector& getDocumentCallbackControlEvents() { return _documentCallbackControlEvents; }
    e2d::ValueVector& getDocumentOutletNames() { return _documentOutletNames; }
    const std::vector<e2d::Node*>& getDocumentOutletNodes() const { return _documentOutletNodes; }
    e2d::ValueVector& getKeyframeCallbacks() { return _keyframeCallbacks; }
    std::string getLastCompletedSequenceName() const { return _lastCompletedSequenceName; }

    const e2d::Size& getRootContainerSize() const { return _rootContainerSize; }
    void setRootContainerSize(const e2d::Size& rootContainerSize) { _rootContainerSize = rootContainerSize; }

    SBAnimationManagerDelegate* getDelegate() const { return _delegate; }
    void setDelegate(SBAnimationManagerDelegate* delegate) { _delegate = delegate; }

    const char* getRunningSequenceName() const;
    // The node's content size, or the root container size for no node.
    const e2d::Size& getContainerSize(e2d::Node* node) const;

    // Replaces any earlier entry of the node.
    void addNode(e2d::Node* node, NodeSequences seq);
    void setBaseValue(e2d::Value value, e2d::Node* node, const std::string& propName);
    void setObject(e2d::Ref* obj, e2d::Node* node, const std::string& propName);
    e2d::Ref* getObject(e2d::Node* node, const std::string& propName) const;
    void moveAnimationsFromNode(e2d::Node* fromNode, e2d::Node* toNode);

    void runAnimationsForSequenceNamed(const char* name);
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    int getSequenceId(const char* sequenceName) const;
    // Whether the named sequence has a track of the property on the node.
    bool animates(const e2d::Node* node, const char* sequenceName, const std::string& propName) const;
    SBSequence* getSequence(int sequenceId) const;
    void sequenceCompleted();

    void setFirstFrame(e2d::Node* node, SBSequenceProperty* seqProp, float tweenDuration);
    void runAction(e2d::Node* node, SBSequenceProperty* seqProp, float tweenDuration);
    void setAnimatedProperty(const std::string& propName, e2d::Node* node, const e2d::Value& value, e2d::Ref* obj,
                             float tweenDuration);
    e2d::ActionInterval* getAction(SBKeyframe* keyframe0, SBKeyframe* keyframe1, const std::string& propName,
                                   e2d::Node* node);
    e2d::ActionInterval* getEaseAction(e2d::ActionInterval* action, SBKeyframe::EasingType easingType,
                                       float easingOpt);
    e2d::Sequence* actionForCallbackChannel(SBSequenceProperty* channel);
    e2d::Sequence* actionForSoundChannel(SBSequenceProperty* channel);

private:
    const e2d::Value* baseValue(e2d::Node* node, const std::string& propName) const;
    // The position or scale type stored with the property's base value (0 without one).
    int storedType(e2d::Node* node, const std::string& propName) const;
    // A position keyframe value placed by the node's stored position type in its parent.
    e2d::Vec2 absolutePosition(e2d::Node* node, const e2d::Value& value) const;
    // Animated nodes below the root are held while they have tracks here, so a node that
    // game code takes out of the tree is never reached through a dangling pointer.
    void holdNode(e2d::Node* node);
    void holdDocumentNode(e2d::Node* node);
    void dropNode(e2d::Node* node);

    e2d::Vector<SBSequence*> _sequences;
    // In the order the document names the nodes; runs visit them in that order.
    std::vector<std::pair<e2d::Node*, NodeSequences>> _nodeSequences;
    std::unordered_map<e2d::Node*, std::unordered_map<std::string, e2d::Value>> _baseValues;
    std::unordered_map<e2d::Node*, std::unordered_map<std::string, e2d::Ref*>> _objects;
    std::unordered_set<e2d::Node*> _heldNodes;
    int _autoPlaySequenceId;

    e2d::Node* _rootNode;
    e2d::Size _rootContainerSize;

    SBAnimationManagerDelegate* _delegate;
    SBSequence* _runningSequence;

    e2d::ValueVector _documentOutletNames;
    // The document's nodes are held while the manager lives, except its root: the root
    // holds the manager, and holding it back would keep both alive for ever.
    std::vector<e2d::Node*> _documentOutletNodes;
    e2d::ValueVector _documentCallbackNames;
    std::vector<e2d::Node*> _documentCallbackNodes;
    std::unordered_set<e2d::Node*> _heldDocumentNodes;
    e2d::ValueVector _documentCallbackControlEvents;
    e2d::ValueVector _keyframeCallbacks;
    std::string _documentControllerName;
    std::string _lastCompletedSequenceName;
};

} // namespace scenebuilder
