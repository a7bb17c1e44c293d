// A diagnostic scene: a figure muttering a keepable line through the world's dialogue manager,
// with a diary, so the keep-note choice shows ("res://diagnostics/keep_note").
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/diary_manager.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/services/dialog_manager.h"

namespace {

// The root of the scene. Entering the tree starts one task, which finds the manager and the figure
// among the root's children and plays a single line.
class KeepNoteDiagnostic : public Node2D {
    OBJ_CLASS(KeepNoteDiagnostic, Node2D)

public:
    void _ready() override { start_task(this, play()); }

private:
    Task play() {
        // The rest runs a frame later, outside _ready.
        co_await next_frame();
        GameSystem* gs = GameSystem::get();
        auto* manager = dynamic_cast<DialogManager*>(get_node_or_null(NodePath("DialogManager")));
        // Without a game system or a manager the scene stays silent.
        if (!gs || !manager) co_return;
        // Set before the line starts; the weak reference does not keep the node alive.
        gs->talker = WeakRef<Node>(get_node("Figure/dialog_pos"));
        manager->player_talk_res("resource/dialog_data/dialog2");
    }
};

Node* make_keep_note_diagnostic() {
    auto* root = new KeepNoteDiagnostic();
    root->set_name("KeepNoteDiagnostic");
    diagnostic_stage::add_backdrop(root);
    // y grows downwards, so -120 puts the anchor above the figure's origin. play() looks it up by
    // this name.
    diagnostic_stage::add_figure(root)->create_child<Node2D>("dialog_pos")->set_position({0, -120});
    root->add_child(SceneRegistry::instantiate(WorldRoot::DIALOG_MANAGER_SCENE));
    root->add_child(SceneRegistry::instantiate(DiaryManager::SCENE));
    return root;
}

}  // namespace

REGISTER_CLASS(KeepNoteDiagnostic);
REGISTER_SCENE("res://diagnostics/keep_note", false, make_keep_note_diagnostic);
