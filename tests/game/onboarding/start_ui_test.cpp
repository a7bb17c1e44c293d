// The new-game overlay in the main world with the shipped content: its states as the slot's
// record leaves them, the look and eye colour handed to the wardrobe, the forced rental with its
// one deferred retry, the first rental purchase with the gifts, the video guide and the guide
// book, the Skip rule, and the difficulty a loaded slot keeps.
#include "game/onboarding/start_ui.h"

#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/input/input_router.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/characters/change_skin_panel.h"
#include "game/houses/house_manager.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/interface/menu_manager.h"
#include "game/interface/reward_confirm_panel.h"
#include "game/items/item_manager.h"
#include "game/onboarding/eye_color_button.h"
#include "game/onboarding/guide_visiting.h"
#include "game/onboarding/video_guide.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/difficulty_system.h"
#include "game/simulation/services/signal_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Drives the overlay through real button presses, signals and frames. The helpers look their nodes
// up on each call because open() replaces the scene, so results must not be kept across it.
class NewGame : public ::testing::Test {
protected:
    NewGame() {
        sink = add_print_sink([this](PrintChannel ch, const String& text) {
            // Keeps every channel but plain lines, so logged() can find warnings and errors alike.
            if (ch != PrintChannel::LINE) lines.push_back(text);
        });
    }
    // Runs before the members are destroyed, so whatever the world prints while it is torn down no
    // longer reaches lines.
    ~NewGame() override { remove_print_sink(sink); }

    void open(const String& slot = "1") {
        w.saving()->set_slot(slot);
        w.open_world(5, true);
    }
    Node* world() { return w.tree.get_current_scene(); }
    StartUI* overlay() { return dynamic_cast<StartUI*>(world()->get_node_or_null(NodePath("start_ui"))); }
    // Other nodes may share the group, so the class name is checked too. Gives null once the map
    // has left the group, which the retry test brings about on purpose.
    UIMap* map() {
        for (Node* n : w.tree.get_nodes_in_group(UIMap::GROUP))
            if (String(n->get_class()) == "UIMap") return dynamic_cast<UIMap*>(n);
        return nullptr;
    }
    template <typename T>
    T* part(const char* name) {
        // The "%" asks for the scene's unique name, so parts are found wherever they sit in the
        // overlay. Null stands for an absent part or one of another type.
        return dynamic_cast<T*>(overlay()->get_node_or_null(NodePath(String("%") + name)));
    }
    bool logged(const String& part) const {
        for (const String& l : lines)
            if (l.find(part) != String::npos) return true;
        return false;
    }
    // The map's announcement of a bought house, made straight to the overlay.
    void bought(const String& id, int frames = 30) {
        map()->emit_signal(UIMap::FIRST_RENTAL_HOUSE_PURCHASED, Array{id});
        w.step(frames);
    }
    Node* layer(const char* name) { return world()->get_node_or_null(NodePath(name)); }
    // The guide is taken as the layer's first child. Null means the layer does not exist, which is
    // how tests tell that the guide is not open.
    VideoGuide* guide() {
        Node* l = layer(StartUI::VIDEO_GUIDE_LAYER);
        return l ? dynamic_cast<VideoGuide*>(l->get_child(0)) : nullptr;
    }
    // The reward panels open anywhere in the world.
    std::vector<Node*> reward_panels() {
        std::vector<Node*> out, todo{world()};
        while (!todo.empty()) {
            Node* node = todo.back();
            todo.pop_back();
            if (dynamic_cast<RewardConfirmPanel*>(node)) out.push_back(node);
            for (Node* child : node->get_children()) todo.push_back(child);
        }
        return out;
    }
    // "name amount" of each row of a reward panel.
    static std::vector<String> rows_of(Node* panel) {
        // A panel without the grid gives an empty list instead of a crash, and the row count
        // checked by the caller then fails.
        std::vector<String> rows;
        Node* grid = panel->get_node_or_null(NodePath("%item_parent"));
        for (Node* row : grid ? grid->get_children() : std::vector<Node*>())
            rows.push_back(row->get_node_as<Label>("%item_name_label")->get_text() + " " +
                           row->get_node_as<Label>("%item_amount_label")->get_text());
        return rows;
    }
    void start() {
        part<BaseButton>("StartButton")->press();
        w.step(15);
    }
    // A left click on the middle of a control, sent through the input chain as the window does.
    void click(Control* control, int frames = 3) {
        // The layout is brought up to date first, as a stale rectangle would put the click beside
        // the control. Press and release are both sent before a frame is stepped, at the same
        // point.
        Control::flush_layout();
        const Vector2 at = control->get_global_rect().center();
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
        w.step(frames);
    }

