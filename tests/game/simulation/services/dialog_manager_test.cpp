/*
 * Checks how DialogManager turns stored dialog records into lists of events and how those lines
 * are played through the shared DialogueRuntime. Each test builds its own DialogWorld, which
 * writes a small set of records, points the content root at them and runs a scene holding the
 * manager, a player and a diary. The first three tests build timelines through events() and
 * inspect them without playing them. The last two speak lines and then look at the runtime's text,
 * choices or bubble. The content root and the record cache outlive a test, so the fixture has to
 * put them back.
 */
#include "game/simulation/services/dialog_manager.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/control.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/investment_system.h"
#include "game/characters/diary_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/hud/hud.h"
#include "game/simulation/game_system.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-content-dialog";

// Takes a content path without its extension: "scene/NPC/npc_dc1" ends up as
// scene/NPC/npc_dc1.json under ROOT. ASSERT_TRUE may only be used in a function returning void and
// leaves just that function, so after a failed write the DialogWorld constructor still goes on.
void write_record(const String& path, const String& json) {
    const String file = ROOT + "/" + path + ".json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, json));
}

// The raw node pointers are handed to the tree or to its scene in the constructor, and the
// destructor deletes none of them. The destructor body runs before the members are destroyed, so
// the tree is still alive while the root is restored.
struct DialogWorld {
    // Read while the members are initialised, which is before the constructor body switches the
    // root; taken any later it would hold the test folder.
    String saved_root = Paths::content_root();
    SceneTree tree;
    GameSystem* gs = new GameSystem();
    DialogManager* manager = new DialogManager();
    Node2D* player = new Node2D();
    DiaryManager* diary = new DiaryManager();

    DialogWorld() {
        // Clears what an earlier test or run left, so that a path not written below, such as
        // "none", really has no record.
        std::filesystem::remove_all(ROOT);
        write_record("scene/character/dialog_character1",
                     R"({"record_type": "DialogueCharacter", "character_name": "dialog_character1"})");
        write_record("scene/NPC/npc_dc1", R"({"record_type": "DialogueCharacter", "character_name": "npc_dc1"})");
        write_record(
            "resource/dialog_data/talk",
            R"({"record_type": "DialogData", "type": "self_talk", "content": "TEST_TWO_LINES", "can_record": true})");
        write_record(
            "resource/dialog_data/quiz",
            R"({"record_type": "DialogData", "type": "question", "content": "2 + 2?", "correct_answer": "4", "wrong_answer": "5"})");
        write_record(
            "resource/dialog_data/chat",
            R"({"record_type": "DialogData", "type": "chat", "content": "Nice day?", "correct_answer": "Lovely", "wrong_answer": "Meh"})");
        // Inside a raw string the \n stays a JSON escape, so the parsed content has two lines. As
        // a whole it matches no key of the translation table, although its first line alone would.
        write_record(
            "resource/dialog_data/tip",
            R"({"record_type": "DialogData", "type": "chat_event", "content": "TEST_TWO_LINES\nsecond", "dialog_context": {"mentioned_investment": "resource/investment/investment7"}})");
        write_record("resource/dialog_data/odd", R"({"record_type": "DialogData", "type": "poem", "content": "x"})");
        // The cache is emptied after the root changes, so that a record loaded under the old root
        // is not returned for the same path here.
        Paths::set_content_root(ROOT);
        ResourceLoader::clear_cache();
        // The quoted zh cell holds a real line break, so a single key translates into two spoken
        // lines.
        TranslationServer::get()->load_csv_text("key,zh,en\nTEST_TWO_LINES,\"第一行\n第二行\",one\n", "dialog test");
        tree.add_autoload("GameSystem", gs);
        auto* world = new Node2D();
        world->set_name("World");
        player->set_name("Player");
        world->add_child(player);
        world->add_child(manager);
        world->add_child(diary);
        tree.change_scene_to_node(world);
        // The scene change takes effect at the end of a frame, so one step is needed before the
        // world is current.
        tree.step(1.0 / 60.0);
        // player_talk_res speaks for this node; the NPC test below clears it and then expects
        // silence.
        gs->talker = WeakRef<Node>(player);
        // With one entry in each list the reply can be compared by its exact text, however the
        // entry is picked.
        manager->correct_res_list = Array{"Yes!"};
        manager->wrong_res_list = Array{"Oh no"};
    }
    ~DialogWorld() {
        Paths::set_content_root(saved_root);
        ResourceLoader::clear_cache();
    }
    // Loads the record and builds its timeline but starts nothing, so the runtime stays untouched.
    // The timeline is used without a null check, so unknown or missing records must give an empty
    // timeline.
    std::vector<DialogueEvent> events(const String& path) {
        return manager->create_timeline_from_string(manager->load_dialog_from_resource(path))->events;
    }
};

}  // namespace

