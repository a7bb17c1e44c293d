// The board against local HTTP servers: real requests end to end.
#include <gtest/gtest.h>

#include "engine/ui/line_edit.h"
#include "game/simulation/saving/saving_test_world.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/game/interface/board/board_world.h"

TEST(MessageBoardHttp, FirebaseReadsPostsAndTheShownMessageIsKept) {
    // Declared before the world, so it is destroyed after it and still listens while the board
    // shuts down.
    LocalHttpServer server;
    // The token contains a slash so that the check on the auth parameter covers a character with a
    // meaning in URLs.
    server.route("/v1/accounts:signUp", {200, "application/json", R"({"idToken":"tok/e2e","localId":"u9"})"});
    server.route("/messages.json", {200, "application/json", R"({"-k1":{"nickname":"Lu","text":"Nice town!"}})"});
    BoardWorld w(true, server.base_url());
    ASSERT_TRUE(w.step_until([&] { return w.firebase->is_available(); }));
    w.start_board();
    ASSERT_TRUE(w.step_until([&] { return w.panel->messages.size() == 1; }));
    w.panel->show();
    // Opening the panel starts a second read, and the message is checked only once that has
    // finished.
    ASSERT_TRUE(w.step_until([&] { return !w.panel->is_loading; }));
    EXPECT_EQ(w.panel->shown_message, "Nice town!");
    w.panel->_on_record_button_pressed();
    ASSERT_EQ(w.diary->note_count(), 1u);
    EXPECT_EQ(w.diary->note_list[0]->content_author, "Lu");

    w.panel->get_message_input()->set_text("Hello from here");
    w.panel->get_name_input()->set_text("Mo");
    w.panel->_on_upload_button_pressed();
    // The flag turns false when the post succeeds, so waiting for it also waits for the server's
    // answer.
    ASSERT_TRUE(w.step_until([&] { return !w.panel->can_upload_message; }));
    bool posted = false;
    for (const auto& seen : server.requests()) {
        // Reads and posts share one path, so the method is needed to tell them apart.
        if (seen.method != "POST" || seen.path != "/messages.json") continue;
        posted = true;
        EXPECT_EQ(seen.param("auth"), "tok/e2e");
        const Dictionary record = JSON::parse(String(seen.body)).as_dict();
        EXPECT_EQ(record.get("text", ""), Variant("Hello from here"));
        EXPECT_EQ(record.get("nickname", ""), Variant("Mo"));
    }
    EXPECT_TRUE(posted);
    // The reads asked for the newest hundred only.
    const auto first = server.requests();
    auto read = std::find_if(first.begin(), first.end(),
                             [](const auto& s) { return s.method == "GET" && s.path == "/messages.json"; });
    ASSERT_NE(read, first.end());
    EXPECT_EQ(read->param("limitToLast"), "100");
    // The server sees the decoded value, and the quotation marks around $key belong to it.
    EXPECT_EQ(read->param("orderBy"), "\"$key\"");
}

// The body is 2 << 20 = 2097152 spaces inside an empty array. That is still valid JSON, so it is
// the size and not the syntax that makes the request fail.
TEST(MessageBoardHttp, CloudbaseRefusesAHugeListAndStillPosts) {
    LocalHttpServer server;
    server.route("/auth/v1/signin/anonymously", {200, "application/json", R"({"access_token":"cb","expires_in":600})"});
    server.route("/v1/model/prod/player_messages/list",
                 {200, "application/json", R"({"data":[)" + std::string(2 << 20, ' ') + "]}"});
    server.route("/v1/model/prod/player_messages/create", {200, "application/json", R"({"data":{"id":"n1"}})"});
    BoardWorld w(false, server.base_url());
    SavingLogCapture log;
    w.start_board();
    ASSERT_TRUE(w.step_until([&] { return log.count("[DovaVizizaz] Cloudbase 加载留言失败") == 1; }));
    // A failed list does not give up the backend, which is why the post below can still go out.
    EXPECT_EQ(w.panel->backend, MakeNewFriendsPanel::CLOUDBASE);
    EXPECT_TRUE(w.panel->messages.empty());
    EXPECT_GE(log.count("BODY_SIZE_LIMIT_EXCEEDED"), 1);
    w.panel->show();
    w.panel->get_message_input()->set_text("hi");
    w.panel->get_name_input()->set_text("Mo");
    w.panel->_on_upload_button_pressed();
    ASSERT_TRUE(w.step_until([&] { return !w.panel->can_upload_message; }));
    EXPECT_EQ(log.count("[DovaVizizaz] Cloudbase 留言上传成功"), 1);
    const auto seen = server.requests();
    // The list and the sign-in are recorded by the same server, so the create call is picked out
    // by its path.
    const auto create = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.path.find("/create") != std::string::npos; });
    ASSERT_NE(create, seen.end());
    EXPECT_EQ(create->header("Authorization"), "Bearer cb");
    // The device id header goes with the sign-in only; data calls identify themselves by the
    // token.
    EXPECT_EQ(create->header("x-device-id"), "");
}