    ShippedContent content;
    MenuTestWorld w;
    std::vector<String> lines;
    int sink = 0;
};

// A record with all three stages finished: the choosing, the first rental and the video guide.
const Dictionary DONE{{"new_save_data", false}, {"is_first_rental_house_completed", true}, {"is_video_guide_completed", true}};

TEST_F(NewGame, TheSlotRecordDecidesWhatTheOverlayShows) {
    struct Row {
        const char* name;
        Dictionary record;  // nil: the slot holds none
        bool shown, paused, forced;
    };
    // The flags are read in order: new_save_data keeps the overlay up, and once it is false an
    // unfinished rental forces the map open over a paused game. Values that are not booleans, such
    // as "no" and 3, fall back to defaults, so the last row behaves like a slot without a record.
    const Row rows[] = {
        {"no record: choosing", Dictionary(), true, true, false},
        {"started, no rental: forced rental", Dictionary{{"new_save_data", false}}, false, true, true},
        {"rental bought: no replay of the welcome",
         Dictionary{{"new_save_data", false}, {"is_first_rental_house_completed", true}}, false, false, false},
        {"done", DONE, false, false, false},
        {"broken flags take their defaults", Dictionary{{"new_save_data", "no"}, {"is_first_rental_house_completed", 3}},
         true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        ASSERT_NE(overlay(), nullptr);
        EXPECT_TRUE(overlay()->is_visible()) << "every world start shows it first";
        EXPECT_TRUE(w.tree.is_paused());
        // An empty dictionary stands for no record, so nothing is loaded and the overlay stays as
        // the world start left it.
        if (!row.record.empty()) overlay()->load_save_data(row.record);
        w.step(15);
        EXPECT_EQ(overlay()->is_visible(), row.shown);
        EXPECT_EQ(w.tree.is_paused(), row.paused);
        EXPECT_EQ(map()->is_forced_first_rental_mode, row.forced);
        EXPECT_EQ(map()->is_visible(), row.forced);
        // Holds for every row, also where the rental is done but the video guide is not marked as
        // completed: loading does not start the guide.
        EXPECT_EQ(layer(StartUI::VIDEO_GUIDE_LAYER), nullptr);
        // Some rows end paused, so the pause is lifted before the next world opens.
        w.tree.set_paused(false);
    }
    EXPECT_TRUE(logged("[StartUI] saved new_save_data is not a boolean"));
}

TEST_F(NewGame, TheChosenLookAndEyesGoToTheWardrobeWithTheHeadAlone) {
    open();
    auto* green = dynamic_cast<EyeColorButton*>(overlay()->find_child("EyeColor3", true));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->eye_color_name, "ChuShiskin/eye_green");
    EXPECT_EQ(overlay()->selected_look, 0) << "look 1 starts selected";
    green->press();
    // The eye colour goes to both previews, not just the selected look, while the hair checked
    // next keeps its own colour.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(overlay()->preview(i)->get_slot_attachment("eye"), "big#3d8b57");
    EXPECT_EQ(overlay()->preview(1)->get_slot_attachment("hair"), "long#6b3e26");

    part<BaseButton>("Skin2Button")->press();
    start();
    auto* wardrobe = object_cast<ChangeSkinPanel>(MenuManager::get()->change_skin_panel.get());
    ASSERT_NE(wardrobe, nullptr);
    // Only the head and the eyes follow the choice. The second look brings a Women_tou head, yet
    // base_skin stays Man_ChuShiskin.
    EXPECT_EQ(wardrobe->current_skin_data.get("part1"), "ChuShiskin/Women_tou");
    EXPECT_EQ(wardrobe->current_skin_data.get("part_eye"), "ChuShiskin/eye_green");
    EXPECT_EQ(wardrobe->current_skin_data.get("base_skin"), "ChuShiskin/Man_ChuShiskin");
    // The library of heads is cut down to the chosen one, whereas other parts such as part6 must
    // not be emptied along with it.
    EXPECT_EQ(wardrobe->skin_lib.get("part1"), Array{"ChuShiskin/Women_tou"});
    EXPECT_FALSE(wardrobe->part_skins("part6").empty()) << "the other parts keep the library's skins";
    EXPECT_FALSE(overlay()->new_save_data);
    EXPECT_FALSE(overlay()->is_visible());
}

