#pragma once
// Implemented by screens (and any owner object) that want named nodes of a scene file.
#include "base/Ref.h"
#include "base/Value.h"

namespace e2d {
class Node;
}

namespace scenebuilder {

class SBMemberVariableAssigner {
public:
    virtual ~SBMemberVariableAssigner() {}

    // Called for each named node once its properties are set and before its children are
    // read. True when the target kept the node.
    virtual bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) = 0;

    // Called with the node's properties that no loader recognised.
    virtual bool onAssignSBCustomProperty(e2d::Ref* target, const char* memberVariableName, const e2d::Value& value)
    {
        (void)target;
        (void)memberVariableName;
        (void)value;
        return false;
    }
};

} // namespace scenebuilder
