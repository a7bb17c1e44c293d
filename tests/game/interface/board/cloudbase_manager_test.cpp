/*
 * Exercises sign-in, token expiry, the list and create calls and the loading of settings without a
 * network. Each CloudbaseWorld holds a manager in its own scene tree, and its requests wait in a
 * FakeTransport until the test answers them, so the test decides when and in what order answers
 * arrive. Two kinds of time are kept apart: the connection time-out advances with tree.step, while
 * token expiry follows Clock and its override. Data calls need a completed sign-in first, which
 * the sign_in helper provides.
 */
#include "game/interface/board/cloudbase_manager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/interface/board/fake_http.h"
#include "game/simulation/saving/saving_test_world.h"

namespace {

// A distinctive text, so that a count of zero in the captured log shows the token was not written
// there by any route.
const char* SECRET = "SECRET-TOKEN-42";

struct CloudbaseWorld {
    String dir;
    SceneTree tree;
    FakeTransport transport;
    CloudbaseManager* manager = nullptr;

    // The user directory is set before the manager is built, and make_request is replaced before
    // the manager enters the tree, so a request made on entering would already go to the fake
    // transport. The three settings follow add_child and so replace whatever the manager held by
    // then.
    CloudbaseWorld() {
        char pattern[] = "/tmp/lifesim-cloudbase-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        dir = mkdtemp(pattern);
        Paths::set_user_dir(dir);
        manager = new CloudbaseManager();
        manager->make_request = transport.maker();
        tree.get_root()->add_child(manager);
        manager->env_id = "env-1";
        manager->client_id = "client-1";
        manager->base_url = "http://127.0.0.1:1";
    }
    ~CloudbaseWorld() {
        // The override is shared by the whole process. Clearing it here covers every test that
        // uses this world, even one that an ASSERT leaves early.
        Clock::clear_override();
        std::filesystem::remove_all(dir);
    }
    void step(double seconds) {
        // The sum of 0.1 steps is inexact, so a call may run one frame more than expected. Tests
        // that depend on a limit therefore keep some distance from it on both sides.
        for (double t = 0; t < seconds; t += 0.1) tree.step(0.1);
    }
    // Signs in with a token valid for expires_in seconds.
    void sign_in(int64_t expires_in = 7200) {
        manager->try_connect();
        transport.last_sent()->answer(
            200, format(R"({"access_token":"%s","refresh_token":"r","expires_in":%s})", SECRET, expires_in));
    }
};

// Collects what a data request calls back with.
struct Answer {
    bool called = false;
    Variant value;
    // The callable captures this, so an Answer must stay at its address until the request has been
    // answered.
    Callable callable() {
        return Callable([this](const Array& a) {
            called = true;
            value = a.get(0);
        });
    }
};

}  // namespace

