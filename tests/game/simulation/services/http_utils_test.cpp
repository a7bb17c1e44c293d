/*
 * Runs HttpUtils against a local server and checks what a caller gets back: the parsed data
 * through the callback, and the outcome through the "data_loaded" signal. fetch() starts a request
 * and steps the tree until the signal arrives, since the request advances with the frames. The
 * signal handler, the callback and the error sink all write into fixture members, which the tests
 * then compare.
 */
#include "game/simulation/services/http_utils.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/print.h"
#include "engine/net/local_http_server.h"
#include "engine/scene/scene_tree.h"

namespace {
// Holds the signal's arguments in their order: result, message, request id. The seen flag tells a
// reported failure from no signal at all, as result is false in both.
struct Announcement {
    bool seen = false;
    bool result = false;
    String message;
    String request_id;
};

class HttpUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.route(
            "/db.json",
            {200, "application/json", R"({"messages": [{"text": "你好", "created_at": 1700000000000}]})", {}, 0});
        // Status and content type look right, so this answer can be refused only by parsing its
        // body.
        server_.route("/bad.json", {200, "application/json", "<html>oops</html>", {}, 0});
        server_.route("/slow.json", {200, "application/json", "{}", {}, 3000});
        utils_ = new HttpUtils();
        tree_.add_autoload("HttpUtils", utils_);
        utils_->connect("data_loaded", Callable([this](const Array& a) {
                            last_.seen = true;
                            last_.result = a.get(0).to_bool();
                            last_.message = a.get(1).to_string();
                            last_.request_id = a.get(2).to_string();
                        }));
        sink_ = add_print_sink([this](PrintChannel c, const String& t) {
            if (c == PrintChannel::ERROR) errors_.push_back(t);
        });
    }
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { remove_print_sink(sink_); }

    // Fetches and steps the tree until "data_loaded" (bounded).
    Announcement fetch(const String& url, const String& id) {
        // Results of the previous fetch are cleared first, because the failure test calls this
        // several times on one fixture.
        last_ = Announcement();
        received_ = Variant();
        calls_ = 0;
        utils_->load_database_from_remote(url, Callable([this](const Array& a) {
                                              received_ = a.get(0);
                                              ++calls_;
                                          }),
                                          id);
        // The limit is real time, not frame time, since the server answers on the real clock. If
        // it passes, seen stays false and the caller's check fails. A request refused at once has
        // already set seen, so the loop is skipped.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!last_.seen && std::chrono::steady_clock::now() < deadline) {
            tree_.step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        tree_.step(1.0 / 60.0);  // the finished request frees itself at the end of a frame
        return last_;
    }

    // Declared before the tree and so destroyed after it: the server is still there while the
    // tree's nodes go away.
    LocalHttpServer server_;
    SceneTree tree_;
    HttpUtils* utils_ = nullptr;
    Announcement last_;
    Variant received_;
    int calls_ = 0;
    int sink_ = 0;
    std::vector<String> errors_;
};
}  // namespace

TEST_F(HttpUtilsTest, ValidJsonReachesTheCallbackThenSuccessIsAnnounced) {
    EXPECT_EQ(utils_->timeout_sec, 10.0);
    EXPECT_EQ(HttpUtils::get(), utils_);
    const Announcement a = fetch(server_.url("/db.json"), "board");
    ASSERT_TRUE(a.seen);
    EXPECT_TRUE(a.result);
    EXPECT_EQ(a.message, "加载成功");
    EXPECT_EQ(a.request_id, "board");
    EXPECT_EQ(calls_, 1);
    // The number is far beyond 32 bits, so this also shows that large integers come through
    // parsing unchanged.
    EXPECT_EQ(received_.as_dict()["messages"].as_array()[0].as_dict()["created_at"], Variant(int64_t(1700000000000)));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(utils_->get_child_count(), 0);  // the one-shot request is gone
}

TEST_F(HttpUtilsTest, FailuresAreAnnouncedAndNeverReachTheCallback) {
    // The cases cover a body that does not parse, an error status and a timeout. The timeout is
    // cut to 0.2 seconds for the slow route so that it runs out before the answer arrives.
    const struct {
        const char* path;
        double timeout;
        const char* message;
    } cases[] = {
        {"/bad.json", 10.0, "意外数据"},
        {"/missing.json", 10.0, "链接无效，HTTP状态码= 404 "},
        {"/slow.json", 0.2, "请求失败，result= 6"},
    };
    for (const auto& c : cases) {
        utils_->timeout_sec = c.timeout;
        errors_.clear();
        const Announcement a = fetch(server_.url(c.path), c.path);
        ASSERT_TRUE(a.seen) << c.path;
        EXPECT_FALSE(a.result) << c.path;
        EXPECT_EQ(a.message, c.message) << c.path;
        EXPECT_EQ(a.request_id, c.path);
        EXPECT_EQ(calls_, 0) << c.path;
        // Comparing the whole list shows that each failure prints exactly one error line, with the
        // same text as the announcement.
        EXPECT_EQ(errors_, std::vector<String>{c.message}) << c.path;
        EXPECT_EQ(utils_->get_child_count(), 0) << c.path;
    }

    // A request that cannot start is announced at once.
    errors_.clear();
    const Announcement refused = fetch("file:///etc/passwd", "local");
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.message, "[local]创建请求失败");
    // Here the printed line carries an extra code after the announced message, so the two texts
    // differ.
    EXPECT_EQ(errors_, std::vector<String>{"[local]创建请求失败: 2"});
}