TEST_F(NewGame, TheForcedRentalFindsTheMapOnItsOneRetryOrStaysPending) {
    for (bool back_in_time : {true, false}) {
        SCOPED_TRACE(back_in_time ? "map back before the frame ends" : "map missing twice");
        // Both passes share one fixture, so the messages of the first would otherwise answer for
        // the second.
        lines.clear();
        open(back_in_time ? "1" : "2");  // a slot of its own: the first one is saved by Start
        UIMap* city = map();
        ASSERT_NE(city, nullptr);
        // Out of the group the map cannot be found by the overlay, nor by map(), which is why the
        // pointer is fetched beforehand.
        city->remove_from_group(UIMap::GROUP);
        // Pressed directly instead of through start(), whose 15 frames would let the deferred
        // retry run before the pending state could be seen.
        part<BaseButton>("StartButton")->press();
        EXPECT_TRUE(logged("[StartUI] UIMap not found, scheduling one deferred retry for forced rental flow."));
        EXPECT_TRUE(overlay()->is_retry_pending());
        // Put back before any frame is stepped, so the deferred retry finds the map again. In the
        // other pass it stays away and the retry fails.
        if (back_in_time) city->add_to_group(UIMap::GROUP);
        w.step(15);
        EXPECT_FALSE(overlay()->is_retry_pending());
        // Paused in both passes: a failed retry leaves the rental pending and must not let the
        // game run on without a home.
        EXPECT_TRUE(w.tree.is_paused());
        EXPECT_EQ(city->is_forced_first_rental_mode, back_in_time);
        EXPECT_EQ(logged("[StartUI] UIMap deferred retry failed, forced rental flow is still pending."), !back_in_time);
        w.tree.set_paused(false);
    }
}

