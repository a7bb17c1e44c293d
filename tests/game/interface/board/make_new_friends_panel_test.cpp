/*
 * Follows the message panel from the choice of a backend through reading, showing, keeping and
 * posting messages. The tests answer requests by hand, and the order matters: a sign-in answer
 * makes the panel ask for its list, and opening the panel can start another read or sign-in. The
 * message drawn, the single post and the single note belong to one opening, so hide followed by
 * show is what starts them afresh. Tests compare the panel's own fields with the text on its
 * labels and with the notes in the diary.
 */
#include "game/interface/board/make_new_friends_panel.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/saving/saving_test_world.h"
#include "tests/game/interface/board/board_world.h"

namespace {

// Firebase returns an object keyed by message id, not an array. There are two messages because the
// panel may draw either one, so the tests accept both.
const char* TWO_MESSAGES =
    R"({"-a":{"user_id":"x","nickname":"Ann","text":"hello","created_at":1},
        "-b":{"user_id":"y","nickname":"Bo","text":"good day","created_at":2}})";

// A button that does not exist counts as not shown here, and as not enabled in the helper below.
bool shown(const MakeNewFriendsPanel* p, const String& name) {
    const Button* b = p->get_button(name);
    return b && b->is_visible();
}
bool enabled(const MakeNewFriendsPanel* p, const String& name) {
    const Button* b = p->get_button(name);
    return b && !b->is_disabled();
}

}  // namespace

