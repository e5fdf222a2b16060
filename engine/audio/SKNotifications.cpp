#include "audio/SKNotifications.h"

#include <vector>

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

namespace {

struct Observation {
    std::string name;
    const void* observer;
    std::function<void()> fn;
};

std::vector<Observation>& observations() {
    static std::vector<Observation> list;
    return list;
}

}  // namespace

namespace SKNotifications {

void post(const std::string& name) {
    // A copy, so that an observer may add or remove observations while being told.
    std::vector<Observation> snapshot = observations();
    for (auto& o : snapshot) {
        if (o.name == name && o.fn) o.fn();
    }
}

void addObserver(const std::string& name, const void* observer, std::function<void()> fn) {
    observations().push_back({name, observer, std::move(fn)});
}

void removeObserver(const void* observer) {
    auto& list = observations();
    for (auto it = list.begin(); it != list.end();) {
        it = it->observer == observer ? list.erase(it) : it + 1;
    }
}

}  // namespace SKNotifications