TEST_F(NewGame, TheFirstRentalGivesTheGiftsTheVideoGuideAndTheBookOnce) {
    // The mark that the guide was once completed lives in the settings and not in a slot, so one
    // left by another test would show the Skip button.
    ConfigUtils::erase_section(StartUI::VIDEO_GUIDE_SECTION);
    open();
    start();
    ASSERT_TRUE(map()->is_forced_first_rental_mode);
    ItemManager* items = ItemManager::get();
    std::vector<int64_t> before;
    // Counts are taken before the purchase and compared as differences, in the order of gifts(),
    // so what the slot already holds does not matter.
    for (const auto& [id, amount] : StartUI::gifts()) before.push_back(items->get_item_count(id));

    // Neither call may finish the first rental: WP591 is no rental flat, and the second id names
    // no item at all.
    bought("WP591");
    bought("WP_NO_SUCH_HOUSE");
    EXPECT_TRUE(logged("[StartUI] Purchased house item not found: WP_NO_SUCH_HOUSE"));
    EXPECT_FALSE(overlay()->is_first_rental_house_completed) << "no rental flat was bought";

    // The map leaves its forced mode and announces the flat.
    SignalManager::get()->emit_signal(SignalManager::HOUSE_PURCHASED, Array{"WP359"});
    w.step(90);
    EXPECT_TRUE(overlay()->is_first_rental_house_completed);
    EXPECT_EQ(HouseManager::get()->get_current_house_id(), "WP359");
    size_t i = 0;
    for (const auto& [id, amount] : StartUI::gifts()) {
        EXPECT_EQ(items->get_item_count(id), before[i] + amount) << id;
        ++i;
    }
    std::vector<Node*> panels = reward_panels();
    ASSERT_EQ(panels.size(), 1u);
    const std::vector<String> rows = rows_of(panels[0]);
    ASSERT_EQ(rows.size(), 5u);
    i = 0;
    for (const auto& [id, amount] : StartUI::gifts()) {
        // The rows must list the gifts in the order of gifts(), each as display name, space and
        // amount.
        EXPECT_EQ(rows[i], items->get_item_ref(id)->display_name() + " " + std::to_string(amount));
        ++i;
    }
    EXPECT_FALSE(map()->is_visible());

    // The guide plays over a paused game, without Skip for a first-time player.
    VideoGuide* video = guide();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(w.tree.is_paused());
    EXPECT_FALSE(video->skip_button()->is_visible());
    EXPECT_EQ(layer(StartUI::GUIDE_VISITING_LAYER), nullptr) << "the book waits for the guide";
    video->close();
    w.step(3);
    EXPECT_TRUE(overlay()->is_video_guide_completed);
    // Besides the flag in the slot's record, closing the guide sets a mark in the settings that
    // later saves see too; it is what allows Skip.
    EXPECT_TRUE(ConfigUtils::get_setting(StartUI::VIDEO_GUIDE_SECTION, StartUI::EVER_COMPLETED_KEY, false).to_bool());
    EXPECT_EQ(layer(StartUI::VIDEO_GUIDE_LAYER), nullptr);
    EXPECT_FALSE(w.tree.is_paused());
    ASSERT_NE(layer(StartUI::GUIDE_VISITING_LAYER), nullptr);

    bought("WP360");
    // Relies on WP221 being the first gift with an amount of 12, so before[0] is its count from
    // before the rental. A second round of gifts would add another 12.
    EXPECT_EQ(items->get_item_count("WP221"), before[0] + 12) << "a second purchase gives nothing";
    // The one panel is still the first, which nothing has closed; a second payout would make two.
    EXPECT_EQ(reward_panels().size(), 1u);
    EXPECT_EQ(HouseManager::get()->get_current_house_id(), "WP359");
}

TEST_F(NewGame, AFailedMoveGivesNoGiftsYetTheGuideAndTheBookFollowWithSkip) {
    ConfigUtils::set_setting(StartUI::VIDEO_GUIDE_SECTION, StartUI::EVER_COMPLETED_KEY, true);
    open();
    start();
    // Makes the move into the flat fail although the purchase was announced. It is set back at the
    // end of the test.
    HouseManager::get()->can_apply = false;
    const int64_t juice = ItemManager::get()->get_item_count("WP221");
    bought("WP359", 60);
    EXPECT_TRUE(logged("[StartUI] Failed to apply first rental house: WP359"));
    EXPECT_TRUE(overlay()->is_first_rental_house_completed) << "the first rental counts as done";
    EXPECT_EQ(ItemManager::get()->get_item_count("WP221"), juice);
    EXPECT_TRUE(reward_panels().empty());
    VideoGuide* video = guide();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->skip_button()->is_visible()) << "the guide was closed before, in any save";
    // Skip leads to the same place as closing the guide: the book opens next.
    video->skip_button()->press();
    w.step(3);
    EXPECT_NE(layer(StartUI::GUIDE_VISITING_LAYER), nullptr);
    HouseManager::get()->can_apply = true;
}

