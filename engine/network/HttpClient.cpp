#include "network/HttpClient.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace e2d {
namespace network {

namespace {

// An address as the log may show it: a query can carry a sign-in token, so it is left out.
std::string addressForLog(const char* url)
{
    const std::string address = url ? url : "";
    return address.substr(0, address.find_first_of("?#"));
}

// Module state shared by the main thread and the worker. The queues hold their objects
// without references of their own: the reference taken by send() travels with each.
//
// Nothing destroys the client when the process exits, and the worker may then still be
// waiting or in a transfer. So everything the worker touches lives in one block on the
// heap that is never freed: the exit's static destructors neither end the process on a
// joinable thread object nor tear down a mutex, condition or string under the worker.
struct WorkerState {
    std::deque<HttpResponse*>* requestQueue = nullptr;  // transfers to perform, in order
    std::deque<HttpResponse*>* responseQueue = nullptr; // finished transfers, in order
    std::mutex requestQueueMutex;
    std::mutex responseQueueMutex;
    std::mutex sleepMutex;
    std::condition_variable sleepCondition;
    std::atomic<bool> needQuit{false};
    std::thread worker;
    // Worker only.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Empty: no cookie file is used.
    std::string cookieFilename;
    // Guarded by requestQueueMutex; the worker copies it with each request it takes.
    std::string caFile;
};

WorkerState& state()
{
    static WorkerState* s = new WorkerState();
    return *s;
}

HttpClient* s_pHttpClient = nullptr;

// A reply body beyond this is refused when the request names no smaller bound of its
// own; nothing the game asks for comes near it. The header block has its own bound.
constexpr size_t kMaxReplyBytes = 64u << 20;
constexpr size_t kMaxHeaderBytes = 256u << 10;

// Where a transfer's bytes go, and how many it may take.
struct ReplySink {
    std::vector<char>* bytes;
    size_t limit;
    bool overflowed = false;
};

size_t writeData(void* ptr, size_t size, size_t nmemb, void* stream) {
    ReplySink* sink = static_cast<ReplySink*>(stream);
    size_t sizes = size * nmemb;
    if (sink->bytes->size() + sizes > sink->limit) {
        sink->overflowed = true;
        return 0; // makes the transfer fail
    }
    const char* bytes = static_cast<const char*>(ptr);
    sink->bytes->insert(sink->bytes->end(), bytes, bytes + sizes);
    return sizes;
}

size_t writeHeaderData(void* ptr, size_t size, size_t nmemb, void* stream) {
    return writeData(ptr, size, nmemb, stream);
}

// The limits of one transfer, in milliseconds: the connection, and the whole transfer.
struct Timeouts {
    long connectMs;
    long readMs;
};

// One transport handle and its header list for one transfer.
class CURLRaii {
public:
    CURLRaii() : _curl(curl_easy_init()) {}
    ~CURLRaii() {
        if (_curl) curl_easy_cleanup(_curl);
        if (_headers) curl_slist_free_all(_headers);
    }
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    template <class T>
    bool setOption(CURLoption option, T data) {
        return curl_easy_setopt(_curl, option, data) == CURLE_OK;
    }

    bool init(const Timeouts& timeouts, HttpRequest* request, const std::string& caFile, ReplySink* body,
        ReplySink* header, char* errorBuffer)
    {
        if (!_curl) return false;
        if (!setOption(CURLOPT_ERRORBUFFER, errorBuffer)) return false;
        if (!setOption(CURLOPT_TIMEOUT_MS, timeouts.readMs))
            return false;
        if (!setOption(CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs))
            return false;
        if (!setOption(CURLOPT_SSL_VERIFYPEER, 1L)) return false;
        if (!setOption(CURLOPT_SSL_VERIFYHOST, 2L)) return false;
        if (!caFile.empty() && !setOption(CURLOPT_CAINFO, caFile.c_str())) return false;
        // Time-outs must work on a worker thread.
        if (!setOption(CURLOPT_NOSIGNAL, 1L)) return false;
        // A URL (or a redirect) never reaches local files or other protocols.
        if (!setOption(CURLOPT_PROTOCOLS_STR, "http,https")) return false;
        if (!setOption(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")) return false;

        const std::vector<std::string>& headers = request->getHeaders();
        for (const auto& line : headers) {
            curl_slist* grown = curl_slist_append(_headers, line.c_str());
            if (!grown) return false;
            _headers = grown;
        }
        if (_headers && !setOption(CURLOPT_HTTPHEADER, _headers)) return false;
        // A reply that announces a larger body is refused before any of it is read.
        if (!setOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body->limit)))
            return false;
        if (!state().cookieFilename.empty()) {
            if (!setOption(CURLOPT_COOKIEFILE, state().cookieFilename.c_str()))
                return false;
            if (!setOption(CURLOPT_COOKIEJAR, state().cookieFilename.c_str()))
                return false;
        }
        return setOption(CURLOPT_URL, request->getUrl()) && setOption(CURLOPT_WRITEFUNCTION, writeData) &&
               setOption(CURLOPT_WRITEDATA, body) && setOption(CURLOPT_HEADERFUNCTION, writeHeaderData) &&
               setOption(CURLOPT_HEADERDATA, header);
    }

