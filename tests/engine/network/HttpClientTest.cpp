/*
 * Drives HttpClient against servers that run inside the test process on the loopback address. The
 * fixture starts an HTTP server with fixed routes, gives the client a main-thread queue to post
 * callbacks to, and copies what each callback saw into a list the tests compare by index. That
 * comparison leans on the client answering queued requests in the order they were sent, and
 * callbacks arrive only while a test runs the queue. Tests of synchronous requests look at the
 * returned response instead. Later tests leave the fixture behind: one feeds the client damaged
 * replies from a raw socket server, the other lets a child process exit with the client still
 * alive.
 */
#include "network/HttpClient.h"
#include "../platform/DeathTestFolder.h"
#include "../platform/TempFolder.h"
#include "harness/LoopbackHttp.h"
#include "harness/TestCertificates.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace {

using e2d::network::HttpClient;
using e2d::network::HttpRequest;
using e2d::network::HttpResponse;

// What a callback saw, copied out of the response.
struct Outcome {
    // The request's tag, so that a test can tell which request an outcome belongs to.
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body, header, error;
    // Compares the callback's thread with the one that built the fixture.
    bool onMainThread = false;
};

// Each test gets a new server and a new client. Callbacks capture the fixture, so the client has
// to be destroyed in TearDown, while the fixture's members still exist.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello", "text/plain");
        });
        // The status to answer with is taken from the path: /status/404 answers 404 with the body
        // "status 404".
        server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        // Sends back what the server received, so the test can check the request as it went over
        // the wire. A header that was not sent reads as an empty string, which sets "len=" (no
        // Content-Length) apart from "len=0".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " [" + req.body + "] len=" + req.get_header_value("Content-Length") +
                                " custom=" + req.get_header_value("X-Custom"),
                            "text/plain");
        };
        server.routes().Post("/echo", echo);
        server.routes().Put("/echo", echo);
        server.routes().Delete("/echo", echo);
        server.routes().Get("/echo", echo);
        server.routes().Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Holds the reply until TearDown sets slowReleased, or for 20 seconds at most. A client
        // limit well below that is what ends the transfer in the tests that use it.
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(slowMutex);
            slowCv.wait_for(lock, std::chrono::seconds(20), [this] { return slowReleased; });
            res.set_content("late", "text/plain");
        });
        // 3 MiB announced with its length, the same sent in chunks, and chunks without end.
        server.routes().Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3u << 20, 'x'), "text/plain");
        });
        // Builds a handler that sends pieces of 64 KiB until offset, the count of bytes already
        // sent, reaches total. For 3 MiB that is 48 pieces exactly, so the body has no overshoot.
        // A total of 0 never meets the condition, and the reply goes on until the client hangs up.
        auto chunks = [](size_t total) {
            return [total](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    if (total && offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(64u << 10, 'y');
                    // A failed write returns false, which ends the endless reply once the client
                    // has closed the connection.
                    return sink.write(piece.data(), piece.size());
                });
            };
        };
        server.routes().Get("/chunked", chunks(3u << 20));
        server.routes().Get("/endless", chunks(0));
        ASSERT_TRUE(server.start());

        client = HttpClient::getInstance();
        client->setMainThreadPoster(main.poster());
        client->setTimeoutsInMillisecondsForTesting(5000, 10000);
    }

    // The held /slow handler is let go first, so that stopping the server need not sit out the
    // rest of its 20 seconds. The client goes before the server and before the fixture members its
    // callbacks write to.
    void TearDown() override {
        {
            // The flag changes under the mutex the handler waits with; otherwise the handler could
            // test it, miss the notification and sleep on.
            std::lock_guard<std::mutex> lock(slowMutex);
            slowReleased = true;
        }
        slowCv.notify_all();
        HttpClient::destroyInstance();
        server.stop();
    }

    std::string url(const std::string& path) const { return server.url(path); }

    // Returns a request that carries the caller's one reference, which send() or an explicit
    // release() has to give back. Its callback copies the response into outcomes, because the
    // response and its request may be gone once the callback returns.
    HttpRequest* request(HttpRequest::Type type, const std::string& path, const std::string& tag) {
        HttpRequest* r = new HttpRequest();
        r->setRequestType(type);
        // A path that begins with "http" is taken as a whole address, as the closed port and the
        // TLS servers need; others go through url(). The temporary string lives until setUrl
        // returns.
        r->setUrl(path.rfind("http", 0) == 0 ? path.c_str() : url(path).c_str());
        r->setTag(tag.c_str());
        r->setResponseCallback([this](HttpClient* c, HttpResponse* resp) {
            EXPECT_EQ(c, client);
            Outcome o;
            o.tag = resp->getHttpRequest()->getTag();
            o.succeed = resp->isSucceed();
            o.code = resp->getResponseCode();
            // The body is copied by its range, so zero bytes in it would survive; the error text
            // is read as a C string.
            o.body.assign(resp->getResponseData()->begin(), resp->getResponseData()->end());
            o.header.assign(resp->getResponseHeader()->begin(), resp->getResponseHeader()->end());
            o.error = resp->getErrorBuffer();
            o.onMainThread = std::this_thread::get_id() == mainId;
            // The list has no lock: it relies on callbacks running on the main thread, which
            // onMainThread records.
            outcomes.push_back(o);
        });
        return r;
    }

    // Sends and drops the caller's reference at once, as the game does.
    void send(HttpRequest* r) {
        // The client takes a reference of its own in send, so the request outlives the release
        // below. The caller must not touch the pointer afterwards.
        client->send(r);
        r->release();
    }

    // Runs the main-thread queue until at least count callbacks have come. Tests assert the result
    // before they index outcomes, since a shorter list would be read past its end.
    bool waitFor(size_t count) {
        return main.runUntil([&] { return outcomes.size() >= count; });
    }

    e2dtest::LoopbackHttpServer server;
    std::mutex slowMutex;
    std::condition_variable slowCv;
    bool slowReleased = false;

    e2dtest::MainThreadQueue main;
    HttpClient* client = nullptr;
    // Taken while the fixture is built, on the thread that also runs the test body.
    std::thread::id mainId = std::this_thread::get_id();
    std::vector<Outcome> outcomes;
};

