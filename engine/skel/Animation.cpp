#include "skel/Animation.h"

#include "skel/Bone.h"
#include "skel/Skeleton.h"
#include "skel/Slot.h"

namespace skel {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The shorter way round from a to b.
float angleDelta(float a, float b) {
    float d = b - a;
    while (d > 180.0f) d -= 360.0f;
    while (d <= -180.0f) d += 360.0f;
    return d;
}

template <typename Value>
const Keyframe<Value>& nextKey(const std::vector<Keyframe<Value>>& keys, int i) {
    return keys[size_t(i) + 1 < keys.size() ? size_t(i) + 1 : size_t(i)];
}

// The keyed pair at time; false before the first key.
bool sampleVec2(const std::vector<Keyframe<Vec2Value>>& keys, float time, Vec2Value* out) {
    float p;
    const int i = findKey(keys, time, &p);
    if (i < 0) return false;
    const Vec2Value& a = keys[size_t(i)].value;
    const Vec2Value& b = nextKey(keys, i).value;
    out->x = lerp(a.x, b.x, p);
    out->y = lerp(a.y, b.y, p);
    return true;
}

}  // namespace

void RotateTimeline::apply(Skeleton& skeleton, float time) const {
    float p;
    const int i = findKey(keys, time, &p);
    if (i < 0) return;
    const float a = keys[size_t(i)].value;
    const float value = a + angleDelta(a, nextKey(keys, i).value) * p;
    Bone& bone = *skeleton.bones[size_t(boneIndex)];
    bone.rotation = bone.data->rotation + value;
}

void TranslateTimeline::apply(Skeleton& skeleton, float time) const {
    Vec2Value v;
    if (!sampleVec2(keys, time, &v)) return;
    Bone& bone = *skeleton.bones[size_t(boneIndex)];
    bone.x = bone.data->x + v.x;
    bone.y = bone.data->y + v.y;
}

void ScaleTimeline::apply(Skeleton& skeleton, float time) const {
    Vec2Value v;
    if (!sampleVec2(keys, time, &v)) return;
    Bone& bone = *skeleton.bones[size_t(boneIndex)];
    bone.scaleX = bone.data->scaleX * v.x;
    bone.scaleY = bone.data->scaleY * v.y;
}

void ColorTimeline::apply(Skeleton& skeleton, float time) const {
    float p;
    const int i = findKey(keys, time, &p);
    if (i < 0) return;
    const Color& a = keys[size_t(i)].value;
    const Color& b = nextKey(keys, i).value;
    Slot& slot = *skeleton.slots[size_t(slotIndex)];
    slot.color.r = lerp(a.r, b.r, p);
    slot.color.g = lerp(a.g, b.g, p);
    slot.color.b = lerp(a.b, b.b, p);
    slot.color.a = lerp(a.a, b.a, p);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    float p;
    const int i = findKey(keys, time, &p);
    if (i < 0) return;
    Slot& slot = *skeleton.slots[size_t(slotIndex)];
    const std::string& name = keys[size_t(i)].value;
    if (slot.attachmentName != name || (!name.empty() && !slot.attachment)) slot.setAttachmentName(name, skeleton);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const auto& timeline : timelines) timeline->apply(skeleton, time);
}

void Animation::collectEvents(float from, float to, bool includeStart, std::vector<const Event*>& out) const {
    for (const Event& e : events) {
        if (e.time > to) break;
        if (e.time > from || (includeStart && e.time == from)) out.push_back(&e);
    }
}

}  // namespace skel
