#pragma once
// Performs HTTP requests on one worker thread, one after another, and hands each answer
// back to the request's callback on the main thread, through the main thread's
// scheduler. The worker changes no reference count: every retain and release of
// requests and responses happens on the main thread.
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <functional>
#include <string>

namespace e2d {

class Scheduler;

namespace network {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (waiting for a transfer in progress) and releases what is still
    // queued without calling back. Main thread only.
    static void destroyInstance();

    // Queues the request (retaining it) and returns at once; null is ignored.
    void send(HttpRequest* request);

    // Seconds; 30 and 60 in the product (nothing there changes them).
    void setTimeoutForConnect(int value) { _timeoutForConnect = value; }
    int getTimeoutForConnect() const { return _timeoutForConnect; }
    void setTimeoutForRead(int value) { _timeoutForRead = value; }
    int getTimeoutForRead() const { return _timeoutForRead; }

    // The certificate authorities that server certificates are checked against: a PEM
    // file. Empty (the default) uses the system's store.
    void setSSLVerification(const std::string& caFile);
    std::string getSSLVerification() const;

    // How a finished transfer is handed to the main thread: the poster queues the
    // function on the main thread's scheduler. Unset (the default), it is the director's
    // scheduler's performFunctionInMainThread. Set before the first send.
    typedef std::function<void(const std::function<void()>&)> MainThreadPoster;
    void setMainThreadPoster(const MainThreadPoster& poster) { _poster = poster; }
    // A poster for a given scheduler.
    static MainThreadPoster posterFor(Scheduler* scheduler);

    // Runs the callback of the oldest finished request; one call per finished request is
    // queued on the scheduler.
    void dispatchResponseCallbacks();

    virtual ~HttpClient();

private:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    bool lazyInitThreadSemphore();
    void networkThread();
    MainThreadPoster mainThreadPoster() const;

    int _timeoutForConnect = 30;
    int _timeoutForRead = 60;
    MainThreadPoster _poster;
};

}  // namespace network
}  // namespace e2d
