// A headless world for timed gift events and achievements: a test content root with a few
// items, timed-event and achievement records and their index files, the global singletons with
// the real inventory, game logic with its clock stopped, both systems made from their scenes,
// a parent for panels and message boxes, and a temporary user folder for saving.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/json.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/interface/choose_item_panel.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/menu_manager.h"
#include "game/interface/time_event_result.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/achievement_system.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/time_event_system.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"
#include "tests/game/stopped_clock.h"

// A test writes its records with time_event(), lists them with index() and then moves the clock
// through logic, which makes events fire. The node pointers belong to the current scene:
// build_world() sets them again, and copies a test took earlier must not be used after it.
class GiftWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw strings are pieces around the id: for A1 they join to "display_name": "NAME_A1"
        // and "image": "resource/pic/A1", the values the reward rows are compared with.
        for (const char* id : {"A1", "A2", "A3"})
            root.item(String("resource/items_data/items/") + id, id,
                      R"("display_name": "NAME_)" + String(id) + R"(", "image": "resource/pic/)" + id +
                          R"(", "properties": {"record_type": "ItemProperties", "price": 10})");
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/lifesim-gifts-XXXXXX";
        user_dir = mkdtemp(pattern);
        Paths::set_user_dir(user_dir);
        // Configuration is held outside the fixture, so it is dropped once the user folder has
        // changed and again in TearDown, which keeps one test's settings out of the next.
        ConfigUtils::unload();
        TranslationServer::get()->load_csv_text(
            "key,zh,en\nGAIN_ACHIEVEMENT_TEXT,成就 %s,Achievement %s\nACHI_A,城堡,Castle\n", "gift test");
        tree = new SceneTree();
        // Has to come before build_world(), which uses MenuManager::get() without a null check.
        register_simulation_autoloads(tree);
        build_world();
    }
    void TearDown() override {
        // Pending writes must finish while the manager still exists and before the folder is
        // removed; deleting the tree first would take the manager away.
        if (SavingManager* s = SavingManager::get()) s->flush_pending_writes();
        delete tree;
        ConfigUtils::unload();
        std::filesystem::remove_all(user_dir);
    }

    // A new world scene (replacing the old one at the end of the frame).
    void build_world() {
        auto* w = new Node();
        w->set_name("World");
        w->add_child(stopped_game_logic());
        auto* boxes = new Node();
        boxes->set_name("Boxes");
        w->add_child(boxes);
        w->add_child(SceneRegistry::instantiate(TimeEventSystem::SCENE));
        w->add_child(SceneRegistry::instantiate(AchievementSystem::SCENE));
        tree->change_scene_to_node(w);
        step(2);
        world = tree->get_current_scene();
        // A missing node or a wrong type gives a null pointer here, which the assertion at the end
        // reports for the three systems.
        logic = dynamic_cast<GameLogic*>(world->get_node_or_null(NodePath("game_logic")));
        box_parent = world->get_node_or_null(NodePath("Boxes"));
        events = dynamic_cast<TimeEventSystem*>(world->get_node_or_null(NodePath("TimeEventSystem")));
        achievements = dynamic_cast<AchievementSystem*>(world->get_node_or_null(NodePath("AchievementSystem")));
        // MenuManager outlives the scene, so after each rebuild it has to be pointed at the new
        // Boxes node.
        MenuManager::get()->onetime_confirm_panel_parent = WeakRef<Node>(box_parent);
        ASSERT_TRUE(logic && events && achievements);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->step(1.0 / 60.0);
    }
    // A timed-event record under a path no earlier test used (records are cached for the run).
    String time_event(double hour, const String& result) {
        // Static, so the numbers run on across tests in one process: the first record is "g1" at
        // resource/time_event/time_eventg1, the next "g2".
        static int counter = 0;
        const String id = "g" + std::to_string(++counter);
        const String path = "resource/time_event/time_event" + id;
        // The result is inserted without quotes because it is itself a JSON object; the hour is
        // written as a number, 2 becoming 2.000000.
        root.write(path + ".json", R"({"record_type": "TimeEventData", "tid": ")" + id + R"(", "event_name": "e)" + id +
                                       R"(", "event_time": )" + std::to_string(hour) + R"(, "event_message": "MSG_)" +
                                       id + R"(", "event_result": )" + result + "}");
        return path;
    }
    // Replaces the whole index file. A system that already holds progress keeps its own queue, so
    // a test that reuses one clears time_event_progress as well.
    void index(const Array& queue) {
        root.write("resource/time_event/time_event_progress.json",
                   JSON::stringify(Dictionary{{"time_event_queue", queue}}));
    }
    // Looks at direct children of Boxes and passes over those already queued for deletion, so an
    // accepted panel is gone from the list at once, without a step.
    std::vector<TimeEventResult*> panels() const {
        std::vector<TimeEventResult*> out;
        for (Node* c : box_parent->get_children())
            if (auto* p = dynamic_cast<TimeEventResult*>(c); p && !p->is_queued_for_deletion()) out.push_back(p);
        return out;
    }
    std::vector<ConfirmPanel*> boxes() const {
        std::vector<ConfirmPanel*> out;
        for (Node* c : box_parent->get_children())
            if (auto* p = dynamic_cast<ConfirmPanel*>(c); p && !p->is_queued_for_deletion()) out.push_back(p);
        return out;
    }
    // Gives an empty array while the progress has no queue entry.
    Array queue() const { return events->time_event_progress.get(TimeEventSystem::QUEUE_KEY, Array()).as_array(); }

    // As a member it exists before SetUp writes the items and lasts until after TearDown.
    ItemContentRoot root{"gifts"};
    String user_dir;
    SceneTree* tree = nullptr;
    Node* world = nullptr;
    GameLogic* logic = nullptr;
    Node* box_parent = nullptr;
    TimeEventSystem* events = nullptr;
    AchievementSystem* achievements = nullptr;
};