TEST(DialogManager, SelfTalkOffersTheDiaryUntilTheLineIsKept) {
    DialogWorld w;
    // DialogWorld never assigns this link, so it must have been made while the scene entered the
    // tree and ran its first frame.
    EXPECT_EQ(w.gs->dialog_manager.get(), w.manager);
    auto e = w.events("resource/dialog_data/talk");
    ASSERT_EQ(e.size(), 4u);  // two translated lines, then keep or ok
    EXPECT_EQ(e[0].character, "dialog_character1");
    EXPECT_EQ(e[0].text, "第一行");
    EXPECT_EQ(e[1].text, "第二行");
    EXPECT_EQ(e[2].kind, DialogueEvent::CHOICE);
    ASSERT_EQ(e[2].children.size(), 1u);
    // The call is stored as data, with the target given by its autoload name and the record's path
    // as argument; that same path marks the line as kept in the diary further down.
    EXPECT_EQ(e[2].children[0].target, "GameSystem");
    EXPECT_EQ(e[2].children[0].method, "keep_text_note");
    EXPECT_EQ(e[2].children[0].args, Array{"resource/dialog_data/talk"});
    EXPECT_TRUE(e[3].children.empty());

    // Once the note is kept both choices go, not just the offer to keep it: four events become the
    // two spoken lines.
    w.diary->keep_note("resource/dialog_data/talk", "");
    EXPECT_EQ(w.events("resource/dialog_data/talk").size(), 2u);
    w.diary->free();  // without a diary nothing can be kept
    w.diary = nullptr;
    w.tree.step(1.0 / 60.0);
    EXPECT_EQ(w.events("resource/dialog_data/talk").size(), 2u);
}

TEST(DialogManager, AnswersComeInRandomOrderAndCallTheirRewards) {
    DialogWorld w;
    int right_first = 0;
    // The order is drawn anew whenever the timeline is built and the generator is not seeded here.
    // Over 200 even draws the mean is 100 and the standard deviation about 7, so the limits of 60
    // and 140 lie more than five deviations away and a chance failure is very unlikely.
    for (int i = 0; i < 200; ++i) {
        auto e = w.events("resource/dialog_data/quiz");
        ASSERT_EQ(e.size(), 3u);
        right_first += e[1].text == "4";
    }
    EXPECT_GT(right_first, 60);
    EXPECT_LT(right_first, 140);

    auto quiz = w.events("resource/dialog_data/quiz");
    // Event 0 is the question, so the answers are at 1 and 2 in either order and have to be found
    // by their text. Both references point into quiz, which must outlive them.
    const DialogueEvent& right = quiz[1].text == "4" ? quiz[1] : quiz[2];
    const DialogueEvent& wrong = quiz[1].text == "4" ? quiz[2] : quiz[1];
    // An answer to a question holds a spoken reply first and the reward call second, while the
    // chat answers below hold the reward call alone.
    ASSERT_EQ(right.children.size(), 2u);
    EXPECT_EQ(right.children[0].text, "Yes!");
    EXPECT_EQ(right.children[1].method, "correct_answer_reward");
    EXPECT_EQ(wrong.children[0].text, "Oh no");
    EXPECT_EQ(wrong.children[1].method, "wrong_answer_reward");

    auto chat = w.events("resource/dialog_data/chat");
    ASSERT_EQ(chat.size(), 3u);
    for (const DialogueEvent& c : {chat[1], chat[2]}) {
        ASSERT_EQ(c.children.size(), 1u);
        EXPECT_EQ(c.children[0].method, c.text == "Lovely" ? "correct_chat_reward" : "wrong_chat_reward");
    }
}

TEST(DialogManager, ChatEventTipsAnInvestmentAndOtherKindsGiveNothing) {
    DialogWorld w;
    auto* invest = new InvestmentSystem();
    w.tree.get_current_scene()->add_child(invest);
    // The link is set by hand before the timeline is built, because building it is what passes the
    // tip on.
    w.gs->investment_system = WeakRef<InvestmentSystem>(invest);
    auto e = w.events("resource/dialog_data/tip");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].text, "TEST_TWO_LINES");  // untranslated
    EXPECT_EQ(e[1].text, "second");
    // No line has been played yet: loading and building are enough to hand over the path from the
    // record's dialog_context.
    EXPECT_EQ(invest->mentioned_invest_option, Variant("resource/investment/investment7"));
    // An unknown type and a missing record end the same way, with a timeline that has no events.
    EXPECT_TRUE(w.events("resource/dialog_data/odd").empty());
    EXPECT_TRUE(w.events("resource/dialog_data/none").empty());
}

