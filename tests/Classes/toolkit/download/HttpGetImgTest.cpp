/*
 * Downloads go to an HTTP server on the loopback interface, and each answer comes back through the
 * image handler to a sink object that records it. Answers are posted to a queue standing for the
 * main thread, so nothing arrives until a test runs that queue and waits for a number of records.
 * The handler and the HTTP client are shared by the whole process, so the fixture sets both up
 * before each test and clears them after it. The address check is also tested alone, with a table
 * and with random edits.
 */
#include "toolkit/HttpGetImg.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "harness/LoopbackHttp.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"

namespace {

using e2d::network::HttpClient;
using e2d::network::HttpResponse;

struct Received {
    std::string tag;
    bool succeed = false;
    size_t bytes = 0;
    std::string body;
    bool onMainThread = false;
};

// Stands in for the friend row: keeps what its image handler was given.
class IconSink : public e2d::Ref {
public:
    void onImage(HttpClient*, HttpResponse* response)
    {
        Received r;
        r.tag = response->getHttpRequest()->getTag();
        r.succeed = response->isSucceed();
        r.bytes = response->getResponseData()->size();
        // Short bodies are kept for comparison by content; for larger ones, such as those of the
        // size cap test, the byte count is enough.
        if (r.bytes <= 64) r.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        r.onMainThread = std::this_thread::get_id() == mainId;
        received.push_back(r);
    }
    std::vector<Received> received;
    // Taken when the sink is built in SetUp, on the thread that later runs the queue in waitFor.
    std::thread::id mainId = std::this_thread::get_id();
};

class HttpGetImgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.routes().Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\x89PNG-icon", "image/png");
        });
        server.routes().Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            const size_t n = std::stoul(req.get_param_value("n"));
            res.set_content(std::string(n, 'x'), "image/png");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        ASSERT_TRUE(server.start());

        // Must be set before the first request, so that answers land in the queue and not on a
        // network thread.
        HttpClient::getInstance()->setMainThreadPoster(main.poster());
        HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 10000);
        HttpGetImg::setImageHandler(E2D_HTTPRESPONSE_SELECTOR(IconSink::onImage));
        sink = new IconSink();
    }

    void TearDown() override
    {
        // The client goes first, while the server, the queue and the sink that its requests use
        // still exist.
        HttpClient::destroyInstance();
        server.stop();
        HttpGetImg::setImageHandler(nullptr);
        // Gives back the reference from new, the one still counted when no request is in flight.
        sink->release();
    }

    std::string url(const std::string& path) const { return server.url(path); }
    bool waitFor(size_t n)
    {
        return main.runUntil([&] { return sink->received.size() >= n; });
    }

    e2dtest::LoopbackHttpServer server;
    e2dtest::MainThreadQueue main;
    IconSink* sink = nullptr;
};

TEST_F(HttpGetImgTest, AnswerReachesTheHandlerWithTheTagTextAndTheTargetHeldMeanwhile)
{
    HttpGetImg::GetHttpImg(sink, url("/icon.png"), 7);
    HttpGetImg::GetHttpImg(sink, url("/icon.png"), -1);
    HttpGetImg::GetHttpImg(sink, url("/missing"), 1);
    // One reference from new plus three requests makes 4; no answer is delivered before waitFor
    // runs the queue.
    EXPECT_EQ(sink->getReferenceCount(), 4u);  // one per request in flight
    ASSERT_TRUE(waitFor(3));
    // The indexes rely on answers arriving in the order of the requests.
    EXPECT_EQ(sink->received[0].tag, "7");
    EXPECT_TRUE(sink->received[0].succeed);
    EXPECT_EQ(sink->received[0].body, "\x89PNG-icon");
    EXPECT_TRUE(sink->received[0].onMainThread);
    EXPECT_EQ(sink->received[1].tag, "-1");
    // A failed download reaches the handler as a failed response.
    EXPECT_EQ(sink->received[2].tag, "1");
    EXPECT_FALSE(sink->received[2].succeed);
    EXPECT_EQ(sink->getReferenceCount(), 1u);
}

TEST_F(HttpGetImgTest, AnswersAboveTheCapArriveFailedAndEmpty)
{
    // The cap itself is still accepted: kMaxImageBytes arrive whole, while one byte more gives a
    // failed response with no data.
    HttpGetImg::GetHttpImg(sink, url("/big?n=" + std::to_string(HttpGetImg::kMaxImageBytes)), 1);
    HttpGetImg::GetHttpImg(sink, url("/big?n=" + std::to_string(HttpGetImg::kMaxImageBytes + 1)), 2);
    ASSERT_TRUE(waitFor(2));
    EXPECT_TRUE(sink->received[0].succeed);
    EXPECT_EQ(sink->received[0].bytes, HttpGetImg::kMaxImageBytes);
    EXPECT_FALSE(sink->received[1].succeed);
    EXPECT_EQ(sink->received[1].bytes, 0u);
}

TEST_F(HttpGetImgTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    const struct {
        std::string url;
        bool fetched;
    } table[] = {
        {url("/icon.png"), true},
        {"HTTPS://example.invalid/a.png", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/a.png", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"http://127.0.0.1/a b.png", false},
        {"http://127.0.0.1/a\n.png", false},
    };
    // Only the check runs here, so no host in the table is contacted.
    for (const auto& c : table) EXPECT_EQ(HttpGetImg::isFetchableUrl(c.url), c.fetched) << c.url;

    // A refused address sends nothing and keeps no reference to the target.
    HttpGetImg::GetHttpImg(sink, "file:///etc/passwd", 1);
    EXPECT_EQ(sink->getReferenceCount(), 1u);
    // Without a handler even a good address takes no reference, so the count stays at 1.
    HttpGetImg::setImageHandler(nullptr);
    HttpGetImg::GetHttpImg(sink, url("/icon.png"), 1);
    EXPECT_EQ(sink->getReferenceCount(), 1u);
}

// Addresses come from the user centre's replies: mutated ones are never a crash, and what
// is accepted always starts with an http or https scheme and holds no blank or control byte.
TEST(HttpGetImgUrls, FuzzedAddresses)
{
    // The fixed seed makes each run try the same 4000 addresses, so a failure can be repeated.
    std::mt19937 random(1234);
    const std::string seeds[] = {"http://a.example/x.png", "https://b.example:8443/p?q=1", "file:///x", ""};
    for (int i = 0; i < 4000; ++i) {
        std::string s = seeds[i % 4];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const char c = static_cast<char>(random() % 256);
            // An empty string can only grow, as a remainder by its size would divide by zero.
            // Otherwise insert, replace and erase are about equally likely.
            if (s.empty() || random() % 3 == 0) s.insert(s.begin() + (s.empty() ? 0 : random() % s.size()), c);
            else if (random() % 2) s[random() % s.size()] = c;
            else s.erase(random() % s.size(), 1);
        }
        if (!HttpGetImg::isFetchableUrl(s)) continue;
        std::string lower;
        for (char c : s.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        EXPECT_TRUE(lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) << s;
        for (char c : s) EXPECT_GT(static_cast<unsigned char>(c), 0x20u) << s;
    }
}

} // namespace
