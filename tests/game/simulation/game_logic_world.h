// A small headless world for the clock, queue and reward tests: the simulation singletons, a
// world scene with game logic (timer stopped), a player and a parent for message boxes, and
// records written on the fly under a test content root.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/characters/character_state.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/menu_manager.h"
#include "game/interface/onetime_confirm_panel.h"
#include "game/items/buff_handler.h"
#include "game/items/item.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"

// The inventory as reward granting sees it: every id but "UNKNOWN" names an item record, and
// every item but "REFUSED" is accepted.
class FakeItemManager : public Node {
    OBJ_CLASS(FakeItemManager, Node)

public:
    Dictionary added;
    bool add_item(const String& id, int64_t qty) {
        if (id == "REFUSED") return false;
        added[id] = added.get(id, 0).to_int() + qty;
        return true;
    }
    Dictionary removed;
    bool remove_item(const String& id, int64_t qty) {
        removed[id] = removed.get(id, 0).to_int() + qty;
        return true;
    }
    Ref<Item> get_item_ref(const String& id) {
        if (id == "UNKNOWN") return Ref<Item>();
        Ref<Item> item = Ref<Item>::make();
        item->set_display_name(id);
        return item;
    }
    static void bind_members(ClassBinder& b) {
        b.method("add_item", &FakeItemManager::add_item);
        b.method("remove_item", &FakeItemManager::remove_item);
        b.method("get_item_ref", &FakeItemManager::get_item_ref);
    }
};

// The HUD prompt scene: remembers every text it shows.
class PromptProbe : public Node {
    OBJ_CLASS(PromptProbe, Node)

public:
    static inline std::vector<String> shown;
    void update_ui(const String& text) { shown.push_back(text); }
    static void bind_members(ClassBinder& b) { b.method("update_ui", &PromptProbe::update_ui); }
};

// An activity state that records each need step: its length, the catch-up flag and the pass time
// implied by the time left until a far-off probe event.
class StepProbeState : public CharacterState {
    OBJ_CLASS(StepProbeState, CharacterState)

public:
    struct Step {
        double time;
        bool skip_ani;
        double time_left;
    };
    std::vector<Step> steps;
    void consume_time(double time) override {
        StateMachine* sm = get_state_machine();
        bool skip = sm && sm->state_context.get("skip_ani", false).to_bool();
        steps.push_back({time, skip, state_time_left});
    }
};

class SimWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a record under the test content root and returns its path; every call is a new path.
    String write_record(const String& cls, const Dictionary& fields);
    // An event record file (child events are looked up by path).
    String event_record(const String& name, const String& hours, const Dictionary& extra = {});
    // An in-memory event.
    static Ref<EventData> event(const String& name, const String& hours, const Dictionary& extra = {});
    // Message boxes open under the world, newest last.
    std::vector<ConfirmPanel*> boxes() const;
    int count_lines(const String& prefix) const;
    std::vector<String> queue_names() const;
    void set_state(const String& name);

    SceneTree* tree = nullptr;
    GameSystem* gs = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    Node* world = nullptr;
    Node* box_parent = nullptr;
    FakeItemManager* items = nullptr;
    std::vector<String> lines;
    int sink = 0;
    String previous_root;
};