// The rows sit on both sides of the limits: 299 is the last status that counts as success and 300
// the first that does not. All requests are queued before any callback runs, and outcome i belongs
// to row i.
TEST_F(HttpClientTest, StatusCodesDecideSuccess) {
    const struct {
        int status;
        bool succeed;
    } table[] = {{200, true}, {204, true}, {299, true}, {300, false}, {404, false}, {500, false}};
    for (const auto& c : table) send(request(HttpRequest::Type::GET, "/status/" + std::to_string(c.status), "s"));
    ASSERT_TRUE(waitFor(std::size(table)));
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(outcomes[i].code, table[i].status);
        EXPECT_EQ(outcomes[i].succeed, table[i].succeed) << table[i].status;
        EXPECT_TRUE(outcomes[i].onMainThread);
    }
    // A failure by status keeps the body the server sent; the error text starts empty.
    EXPECT_EQ(outcomes[4].body, "status 404");
    EXPECT_EQ(outcomes[4].error, "");
}

// A body of exactly the bound is accepted, as 3 MiB under a bound of 3 MiB and the 5 bytes of
// "hello" under 5 show; only a larger one is stopped. The bound has to work with an announced
// length, with chunks, and with a reply that never ends. A stopped transfer hands over no partial
// body.
TEST_F(HttpClientTest, ARepliesBoundStopsTheTransferPastIt)
{
    const size_t mib = 1u << 20;
    const struct {
        const char* path;
        size_t bound;
        bool succeed;
        size_t bodyBytes;
    } table[] = {
        {"/large", mib, false, 0},
        {"/chunked", mib, false, 0},
        {"/endless", mib, false, 0},
        {"/large", 3 * mib, true, 3 * mib},
        {"/chunked", 0, true, 3 * mib}, // the client's own bound is far larger
        {"/hello", 5, true, 5},
    };
    for (const auto& c : table) {
        HttpRequest* r = request(HttpRequest::Type::GET, c.path, c.path);
        // A bound of 0 sets none for this request and leaves the client's own in force.
        r->setMaxReplyBytes(c.bound);
        send(r);
    }
    ASSERT_TRUE(waitFor(std::size(table)));
    for (size_t i = 0; i < std::size(table); ++i) {
        const auto& c = table[i];
        EXPECT_EQ(outcomes[i].succeed, c.succeed) << i << " " << c.path;
        EXPECT_EQ(outcomes[i].body.size(), c.bodyBytes) << i << " " << c.path;
        if (!c.succeed) {
            // The number in the text is 1 << 20, the bound of every failing row; a failing row
            // with another bound would need its own text.
            EXPECT_EQ(outcomes[i].error, "the reply body is larger than 1048576 bytes; the transfer was stopped") << i;
            // The status line was read before the body grew too large, so the code stays 200
            // although the request failed. Success therefore cannot be judged by the code alone.
            EXPECT_EQ(outcomes[i].code, 200) << i;
        }
    }
}

