/*
 * Runs HttpRequest against a small local server and checks what its completion signal delivers:
 * status, headers, body, or the reason for failure. A request only starts the transfer; its answer
 * arrives while the scene tree is stepped, so the tests step in a loop with a deadline. Bad input
 * and a busy node are reported at once by the return value of request, without waiting for the
 * signal.
 */
#include "engine/net/http_request.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "engine/scene/scene_tree.h"

#include "local_http_server.h"

namespace {
// The routes fit the limits used below: 4096 bytes exceed the body limit of 100, and /slow answers
// later than the 0.2 timeout.
struct LocalServer : LocalHttpServer {
    LocalServer() {
        route("/hello", {200, "text/plain", "hello body", {"X-Probe: yes"}, 0});
        route("/large", {200, "text/plain", std::string(4096, 'x'), {}, 0});
        route("/slow", {200, "text/plain", "late", {}, 2000});
    }
};

struct Outcome {
    bool done = false;
    int64_t result = -1;
    int64_t code = -1;
    Array headers;
    Bytes body;
};

// Steps the tree until the request reports (bounded, so a lost answer fails instead of hanging).
Outcome run(SceneTree& tree, HttpRequest* req, const String& url) {
    Outcome out;
    req->connect("request_completed", Callable([&out](const Array& a) {
                     out.done = true;
                     out.result = a.get(0).to_int();
                     out.code = a.get(1).to_int();
                     out.headers = a.get(2).as_array();
                     out.body = a.get(3).as_bytes();
                 }));
    EXPECT_EQ(req->request(url), HttpRequest::OK);
    // One node carries one transfer at a time: the second call is refused and must not disturb the
    // first, whose answer is awaited below.
    EXPECT_EQ(req->request(url), HttpRequest::ERR_BUSY);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out.done && std::chrono::steady_clock::now() < deadline) {
        // Without stepping, the answer would never be handed over; the short sleep leaves the
        // transfer time to progress.
        tree.step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return out;
}
}  // namespace

TEST(HttpRequest, DeliversBodyHeadersAndFailuresOnTheMainThread) {
    LocalServer server;
    SceneTree tree;
    auto* req = new HttpRequest();
    tree.get_root()->add_child(req);

    Outcome ok = run(tree, req, server.url("/hello"));
    ASSERT_TRUE(ok.done);
    EXPECT_EQ(ok.result, HttpRequest::RESULT_SUCCESS);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(String(ok.body.begin(), ok.body.end()), "hello body");
    EXPECT_TRUE(ok.headers.has("X-Probe: yes"));
    EXPECT_FALSE(req->is_busy());

    // The server would send the whole 4096 bytes with status 200, so only this limit can make the
    // request fail.
    req->body_size_limit = 100;
    Outcome limited = run(tree, req, server.url("/large"));
    EXPECT_EQ(limited.result, HttpRequest::RESULT_BODY_SIZE_LIMIT_EXCEEDED);

    // Lifts the size limit again, so that the timeout is the only possible cause of the next
    // failure.
    req->body_size_limit = -1;
    req->timeout = 0.2;
    Outcome late = run(tree, req, server.url("/slow"));
    ASSERT_TRUE(late.done);
    EXPECT_EQ(late.result, HttpRequest::RESULT_TIMEOUT);

    // Refused before any transfer starts, so the return value is checked directly and no signal is
    // awaited.
    EXPECT_EQ(req->request("file:///etc/passwd"), HttpRequest::ERR_INVALID_URL);
    EXPECT_EQ(req->request("ftp://127.0.0.1/"), HttpRequest::ERR_INVALID_URL);
    // A line break inside a header would begin a second header line, so the request is refused,
    // with the same code as a bad address.
    EXPECT_EQ(req->request(server.url("/hello"), {"X-Evil: a\r\nHost: other"}), HttpRequest::ERR_INVALID_URL);
}

TEST(HttpRequest, FreeingANodeWithATransferInFlightIsSafe) {
    LocalServer server;
    SceneTree tree;
    auto* req = new HttpRequest();
    tree.get_root()->add_child(req);
    ASSERT_EQ(req->request(server.url("/slow")), HttpRequest::OK);
    // The answer is still pending here; the steps that follow run the tree while the transfer has
    // no node left to report to.
    req->free();
    // The worker notices the cancel and finishes on its own; the server then shuts down cleanly.
    for (int i = 0; i < 5; ++i) tree.step(1.0 / 60.0);
}

TEST(HttpRequest, PostsItsBodyAndHeaders) {
    LocalServer server;
    server.route("/create", {201, "application/json", R"({"id":"m1"})", {}, 0});
    SceneTree tree;
    auto* req = new HttpRequest();
    tree.get_root()->add_child(req);
    Outcome out;
    // The signal's arguments are result, status code, headers and body, in that order; the headers
    // at index 2 are not needed here.
    req->connect("request_completed", Callable([&out](const Array& a) {
                     out.done = true;
                     out.result = a.get(0).to_int();
                     out.code = a.get(1).to_int();
                     out.body = a.get(3).as_bytes();
                 }));
    const String body = R"({"data":{"text":"你好"}})";
    ASSERT_EQ(req->request(server.url("/create?x=1"), {"Content-Type: application/json", "Authorization: Bearer t0"},
                           HttpRequest::METHOD_POST, body),
              HttpRequest::OK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out.done && std::chrono::steady_clock::now() < deadline) {
        tree.step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.result, HttpRequest::RESULT_SUCCESS);
    EXPECT_EQ(out.code, 201);
    EXPECT_EQ(String(out.body.begin(), out.body.end()), R"({"id":"m1"})");
    const auto seen = server.requests();
    // Exactly one entry: the post was neither repeated nor split into several requests.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/create");
    // The query is sent as part of the address, but the server reports it apart from the path, so
    // /create?x=1 still finds the /create route.
    EXPECT_EQ(seen[0].param("x"), "1");
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer t0");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    // The body holds non-ASCII text, so this also shows that its bytes arrive unchanged and at
    // full length.
    EXPECT_EQ(seen[0].body, body);
}
