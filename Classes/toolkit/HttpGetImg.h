#pragma once
// Starts the download of an image by URL through the engine's HTTP client; the answer goes to
// a handler member of the target on the main thread, with the request's tag set to the
// decimal text of the caller's tag. The friend rows fetch their head icons this way.
#include <cstddef>
#include <string>

#include "network/HttpRequest.h"

class HttpGetImg {
public:
    // Larger answers reach the handler as failed responses with no bytes.
    static constexpr std::size_t kMaxImageBytes = 2u << 20;

    // Queues a GET of the URL; the target is retained until its handler has run. A URL that
    // is not http:// or https:// is not fetched (logged); neither is anything while no
    // handler is installed.
    static void GetHttpImg(e2d::Ref* target, const std::string& url, int tag);

    // The member of the target that receives the response. The friend row installs its own
    // image handler; none is installed until it exists.
    static void setImageHandler(e2d::network::SEL_HttpResponse handler);
    static e2d::network::SEL_HttpResponse getImageHandler();

    // Whether the URL names an http or https resource (scheme compared case-insensitively,
    // a host after "//" required).
    static bool isFetchableUrl(const std::string& url);
};
