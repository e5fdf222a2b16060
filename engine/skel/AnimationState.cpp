#include "skel/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "skel/Animation.h"
#include "skel/SkeletonData.h"

namespace skel {

namespace {
// Passes reported in one update at most; a huge step skips the passes before these.
constexpr long long kMaxPassesPerUpdate = 1000;
// Entries that may take over one another within one update.
constexpr int kMaxTakeoversPerUpdate = 16;
// Longer steps are cut to this; looping clocks past it drop their reported passes.
constexpr float kLongClock = 1.0e6f;
}  // namespace

AnimationState::AnimationState(const SkeletonData* data) : _data(data) {}

bool AnimationState::checkTrack(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        e2d::log("skeleton: track %d is outside 0..%d", trackIndex, kMaxTracks - 1);
        return false;
    }
    return true;
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const Animation* animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = animation;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& animationName, bool loop) {
    const Animation* animation = _data ? _data->findAnimation(animationName) : nullptr;
    if (!animation) {
        e2d::log("skeleton: no animation \"%s\"", animationName.c_str());
        return nullptr;
    }
    return setAnimation(trackIndex, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation || !checkTrack(trackIndex)) return nullptr;
    std::shared_ptr<TrackEntry> entry = makeEntry(trackIndex, animation, loop);
    if (TrackEntry* current = getCurrent(trackIndex)) fireEnd(trackIndex, *current);
    makeCurrent(trackIndex, entry);
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const std::string& animationName, bool loop, float delay) {
    const Animation* animation = _data ? _data->findAnimation(animationName) : nullptr;
    if (!animation) {
        e2d::log("skeleton: no animation \"%s\"", animationName.c_str());
        return nullptr;
    }
    return addAnimation(trackIndex, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
    if (!animation || !checkTrack(trackIndex)) return nullptr;
    if (!std::isfinite(delay)) delay = 0.0f;
    std::shared_ptr<TrackEntry> entry = makeEntry(trackIndex, animation, loop);
    entry->delay = delay;
    TrackEntry* last = getCurrent(trackIndex);
    if (!last) {
        makeCurrent(trackIndex, entry);
        return entry.get();
    }
    while (last->next) last = last->next.get();
    entry->dueTime = delay > 0.0f ? delay : std::max(0.0f, last->animation->duration + delay);
    last->next = entry;
    return entry.get();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[size_t(trackIndex)].get();
}

bool AnimationState::isCurrent(int trackIndex, const TrackEntry* entry) const {
    return getCurrent(trackIndex) == entry;
}

void AnimationState::makeCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry) {
    if (_tracks.size() <= size_t(trackIndex)) _tracks.resize(size_t(trackIndex) + 1);
    std::shared_ptr<TrackEntry>& slot = _tracks[size_t(trackIndex)];
    if (slot) _retired.push_back(slot);
    slot = std::move(entry);
    if (_onStart) _onStart(trackIndex);
}

void AnimationState::fireEvents(int trackIndex, const TrackEntry& entry, float from, float to, bool includeStart) {
    std::vector<const Event*> passed;
    entry.animation->collectEvents(from, to, includeStart, passed);
    for (const Event* e : passed) {
        if (!_onEvent) return;
        Event copy = *e;
        _onEvent(trackIndex, &copy);
        if (!isCurrent(trackIndex, &entry)) return;
    }
}

void AnimationState::fireComplete(int trackIndex, TrackEntry& entry) {
    ++entry.completedPasses;
    if (_onComplete) _onComplete(trackIndex, entry.completedPasses);
}

void AnimationState::fireEnd(int trackIndex, TrackEntry& entry) {
    if (entry.endReported) return;
    entry.endReported = true;
    if (_onEnd) _onEnd(trackIndex);
}

void AnimationState::update(float delta) {
    _retired.clear();
    delta *= timeScale;
    if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
    delta = std::min(delta, kLongClock);
    for (size_t i = 0; i < _tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> entry = _tracks[i];
        if (!entry) continue;
        entry->time += delta;
        for (int n = 0; entry && n < kMaxTakeoversPerUpdate; ++n) entry = advance(int(i), entry);
    }
}

std::shared_ptr<TrackEntry> AnimationState::advance(int trackIndex, const std::shared_ptr<TrackEntry>& entry) {
    const float duration = entry->animation->duration;
    float last = entry->lastTime, now = entry->time;
    entry->lastTime = now;
    const TrackEntry* self = entry.get();

    if (entry->loop && duration > 0.0f) {
        if (last > kLongClock) {
            // Drop the passes already reported so the clock keeps its precision.
            const float shift = float(std::floor(double(last) / duration) * duration);
            entry->time -= shift;
            entry->lastTime -= shift;
            last -= shift;
            now -= shift;
        }
        const double lastPass = last < 0.0f ? 0.0 : std::floor(double(last) / duration);
        const double nowPass = std::floor(double(now) / duration);
        double firstPass = lastPass;
        bool fromStart = last < 0.0f;
        if (nowPass - firstPass > double(kMaxPassesPerUpdate)) {
            firstPass = nowPass - double(kMaxPassesPerUpdate);
            fromStart = true;
        }
        const long long passes = (long long)(nowPass - firstPass);
        for (long long n = 0; n <= passes; ++n) {
            const bool first = n == 0, lastOne = n == passes;
            const float base = float((firstPass + double(n)) * duration);
            const bool includeStart = !first || fromStart;
            const float from = includeStart ? 0.0f : last - base;
            const float to = lastOne ? now - base : duration;
            fireEvents(trackIndex, *entry, from, to, includeStart);
            if (!isCurrent(trackIndex, self)) return nullptr;
            if (!lastOne) {
                fireComplete(trackIndex, *entry);
                if (!isCurrent(trackIndex, self)) return nullptr;
            }
        }
    } else if (last < 0.0f || last < duration) {
        fireEvents(trackIndex, *entry, std::max(last, 0.0f), std::min(now, duration), last < 0.0f);
        if (!isCurrent(trackIndex, self)) return nullptr;
        if (now >= duration) {
            fireComplete(trackIndex, *entry);
            if (!isCurrent(trackIndex, self)) return nullptr;
        }
    }

    if (entry->next) {
        if (now < entry->next->dueTime) return nullptr;
        fireEnd(trackIndex, *entry);
        if (!isCurrent(trackIndex, self)) return nullptr;
        std::shared_ptr<TrackEntry> next = entry->next;
        next->time = now - next->dueTime;
        makeCurrent(trackIndex, next);
        return isCurrent(trackIndex, next.get()) ? next : nullptr;
    }
    if (!entry->loop && now >= duration) {
        fireEnd(trackIndex, *entry);
        if (!isCurrent(trackIndex, self)) return nullptr;
        _retired.push_back(entry);
        _tracks[size_t(trackIndex)].reset();
    }
    return nullptr;
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        const float duration = entry->animation->duration;
        float t = entry->time;
        if (entry->loop && duration > 0.0f) t = std::fmod(t, duration);
        else t = std::min(t, duration);
        entry->animation->apply(skeleton, std::max(t, 0.0f));
    }
}

TrackEntry* getCurrent(const AnimationState* state, int trackIndex) {
    return state ? state->getCurrent(trackIndex) : nullptr;
}

}  // namespace skel
