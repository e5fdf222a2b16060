/*
 * Turns a skeleton's JSON text into a SkeletonData, or gives null and a logged message at the
 * first thing wrong. The scale, size and nesting are checked before parsing; a Reader then walks
 * the document section by section. Section order matters, because later sections resolve names
 * against lists the earlier ones filled. Each step answers with a bool, and a false travels
 * straight up while the message waits in the Reader. Positions and sizes are multiplied by the
 * scale while reading, so the finished data needs no further scaling.
 */
#include "skel/SkeletonJson.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "base/JsonDepth.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "skel/Atlas.h"
#include "skel/SkeletonData.h"

namespace skel {

namespace {

using Value = rapidjson::Value;

// Anything larger is not a placeholder or a hand-made rig but a corrupt file.
constexpr size_t kMaxFileBytes = 16u << 20;
// Limits the numbers as written in the file. The scale is applied after the check, so with a scale
// of 2 a stored coordinate may reach 2000000.
constexpr float kMaxCoordinate = 1.0e6f;
// Bounds key times and an animation's declared duration alike.
constexpr float kMaxTime = 3600.0f;
// A skeleton nests a handful of levels; the parser recurses once per level.
constexpr int kMaxNesting = 64;

// Holds what one reading needs: the atlas, the scale and the first error. The "where" strings
// passed between its methods grow on the way down, as in: animation "walk" bone "arm" rotate, so
// that a message names the exact place.
class Reader {
public:
    Reader(const Atlas* atlas, float scale) : _atlas(atlas), _scale(scale) {}

    bool read(const Value& root, SkeletonData& data);
    const std::string& error() const { return _error; }

    // Always returns false, so a caller can record the message and give up in one return
    // statement. Text beyond 511 characters is cut off. The format attribute counts the implicit
    // this as argument 1, hence 2 and 3.
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        _error = text;
        return false;
    }

private:
    bool number(const Value& object, const char* key, float fallback, float lo, float hi, float* out, const std::string& where);
    bool string(const Value& object, const char* key, bool required, std::string* out, const std::string& where);
    bool color(const Value& object, const char* key, Color* out, const std::string& where);
    bool keyTime(const Value& key, float previous, float* time, const std::string& where);
    bool stepped(const Value& key, bool* out, const std::string& where);

    bool readBones(const Value& root, SkeletonData& data);
    bool readSlots(const Value& root, SkeletonData& data);
    bool readSkins(const Value& root, SkeletonData& data);
    bool readEvents(const Value& root, SkeletonData& data);
    bool readAnimations(const Value& root, SkeletonData& data);
    bool readAnimation(const std::string& name, const Value& body, SkeletonData& data, Animation& animation);
    bool readBoneTimelines(const Value& bones, SkeletonData& data, Animation& animation, const std::string& where);
    bool readSlotTimelines(const Value& slots, SkeletonData& data, Animation& animation, const std::string& where);
    bool readEventKeys(const Value& events, SkeletonData& data, Animation& animation, const std::string& where);
    // A non-empty array of keys in time order; readValue fills each key's value.
    template <typename V, typename ReadValue>
    bool readKeys(const Value& keys, bool alwaysStepped, const std::string& where, std::vector<Keyframe<V>>* out,
                  ReadValue readValue);
    // Reads "x" and "y" (fallback when absent, within lo..hi) and multiplies them by factor.
    bool vec2(const Value& key, float fallback, float lo, float hi, float factor, Vec2Value* out, const std::string& where);

    // Borrowed, and may be null: attachments are then read without looking up their regions.
    const Atlas* _atlas;
    float _scale;
    std::string _error;
};

// An absent key yields the fallback, which is not checked against lo and hi. A key that is present
// must be a number within the range, both ends included; null or a quoted number is an error, not
// a reason to fall back.
bool Reader::number(const Value& object, const char* key, float fallback, float lo, float hi, float* out,
                    const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        *out = fallback;
        return true;
    }
    if (!it->value.IsNumber()) return fail("%s: \"%s\" is not a number", where.c_str(), key);
    const double v = it->value.GetDouble();
    // The range is tested on the double, before narrowing, so a huge value is refused instead of
    // overflowing the float. NaN would pass both comparisons, which is why isfinite is asked
    // first.
    if (!std::isfinite(v) || v < lo || v > hi) return fail("%s: \"%s\" is outside %g..%g", where.c_str(), key, lo, hi);
    *out = float(v);
    return true;
}

