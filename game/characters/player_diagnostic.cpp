// A diagnostic view of the player in the world with its prompts and effects, for screenshots:
//   lifesim --scene res://diagnostics/player_prompts --screenshot out.png --quit-after-frames 50
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/world/touch_camera_controller.h"
#include "game/simulation/world/world_scene.h"

namespace {

// Once the world has started: a gold and a reputation prompt, inspiration and a bad smell.
class PlayerPromptsDiagnostic : public Node {
    OBJ_CLASS(PlayerPromptsDiagnostic, Node)

public:
    // The work runs as a coroutine because it has to wait for the world between steps.
    void _ready() override { start_task(this, arrange()); }

private:
    Task arrange() {
        co_await seconds(0.2);
        GameSystem* gs = GameSystem::get();
        Player* p = Player::current();
        // No player is registered, so there is nothing to show and the task ends.
        if (!p) co_return;
        if (GameLogic* logic = gs->game_logic.get()) {
            logic->set_last_update_time(12 * 15.0);
            // Sends the load signal by hand with the value just set, 180, so that its listeners
            // follow the new time.
            logic->emit("on_load_last_update_time", 12 * 15.0);
        }
        if (auto* cam = get_node_as<TouchCameraController>(NodePath("WorldScene/CameraGroup/main_scene_cam"))) {
            cam->set_zoom({2.0, 2.0});
            cam->set_offset(p->get_global_position() + Vector2(0, -90));
            // Clamped last, because the limits have to apply to the final zoom and offset
            // together.
            cam->clamp_offset();
        }
        // The field is a percentage, 20 by default; 100 takes luck out of the picture.
        p->inspire_chance = 100;
        p->trigger_inspire();
        // Lowered before the need step below, so that step already works from 20.
        if (CharacterStatus* s = p->character_status()) s->set_current_hygiene(20);
        p->character_consume_time(1);
        // The plus flag keeps the sign, giving "+120" followed by the icon tag at 20x20.
        p->show_hud_prompt(format("%+d[img=20x20]%s[/img]", int64_t(120), Player::GOLD_ICON));
        // Keeps the reputation change apart from the gold prompt; it comes about 1.1 seconds after
        // the start.
        co_await seconds(0.9);
        p->add_reputation(-10);
    }
};
REGISTER_CLASS(PlayerPromptsDiagnostic);

REGISTER_SCENE("res://diagnostics/player_prompts", false, []() -> Node* {
    auto* root = new PlayerPromptsDiagnostic();
    root->set_name("World");
    // Logic is added ahead of the world. The camera path in arrange() starts at this root, so the
    // world must stay its direct child.
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
    if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
    return root;
});

}  // namespace
