#pragma once
// Per-track playback of animations with the replace and queue rules and their reports.
//
// setAnimation replaces at once: the end of the playing entry is reported while it is still
// the track's current entry, then the new entry becomes current and its start is reported,
// both before setAnimation returns; whatever was queued is dropped. addAnimation queues
// after the last entry of the track (on an empty track the entry becomes current at once).
//
// update(delta) advances every track. Per entry, in order: the events passed; at the end of
// each pass, completion (with the number of passes so far); then, when a queued entry is
// due, the end of this entry and the start of the queued one; or, for a non-looping entry
// with nothing queued that has played through, its end, after which the track is empty.
// A looping entry reports completion every pass and never ends by itself.
//
// A queued entry is due when its predecessor's time reaches the delay, counted from the
// predecessor becoming current; a delay of zero or less counts from the end of the
// predecessor's first pass (so 0 means "when it has played once").
//
// Listeners may call setAnimation / addAnimation; entries they replace stay valid until the
// next update.
//
// Bounds: one update reports at most a thousand passes of an entry (the earlier ones are
// skipped, and the loop count counts the passes reported); a step is cut to a million
// seconds, and a looping entry past a million seconds drops its whole passes from its time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skel/Event.h"

namespace skel {

class Animation;
class Skeleton;
class SkeletonData;

struct TrackEntry {
    const Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float delay = 0.0f;      // as given to addAnimation
    float dueTime = 0.0f;    // on the predecessor's clock, when queued
    float time = 0.0f;       // seconds played since becoming current (see kLongClock)
    float lastTime = -1.0f;  // time of the previous update, -1 before the first
    int completedPasses = 0;
    bool endReported = false;  // an entry's end is reported once, even when a listener replaces it then
    std::shared_ptr<TrackEntry> next;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 32;

    using StartListener = std::function<void(int trackIndex)>;
    using EndListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, Event* event)>;

    explicit AnimationState(const SkeletonData* data);

    // Null (with a log line) for an unknown animation or a track outside 0..kMaxTracks-1;
    // the track is then left as it was.
    TrackEntry* setAnimation(int trackIndex, const std::string& animationName, bool loop);
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& animationName, bool loop, float delay);
    TrackEntry* addAnimation(int trackIndex, const Animation* animation, bool loop, float delay);

    // The track's current entry, or null when it is empty.
    TrackEntry* getCurrent(int trackIndex) const;

    void update(float delta);
    // Poses the skeleton with every track's current entry, lower tracks first.
    void apply(Skeleton& skeleton) const;

    void setStartListener(StartListener listener) { _onStart = std::move(listener); }
    void setEndListener(EndListener listener) { _onEnd = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

    float timeScale = 1.0f;

private:
    bool checkTrack(int trackIndex) const;
    std::shared_ptr<TrackEntry> makeEntry(int trackIndex, const Animation* animation, bool loop);
    // Makes the entry current and reports the start; the replaced entry is kept until the next update.
    void makeCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry);
    // Reports for one entry over its last step; the queued entry that took over (to be
    // advanced by its carried-over time), or null.
    std::shared_ptr<TrackEntry> advance(int trackIndex, const std::shared_ptr<TrackEntry>& entry);
    bool isCurrent(int trackIndex, const TrackEntry* entry) const;
    void fireEvents(int trackIndex, const TrackEntry& entry, float from, float to, bool includeStart);
    void fireComplete(int trackIndex, TrackEntry& entry);
    void fireEnd(int trackIndex, TrackEntry& entry);

    const SkeletonData* _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::vector<std::shared_ptr<TrackEntry>> _retired;
    StartListener _onStart;
    EndListener _onEnd;
    CompleteListener _onComplete;
    EventListener _onEvent;
};

// The track's current entry of the state, or null (also for a null state).
TrackEntry* getCurrent(const AnimationState* state, int trackIndex);

}  // namespace skel