    // The status of the reply, once read; 0 before.
    long status() const
    {
        long code = 0;
        return curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK ? code : 0;
    }

    // true when the transfer completed with a status from 200 to 299.
    bool perform(long* responseCode, char* errorBuffer, CURLcode* result)
    {
        CURLcode rc = curl_easy_perform(_curl);
        *result = rc;
        if (rc != CURLE_OK) {
            // Some failures leave the buffer empty; the code's text still says what happened.
            if (!errorBuffer[0]) std::snprintf(errorBuffer, CURL_ERROR_SIZE, "%s", curl_easy_strerror(rc));
            return false;
        }
        long code = 0;
        if (curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0) return false;
        *responseCode = code;
        return code >= 200 && code < 300;
    }

private:
    CURL* _curl;
    curl_slist* _headers = nullptr;
};

void processResponse(const Timeouts& timeouts, HttpResponse* response, const std::string& caFile, char* errorBuffer)
{
    HttpRequest* request = response->getHttpRequest();
    // Each transfer starts with an empty error text, so a status failure never shows
    // the message of an earlier request.
    errorBuffer[0] = 0;
    long responseCode = -1;
    std::vector<char> body, header;
    const size_t own = request->getMaxReplyBytes();
    ReplySink bodySink{&body, own > 0 && own < kMaxReplyBytes ? own : kMaxReplyBytes};
    ReplySink headerSink{&header, kMaxHeaderBytes};
    bool ok = false;
    bool tooLarge = false;
    HttpRequest::Type type = request->getRequestType();
    if (type == HttpRequest::Type::UNKNOWN || type < HttpRequest::Type::GET || type > HttpRequest::Type::UNKNOWN) {
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "unknown request type");
    } else {
        CURLRaii curl;
        bool set = curl.init(timeouts, request, caFile, &bodySink, &headerSink, errorBuffer);
        const char* data = request->getRequestData();
        long size = static_cast<long>(request->getRequestDataSize());
        switch (type) {
        case HttpRequest::Type::GET: set = set && curl.setOption(CURLOPT_FOLLOWLOCATION, 1L); break;
        case HttpRequest::Type::POST:
            set = set && curl.setOption(CURLOPT_POST, 1L) && curl.setOption(CURLOPT_POSTFIELDS, data ? data : "") &&
                  curl.setOption(CURLOPT_POSTFIELDSIZE, size);
            break;
        case HttpRequest::Type::PUT:
            set = set && curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT") &&
                  curl.setOption(CURLOPT_POSTFIELDS, data ? data : "") && curl.setOption(CURLOPT_POSTFIELDSIZE, size);
            break;
        case HttpRequest::Type::DELETE:
            set = set && curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE") &&
                  curl.setOption(CURLOPT_FOLLOWLOCATION, 1L);
            break;
        default: set = false; break;
        }
        if (!set) {
            if (!errorBuffer[0]) std::snprintf(errorBuffer, CURL_ERROR_SIZE, "the transport refused an option");
        } else {
            CURLcode rc = CURLE_OK;
            ok = curl.perform(&responseCode, errorBuffer, &rc);
            tooLarge = bodySink.overflowed || headerSink.overflowed || rc == CURLE_FILESIZE_EXCEEDED;
            // The server did answer: its status tells a refused reply from one never received.
            if (tooLarge && curl.status() > 0)
                responseCode = curl.status();
        }
    }
    if (tooLarge) {
        // What came of a reply the reader would refuse anyway is not kept.
        ok = false;
        std::vector<char>().swap(body);
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "the reply %s is larger than %zu bytes; the transfer was stopped",
            headerSink.overflowed ? "header" : "body", headerSink.overflowed ? headerSink.limit : bodySink.limit);
        log("HttpClient: %s: %s", addressForLog(request->getUrl()).c_str(), errorBuffer);
    }
    response->setResponseCode(responseCode);
    response->setResponseData(&body);
    response->setResponseHeader(&header);
    response->setSucceed(ok);
    response->setTooLarge(tooLarge);
    if (!ok) response->setErrorBuffer(errorBuffer);
}

}  // namespace

HttpClient::MainThreadPoster HttpClient::posterFor(Scheduler* scheduler) {
    if (!scheduler) return MainThreadPoster();
    return [scheduler](const std::function<void()>& f) { scheduler->performFunctionInMainThread(f); };
}

HttpClient* HttpClient::getInstance() {
    if (!s_pHttpClient) s_pHttpClient = new HttpClient();
    return s_pHttpClient;
}

void HttpClient::destroyInstance() {
    delete s_pHttpClient;
    s_pHttpClient = nullptr;
}