// An absent optional key leaves *out untouched, so callers put their default there beforehand. An
// optional key that is present but empty does replace that default; a required one must be present
// and non-empty.
bool Reader::string(const Value& object, const char* key, bool required, std::string* out, const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        if (required) return fail("%s: \"%s\" is missing", where.c_str(), key);
        return true;
    }
    if (!it->value.IsString()) return fail("%s: \"%s\" is not a string", where.c_str(), key);
    // The length is passed along because a JSON string may contain a NUL character, where a plain
    // C string copy would stop.
    out->assign(it->value.GetString(), it->value.GetStringLength());
    if (required && out->empty()) return fail("%s: \"%s\" is empty", where.c_str(), key);
    return true;
}

// As with string, an absent key keeps the colour the caller already has. *out is written only once
// all eight digits have been accepted, so a failure leaves no half-read colour.
bool Reader::color(const Value& object, const char* key, Color* out, const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsString() || it->value.GetStringLength() != 8)
        return fail("%s: \"%s\" is not an RRGGBBAA hex colour", where.c_str(), key);
    const char* s = it->value.GetString();
    float parts[4];
    for (int i = 0; i < 4; ++i) {
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char ch = s[i * 2 + j];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return fail("%s: \"%s\" is not an RRGGBBAA hex colour", where.c_str(), key);
            // The first digit is the high one: "80" goes 8, then 8 * 16 + 0 = 128, which becomes
            // 128 / 255, about 0.502. Two digits give at most 255, so each component ends within
            // 0..1.
            v = v * 16 + digit;
        }
        parts[i] = float(v) / 255.0f;
    }
    *out = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// The caller passes the time of the key before, or 0 for the first. Equal times are accepted; only
// a step backwards fails. A key without "time" counts as 0, so it passes only while the previous
// time is still 0.
bool Reader::keyTime(const Value& key, float previous, float* time, const std::string& where) {
    if (!key.IsObject()) return fail("%s: a key is not an object", where.c_str());
    if (!number(key, "time", 0.0f, 0.0f, kMaxTime, time, where)) return false;
    if (*time < previous) return fail("%s: key times go backwards (%g after %g)", where.c_str(), *time, previous);
    return true;
}

bool Reader::stepped(const Value& key, bool* out, const std::string& where) {
    // This is the default that string leaves in place when the key has no "curve".
    std::string curve = "linear";
    if (!string(key, "curve", false, &curve, where)) return false;
    if (curve != "linear" && curve != "stepped") return fail("%s: curve \"%s\" is not linear or stepped", where.c_str(), curve.c_str());
    *out = curve == "stepped";
    return true;
}

bool Reader::read(const Value& root, SkeletonData& data) {
    if (!root.IsObject()) return fail("the document is not an object");
    // The && chain stops at the first failure and fixes the order. Slots name bones, skins name
    // slots, and animations name bones, slots and events. Events must also be complete before
    // animations are read, since event keys keep pointers into data.events.
    return readBones(root, data) && readSlots(root, data) && readSkins(root, data) && readEvents(root, data) &&
           readAnimations(root, data);
}

