/*
 * Keeps one process-wide list of name, observer and function entries, and calls the functions
 * whose name matches a posted notice. Entries stay until removeObserver is called with their
 * observer pointer, which serves only as an identity and is never dereferenced.
 */
#include "platform/ApplicationNotices.h"

#include <vector>

namespace e2d {

const char* const kApplicationWillResignActiveNotice = "UIApplicationWillResignActiveNotification";
const char* const kApplicationDidBecomeActiveNotice = "UIApplicationDidBecomeActiveNotification";
const char* const kApplicationWillTerminateNotice = "UIApplicationWillTerminateNotification";

namespace {

struct Observation {
    std::string name;
    const void* observer;
    std::function<void()> fn;
};

std::vector<Observation>& observations()
{
    static std::vector<Observation> list;
    return list;
}

} // namespace

namespace ApplicationNotices {

void post(const std::string& name)
{
    // A copy, so that an observer may add or remove observations while being told.
    const std::vector<Observation> snapshot = observations();
    for (const auto& o : snapshot) {
        // Since the loop walks the copy, an observer removed during this post is still called, and
        // one added waits for the next.
        if (o.name == name && o.fn)
            o.fn();
    }
}

void addObserver(const std::string& name, const void* observer, std::function<void()> fn)
{
    // Duplicates are kept: an observer added twice for one name is called twice.
    observations().push_back({name, observer, std::move(fn)});
}

void removeObserver(const void* observer)
{
    auto& list = observations();
    for (auto it = list.begin(); it != list.end();) {
        it = it->observer == observer ? list.erase(it) : it + 1;
    }
}

size_t observerCount(const std::string& name)
{
    size_t n = 0;
    for (const auto& o : observations())
        n += o.name == name;
    return n;
}

} // namespace ApplicationNotices

} // namespace e2d