// Firebase wins whenever it signs in, even after CloudBase has already delivered messages.
// CloudBase serves when Firebase fails or is absent, and with neither the panel only says that it
// needs a connection.
TEST(MakeNewFriendsPanel, ChoosesFirebaseFirstAndCloudbaseAsTheFallback) {
    enum Firebase { SIGNED_IN_BEFORE, SIGNS_IN_LATER, FAILS, NO_CLIENT };
    struct Case {
        const char* name;
        Firebase firebase;
        bool cloudbase_signs_in;
        MakeNewFriendsPanel::Backend backend;
    } cases[] = {
        {"firebase signed in before the board starts", SIGNED_IN_BEFORE, false, MakeNewFriendsPanel::FIREBASE},
        {"cloudbase first, firebase later", SIGNS_IN_LATER, true, MakeNewFriendsPanel::FIREBASE},
        {"firebase fails, cloudbase serves", FAILS, true, MakeNewFriendsPanel::CLOUDBASE},
        {"no firebase client, cloudbase serves", NO_CLIENT, true, MakeNewFriendsPanel::CLOUDBASE},
        {"neither", FAILS, false, MakeNewFriendsPanel::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w(c.firebase != NO_CLIENT);
        // Answered before the board starts, so the panel finds Firebase ready and has no reason to
        // ask CloudBase for a sign-in.
        if (c.firebase == SIGNED_IN_BEFORE) ASSERT_TRUE(w.firebase_answer_sign_in(true));
        w.start_board();
        ASSERT_EQ(MenuManager::get()->make_new_friends_panel.get(), w.panel);
        EXPECT_FALSE(w.panel->is_visible());
        // The board asks CloudBase to sign in unless Firebase already has.
        EXPECT_EQ(BoardWorld::waiting(w.cloudbase_net, "/signin/") != nullptr, c.firebase != SIGNED_IN_BEFORE);
        if (c.firebase == FAILS) ASSERT_TRUE(w.firebase_answer_sign_in(false));
        if (c.firebase != SIGNED_IN_BEFORE) ASSERT_TRUE(w.cloudbase_answer_sign_in(c.cloudbase_signs_in));
        if (c.cloudbase_signs_in) {
            // CloudBase is in use at this point even in the case where Firebase signs in later;
            // the final check on backend shows the switch.
            EXPECT_EQ(w.panel->backend, MakeNewFriendsPanel::CLOUDBASE);
            ASSERT_TRUE(w.cloudbase_answer_list(R"({"data":{"records":[{"nickname":"Cy","text":"from cb"}]}})"));
        }
        if (c.firebase == SIGNS_IN_LATER) ASSERT_TRUE(w.firebase_answer_sign_in(true));
        if (c.backend == MakeNewFriendsPanel::FIREBASE) {
            // Becoming the backend must start a read by itself, since the panel has not been
            // opened yet. The encoded orderBy value is "$key" with its quotation marks, which are
            // part of the value.
            FakeHttpRequest* read = BoardWorld::waiting(w.firebase_net, "/messages.json");
            ASSERT_NE(read, nullptr);
            // The newest hundred, with the ID token.
            EXPECT_EQ(read->url,
                      "https://db.test/messages.json?auth=fb-token&orderBy=%22%24key%22&limitToLast=100");
            ASSERT_TRUE(w.firebase_answer_read(TWO_MESSAGES));
        }
        EXPECT_EQ(w.panel->backend, c.backend);
        w.panel->show();
        w.step(90);
        if (c.backend == MakeNewFriendsPanel::NONE) {
            EXPECT_EQ(w.message_text(), tr("MAKE_FRIENDS_NEED_ONLINE"));
            EXPECT_EQ(w.author_text(), "");
            EXPECT_FALSE(shown(w.panel, "NextButton"));
            EXPECT_FALSE(shown(w.panel, "RecordButton"));
        } else {
            EXPECT_TRUE(shown(w.panel, "NextButton"));
            EXPECT_FALSE(w.panel->shown_message.empty());
            // The author label puts a dash before the name, while shown_author holds the bare
            // name.
            EXPECT_EQ(w.author_text(), "——" + w.panel->shown_author);
        }
    }
}

TEST(MakeNewFriendsPanel, OneMessageOnePostAndOneNotePerOpening) {
    BoardWorld w;
    ASSERT_TRUE(w.firebase_answer_sign_in(true));
    w.start_board();
    // Two reads are answered: this one was started by the board and the next one by opening the
    // panel.
    ASSERT_TRUE(w.firebase_answer_read(TWO_MESSAGES));
    w.panel->show();
    ASSERT_TRUE(w.firebase_answer_read(TWO_MESSAGES));
    const String first = w.panel->shown_message;
    ASSERT_TRUE(first == "hello" || first == "good day");
    for (int i = 0; i < 3; ++i) {
        // A refresh must not draw again, or the text would change while the player is reading it.
        w.panel->refresh_online_view();
        EXPECT_EQ(w.panel->shown_message, first);
    }
    // shown_message is set as soon as a message is drawn; the label is compared only after
    // stepping has given it time to show the whole text.
    w.step(120);
    EXPECT_EQ(w.message_text(), first);

    // Keeping the shown message: one note, then the button waits for the next opening.
    w.panel->_on_record_button_pressed();
    ASSERT_EQ(w.diary->note_count(), 1u);
    EXPECT_EQ(w.diary->note_list[0]->text_content, first);
    EXPECT_EQ(w.diary->note_list[0]->content_author, w.panel->shown_author);
    EXPECT_FALSE(enabled(w.panel, "RecordButton"));

    // A blank message is refused and sends nothing.
    w.panel->_on_next_button_pressed();
    // The name is filled in, so the blank message is the only thing left that can cause the
    // refusal.
    w.panel->get_name_input()->set_text("Mia");
    w.panel->get_message_input()->set_text("   \t ");
    w.panel->_on_upload_button_pressed();
    EXPECT_EQ(BoardWorld::waiting(w.firebase_net, "/messages.json"), nullptr);
    EXPECT_TRUE(w.panel->can_upload_message);

    // A failed post may be tried again; a successful one ends posting for this opening.
    for (bool ok : {false, true}) {
        w.panel->get_message_input()->set_text("  see you  ");
        w.panel->_on_upload_button_pressed();
        FakeHttpRequest* post = BoardWorld::waiting(w.firebase_net, "/messages.json");
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->method, HttpRequest::METHOD_POST);
        EXPECT_EQ(post->url, "https://db.test/messages.json?auth=fb-token");
        const Dictionary record = JSON::parse(post->body).as_dict();
        // The spaces around the typed text are trimmed before it is sent.
        EXPECT_EQ(record.get("text", ""), Variant("see you"));
        EXPECT_EQ(record.get("nickname", ""), Variant("Mia"));
        EXPECT_EQ(record.get("user_id", "").to_string().size(), 32u);
        EXPECT_GT(record.get("created_at", 0).to_int(), 0);
        // The field is emptied as soon as the post is sent, not when it succeeds, so after a
        // failure the text has to be set again.
        EXPECT_EQ(w.panel->get_message_input()->get_text(), "");
        // While it is on its way, a second upload is refused.
        w.panel->_on_upload_button_pressed();
        EXPECT_EQ(w.firebase_net.waiting().size(), 1u);
        post->answer(ok ? 200 : 500, ok ? R"({"name":"-c"})" : "{}");
        // Only a successful post uses up the one allowed per opening. After the 500 answer the
        // flag and both buttons come back.
        EXPECT_EQ(w.panel->can_upload_message, !ok);
        EXPECT_EQ(enabled(w.panel, "UploadButton"), !ok);
        EXPECT_EQ(enabled(w.panel, "NextButton"), !ok);
        w.panel->get_name_input()->set_text("Mia");
    }
    SavingLogCapture log;
    w.panel->get_message_input()->set_text("again");
    w.panel->_on_upload_button_pressed();
    EXPECT_EQ(log.count("同时只能上传一次"), 1);
    EXPECT_TRUE(w.firebase_net.waiting().empty());

    // The next opening draws afresh (at once from the messages at hand, kept when the new
    // read answers) and allows a post and a note again.
    w.panel->hide();
    w.panel->show();
    // Read before the new list is answered, which shows that the draw uses the messages already in
    // memory.
    const String second = w.panel->shown_message;
    EXPECT_TRUE(second == "hello" || second == "good day");
    EXPECT_TRUE(w.panel->can_upload_message);
    for (const char* b : {"RecordButton", "UploadButton", "NextButton"}) EXPECT_TRUE(enabled(w.panel, b)) << b;
    ASSERT_TRUE(w.firebase_answer_read(TWO_MESSAGES));
    EXPECT_EQ(w.panel->shown_message, second);
}