bool Reader::readBones(const Value& root, SkeletonData& data) {
    auto it = root.FindMember("bones");
    // Bones are the one section that must exist; the other sections may be left out, but not given
    // with the wrong type.
    if (it == root.MemberEnd() || !it->value.IsArray() || it->value.Empty()) return fail("\"bones\" is not a non-empty array");
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Value& b = it->value[i];
        const std::string where = "bone " + std::to_string(i);
        if (!b.IsObject()) return fail("%s is not an object", where.c_str());
        BoneData bone;
        std::string parent;
        if (!string(b, "name", true, &bone.name, where) || !string(b, "parent", false, &parent, where)) return false;
        // The set keeps the duplicate check cheap however many bones there are. Names must be
        // unique because parents, slots and timelines refer to bones by name.
        if (!names.insert(bone.name).second) return fail("bone \"%s\" is named twice", bone.name.c_str());
        if (!parent.empty()) {
            // The search covers only bones already stored, and this one is added at the end of the
            // loop. A later bone or the bone itself is therefore not found, which rules out cycles
            // and keeps parents before children, as the world transform update requires.
            bone.parent = data.findBoneIndex(parent);
            if (bone.parent < 0) return fail("bone \"%s\": parent \"%s\" is not an earlier bone", bone.name.c_str(), parent.c_str());
        }
        const std::string w = "bone \"" + bone.name + "\"";
        // The rotation limit is 100 full turns either way. Negative scales are allowed and mirror
        // the bone, while a negative length is refused.
        if (!number(b, "length", 0, 0, kMaxCoordinate, &bone.length, w) ||
            !number(b, "x", 0, -kMaxCoordinate, kMaxCoordinate, &bone.x, w) ||
            !number(b, "y", 0, -kMaxCoordinate, kMaxCoordinate, &bone.y, w) ||
            !number(b, "rotation", 0, -36000, 36000, &bone.rotation, w) ||
            !number(b, "scaleX", 1, -1000, 1000, &bone.scaleX, w) || !number(b, "scaleY", 1, -1000, 1000, &bone.scaleY, w))
            return false;
        // Only distances are scaled. Rotation and scale factors are ratios or angles, and
        // multiplying them too would distort the rig.
        bone.length *= _scale;
        bone.x *= _scale;
        bone.y *= _scale;
        data.bones.push_back(bone);
    }
    return true;
}

bool Reader::readSlots(const Value& root, SkeletonData& data) {
    auto it = root.FindMember("slots");
    // A skeleton without slots is valid, though a skin or animation that then names a slot will
    // fail.
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsArray()) return fail("\"slots\" is not an array");
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Value& s = it->value[i];
        const std::string where = "slot " + std::to_string(i);
        if (!s.IsObject()) return fail("%s is not an object", where.c_str());
        SlotData slot;
        std::string bone;
        if (!string(s, "name", true, &slot.name, where) || !string(s, "bone", true, &bone, where)) return false;
        if (data.findSlotIndex(slot.name) >= 0) return fail("slot \"%s\" is named twice", slot.name.c_str());
        // Slots keep the bone's index, not its name. A negative index must not get through:
        // Skeleton uses it directly to pick the slot's bone.
        slot.bone = data.findBoneIndex(bone);
        if (slot.bone < 0) return fail("slot \"%s\": no bone \"%s\"", slot.name.c_str(), bone.c_str());
        const std::string w = "slot \"" + slot.name + "\"";
        // The attachment name is stored without being looked up, as the skins have not been read
        // yet.
        if (!color(s, "color", &slot.color, w) || !string(s, "attachment", false, &slot.attachmentName, w)) return false;
        // File order is kept because it is the setup draw order, and timelines and skins refer to
        // slots by position in this list.
        data.slots.push_back(slot);
    }
    return true;
}

