#pragma once
// Named notices between the layers of the sound engine (the effect engine tells the
// audio manager that it lost its OpenAL context). Observers are told on the posting
// thread: the buffer loader posts its completion from its own thread.
#include <functional>
#include <string>

extern const char* const kCDN_AudioManagerInitialised;
extern const char* const kCDN_BadAlContext;
extern const char* const kCDN_AsynchLoadComplete;

namespace SKNotifications {

void post(const std::string& name);
void addObserver(const std::string& name, const void* observer, std::function<void()> fn);
// Removes every observation of this observer.
void removeObserver(const void* observer);

}  // namespace SKNotifications
