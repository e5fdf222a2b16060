/*
 * Holds a time, a value or counted object, and an easing as plain data that SBReader fills in
 * field by field.
 */
#pragma once
// One keyframe of a timeline track or channel.
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Value.h"

#include <utility>

namespace scenebuilder {

class SBKeyframe : public e2d::Ref {
public:
    // SBReader casts the file's number to this type, so the order must stay as it is. Types 2 to
    // 7, CUBIC_IN to ELASTIC_INOUT, come with an easing option in the file.
    enum class EasingType {
        INSTANT = 0,
        LINEAR,
        CUBIC_IN,
        CUBIC_OUT,
        CUBIC_INOUT,
        ELASTIC_IN,
        ELASTIC_OUT,
        ELASTIC_INOUT,
        BOUNCE_IN,
        BOUNCE_OUT,
        BOUNCE_INOUT,
        BACK_IN,
        BACK_OUT,
        BACK_INOUT,
    };

    SBKeyframe();
    ~SBKeyframe() override;

    const e2d::Value& getValue() const { return _value; }
    void setValue(e2d::Value value) { _value = std::move(value); }

    e2d::Ref* getObject() const { return _object.get(); }
    void setObject(e2d::Ref* object);

    float getTime() const { return _time; }
    void setTime(float time) { _time = time; }

    EasingType getEasingType() const { return _easingType; }
    void setEasingType(EasingType easingType) { _easingType = easingType; }

    float getEasingOpt() const { return _easingOpt; }
    void setEasingOpt(float easingOpt) { _easingOpt = easingOpt; }

private:
    e2d::Value _value;
    // SBReader puts sprite frames here rather than in the value.
    e2d::RefPtr<e2d::Ref> _object;
    float _time;
    EasingType _easingType;
    float _easingOpt;
};

} // namespace scenebuilder
