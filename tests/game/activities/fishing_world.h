// A headless water for the fishing tests: the crafting world's inventory, buffs and player, game
// logic with an event queue the test fills, a camera group showing the fishing camera, and a
// "FishingUI" holding a fishing manager over one fish of the item "TOOL".
#pragma once

#include "engine/scene/camera_2d.h"
#include "engine/ui/control.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/items/crafting/crafting_world.h"
#include "tests/game/stopped_clock.h"

// Stands in for the scene's controller: counts the stops the manager asks for.
class StubFishingController : public Node {
    OBJ_CLASS(StubFishingController, Node)

public:
    bool is_fishing = true;
    std::vector<bool> stops;  // reset_trigger of each stop_fishing
    void stop_fishing(bool reset_trigger) {
        stops.push_back(reset_trigger);
        is_fishing = false;
    }
    static void bind_members(ClassBinder& b) {
        b.property("is_fishing", &StubFishingController::is_fishing);
        b.method("stop_fishing", &StubFishingController::stop_fishing);
    }
};

class FishingWorld : public CraftingWorld {
public:
    void SetUp() override {
        CraftingWorld::SetUp();
        Node* world = tree->get_current_scene();
        logic = stopped_game_logic();
        world->add_child(logic);
        GameSystem::get()->game_logic = WeakRef<GameLogic>(logic);
        group = new CameraGroup();
        world->add_child(group);
        fish_cam = new Camera2D();
        fish_cam->set_name("fish_scene_cam");
        world->add_child(fish_cam);
        away_cam = new Camera2D();
        world->add_child(away_cam);
        group->cam_dict["fish_scene_cam"] = Variant(static_cast<Object*>(fish_cam));
        group->set_current_camera(fish_cam);
        GameSystem::get()->camera_group = WeakRef<Node>(group);
        GameSystem::get()->fishing_tscn_is_active = true;

        auto* scene = new Node();
        scene->set_name("FishingUI");
        world->add_child(scene);
        ui = new Control();
        ui->set_name("UI");
        scene->add_child(ui);
        controller = new StubFishingController();
        controller->set_name("FishingController");
        scene->add_child(controller);
        manager = new FishingManager();
        manager->set_name("FishingManager");
        manager->fish_database.push_back(fish("TOOL", FishData::COMMON));
        manager->result_ui_scene = FishingResultUI::SCENE;
        manager->ui_parent_path = NodePath("../UI");
        scene->add_child(manager);
        manager->connect("fishing_completed", Callable([this](const Array& a) {
                             completions.push_back(a.get(0).to_bool());
                         }));
        manager->connect("session_completed", Callable([this](const Array& a) {
                             sessions.push_back(a.get(1).as_array().duplicate(true));
                         }));
        manager->initialize();
    }

    static Ref<FishData> fish(const String& id, int64_t rarity) {
        Ref<FishData> f = Ref<FishData>::make();
        f->fish_id = id;
        f->display_name = "fish " + id;
        f->rarity = rarity;
        return f;
    }
    // An event due that many clock units from now.
    void queue_event_in(double units) {
        Ref<EventData> e = Ref<EventData>::make();
        e->execute_time = logic->get_last_update_time() + units;
        logic->event_queue.push_back(e);
    }
    // A manual session of 300 s, run to the bite.
    void hook_a_fish() {
        ASSERT_TRUE(manager->start_fishing_session(300, FishingManager::MANUAL));
        manager->fishing_controller = WeakRef<Node>(controller);
        tree->step(FishingManager::CAST_DELAY + 0.05);
        ASSERT_EQ(manager->current_state, FishingManager::WAITING_BITE);
        bite_now();
    }
    // Steps to the scheduled bite. The last frame is short: a timer started in a frame counts
    // that frame's time too.
    void bite_now() {
        tree->step(std::max(0.0, manager->bite_timer()->get_time_left() - 0.05));
        tree->step(0.1);
    }
    SceneTree* world_tree() const { return tree; }
    int toasts() const {
        ToastManager* t = ToastManager::get();
        return t ? t->get_active_count() + t->get_pending_count() : 0;
    }

    GameLogic* logic = nullptr;
    CameraGroup* group = nullptr;
    Camera2D* fish_cam = nullptr;
    Camera2D* away_cam = nullptr;
    Control* ui = nullptr;
    StubFishingController* controller = nullptr;
    FishingManager* manager = nullptr;
    std::vector<bool> completions;
    std::vector<Array> sessions;
};
