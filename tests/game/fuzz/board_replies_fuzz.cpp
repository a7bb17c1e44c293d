// Replies of the message board's two cloud services: the first byte picks the request answered
// with the input (a sign-in or a message list of either service), the second its status code,
// the rest is the body. The board then opens and shows what it has: whatever the reply, it
// shows valid UTF-8 text of bounded length and answers every request it still makes.
#include "engine/core/json.h"

#include "fuzz_entries.h"
#include "tests/game/interface/board/board_world.h"

using fuzz::require;

namespace {

enum Reply { FIREBASE_SIGN_IN, CLOUDBASE_SIGN_IN, FIREBASE_READ, CLOUDBASE_LIST, REPLY_COUNT };
constexpr int64_t CODES[] = {200, 201, 400, 401, 404, 500, 503, 0};

}  // namespace

void board_replies_fuzz_one(const uint8_t* data, size_t size) {
    if (size < 2) return;
    const Reply reply = Reply(data[0] % REPLY_COUNT);
    const int64_t code = CODES[data[1] % std::size(CODES)];
    const String body(reinterpret_cast<const char*>(data) + 2, size - 2);
    {
        BoardWorld w;
        w.start_board();
        auto answer = [&](const FakeTransport& net, const char* part, bool with_input, int64_t ok_code,
                          const String& ok_body) {
            FakeHttpRequest* r = BoardWorld::waiting(net, part);
            if (!r) return;
            if (with_input)
                r->answer(code, body);
            else
                r->answer(ok_code, ok_body);
        };
        answer(w.firebase_net, "accounts:signUp", reply == FIREBASE_SIGN_IN, reply == FIREBASE_READ ? 200 : 400,
               reply == FIREBASE_READ ? R"({"idToken":"fb-token","localId":"u1","expiresIn":"3600"})" : "{}");
        answer(w.cloudbase_net, "/signin/", reply == CLOUDBASE_SIGN_IN, reply == CLOUDBASE_LIST ? 200 : 500,
               reply == CLOUDBASE_LIST ? R"({"access_token":"cb-token","expires_in":7200})" : "{}");
        answer(w.firebase_net, "/messages.json", reply == FIREBASE_READ, 200, "{}");
        answer(w.cloudbase_net, "/list", reply == CLOUDBASE_LIST, 200, "{}");
        w.panel->show();
        w.step(40);
        for (const String& text : {w.message_text(), w.author_text()}) {
            require(JSON::is_valid_utf8(text));
            require(text.size() < 4096);
        }
        // Requests made after the replies get the plain failure answer, so nothing is left waiting.
        for (FakeHttpRequest* r : w.firebase_net.waiting()) r->answer(500, "{}");
        for (FakeHttpRequest* r : w.cloudbase_net.waiting()) r->answer(500, "{}");
        w.step();
    }
}