TEST(DialogManager, NpcLinesWaitForARunningTimelineButThePlayerSpeaksAnyway) {
    DialogWorld w;
    auto* npc = new Node2D();
    npc->set_name("Npc");
    w.tree.get_current_scene()->add_child(npc);
    // Starts a line that is left running, so the two NPC calls below meet a busy runtime. An
    // unchanged question text shows that neither of them replaced it.
    w.manager->player_talk_res("resource/dialog_data/quiz");
    DialogueRuntime* runtime = DialogueRuntime::get();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(runtime->is_running());
    EXPECT_EQ(runtime->get_current_text(), "2 + 2?");
    w.manager->npc_talk_string("Hello there", npc, "scene/NPC/npc_dc1");
    EXPECT_EQ(runtime->get_current_text(), "2 + 2?");
    w.manager->npc_chat_with_player("npc_dc1: Hi", npc, "scene/NPC/npc_dc1");
    EXPECT_EQ(runtime->get_current_text(), "2 + 2?");

    // Ending the timeline first makes the next check depend on the empty text alone, not on a busy
    // runtime.
    runtime->end();
    w.manager->npc_talk_string("", npc, "scene/NPC/npc_dc1");
    EXPECT_FALSE(runtime->is_running());
    w.manager->npc_talk_string("Hello there", npc, "scene/NPC/npc_dc1");
    EXPECT_EQ(runtime->get_current_character(), "npc_dc1");
    // The player's line starts even while the NPC speaks.
    w.manager->talk_resource("resource/dialog_data/talk", w.player);
    EXPECT_EQ(runtime->get_current_text(), "第一行");

    // Choosing the right answer calls the registry's reward by name.
    runtime->end();
    w.gs->current_question_course = "";
    w.manager->player_talk_res("resource/dialog_data/chat");
    std::vector<String> captions;
    // The choices are not there as soon as the line starts, so frames are run until captions
    // appear. The limit of 120 frames is two simulated seconds, after which the size check fails
    // instead of the loop hanging.
    for (int i = 0; i < 120 && captions.empty(); ++i) {
        w.tree.step(1.0 / 60.0);
        captions = runtime->get_choice_captions();
    }
    ASSERT_EQ(captions.size(), 2u);
    // choose() takes a position, and the answers come in random order, so the position is looked
    // up by caption.
    runtime->choose(captions[0] == "Lovely" ? 0 : 1);
    EXPECT_FALSE(runtime->is_running());

    w.gs->talker = WeakRef<Node>();
    w.manager->player_talk_res("resource/dialog_data/quiz");  // no talker: nothing
    EXPECT_FALSE(runtime->is_running());
}

// The HUD is drawn above the bubbles: a bubble that would stand under its top cards (the ticker
// over a speaker near the top of the screen) moves below them.
TEST(DialogManager, ABubbleKeepsOffTheHudCardsAlongTheTop) {
    // The player stands at y 200, near the top edge, where a bubble placed over the head would
    // reach the cards. The HUD is added before the line starts, and a few frames run before any
    // rectangle is read.
    DialogWorld w;
    GameTheme::install();
    auto* layer = new CanvasLayer();
    layer->set_layer(DialogueRuntime::INTERFACE_LAYER);
    w.tree.get_current_scene()->add_child(layer);
    layer->add_child(SceneRegistry::instantiate(Hud::SCENE));
    w.player->set_position({900, 200});
    w.manager->talk_resource("resource/dialog_data/talk", w.player);
    for (int i = 0; i < 3; ++i) w.tree.step(1.0 / 60.0);
    DialogueRuntime* runtime = DialogueRuntime::get();
    ASSERT_NE(runtime, nullptr);
    const std::vector<Rect2> cards = Hud::top_card_rects(&w.tree);
    // Without this count an empty list would let the loop below pass without comparing anything.
    ASSERT_EQ(cards.size(), 3u);
    const Rect2 bubble = runtime->get_bubble()->get_global_rect();
    for (const Rect2& card : cards) EXPECT_FALSE(bubble.intersects(card)) << card.position.x << "," << card.position.y;
}
