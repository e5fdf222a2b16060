#pragma once
// Performs HTTP requests on one worker thread, one after another, and hands each answer
// back to the request's callback on the main thread, through the main thread's
// scheduler. The worker changes no reference count: every retain and release of
// requests and responses happens on the main thread.
#include "base/RefPtr.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include <atomic>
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
    // Performs the request on the calling thread, with the options and certificate checks of
    // every transfer, and returns when it is done or after at most timeoutMs (connecting
    // included); the request's callback is not called. A failed or timed-out transfer
    // answers isSucceed() false. Null only for a null request.
    RefPtr<HttpResponse> sendSynchronously(HttpRequest* request, long timeoutMs);

    // Seconds; 30 and 60 in the product (nothing there changes them).
    void setTimeoutForConnect(int value) { _timeoutForConnectMs = value * 1000L; }
    int getTimeoutForConnect() const { return static_cast<int>(_timeoutForConnectMs / 1000); }
    void setTimeoutForRead(int value) { _timeoutForReadMs = value * 1000L; }
    int getTimeoutForRead() const { return static_cast<int>(_timeoutForReadMs / 1000); }
    // Tests only: time-outs below a second, so that no test waits long.
    void setTimeoutsInMillisecondsForTesting(long connectMs, long readMs) {
        _timeoutForConnectMs = connectMs;
        _timeoutForReadMs = readMs;
    }
    long getTimeoutForConnectMs() const { return _timeoutForConnectMs; }
    long getTimeoutForReadMs() const { return _timeoutForReadMs; }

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
    void networkThread(MainThreadPoster poster);
    MainThreadPoster mainThreadPoster() const;

    // Read by the worker with each transfer.
    std::atomic<long> _timeoutForConnectMs{30 * 1000L};
    std::atomic<long> _timeoutForReadMs{60 * 1000L};
    MainThreadPoster _poster;
};

}  // namespace network
}  // namespace e2d