// The section is nested three deep: skin name, slot name, attachment name, then the attachment's
// body. Each attachment is completed, region and offsets included, before the skin takes it over.
bool Reader::readSkins(const Value& root, SkeletonData& data) {
    auto it = root.FindMember("skins");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("\"skins\" is not an object");
    for (auto skinIt = it->value.MemberBegin(); skinIt != it->value.MemberEnd(); ++skinIt) {
        const std::string skinName(skinIt->name.GetString(), skinIt->name.GetStringLength());
        const std::string where = "skin \"" + skinName + "\"";
        if (skinName.empty()) return fail("a skin has an empty name");
        if (data.findSkin(skinName)) return fail("%s is named twice", where.c_str());
        if (!skinIt->value.IsObject()) return fail("%s is not an object", where.c_str());
        auto skin = std::make_unique<Skin>(skinName);
        for (auto slotIt = skinIt->value.MemberBegin(); slotIt != skinIt->value.MemberEnd(); ++slotIt) {
            const std::string slotName(slotIt->name.GetString(), slotIt->name.GetStringLength());
            const int slotIndex = data.findSlotIndex(slotName);
            if (slotIndex < 0) return fail("%s: no slot \"%s\"", where.c_str(), slotName.c_str());
            if (!slotIt->value.IsObject()) return fail("%s: slot \"%s\" is not an object", where.c_str(), slotName.c_str());
            for (auto aIt = slotIt->value.MemberBegin(); aIt != slotIt->value.MemberEnd(); ++aIt) {
                auto a = std::make_unique<RegionAttachment>();
                a->name.assign(aIt->name.GetString(), aIt->name.GetStringLength());
                const std::string w = where + " attachment \"" + a->name + "\"";
                if (a->name.empty()) return fail("%s: an attachment has an empty name", where.c_str());
                const Value& body = aIt->value;
                if (!body.IsObject()) return fail("%s is not an object", w.c_str());
                // The attachment's own name is set first, so it remains the region name when the
                // body has no "region".
                a->path = a->name;
                if (!string(body, "region", false, &a->path, w) || !number(body, "x", 0, -kMaxCoordinate, kMaxCoordinate, &a->x, w) ||
                    !number(body, "y", 0, -kMaxCoordinate, kMaxCoordinate, &a->y, w) ||
                    !number(body, "rotation", 0, -36000, 36000, &a->rotation, w) ||
                    !number(body, "scaleX", 1, -1000, 1000, &a->scaleX, w) ||
                    !number(body, "scaleY", 1, -1000, 1000, &a->scaleY, w) ||
                    !number(body, "width", 0, 0, kMaxCoordinate, &a->width, w) ||
                    !number(body, "height", 0, 0, kMaxCoordinate, &a->height, w) || !color(body, "color", &a->color, w))
                    return false;
                // Scaling has to come before updateOffsets below, which bakes the position and
                // size into the corners. The attachment's scaleX and scaleY stay as they are: a
                // width of 50 with a scale of 2 and scaleX 1 gives corners 50 either side of the
                // centre.
                a->x *= _scale;
                a->y *= _scale;
                a->width *= _scale;
                a->height *= _scale;
                if (_atlas) {
                    // With an atlas, a missing region fails the whole skeleton instead of leaving
                    // one part undrawn. The attachment keeps a pointer to the region, which is why
                    // the atlas has to outlive the data.
                    const AtlasRegion* region = _atlas->findRegion(a->path);
                    if (!region) return fail("%s: the atlas has no region \"%s\"", w.c_str(), a->path.c_str());
                    a->setRegion(region);
                }
                // Runs with or without an atlas, since the corners depend on placement and size,
                // not on the region.
                a->updateOffsets();
                skin->addAttachment(slotIndex, std::move(a));
            }
        }
        // The pointer is taken before the move on the next line empties skin. It stays valid when
        // the list grows, because the list holds owning pointers and the Skin itself does not
        // move.
        if (skinName == "default") data.defaultSkin = skin.get();
        data.skins.push_back(std::move(skin));
    }
    return true;
}

// Reads the declared events and their default values, which the keys of the animations start from.
bool Reader::readEvents(const Value& root, SkeletonData& data) {
    auto it = root.FindMember("events");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("\"events\" is not an object");
    for (auto e = it->value.MemberBegin(); e != it->value.MemberEnd(); ++e) {
        EventData event;
        event.name.assign(e->name.GetString(), e->name.GetStringLength());
        const std::string where = "event \"" + event.name + "\"";
        if (event.name.empty()) return fail("an event has an empty name");
        if (data.findEvent(event.name)) return fail("%s is named twice", where.c_str());
        if (!e->value.IsObject()) return fail("%s is not an object", where.c_str());
        auto i = e->value.FindMember("int");
        if (i != e->value.MemberEnd()) {
            // IsInt accepts only integers that fit 32 bits, so 1.5 or 3000000000 is an error
            // instead of being rounded or wrapped.
            if (!i->value.IsInt()) return fail("%s: \"int\" is not a 32-bit integer", where.c_str());
            event.intValue = i->value.GetInt();
        }
        // The limits lie just inside the range of a float, so a value that passes cannot become
        // infinite when narrowed.
        if (!number(e->value, "float", 0, -3.0e38f, 3.0e38f, &event.floatValue, where) ||
            !string(e->value, "string", false, &event.stringValue, where))
            return false;
        data.events.push_back(event);
    }
    return true;
}