HttpClient::HttpClient() {
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    state().needQuit = true;
    {
        std::lock_guard<std::mutex> lock(state().sleepMutex);
        state().sleepCondition.notify_one();
    }
    if (state().worker.joinable())
        state().worker.join();
    // This runs on the main thread: what is still queued is released here, without
    // callbacks.
    std::deque<HttpResponse*>* requests = nullptr;
    std::deque<HttpResponse*>* responses = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().requestQueueMutex);
        requests = state().requestQueue;
        state().requestQueue = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(state().responseQueueMutex);
        responses = state().responseQueue;
        state().responseQueue = nullptr;
    }
    for (auto* q : {requests, responses}) {
        if (!q) continue;
        for (HttpResponse* r : *q) r->release();
        delete q;
    }
    if (s_pHttpClient == this) s_pHttpClient = nullptr;
}

void HttpClient::setSSLVerification(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(state().requestQueueMutex);
    state().caFile = caFile;
}

std::string HttpClient::getSSLVerification() const {
    std::lock_guard<std::mutex> lock(state().requestQueueMutex);
    return state().caFile;
}

HttpClient::MainThreadPoster HttpClient::mainThreadPoster() const {
    if (_poster) return _poster;
    return posterFor(Director::getInstance()->getScheduler());
}

bool HttpClient::lazyInitThreadSemphore() {
    {
        std::lock_guard<std::mutex> lock(state().requestQueueMutex);
        if (state().requestQueue)
            return true;
        state().requestQueue = new std::deque<HttpResponse*>();
    }
    {
        std::lock_guard<std::mutex> lock(state().responseQueueMutex);
        state().responseQueue = new std::deque<HttpResponse*>();
    }
    state().needQuit = false;
    // The scheduler is looked up here, on the main thread, once for the worker's life.
    state().worker = std::thread(&HttpClient::networkThread, this, mainThreadPoster());
    return true;
}

void HttpClient::send(HttpRequest* request) {
    if (!lazyInitThreadSemphore() || !request) return;
    // The response is made here, on the main thread, so the worker constructs no
    // reference-counted object; it takes over the reference retained for the request.
    request->retain();
    HttpResponse* pending = new HttpResponse(request);
    {
        std::lock_guard<std::mutex> lock(state().requestQueueMutex);
        state().requestQueue->push_back(pending);
    }
    // Notifying under the sleep mutex: the worker cannot be between its check of the
    // queue and its wait, so the wake-up is never lost.
    std::lock_guard<std::mutex> lock(state().sleepMutex);
    state().sleepCondition.notify_one();
}

namespace {

// The client's limits, or the request's own for the whole transfer (connecting no longer than that).
Timeouts transferLimits(long connectMs, long readMs, const HttpRequest* request)
{
    const long own = request ? request->getTimeoutMs() : 0;
    if (own <= 0)
        return {connectMs, readMs};
    return {std::min(connectMs, own), own};
}

} // namespace

RefPtr<HttpResponse> HttpClient::sendSynchronously(HttpRequest* request, long timeoutMs)
{
    if (!request)
        return nullptr;
    request->retain(); // taken over by the response
    RefPtr<HttpResponse> response(new HttpResponse(request));
    response->release();
    const long limit = timeoutMs > 0 ? timeoutMs : 1;
    // This thread's own error text: the worker may be writing its own at the same time.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    processResponse(
        {std::min(getTimeoutForConnectMs(), limit), limit}, response.get(), getSSLVerification(), errorBuffer);
    return response;
}

void HttpClient::networkThread(MainThreadPoster poster) {
    if (!poster) log("HttpClient: no main-thread scheduler; responses will not be delivered");
    for (;;) {
        HttpResponse* response = nullptr;
        std::string caFile;
        {
            std::lock_guard<std::mutex> lock(state().requestQueueMutex);
            if (state().needQuit)
                break;
            if (!state().requestQueue->empty()) {
                response = state().requestQueue->front();
                state().requestQueue->pop_front();
                caFile = state().caFile;
            }
        }
        if (!response) {
            std::unique_lock<std::mutex> sleep(state().sleepMutex);
            state().sleepCondition.wait(sleep, [] {
                std::lock_guard<std::mutex> lock(state().requestQueueMutex);
                return state().needQuit || !state().requestQueue->empty();
            });
            continue;
        }
        processResponse(transferLimits(getTimeoutForConnectMs(), getTimeoutForReadMs(), response->getHttpRequest()),
            response, caFile, state().errorBuffer);
        {
            std::lock_guard<std::mutex> lock(state().responseQueueMutex);
            state().responseQueue->push_back(response);
        }
        if (poster) poster([] {
            if (s_pHttpClient) s_pHttpClient->dispatchResponseCallbacks();
        });
    }
}

void HttpClient::dispatchResponseCallbacks() {
    HttpResponse* response = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().responseQueueMutex);
        if (!state().responseQueue || state().responseQueue->empty())
            return;
        response = state().responseQueue->front();
        state().responseQueue->pop_front();
    }
    HttpRequest* request = response->getHttpRequest();
    if (request->getCallback()) {
        request->getCallback()(this, response);
    } else if (request->getTarget() && request->getSelector()) {
        (request->getTarget()->*request->getSelector())(this, response);
    }
    response->release();
}

}  // namespace network
}  // namespace e2d