// The book that follows the video guide opens over the running game: it must load and answer
// clicks on its arrows and its close button there, not only over a paused game.
TEST_F(NewGame, TheBookAfterTheVideoGuideTakesClicksWhileTheGameRuns) {
    ConfigUtils::set_setting(StartUI::VIDEO_GUIDE_SECTION, StartUI::EVER_COMPLETED_KEY, true);
    open();
    start();
    SignalManager::get()->emit_signal(SignalManager::HOUSE_PURCHASED, Array{"WP359"});
    w.step(90);
    VideoGuide* video = guide();
    ASSERT_NE(video, nullptr);
    // Goes through the input chain and not press(), so a control that is covered or does not take
    // input would fail here.
    click(video->skip_button());
    EXPECT_EQ(layer(StartUI::VIDEO_GUIDE_LAYER), nullptr);
    EXPECT_FALSE(w.tree.is_paused());

    Node* book_layer = layer(StartUI::GUIDE_VISITING_LAYER);
    ASSERT_NE(book_layer, nullptr);
    auto* book = dynamic_cast<GuideVisiting*>(book_layer->get_child(0));
    ASSERT_NE(book, nullptr);
    w.step(20);
    // On its own the viewer is processed only in a paused tree. Here the game runs, so the book
    // must be able to process regardless, or it would neither load nor answer.
    EXPECT_TRUE(book->can_process());
    ASSERT_EQ(book->get_current_tab(), 0) << "the book loads its pages";
    // With a single spread the right arrow would be disabled and the click below would prove
    // nothing.
    ASSERT_GT(book->get_spreads(0).size(), 1u);

    auto* right = dynamic_cast<Control*>(book->find_child("right_button"));
    ASSERT_NE(right, nullptr);
    click(right, 30);
    EXPECT_EQ(book->get_current_spread(), 1) << "a click on the arrow turns the page";

    auto* close = dynamic_cast<Control*>(book->find_child("CloseButton"));
    ASSERT_NE(close, nullptr);
    click(close);
    // Closing here takes away the whole layer, whereas the viewer alone merely hides itself.
    EXPECT_EQ(layer(StartUI::GUIDE_VISITING_LAYER), nullptr) << "a click on close removes the book";
}

TEST_F(NewGame, ALoadedSlotKeepsItsDifficultyAndResumesTheForcedRental) {
    open();
    auto* pressed = dynamic_cast<BaseButton*>(overlay()->find_child("normalButton", true));
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed->is_pressed()) << "the slot's difficulty starts pressed";
    // Pressing the button changes the running difficulty and the value kept for the slot at once,
    // before Start.
    dynamic_cast<BaseButton*>(overlay()->find_child("hardButton", true))->press();
    auto* difficulty = object_cast<DifficultySystem>(GameSystem::get()->difficulty_system.get());
    EXPECT_EQ(difficulty->current_difficulty, "hard");
    EXPECT_EQ(DifficultySystem::slot_difficulty("1"), "hard");
    start();
    // Start saves the slot, and the write must be finished before the world is opened again from
    // it.
    w.saving()->flush_pending_writes();

    open();
    // This time the record comes from the saved slot and not from a direct load_save_data call, so
    // the frames give the load time to hide the overlay and reopen the map.
    w.step(30);
    EXPECT_FALSE(overlay()->is_visible());
    EXPECT_FALSE(overlay()->new_save_data);
    EXPECT_TRUE(map()->is_forced_first_rental_mode) << "a quit during the forced rental resumes it";
    EXPECT_TRUE(w.tree.is_paused());
    // Fetched again, since the earlier pointer belongs to the world that was replaced.
    difficulty = object_cast<DifficultySystem>(GameSystem::get()->difficulty_system.get());
    EXPECT_EQ(difficulty->current_difficulty, "hard");
    w.tree.set_paused(false);
    // The difficulty is kept in the settings under the slot's name. Left there, "hard" would greet
    // the next test that opens slot 1 and expects the normal button pressed.
    ConfigUtils::erase_section("Difficulty_1");
}

}  // namespace
