#pragma once
// The application's own notices (it is about to lose the foreground, it is active again,
// it is about to end), posted by the platform shell to whoever asked for them. Main thread
// only.
#include <functional>
#include <string>

namespace e2d {

extern const char* const kApplicationWillResignActiveNotice;
extern const char* const kApplicationDidBecomeActiveNotice;
extern const char* const kApplicationWillTerminateNotice;

namespace ApplicationNotices {

// Tells every observer of the name, in the order they were added.
void post(const std::string& name);
void addObserver(const std::string& name, const void* observer, std::function<void()> fn);
// Removes every observation of this observer.
void removeObserver(const void* observer);
size_t observerCount(const std::string& name);

} // namespace ApplicationNotices

} // namespace e2d
