#pragma once
// One HTTP request: type, URL, body, header lines, a tag for the caller and the callback
// that receives the response on the main thread.
#include "base/Ref.h"
#include "base/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2d {
namespace network {

class HttpClient;
class HttpResponse;

typedef std::function<void(HttpClient* client, HttpResponse* response)> HttpRequestCallback;
typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define E2D_HTTPRESPONSE_SELECTOR(_SELECTOR) static_cast<e2d::network::SEL_HttpResponse>(&_SELECTOR)

class HttpRequest : public Ref {
public:
    enum class Type : int32_t {
        GET = 0,
        POST = 1,
        PUT = 2,
        DELETE = 3,
        UNKNOWN = 4,
    };

    HttpRequest() = default;
    ~HttpRequest() override = default;

    void setRequestType(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }

    void setUrl(const char* url) { _url = url ? url : ""; }
    const char* getUrl() const { return _url.c_str(); }

    // The body of POST and PUT.
    void setRequestData(const char* buffer, size_t len) {
        if (buffer && len) _requestData.assign(buffer, buffer + len);
        else _requestData.clear();
    }
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_requestData.size()); }

    void setTag(const char* tag) { _tag = tag ? tag : ""; }
    const char* getTag() const { return _tag.c_str(); }

    // The target is retained until the request is destroyed (or another target is set).
    void setResponseCallback(Ref* target, SEL_HttpResponse selector)
    {
        _pTarget = target;
        _pSelector = selector;
    }
    void setResponseCallback(const HttpRequestCallback& callback) { _pCallback = callback; }
    Ref* getTarget() const { return _pTarget.get(); }
    SEL_HttpResponse getSelector() const { return _pSelector; }
    const HttpRequestCallback& getCallback() const { return _pCallback; }

    void setUserData(void* userData) { _pUserData = userData; }
    void* getUserData() const { return _pUserData; }

    // Full header lines ("Name: value"), passed on unchanged.
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    // A limit of this request's own for the whole transfer, connecting included; 0 (the
    // default) keeps the client's time-outs.
    void setTimeoutMs(long timeoutMs) { _timeoutMs = timeoutMs > 0 ? timeoutMs : 0; }
    long getTimeoutMs() const { return _timeoutMs; }

    // The largest reply body this request's reader accepts: the transfer stops past it and
    // fails. 0 (the default) keeps the client's own bound.
    void setMaxReplyBytes(size_t bytes) { _maxReplyBytes = bytes; }
    size_t getMaxReplyBytes() const { return _maxReplyBytes; }

private:
    Type _requestType = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    RefPtr<Ref> _pTarget;
    SEL_HttpResponse _pSelector = nullptr;
    HttpRequestCallback _pCallback;
    void* _pUserData = nullptr;
    std::vector<std::string> _headers;
    long _timeoutMs = 0;
    size_t _maxReplyBytes = 0;
};

}  // namespace network
}  // namespace e2d
