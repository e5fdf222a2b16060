#include "audio/SKNotifications.h"

#include <mutex>
#include <vector>

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

namespace {

struct SoundObservation {
    std::string name;
    const void* observer;
    std::function<void()> fn;
};

std::vector<SoundObservation>& soundObservations()
{
    static std::vector<SoundObservation> list;
    return list;
}

// The buffer loader posts from its own thread; the list is shared with the main thread.
std::mutex& observationsMutex()
{
    static std::mutex m;
    return m;
}

}  // namespace

namespace SKNotifications {

void post(const std::string& name) {
    // A copy, so that an observer may add or remove observations while being told.
    std::vector<SoundObservation> snapshot;
    {
        std::lock_guard<std::mutex> lock(observationsMutex());
        snapshot = soundObservations();
    }
    for (auto& o : snapshot) {
        if (o.name == name && o.fn) o.fn();
    }
}

void addObserver(const std::string& name, const void* observer, std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(observationsMutex());
    soundObservations().push_back({name, observer, std::move(fn)});
}

void removeObserver(const void* observer) {
    std::lock_guard<std::mutex> lock(observationsMutex());
    auto& list = soundObservations();
    for (auto it = list.begin(); it != list.end();) {
        it = it->observer == observer ? list.erase(it) : it + 1;
    }
}

}  // namespace SKNotifications
