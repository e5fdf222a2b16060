#pragma once
// The answer to one HttpRequest. It holds the one reference to its request that
// travelled with it from HttpClient::send, released when the response is destroyed.
#include "base/Ref.h"
#include "network/HttpRequest.h"

#include <string>
#include <vector>

namespace e2d {
namespace network {

class HttpResponse : public Ref {
public:
    // Takes over a reference to `request` that the caller already holds.
    explicit HttpResponse(HttpRequest* request) : _pHttpRequest(request) {}
    ~HttpResponse() override {
        if (_pHttpRequest) _pHttpRequest->release();
    }

    HttpRequest* getHttpRequest() const { return _pHttpRequest; }
    // true for a completed transfer with a status from 200 to 299.
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_responseData; }
    // The raw header lines as received, concatenated.
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    // The HTTP status, or -1 when none was read.
    long getResponseCode() const { return static_cast<long>(_responseCode); }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }
    // The reply was stopped for passing its size limit (isSucceed() is then false).
    bool isTooLarge() const { return _tooLarge; }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseData(const std::vector<char>* data) { _responseData = *data; }
    void setResponseHeader(const std::vector<char>* data) { _responseHeader = *data; }
    void setResponseCode(long long value) { _responseCode = value; }
    void setErrorBuffer(const char* value) { _errorBuffer = value ? value : ""; }
    void setTooLarge(bool value) { _tooLarge = value; }

private:
    HttpRequest* _pHttpRequest;
    bool _succeed = false;
    bool _tooLarge = false;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    long long _responseCode = -1;
    std::string _errorBuffer;
};

}  // namespace network
}  // namespace e2d
