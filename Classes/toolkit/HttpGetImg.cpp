/*
 * Checks an image address, then sends a GET request whose answer passes a size check before it
 * reaches the handler. The handler is one file-wide pointer shared by every caller. Each request
 * takes the value current when it is built, so a later change affects only later requests. A
 * refused fetch is only logged, and the target hears nothing.
 */
#include "toolkit/HttpGetImg.h"

#include <cctype>
#include <cstdio>

#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"

using e2d::network::HttpClient;
using e2d::network::HttpRequest;
using e2d::network::HttpResponse;

namespace {

e2d::network::SEL_HttpResponse s_imageHandler = nullptr;

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

void HttpGetImg::setImageHandler(e2d::network::SEL_HttpResponse handler) { s_imageHandler = handler; }

e2d::network::SEL_HttpResponse HttpGetImg::getImageHandler() { return s_imageHandler; }

bool HttpGetImg::isFetchableUrl(const std::string& url)
{
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    if (hostStart >= url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;
    // The cast keeps bytes from 0x80 up above 0x20 where char is signed, so UTF-8 text passes.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void HttpGetImg::GetHttpImg(e2d::Ref* target, const std::string& url, int tag)
{
    if (!isFetchableUrl(url)) {
        e2d::log("HttpGetImg: not an http or https address, image not fetched");
        return;
    }
    const e2d::network::SEL_HttpResponse handler = s_imageHandler;
    if (!target || !handler) {
        e2d::log("HttpGetImg: no image handler, image not fetched");
        return;
    }
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url.c_str());
    request->setMaxReplyBytes(kMaxImageBytes);
    // The request holds the target until it is destroyed, after the handler has run.
    request->setResponseCallback(target, handler);
    // Calls the handler itself, with the target and selector read back from the request, so that
    // the size check comes first.
    request->setResponseCallback([](HttpClient* client, HttpResponse* response) {
        HttpRequest* answered = response->getHttpRequest();
        // Exactly 2097152 bytes still pass.
        if (response->getResponseData()->size() > kMaxImageBytes) {
            e2d::log("HttpGetImg: image larger than %u bytes dropped", static_cast<unsigned>(kMaxImageBytes));
            const std::vector<char> none;
            response->setResponseData(&none);
            response->setSucceed(false);
            response->setErrorBuffer("image too large");
        }
        e2d::Ref* owner = answered->getTarget();
        e2d::network::SEL_HttpResponse selector = answered->getSelector();
        if (owner && selector) (owner->*selector)(client, response);
    });
    // The longest int, -2147483648, takes 11 characters and the terminator.
    char tagText[16];
    std::snprintf(tagText, sizeof(tagText), "%d", tag);
    request->setTag(tagText);
    HttpClient::getInstance()->send(request);
    request->release();
}