// Checks each method by what the server echoes. An empty POST still announces a length of 0, while
// DELETE sends no Content-Length at all.
TEST_F(HttpClientTest, MethodsBodiesAndHeaders) {
    HttpRequest* post = request(HttpRequest::Type::POST, "/echo", "post");
    // The length is passed separately: {"a":1} is 7 bytes, without the terminating zero.
    post->setRequestData("{\"a\":1}", 7);
    post->setHeaders({"X-Custom: one", "Content-Type: application/json"});
    send(post);
    send(request(HttpRequest::Type::POST, "/echo", "empty post"));
    HttpRequest* put = request(HttpRequest::Type::PUT, "/echo", "put");
    put->setRequestData("abc", 3);
    send(put);
    send(request(HttpRequest::Type::DELETE, "/echo", "delete"));
    send(request(HttpRequest::Type::GET, "/hello", "get"));
    send(request(HttpRequest::Type::GET, "/redirect", "redirect"));
    ASSERT_TRUE(waitFor(6));
    const struct {
        const char* tag;
        const char* body;
    } expected[] = {
        {"post", "POST [{\"a\":1}] len=7 custom=one"},
        {"empty post", "POST [] len=0 custom="},
        {"put", "PUT [abc] len=3 custom="},
        {"delete", "DELETE [] len= custom="},
        {"get", "hello"},
        {"redirect", "hello"},  // GET follows redirects
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Callbacks arrive in the order the requests were sent.
        EXPECT_EQ(outcomes[i].tag, expected[i].tag);
        EXPECT_TRUE(outcomes[i].succeed) << expected[i].tag;
        EXPECT_EQ(outcomes[i].body, expected[i].body);
    }
    // The header text holds the status line as well as the header fields.
    EXPECT_NE(outcomes[4].header.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_NE(outcomes[4].header.find("X-Test: yes"), std::string::npos);
}

// The first four requests end without an HTTP status and must report -1 with a reason. The fifth
// gets a real 404, to show that its error text starts afresh.
TEST_F(HttpClientTest, TransportFailuresCarryMinusOneAndAnErrorText) {
    // A port that nothing listens on any more.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system for a free one; getsockname then tells which it was.
    // Closing the socket leaves a port number where a connection is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t len = sizeof(addr);
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    // The 300 ms limit ends the /slow request, whose handler would hold the reply far longer.
    client->setTimeoutsInMillisecondsForTesting(5000, 300);
    send(request(HttpRequest::Type::GET, closed, "refused"));
    send(request(HttpRequest::Type::GET, "/slow", "timeout"));
    send(request(HttpRequest::Type::GET, "file:///etc/hostname", "file"));
    // The address is one the server answers, so the failure comes from the request type alone.
    send(request(HttpRequest::Type::UNKNOWN, "/hello", "unknown"));
    send(request(HttpRequest::Type::GET, "/status/404", "404"));
    ASSERT_TRUE(waitFor(5));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(outcomes[i].succeed) << outcomes[i].tag;
        EXPECT_EQ(outcomes[i].code, -1) << outcomes[i].tag;
        EXPECT_FALSE(outcomes[i].error.empty()) << outcomes[i].tag;
    }
    EXPECT_TRUE(outcomes[2].body.empty());
    // The error text of the earlier failures does not linger into a status failure.
    EXPECT_EQ(outcomes[4].code, 404);
    EXPECT_EQ(outcomes[4].error, "");
}