TEST(MakeNewFriendsPanel, OtherPlayersTextStaysPlainShortAndBounded) {
    BoardWorld w(false);
    w.start_board();
    ASSERT_TRUE(w.cloudbase_answer_sign_in(true));
    Array records;
    // Only this first record survives. The five after it are dropped for a missing text, a missing
    // nickname, a text that is a number, a blank text and an entry that is not an object.
    records.push_back(Dictionary{{"nickname", "[color=red]Eve[/color]\u0007 with a very long name indeed"},
                                 {"text", "[b]MAKE_FRIENDS_NO_MESSAGE[/b]\nline\u0001two"}});
    records.push_back(Dictionary{{"nickname", "NoText"}});
    records.push_back(Dictionary{{"text", "no name"}});
    records.push_back(Dictionary{{"text", 5}, {"nickname", "n"}});
    records.push_back(Dictionary{{"text", "   "}, {"nickname", "n"}});
    records.push_back("not a record");
    ASSERT_TRUE(w.cloudbase_answer_list(JSON::stringify(Dictionary{{"data", Dictionary{{"records", records}}}})));
    ASSERT_EQ(w.panel->messages.size(), 1u);
    w.panel->show();
    w.step(120);
    // Control characters disappear, a line break becomes a space, and the tags and the translation
    // key stay as literal text.
    EXPECT_EQ(w.panel->shown_message, "[b]MAKE_FRIENDS_NO_MESSAGE[/b] linetwo");
    EXPECT_EQ(w.message_text(), w.panel->shown_message);
    // The name is cut to 24 characters once the control character is gone: 22 for the tagged
    // "Eve", then a space and "w".
    EXPECT_EQ(w.author_text(), "——[color=red]Eve[/color] w");
    EXPECT_FALSE(w.panel->get_message_label()->is_bbcode_enabled());

    // A long list keeps the last hundred; a long text is cut to 200 characters.
    Array many;
    // Of entries 0 to 149 the last hundred are 50 to 149, so the first one kept is "n50". Each
    // text is 300 characters long, to be cut to 200.
    for (int i = 0; i < 150; ++i)
        many.push_back(Dictionary{{"nickname", "n" + std::to_string(i)}, {"text", String(300, 'x')}});
    w.panel->hide();
    w.panel->show();
    // Here "data" is the array itself and not an object with "records"; the panel accepts both
    // shapes.
    ASSERT_TRUE(w.cloudbase_answer_list(JSON::stringify(Dictionary{{"data", many}})));
    ASSERT_EQ(w.panel->messages.size(), 100u);
    EXPECT_EQ(w.panel->messages.front().nickname, "n50");
    EXPECT_EQ(w.panel->messages.front().text.size(), 200u);

    // Keeping a message when none is shown keeps an empty note.
    w.panel->hide();
    w.panel->show();
    // An answer with neither "data" nor "records" is a valid empty list, so the panel reports that
    // there are no messages and not that it is offline.
    ASSERT_TRUE(w.cloudbase_answer_list(R"({"total":0})"));
    EXPECT_EQ(w.message_text(), tr("MAKE_FRIENDS_NO_MESSAGE"));
    w.panel->_on_record_button_pressed();
    ASSERT_EQ(w.diary->note_count(), 1u);
    EXPECT_EQ(w.diary->note_list[0]->text_content, "");
    EXPECT_EQ(w.diary->note_list[0]->content_author, "");
}

TEST(MakeNewFriendsPanel, OpeningWithAnExpiredCloudbaseTokenSignsInAgain) {
    BoardWorld w(false);
    w.start_board();
    // Fixed before the sign-in is answered, because the token's lifetime is counted from that
    // moment.
    Clock::set_override(1000.0);
    ASSERT_TRUE(w.cloudbase_answer_sign_in(true));
    ASSERT_TRUE(w.cloudbase_answer_list(R"({"data":[{"nickname":"A","text":"t"}]})"));
    // A token of 7200 seconds ends at 8200. At 8170 it has 30 seconds left, which is inside the 60
    // second margin, so it already counts as expired.
    Clock::set_override(1000.0 + 7200 - 30);
    ASSERT_FALSE(w.cloudbase->is_available());
    // Opening the panel starts the new sign-in, and the notice stays up until that is answered.
    w.panel->show();
    EXPECT_EQ(w.message_text(), tr("MAKE_FRIENDS_NEED_ONLINE"));
    ASSERT_TRUE(w.cloudbase_answer_sign_in(true));
    EXPECT_TRUE(w.cloudbase->is_available());
    Clock::clear_override();
}