bool Reader::readAnimations(const Value& root, SkeletonData& data) {
    auto it = root.FindMember("animations");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("\"animations\" is not an object");
    std::set<std::string> names; // a search of the list per animation would be quadratic
    for (const auto& animation : data.animations)
        names.insert(animation->name);
    for (auto a = it->value.MemberBegin(); a != it->value.MemberEnd(); ++a) {
        auto animation = std::make_unique<Animation>();
        animation->name.assign(a->name.GetString(), a->name.GetStringLength());
        if (animation->name.empty()) return fail("an animation has an empty name");
        if (!names.insert(animation->name).second)
            return fail("animation \"%s\" is named twice", animation->name.c_str());
        // The animation joins the list only once it is complete; on failure the unique_ptr frees
        // it together with the timelines read so far.
        if (!readAnimation(animation->name, a->value, data, *animation)) return false;
        data.animations.push_back(std::move(animation));
    }
    return true;
}

// The three groups are optional, so an animation may consist of a duration alone. The declared
// duration is a minimum: it can hold the last pose longer but cannot cut keys off.
bool Reader::readAnimation(const std::string& name, const Value& body, SkeletonData& data, Animation& animation) {
    const std::string where = "animation \"" + name + "\"";
    if (!body.IsObject()) return fail("%s is not an object", where.c_str());
    float duration = 0.0f;
    if (!number(body, "duration", 0, 0, kMaxTime, &duration, where)) return false;
    auto bones = body.FindMember("bones");
    if (bones != body.MemberEnd() && !readBoneTimelines(bones->value, data, animation, where)) return false;
    auto slots = body.FindMember("slots");
    if (slots != body.MemberEnd() && !readSlotTimelines(slots->value, data, animation, where)) return false;
    auto events = body.FindMember("events");
    if (events != body.MemberEnd() && !readEventKeys(events->value, data, animation, where)) return false;
    // For example, a declared 1.0 with a timeline lasting 1.5 and a last event at 2.0 gives 2.0.
    for (const auto& timeline : animation.timelines) duration = std::max(duration, timeline->getDuration());
    // Looking at the last event is enough, because readEventKeys refuses times that go backwards.
    if (!animation.events.empty()) duration = std::max(duration, animation.events.back().time);
    animation.duration = duration;
    return true;
}

// Shared by the timeline kinds, which differ only in value type and in the readValue callback. The
// callback gets the key's JSON object and the place for its value, and reports its own errors
// through fail. Keys read before a failure stay in *out; the callers then drop the whole timeline.
template <typename V, typename ReadValue>
bool Reader::readKeys(const Value& keys, bool alwaysStepped, const std::string& where, std::vector<Keyframe<V>>* out,
                      ReadValue readValue) {
    if (!keys.IsArray() || keys.Empty()) return fail("%s is not a non-empty array of keys", where.c_str());
    float previous = 0.0f;
    for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
        Keyframe<V> key;
        // Must come first: it verifies that the key is an object, which the member lookups in
        // stepped and readValue depend on.
        if (!keyTime(keys[k], previous, &key.time, where)) return false;
        // For values that cannot be blended, such as names. A "curve" in such a key is ignored,
        // not even checked for a valid word.
        if (alwaysStepped) key.stepped = true;
        else if (!stepped(keys[k], &key.stepped, where)) return false;
        if (!readValue(keys[k], &key.value)) return false;
        previous = key.time;
        out->push_back(std::move(key));
    }
    return true;
}

bool Reader::vec2(const Value& key, float fallback, float lo, float hi, float factor, Vec2Value* out,
                  const std::string& where) {
    if (!number(key, "x", fallback, lo, hi, &out->x, where) || !number(key, "y", fallback, lo, hi, &out->y, where))
        return false;
    // The fallback is multiplied too. That does no harm with the pairs in use: 0 stays 0 under the
    // skeleton's scale, and 1 is used with a factor of 1.
    out->x *= factor;
    out->y *= factor;
    return true;
}

