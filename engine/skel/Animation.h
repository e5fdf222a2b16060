#pragma once
// Named animations: keyframed timelines of bones and slots, and events at times.
//
// A timeline does nothing before its first key and holds its last key after the end.
// Between two keys the value moves linearly unless the earlier key is stepped. Rotation
// and translation keys are offsets from the bone's setup pose, scale keys are factors of
// it; colour and attachment keys set the slot's values outright. Bones and slots that an
// animation does not key keep whatever they had (so a caller's writes persist).
#include <memory>
#include <string>
#include <vector>

#include "skel/Color.h"
#include "skel/Event.h"

namespace skel {

class Skeleton;

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void apply(Skeleton& skeleton, float time) const = 0;
    virtual float getDuration() const = 0;
};

template <typename Value>
struct Keyframe {
    float time = 0.0f;
    bool stepped = false;
    Value value{};
};

struct Vec2Value {
    float x = 0.0f, y = 0.0f;
};

// Finds the key at or before time: its index, and the blend towards the next key.
// Returns -1 when time lies before the first key.
template <typename Value>
int findKey(const std::vector<Keyframe<Value>>& keys, float time, float* percent) {
    *percent = 0.0f;
    if (keys.empty() || time < keys.front().time) return -1;
    int lo = 0, hi = int(keys.size()) - 1;
    while (lo < hi) {  // last key with key.time <= time
        const int mid = (lo + hi + 1) / 2;
        if (keys[size_t(mid)].time <= time) lo = mid; else hi = mid - 1;
    }
    const Keyframe<Value>& k = keys[size_t(lo)];
    if (size_t(lo) + 1 < keys.size() && !k.stepped) {
        const float span = keys[size_t(lo) + 1].time - k.time;
        if (span > 0.0f) *percent = (time - k.time) / span;
    }
    return lo;
}

// A timeline of keys of one value type; its duration is the time of its last key.
template <typename Value>
class KeyedTimeline : public Timeline {
public:
    std::vector<Keyframe<Value>> keys;
    float getDuration() const override { return keys.empty() ? 0.0f : keys.back().time; }
};

class RotateTimeline : public KeyedTimeline<float> {  // degrees
public:
    int boneIndex = 0;
    void apply(Skeleton& skeleton, float time) const override;
};

class TranslateTimeline : public KeyedTimeline<Vec2Value> {
public:
    int boneIndex = 0;
    void apply(Skeleton& skeleton, float time) const override;
};

class ScaleTimeline : public KeyedTimeline<Vec2Value> {
public:
    int boneIndex = 0;
    void apply(Skeleton& skeleton, float time) const override;
};

class ColorTimeline : public KeyedTimeline<Color> {
public:
    int slotIndex = 0;
    void apply(Skeleton& skeleton, float time) const override;
};

// Always stepped; an empty name hides the slot's attachment.
class AttachmentTimeline : public KeyedTimeline<std::string> {
public:
    int slotIndex = 0;
    void apply(Skeleton& skeleton, float time) const override;
};

class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<std::unique_ptr<Timeline>> timelines;
    std::vector<Event> events;  // sorted by time

    // Poses the skeleton at a time within [0, duration].
    void apply(Skeleton& skeleton, float time) const;
    // Events with from < time <= to; with includeStart also those at exactly from.
    void collectEvents(float from, float to, bool includeStart, std::vector<const Event*>& out) const;
};

}  // namespace skel