// Receiver for the selector form of the callback. It is reference counted, because a request keeps
// its target alive until the request itself is destroyed.
class Target : public e2d::Ref {
public:
    void onResponse(HttpClient*, HttpResponse* r) { calls.push_back(r->getHttpRequest()->getTag()); }
    std::vector<std::string> calls;
};

// Reports its own destruction through a flag, which must outlive the request. This shows when the
// last reference went, at a point where the request can no longer be asked for its count.
class TrackedRequest : public HttpRequest {
public:
    explicit TrackedRequest(bool* destroyed) : _destroyed(destroyed) {}
    ~TrackedRequest() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

// Follows the counts through both callback forms. The target starts at 1, goes to 2 with the first
// request and to 3 with the second, and is back at 1 when both requests are gone.
TEST_F(HttpClientTest, CallbackFormsAndReferenceCounts) {
    Target* target = new Target();
    bool destroyed = false;
    TrackedRequest* r = new TrackedRequest(&destroyed);
    r->setRequestType(HttpRequest::Type::GET);
    r->setUrl(url("/hello").c_str());
    r->setTag("selector");
    r->setResponseCallback(target, E2D_HTTPRESPONSE_SELECTOR(Target::onResponse));
    EXPECT_EQ(target->getReferenceCount(), 2u);  // the request holds the target
    client->send(r);
    // One reference is the caller's, the other is held on the client's side until the callback has
    // run.
    EXPECT_EQ(r->getReferenceCount(), 2u);
    r->release();
    // No race with the worker: the callback waits in the main-thread queue, which has not been run
    // yet, and the request lives at least until then.
    EXPECT_FALSE(destroyed);

    // Both forms set: only the function object runs.
    HttpRequest* both = request(HttpRequest::Type::GET, "/hello", "both");
    both->setResponseCallback(target, E2D_HTTPRESPONSE_SELECTOR(Target::onResponse));
    send(both);
    send(request(HttpRequest::Type::GET, "/hello", "last"));
    client->send(nullptr);  // ignored

    // Three requests but two outcomes: the first one answers to target, not to the fixture's
    // function object. Because callbacks keep the sending order, it has finished by the time the
    // other two are counted.
    ASSERT_TRUE(main.runUntil([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(destroyed);  // released right after its callback
    EXPECT_EQ(target->calls, std::vector<std::string>{"selector"});
    EXPECT_EQ(outcomes[0].tag, "both");
    EXPECT_EQ(outcomes[1].tag, "last");
    EXPECT_EQ(target->getReferenceCount(), 1u);  // both requests gave it back
    target->release();
}

// Destroying the client has to drop its references to requests whose callbacks never ran, and must
// not run those callbacks on the way.
TEST_F(HttpClientTest, UndeliveredResponsesAreReleasedWithTheClient) {
    bool destroyed[3] = {false, false, false};
    // By reference, so that each request gets the address of its own array element and not of a
    // loop copy.
    for (bool& d : destroyed) {
        TrackedRequest* r = new TrackedRequest(&d);
        r->setRequestType(HttpRequest::Type::GET);
        r->setUrl(url("/hello").c_str());
        r->setResponseCallback([](HttpClient*, HttpResponse*) { ADD_FAILURE() << "no callback expected"; });
        client->send(r);
        r->release();
    }
    HttpClient::destroyInstance();  // nothing was ticked: every response is still queued
    // The flags are read right after destroyInstance returns, so the release has to be complete by
    // then and not left to a later tick.
    for (bool d : destroyed) EXPECT_TRUE(d);
    client = HttpClient::getInstance();  // for TearDown
}

// A server is accepted only if its certificate is signed by the trusted authority and also names
// the host in the address. Each failing row breaks one of the two conditions and keeps the other.
TEST_F(HttpClientTest, ServerCertificatesAreVerified) {
    e2dtest::TempFolder dir;
    e2dtest::TestCertificates good, otherCa, wrongHost;
    ASSERT_TRUE(e2dtest::makeTestCertificates(dir.path(), "good", "IP:127.0.0.1,DNS:localhost", &good));
    ASSERT_TRUE(e2dtest::makeTestCertificates(dir.path(), "other", "IP:127.0.0.1", &otherCa));
    // The certificate names only elsewhere.test, so it does not cover the loopback server even
    // when its own authority is trusted.
    ASSERT_TRUE(e2dtest::makeTestCertificates(dir.path(), "host", "DNS:elsewhere.test", &wrongHost));

    const struct {
        const e2dtest::TestCertificates* served;
        std::string trusted;
        bool succeed;
    } table[] = {
        {&good, good.caFile, true},
        {&good, otherCa.caFile, false},      // signed by an authority the client does not trust
        {&wrongHost, wrongHost.caFile, false},  // trusted, but made out for another host
    };
    for (const auto& c : table) {
        e2dtest::LoopbackHttpServer tls(c.served->certFile, c.served->keyFile);
        ASSERT_TRUE(tls.ok());
        tls.routes().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        ASSERT_TRUE(tls.start());

        // A new client for each row keeps settings and connections of the row before from deciding
        // this one. The poster and the limits are set again on the new instance.
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
        client->setMainThreadPoster(main.poster());
        client->setTimeoutsInMillisecondsForTesting(5000, 10000);
        client->setSSLVerification(c.trusted);
        // Outcomes of earlier rows stay in the list, so the wait is for one more than there were.
        size_t before = outcomes.size();
        send(request(HttpRequest::Type::GET, tls.url("/secure"), "tls"));
        ASSERT_TRUE(waitFor(before + 1));
        const Outcome& o = outcomes.back();
        EXPECT_EQ(o.succeed, c.succeed) << c.trusted;
        if (c.succeed) {
            EXPECT_EQ(o.code, 200);
            EXPECT_EQ(o.body, "secret");
        } else {
            // The connection fails before any HTTP exchange, so there is no status and none of the
            // "secret" body.
            EXPECT_EQ(o.code, -1);
            EXPECT_FALSE(o.error.empty());
            EXPECT_TRUE(o.body.empty());
        }
        tls.stop();
    }
}

// sendSynchronously hands the response back to the caller, and the main-thread queue need not run
// for it. The callback that request() installs stays unused.
TEST_F(HttpClientTest, SynchronousRequestsAnswerOnTheCallingThread)
{
    HttpRequest* hello = request(HttpRequest::Type::GET, "/hello", "sync");
    e2d::RefPtr<HttpResponse> answer = client->sendSynchronously(hello, 5000);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isSucceed());
    EXPECT_EQ(answer->getResponseCode(), 200);
    EXPECT_EQ(std::string(answer->getResponseData()->begin(), answer->getResponseData()->end()), "hello");
    EXPECT_EQ(answer->getHttpRequest(), hello);
    EXPECT_EQ(hello->getReferenceCount(), 2u); // the caller's and the response's
    // Dropping the response gives its reference to the request back, which takes the count from 2
    // to 1.
    answer = nullptr;
    EXPECT_EQ(hello->getReferenceCount(), 1u);
    hello->release();

    // A queued request and a synchronous one at the same time: each gets its own answer.
    HttpRequest* post = request(HttpRequest::Type::POST, "/echo", "sync post");
    post->setRequestData("abc", 3);
    // Not waited for here: its callback stays in the queue until waitFor runs it, after the
    // synchronous answer has been checked.
    send(request(HttpRequest::Type::GET, "/hello", "queued"));
    answer = client->sendSynchronously(post, 5000);
    post->release();
    ASSERT_TRUE(answer);
    EXPECT_EQ(
        std::string(answer->getResponseData()->begin(), answer->getResponseData()->end()), "POST [abc] len=3 custom=");
    ASSERT_TRUE(waitFor(1));
    ASSERT_EQ(outcomes.size(), 1u); // the synchronous requests never call back
    EXPECT_EQ(outcomes[0].tag, "queued");

    // With no request there is no response either: the result is empty, not a failed response.
    EXPECT_FALSE(client->sendSynchronously(nullptr, 1000));
}

// A failed synchronous request still returns a response, so callers look at isSucceed and not only
// at whether the pointer is set.
TEST_F(HttpClientTest, SynchronousFailuresAndTimeOutsAnswerUnsuccessful)
{
    // The client's own limits are long; the call's limit bounds the whole transfer.
    client->setTimeoutsInMillisecondsForTesting(60000, 60000);
    const struct {
        const char* path;
        long limitMs;
        long code;
    } table[] = {
        {"/slow", 300, -1}, // held past the limit
        {"/status/404", 5000, 404},
        {"file:///etc/hostname", 5000, -1},
    };
    for (const auto& c : table) {
        HttpRequest* r = request(HttpRequest::Type::GET, c.path, "sync");
        e2d::RefPtr<HttpResponse> answer = client->sendSynchronously(r, c.limitMs);
        r->release();
        ASSERT_TRUE(answer) << c.path;
        EXPECT_FALSE(answer->isSucceed()) << c.path;
        EXPECT_EQ(answer->getResponseCode(), c.code) << c.path;
        // Only a code of -1 must come with an error text; for the 404 row the status itself tells
        // what happened.
        if (c.code == -1) {
            EXPECT_FALSE(std::string(answer->getErrorBuffer()).empty()) << c.path;
        }
    }
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(HttpClientTest, ARequestsOwnTimeOutBoundsItsQueuedTransfer)
{
    // The client's limits are long: only the first request's own limit ends its held reply,
    // and the request after it still runs under the client's limits.
    client->setTimeoutsInMillisecondsForTesting(60000, 60000);
    HttpRequest* held = request(HttpRequest::Type::GET, "/slow", "own limit");
    // 300 ms is far below both the client's 60 seconds and the 20 seconds the handler holds the
    // reply, so only this limit can end the request in time.
    held->setTimeoutMs(300);
    send(held);
    HttpRequest* plain = request(HttpRequest::Type::GET, "/hello", "client limits");
    // 0 means the request has no limit of its own.
    EXPECT_EQ(plain->getTimeoutMs(), 0);
    send(plain);
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(outcomes[0].tag, "own limit");
    EXPECT_FALSE(outcomes[0].succeed);
    EXPECT_EQ(outcomes[0].code, -1);
    EXPECT_EQ(outcomes[1].tag, "client limits");
    EXPECT_TRUE(outcomes[1].succeed);
}

// Unlike the queued test, both rows use one client: the second setSSLVerification has to take
// effect on it. The row that succeeds comes first, so a connection or setting kept from it would
// show as a wrong success.
TEST_F(HttpClientTest, SynchronousRequestsVerifyServerCertificates)
{
    e2dtest::TempFolder dir;
    e2dtest::TestCertificates good, otherCa;
    ASSERT_TRUE(e2dtest::makeTestCertificates(dir.path(), "good", "IP:127.0.0.1", &good));
    ASSERT_TRUE(e2dtest::makeTestCertificates(dir.path(), "other", "IP:127.0.0.1", &otherCa));
    e2dtest::LoopbackHttpServer tls(good.certFile, good.keyFile);
    ASSERT_TRUE(tls.ok());
    tls.routes().Get(
        "/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    ASSERT_TRUE(tls.start());
    // Both pairs must have the same type, string and bool, for the list in braces to be deduced.
    for (const auto& [trusted, succeed] : {std::make_pair(good.caFile, true), std::make_pair(otherCa.caFile, false)}) {
        client->setSSLVerification(trusted);
        HttpRequest* r = request(HttpRequest::Type::GET, tls.url("/secure"), "sync tls");
        e2d::RefPtr<HttpResponse> answer = client->sendSynchronously(r, 5000);
        r->release();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isSucceed(), succeed) << trusted;
        EXPECT_EQ(
            std::string(answer->getResponseData()->begin(), answer->getResponseData()->end()), succeed ? "secret" : "");
    }
    tls.stop();
}

}  // namespace

namespace {

// A bare TCP server on 127.0.0.1 that answers the n-th connection with the n-th reply
// (cycling) verbatim and closes it: malformed replies reach the client exactly as made.
// A followed redirect takes a connection of its own, so the count is not one per request.
class RawReplyServer {
public:
    // If the socket cannot be bound or listened on, the port stays 0 and no thread starts, so
    // users check port() first. The thread starts last, when the descriptor, port and replies are
    // all in place.
    explicit RawReplyServer(std::vector<std::string> replies) : _replies(std::move(replies)) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(_fd, 16) != 0) return;
        socklen_t len = sizeof(addr);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    // The flag is set before the wake-up, so the loop does not go round again. The descriptor is
    // closed only after the join, because the thread may still be using it in accept.
    ~RawReplyServer() {
        _stop = true;
        shutdown(_fd, SHUT_RDWR);  // wakes the accept
        if (_thread.joinable()) _thread.join();
        close(_fd);
    }
    int port() const { return _port; }

private:
    // Handles one connection at a time on the server's own thread, until accept fails or _stop is
    // set.
    void serve() {
        for (size_t i = 0; !_stop; ++i) {
            // With 300 replies, connection 300 gets reply 0 again, so extra connections made by
            // redirects still find an answer.
            const std::string& reply = _replies[i % _replies.size()];
            int c = accept(_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[4096];
            // The request is read up to its blank line before answering: closing a socket with
            // unread input can reset the connection and cost the client the reply. The size limit
            // ends a request that never sends a blank line.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                ssize_t n = recv(c, buf, sizeof(buf), 0);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            size_t off = 0;
            while (off < reply.size()) {
                // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
                // client that has already hung up into an error return; the default SIGPIPE would
                // end the whole test process.
                ssize_t n = ::send(c, reply.data() + off, reply.size() - off, MSG_NOSIGNAL);
                if (n <= 0) break;
                off += size_t(n);
            }
            shutdown(c, SHUT_RDWR);
            close(c);
        }
    }

    std::vector<std::string> _replies;
    // Written by the destructor's thread and read by the serving thread.
    std::atomic<bool> _stop{false};
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
};

// Damages three well-formed replies (with a length, chunked, and a redirect) and requires a
// callback for every request, whatever the reply has become.
TEST(HttpClientReplies, FuzzedRepliesAlwaysReachTheCallback) {
    const std::string seeds[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nX-A: b\r\n\r\nhello world",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
        "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n",
    };
    // The fixed seed makes the damage repeat, so a failure can be reproduced.
    std::mt19937 rng(31337);
    std::vector<std::string> replies;
    const int kCount = 300;
    for (int i = 0; i < kCount; ++i) {
        std::string r = seeds[i % 3];
        // One to three edits. The loop stops once the reply is empty, since the edits take a
        // remainder by its size.
        for (int e = 0, n = 1 + rng() % 3; e < n && !r.empty(); ++e) {
            switch (rng() % 4) {
            case 0: r[rng() % r.size()] = static_cast<char>(rng()); break;
            case 1: r.resize(rng() % r.size()); break;
            // A run of one to eight equal digits; inside a length it makes a wrong number, as "99"
            // before 11 gives 9911.
            case 2: r.insert(rng() % r.size(), std::string(1 + rng() % 8, static_cast<char>('0' + rng() % 10))); break;
            default: r.erase(rng() % r.size(), 1 + rng() % 4); break;
            }
        }
        replies.push_back(r);
    }
    RawReplyServer server(replies);
    ASSERT_GT(server.port(), 0);

    e2dtest::MainThreadQueue main;
    HttpClient* client = HttpClient::getInstance();
    client->setMainThreadPoster(main.poster());
    client->setTimeoutsInMillisecondsForTesting(5000, 5000);
    int called = 0;
    for (int i = 0; i < kCount; ++i) {
        HttpRequest* r = new HttpRequest();
        r->setRequestType(HttpRequest::Type::GET);
        // A fixed path with no redirect target that the server would answer.
        r->setUrl(("http://127.0.0.1:" + std::to_string(server.port()) + "/f").c_str());
        r->setResponseCallback([&called](HttpClient*, HttpResponse* resp) {
            ++called;
            if (resp->isSucceed()) {
                EXPECT_GE(resp->getResponseCode(), 200);
                EXPECT_LE(resp->getResponseCode(), 299);
            } else {
                // A reply stopped past its bound keeps the status that was read, and says why.
                const bool stopped = std::string(resp->getErrorBuffer()).find("is larger than") != std::string::npos;
                // A failure has to be explained by one of these: no usable status, a status
                // outside 200 to 299, or a transfer stopped by its bound.
                EXPECT_TRUE(resp->getResponseCode() == -1 || resp->getResponseCode() < 200 ||
                    resp->getResponseCode() > 299 || stopped);
            }
            // The seeds are under 100 bytes and three edits add at most 3 x 8 = 24, so a body past
            // this limit would hold data the server never sent.
            EXPECT_LE(resp->getResponseData()->size(), 4096u);
        });
        client->send(r);
        r->release();
    }
    // One lost callback keeps the count below 300, and the condition never comes true.
    EXPECT_TRUE(main.runUntil([&] { return called == kCount; }));
    // Done while called and the queue still exist, as the callbacks and the poster refer to them.
    HttpClient::destroyInstance();
}

// Nothing destroys the client when the game ends (its main ends with std::exit), so a
// process that used the client must still exit normally, worker and all. The process
// under test is a child: a fault shows as an abort there, not here.
TEST(HttpClientExit, AProcessThatSentARequestExitsCleanly)
{
    // Has to come before EXPECT_EXIT, since it selects the style in which the child starts the
    // test again from its beginning.
    e2dtest::ThreadsafeDeathTests deaths;
    // The child's exit code tells what went wrong: 2 if its server did not start, 3 if no
    // successful answer came. std::exit does not run the destructors of the block's locals, so the
    // server is stopped by hand, and the client is left alive on purpose.
    EXPECT_EXIT(
        {
            e2dtest::LoopbackHttpServer server;
            server.routes().Get("/hello",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
            if (!server.start())
                std::exit(2);
            e2dtest::MainThreadQueue main;
            HttpClient* client = HttpClient::getInstance();
            client->setMainThreadPoster(main.poster());
            client->setTimeoutsInMillisecondsForTesting(5000, 5000);
            bool answered = false;
            HttpRequest* r = new HttpRequest();
            r->setRequestType(HttpRequest::Type::GET);
            r->setUrl(server.url("/hello").c_str());
            r->setResponseCallback([&answered](HttpClient*, HttpResponse* resp) { answered = resp->isSucceed(); });
            client->send(r);
            r->release();
            const bool ok = main.runUntil([&] { return answered; });
            server.stop();
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