// Works through bones and then their timeline types, storing bone indices so that playing needs no
// name search. An unknown type is an error, so a misspelt one does not silently lose its motion.
bool Reader::readBoneTimelines(const Value& bones, SkeletonData& data, Animation& animation, const std::string& where) {
    if (!bones.IsObject()) return fail("%s: \"bones\" is not an object", where.c_str());
    for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
        const std::string boneName(b->name.GetString(), b->name.GetStringLength());
        const int boneIndex = data.findBoneIndex(boneName);
        const std::string w = where + " bone \"" + boneName + "\"";
        if (boneIndex < 0) return fail("%s: no such bone", w.c_str());
        if (!b->value.IsObject()) return fail("%s is not an object", w.c_str());
        for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
            const std::string type(t->name.GetString(), t->name.GetStringLength());
            const std::string tw = w + " " + type;
            if (type == "rotate") {
                auto timeline = std::make_unique<RotateTimeline>();
                timeline->boneIndex = boneIndex;
                // The lambda captures by reference, which is fine because readKeys calls it only
                // before returning.
                if (!readKeys(t->value, false, tw, &timeline->keys,
                              [&](const Value& k, float* v) { return number(k, "angle", 0, -36000, 36000, v, tw); }))
                    return false;
                animation.timelines.push_back(std::move(timeline));
            } else if (type == "translate") {
                auto timeline = std::make_unique<TranslateTimeline>();
                timeline->boneIndex = boneIndex;
                if (!readKeys(t->value, false, tw, &timeline->keys, [&](const Value& k, Vec2Value* v) {
                        // Translations are distances, so they take the same scale as the bones'
                        // positions; without it the motion would be too large or too small for the
                        // rig. A missing axis means 0.
                        return vec2(k, 0.0f, -kMaxCoordinate, kMaxCoordinate, _scale, v, tw);
                    }))
                    return false;
                animation.timelines.push_back(std::move(timeline));
            } else if (type == "scale") {
                auto timeline = std::make_unique<ScaleTimeline>();
                timeline->boneIndex = boneIndex;
                if (!readKeys(t->value, false, tw, &timeline->keys,
                              [&](const Value& k, Vec2Value* v) { return vec2(k, 1.0f, -1000.0f, 1000.0f, 1.0f, v, tw); }))
                    return false;
                animation.timelines.push_back(std::move(timeline));
            } else {
                return fail("%s: unknown timeline \"%s\"", w.c_str(), type.c_str());
            }
        }
    }
    return true;
}

// The counterpart of readBoneTimelines for slots, with colour and attachment keys.
bool Reader::readSlotTimelines(const Value& slots, SkeletonData& data, Animation& animation, const std::string& where) {
    if (!slots.IsObject()) return fail("%s: \"slots\" is not an object", where.c_str());
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        const std::string slotName(s->name.GetString(), s->name.GetStringLength());
        const int slotIndex = data.findSlotIndex(slotName);
        const std::string w = where + " slot \"" + slotName + "\"";
        if (slotIndex < 0) return fail("%s: no such slot", w.c_str());
        if (!s->value.IsObject()) return fail("%s is not an object", w.c_str());
        for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t) {
            const std::string type(t->name.GetString(), t->name.GetStringLength());
            const std::string tw = w + " " + type;
            if (type == "color") {
                auto timeline = std::make_unique<ColorTimeline>();
                timeline->slotIndex = slotIndex;
                if (!readKeys(t->value, false, tw, &timeline->keys,
                              [&](const Value& k, Color* v) { return color(k, "color", v, tw); }))
                    return false;
                animation.timelines.push_back(std::move(timeline));
            } else if (type == "attachment") {
                auto timeline = std::make_unique<AttachmentTimeline>();
                timeline->slotIndex = slotIndex;
                auto name = [&](const Value& k, std::string* v) {
                    auto n = k.FindMember("name");
                    // Absent and null are both accepted and leave the key's string as it was
                    // created; any other type that is not a string is refused.
                    if (n == k.MemberEnd() || n->value.IsNull()) return true;
                    if (!n->value.IsString()) return fail("%s: \"name\" is not a string or null", tw.c_str());
                    v->assign(n->value.GetString(), n->value.GetStringLength());
                    return true;
                };
                // Passing true makes each key stepped, as there is nothing between two attachment
                // names to blend towards.
                if (!readKeys(t->value, true, tw, &timeline->keys, name)) return false;
                animation.timelines.push_back(std::move(timeline));
            } else {
                return fail("%s: unknown timeline \"%s\"", w.c_str(), type.c_str());
            }
        }
    }
    return true;
}

