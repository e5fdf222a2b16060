#pragma once
// One animated property of one node in one timeline, or one channel of a timeline.
#include "base/Ref.h"
#include "base/Vector.h"
#include "scenebuilder/SBKeyframe.h"

#include <string>

namespace scenebuilder {

class SBSequenceProperty : public e2d::Ref {
public:
    SBSequenceProperty();
    ~SBSequenceProperty() override;
    virtual bool init();

    const char* getName() const { return _name.c_str(); }
    void setName(const char* name) { _name = name ? name : ""; }

    int getType() const { return _type; }
    void setType(int type) { _type = type; }

    e2d::Vector<SBKeyframe*>& getKeyframes() { return _keyframes; }

private:
    std::string _name;
    int _type;
    e2d::Vector<SBKeyframe*> _keyframes;
};

} // namespace scenebuilder
