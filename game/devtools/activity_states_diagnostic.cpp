// Diagnostic views of the player's activities in the world, for screenshots:
//   lifesim --scene res://diagnostics/activity/work --screenshot out.png --quit-after-frames 90
// Each view starts the world with a player, then enters its activity; "wardrobe" opens the
// wardrobe panel (without the furniture test).
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/control.h"
#include "game/characters/change_skin_panel.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/world_scene.h"

namespace {

struct Activity {
    // The last part of the scene path; "wardrobe" is also tested by name in arrange.
    const char* view;
    const char* state;  // "" for none
    bool outside_camera;
};

const Activity ACTIVITIES[] = {
    {"work", "work", true},           {"workout", "workout", true},  {"study", "study", true},
    {"walk_pet", "walk_pet", true},   {"invest", "invest", true},    {"sleep", "sleep", false},
    {"shower", "take_shower", false}, {"reading", "reading", false}, {"wardrobe", "", false},
};

// Root of one diagnostic view. It carries the chosen activity and, once ready, runs a coroutine
// that brings the player into it.
class ActivityDiagnostic : public Node {
    OBJ_CLASS(ActivityDiagnostic, Node)

public:
    Activity activity{};

    void _ready() override { start_task(this, arrange()); }

private:
    Task arrange() {
        // Lets the freshly built world run for a moment before the player and the home spawn point
        // are looked up. If there is still no player, the view stays a plain world.
        co_await seconds(0.3);
        GameSystem* gs = GameSystem::get();
        Player* p = Player::current();
        if (!p) co_return;
        if (auto* home = dynamic_cast<Node2D*>(gs->home_spawn_point.get()))
            p->set_global_position(home->get_global_position() + Vector2(-150, 0));
        // The wardrobe entry has no state, so the player stays in the current one and only the
        // panel opens.
        if (!String(activity.state).empty()) p->character_sm()->change_state_with_context(activity.state, Dictionary());
        if (activity.outside_camera)
            if (auto* group = dynamic_cast<CameraGroup*>(gs->camera_group.get())) group->switch_cam2();
        if (String(activity.view) == "wardrobe") {
            auto* panel = dynamic_cast<ChangeSkinPanel*>(activity_steps::wardrobe());
            if (!panel) co_return;
            panel->is_debug = true;
            panel->change_current_skin(0, 1);
            panel->show();
        }
    }
};
REGISTER_CLASS(ActivityDiagnostic);

Node* build(const Activity& a) {
    auto* root = new ActivityDiagnostic();
    root->set_name("World");
    // Copied in before the root joins a tree, because _ready starts the task that reads it.
    root->activity = a;
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
    if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
    auto* layer = root->create_child<CanvasLayer>("CanvasLayer");
    // A layer above 0 draws over the world, which uses the default canvas.
    layer->set_layer(10);
    auto* ui = layer->create_child<Control>("main_ui");
    ui->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The control covers the whole screen, so it must let mouse input through to what lies
    // beneath.
    ui->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Held weakly: the menu manager does not keep this view's interface alive.
    if (MenuManager* menu = MenuManager::get()) menu->onetime_confirm_panel_parent = WeakRef<Node>(ui);
    if (auto* panel = dynamic_cast<Control*>(SceneRegistry::instantiate(ChangeSkinPanel::SCENE))) {
        ui->add_child(panel);
        panel->set_anchors_and_offsets_preset(Control::PRESET_CENTER);
    }
    return root;
}

const bool registered [[maybe_unused]] = [] {
    for (const Activity& a : ACTIVITIES)
        SceneRegistry::register_scene(String("res://diagnostics/activity/") + a.view, [&a] { return build(a); });
    return true;
}();

}  // namespace