// Unlike a timeline, the list may be empty. Several events may share a time, and they stay in file
// order.
bool Reader::readEventKeys(const Value& events, SkeletonData& data, Animation& animation, const std::string& where) {
    if (!events.IsArray()) return fail("%s: \"events\" is not an array", where.c_str());
    float previous = 0.0f;
    const std::string w = where + " events";
    for (rapidjson::SizeType k = 0; k < events.Size(); ++k) {
        Event event;
        std::string name;
        if (!keyTime(events[k], previous, &event.time, w) || !string(events[k], "name", true, &name, w)) return false;
        // Points into data.events, which must not grow from here on; read finishes that section
        // before starting on animations.
        event.data = data.findEvent(name);
        if (!event.data) return fail("%s: no event \"%s\" is declared", w.c_str(), name.c_str());
        // The declared values are copied first, and those the key gives then replace them. With a
        // declared int of 5, a key without "int" reports 5 and a key with "int": 7 reports 7.
        event.intValue = event.data->intValue;
        event.floatValue = event.data->floatValue;
        event.stringValue = event.data->stringValue;
        auto i = events[k].FindMember("int");
        if (i != events[k].MemberEnd()) {
            if (!i->value.IsInt()) return fail("%s: \"int\" is not a 32-bit integer", w.c_str());
            event.intValue = i->value.GetInt();
        }
        // The float's declared value serves as both fallback and destination; that works because
        // the fallback is passed by value.
        if (!number(events[k], "float", event.floatValue, -3.0e38f, 3.0e38f, &event.floatValue, w) ||
            !string(events[k], "string", false, &event.stringValue, w))
            return false;
        previous = event.time;
        animation.events.push_back(event);
    }
    return true;
}

}  // namespace

// The result is complete or null, never partly filled. It holds copies of the strings it needs, so
// neither the JSON text nor the parsed document has to outlive the call.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& json, const std::string& sourceName) {
    // Drops the message of an earlier reading, so a success does not leave an old error behind.
    _error.clear();
    // Each failure of this method goes through here, so the stored text and the log line always
    // agree.
    auto failWith = [&](const std::string& text) -> std::unique_ptr<SkeletonData> {
        _error = text;
        e2d::log("skeleton %s: %s", sourceName.c_str(), text.c_str());
        return nullptr;
    };
    // The finiteness test is needed as well: NaN is not <= 0, and infinity is positive.
    if (!std::isfinite(_scale) || _scale <= 0.0f) return failWith("the scale is not a positive number");
    if (json.size() > kMaxFileBytes) return failWith("the file is larger than 16 MiB");
    // Has to precede Parse, since a check on the parsed document would come after the recursion it
    // is meant to limit.
    if (!e2d::jsonNestingWithin(json.data(), json.size(), kMaxNesting))
        return failWith("arrays and objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        // The offset is a byte position in the text, not a line number.
        return failWith(std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                        std::to_string(document.GetErrorOffset()));
    }
    auto data = std::make_unique<SkeletonData>();
    Reader reader(_atlas, _scale);
    // On failure, data still holds the sections read so far, and it is destroyed on return.
    if (!reader.read(document, *data)) return failWith(reader.error());
    return data;
}

// Resolves the path, then leaves the rest to readSkeletonData. A missing file is reported the same
// way as bad content: null, an error text and a log line.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        _error = "file not found";
        e2d::log("skeleton %s: file not found", path.c_str());
        return nullptr;
    }
    // The path as the caller gave it, not the resolved one, names the source in the log.
    return readSkeletonData(files->getStringFromFile(fullPath), path);
}

}  // namespace skel