TEST(CloudbaseManager, SignInAnswersDecideTheStateAndKeepTheTokenOutOfTheLog) {
    struct Case {
        const char* name;
        HttpRequest::Result result;
        int64_t code;
        String body;
        bool signed_in;
        std::vector<const char*> logged;
    } cases[] = {
        {"token", HttpRequest::RESULT_SUCCESS, 200,
         format(R"({"access_token":"%s","expires_in":3600})", SECRET), true,
         {"[CloudbaseManager] 匿名登录成功，Token 有效期: 3600  秒", "在线状态: 在线", "认证状态: 已认证"}},
        {"no token", HttpRequest::RESULT_SUCCESS, 200, R"({"message":"x"})", false,
         {"[CloudbaseManager] 登录响应格式错误: ", "在线状态: 离线", "认证状态: 未认证"}},
        {"not JSON", HttpRequest::RESULT_SUCCESS, 200, "<html>", false,
         {"[CloudbaseManager] JSON 解析失败", "[CloudbaseManager] 匿名登录失败"}},
        {"refused with a token in the body", HttpRequest::RESULT_SUCCESS, 401,
         format(R"({"access_token":"%s","code":"DENIED"})", SECRET), false,
         {"[CloudbaseManager] HTTP 请求失败 - result: SUCCESS, code: 401", "[CloudbaseManager] 响应: ",
          "[CloudbaseManager] 匿名登录失败"}},
        {"transport failure", HttpRequest::RESULT_CANT_CONNECT, 0, "", false,
         {"[CloudbaseManager] HTTP 请求失败 - result: CANT_CONNECT, code: 0", "[CloudbaseManager] 匿名登录失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudbaseWorld w;
        SavingLogCapture log;
        // The log capture already exists at this point, so the lines of the whole sign-in are
        // counted.
        w.manager->try_connect();
        FakeHttpRequest* req = w.transport.last_sent();
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->url, "http://127.0.0.1:1/auth/v1/signin/anonymously");
        EXPECT_EQ(req->method, HttpRequest::METHOD_POST);
        EXPECT_EQ(req->body, "{}");
        EXPECT_TRUE(req->has_header("Content-Type: application/json"));
        ASSERT_EQ(w.manager->device_id.size(), 32u);
        EXPECT_TRUE(req->has_header("x-device-id: " + w.manager->device_id));
        req->answer(c.code, c.body, c.result);
        EXPECT_EQ(w.manager->is_available(), c.signed_in);
        EXPECT_EQ(w.manager->is_online, c.signed_in);
        EXPECT_EQ(w.manager->is_authenticated, c.signed_in);
        for (const char* line : c.logged) EXPECT_GE(log.count(line), 1) << line;
        // This matters most for the 401 case, where the body holds a token and the manager also
        // logs a line about the response.
        EXPECT_EQ(log.count(SECRET), 0);
        // The 8 s wait ended with the answer: nothing turns the manager offline later.
        w.step(9.0);
        EXPECT_EQ(log.count("连接超时"), 0);
        EXPECT_EQ(w.manager->is_online, c.signed_in);
        // The device id doubles as the user id, but only once signed in; otherwise the user id is
        // empty.
        EXPECT_EQ(w.manager->get_user_id(), c.signed_in ? w.manager->device_id : String());
    }
}

TEST(CloudbaseManager, TimeOutGoesOfflineAndALateAnswerStillSignsIn) {
    CloudbaseWorld w;
    SavingLogCapture log;
    w.manager->try_connect();
    FakeHttpRequest* req = w.transport.last_sent();
    ASSERT_NE(req, nullptr);
    // Together with the 0.4 s below this brackets the 8 s limit: nothing is logged at about 7.8 s,
    // and exactly one time-out at about 8.2 s.
    w.step(7.8);
    EXPECT_EQ(log.count("[CloudbaseManager] 连接超时，进入离线模式"), 0);
    w.step(0.4);
    EXPECT_EQ(log.count("[CloudbaseManager] 连接超时，进入离线模式"), 1);
    EXPECT_FALSE(w.manager->is_online);
    EXPECT_GE(log.count("[CloudbaseManager] 在线状态: 离线"), 1);
    // A second sign-in while the first is under way cannot be sent and counts as a time-out.
    w.manager->try_connect();
    // The fake answers ERR_BUSY while its first request is unanswered, so this failure also shows
    // that the sign-in reuses one request object and that the time-out did not cancel it.
    EXPECT_EQ(log.count("[CloudbaseManager] 请求失败: "), 1);
    EXPECT_EQ(log.count("[CloudbaseManager] 连接超时，进入离线模式"), 2);
    // This body has no expires_in, so the lifetime logged below is the default of 7200 seconds.
    req->answer(200, R"({"access_token":"late"})");
    EXPECT_TRUE(w.manager->is_available());
    EXPECT_GE(log.count("Token 有效期: 7200  秒"), 1);
}

TEST(CloudbaseManager, TokenCountsAsExpiredSixtySecondsEarly) {
    CloudbaseWorld w;
    // The clock is fixed before signing in because the expiry is computed when the answer arrives:
    // 1000 + 120 = 1120.
    Clock::set_override(1000.0);
    w.sign_in(120);
    EXPECT_EQ(w.manager->token_expires_at, 1120);
    // With expiry at 1120 and a margin of 60 seconds, 1060 is the last second that counts as
    // available and 1061 is already too late.
    for (auto [now, available] : {std::pair{1000.0, true}, {1060.0, true}, {1061.0, false}}) {
        Clock::set_override(now);
        EXPECT_EQ(w.manager->is_available(), available) << now;
    }
    // Not available: data calls answer at once with their failure values.
    Answer list, push;
    w.manager->get_messages(list.callable());
    w.manager->push_message(Dictionary{{"text", "hi"}}, push.callable());
    // The failure value differs by call: nil for a list, false for a push. Neither leaves a
    // request behind.
    EXPECT_TRUE(list.called && list.value.is_nil());
    EXPECT_TRUE(push.called && push.value == Variant(false));
    EXPECT_TRUE(w.transport.waiting().empty());
}

// A "data" value is handed on as it is, whatever its shape, and "records" is used when there is no
// "data". An answer with neither gives an empty array, so a caller can tell an empty board from a
// failure, which gives nil.
TEST(CloudbaseManager, ListAnswersByShape) {
    struct Case {
        const char* name;
        int64_t code;
        const char* body;
        const char* expected;  // JSON of the value called back; "null" for the failure value
    } cases[] = {
        {"data", 200, R"({"data":{"records":[{"text":"a"}]}})", R"({"records":[{"text":"a"}]})"},
        {"records", 200, R"({"records":[{"text":"b"}]})", R"([{"text":"b"}])"},
        {"neither", 200, R"({"total":0})", "[]"},
        {"server error", 503, R"({"code":"BUSY"})", "null"},
        {"not JSON", 200, "oops", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudbaseWorld w;
        w.sign_in();
        Answer answer;
        w.manager->get_messages(answer.callable());
        FakeHttpRequest* req = w.transport.last_sent();
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->url, "http://127.0.0.1:1/v1/model/prod/player_messages/list");
        EXPECT_EQ(req->method, HttpRequest::METHOD_GET);
        EXPECT_TRUE(req->has_header(String("Authorization: Bearer ") + SECRET));
        EXPECT_EQ(req->timeout, CloudbaseManager::DATA_TIMEOUT);
        EXPECT_FALSE(answer.called);
        req->answer(c.code, c.body);
        ASSERT_TRUE(answer.called);
        EXPECT_EQ(JSON::stringify(answer.value), c.expected);
        // The bookkeeping entry has to go on failures as well as on success, or it would pile up
        // with each failed call.
        EXPECT_EQ(w.manager->pending_request_count(), 0u);
    }
}

// Success needs a "data" object plus either an id inside it or a code of 0 beside it. Code 0
// without "data" is a failure, as is "data" with neither sign of success.
TEST(CloudbaseManager, CreateSucceedsOnAnIdOrCodeZeroAndAnswersReachTheirOwnCallbacks) {
    struct Case {
        const char* body;
        bool ok;
    } cases[] = {
        {R"({"data":{"id":"m1"}})", true},
        {R"({"data":{},"code":0})", true},
        {R"({"data":{}})", false},
        {R"({"code":0})", false},
        {R"({"data":{},"code":7})", false},
    };
    CloudbaseWorld w;
    w.sign_in();
    // Set after signing in, so the token's expiry comes from the real clock. As long as that is
    // later than this fixed time, the token still counts as valid. In milliseconds the time is
    // 1700000000.5 * 1000 = 1700000000500, the value expected in created_at.
    Clock::set_override(1700000000.5);
    // Sized once and never grown, because each callable keeps a pointer to its own element.
    std::vector<Answer> answers(std::size(cases));
    std::vector<FakeHttpRequest*> requests;
    for (Answer& a : answers) {
        w.manager->push_message(Dictionary{{"nickname", "n"}, {"text", "t"}}, a.callable());
        requests.push_back(w.transport.last_sent());
    }
    const Dictionary sent = JSON::parse(requests[0]->body).as_dict();
    EXPECT_EQ(requests[0]->url, "http://127.0.0.1:1/v1/model/prod/player_messages/create");
    EXPECT_EQ(requests[0]->method, HttpRequest::METHOD_POST);
    EXPECT_EQ(sent.get("data", Dictionary()).as_dict().get("created_at", 0).to_int(), 1700000000500);
    // Answered in reverse order: each answer reaches the callback of its own request.
    for (size_t i = std::size(cases); i-- > 0;) {
        requests[i]->answer(200, cases[i].body);
        ASSERT_TRUE(answers[i].called);
        EXPECT_EQ(answers[i].value, Variant(cases[i].ok)) << cases[i].body;
        // Answers with a lower index are still outstanding, so a callback wired to the wrong
        // request would show up here.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(answers[j].called);
    }
    // A record that carries its time keeps it; one that cannot be sent fails at once.
    Answer kept, refused;
    w.manager->push_message(Dictionary{{"text", "t"}, {"created_at", 5}}, kept.callable());
    EXPECT_EQ(JSON::parse(w.transport.last_sent()->body).as_dict().get("data", Dictionary()).as_dict().get(
                  "created_at", 0),
              Variant(int64_t(5)));
    w.manager->make_request = [] {
        auto* r = new FakeHttpRequest();
        r->refuse = true;
        return static_cast<HttpRequest*>(r);
    };
    SavingLogCapture log;
    w.manager->push_message(Dictionary{{"text", "t"}}, refused.callable());
    EXPECT_TRUE(refused.called && refused.value == Variant(false));
    EXPECT_EQ(log.count("[CloudbaseManager] 数据库请求失败: "), 1);
}

TEST(CloudbaseManager, ConfigurationFromTheContentRoot) {
    struct Case {
        const char* name;
        const char* env_file;  // null: no file
        const char* logged;
        bool can_connect;
    } cases[] = {
        {"no file", nullptr, "[CloudbaseManager] 无法加载配置文件: ", false},
        {"no environment", "[cloudbase]\nclientId=\"c\"\n", "[CloudbaseManager] 未配置云开发环境 ID", false},
        {"no client id", "[cloudbase]\nenvId=\"e\"\n", "[CloudbaseManager] 加载配置成功，环境: e", false},
        {"complete", "[cloudbase]\nenvId=\"e\"\nclientId=\"c\"\n", "[CloudbaseManager] 加载配置成功，环境: e", true},
    };
    // The content root is global, so it is saved here and put back at the end of each case.
    const String content = Paths::content_root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudbaseWorld w;
        Paths::set_content_root(w.dir);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before load_config reads it.
        if (c.env_file) std::ofstream(w.dir + "/.env") << c.env_file;
        SavingLogCapture log;
        // The world has already filled in env_id and client_id. The cases that cannot connect
        // therefore also show that loading discards old values and does not fall back on them.
        w.manager->load_config();
        EXPECT_EQ(log.count(c.logged), 1);
        w.manager->try_connect();
        EXPECT_EQ(log.count("[CloudbaseManager] 配置不完整，无法连接"), c.can_connect ? 0 : 1);
        EXPECT_EQ(w.transport.waiting().size(), c.can_connect ? 1u : 0u);
        // base_url is not part of the file and survives the load, which keeps the override from
        // the world in force.
        if (c.can_connect) EXPECT_EQ(w.manager->gateway_url(), "http://127.0.0.1:1");
        Paths::set_content_root(content);
    }
    CloudbaseWorld w;
    // Without an override the address is built from env_id, here "env-1".
    w.manager->base_url = "";
    EXPECT_EQ(w.manager->gateway_url(), "https://env-1.api.tcloudbasegateway.com");
}
