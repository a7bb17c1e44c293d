// The shipped main world for the benchmarks that run it: the game's set-up, a new slot, the
// world scene stepped until it has started, as a slot played before.
#pragma once

#include <cstdlib>

#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_tree.h"
#include "game/interface/game_theme.h"
#include "game/onboarding/start_ui.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/simulation_autoloads.h"

namespace main_world_bench {

// Sets up the game in a fresh user folder made from pattern (mkdtemp form), opens the main
// world of a new slot in tree, its new-game overlay done, and steps it 30 frames; returns the
// user folder.
inline String open(SceneTree& tree, char* pattern) {
    const String user_dir = mkdtemp(pattern);
    Paths::set_user_dir(user_dir);
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    TranslationServer::get()->load_dir(Paths::content_path("translations"));
    GameTheme::install();
    register_simulation_autoloads(&tree);
    if (SavingManager::get()) SavingManager::get()->create_new_slot();
    tree.change_scene_to_file(MainWorldRoot::SCENE);
    tree.step(1.0 / 60.0);
    // As a slot played before: the new-game overlay done (it holds the world while it shows).
    Node* scene = tree.get_current_scene();
    if (auto* overlay = scene ? dynamic_cast<StartUI*>(scene->get_node_or_null(NodePath("start_ui"))) : nullptr)
        overlay->load_save_data(Dictionary{{"new_save_data", false},
                                           {"is_first_rental_house_completed", true},
                                           {"is_video_guide_completed", true}});
    for (int i = 1; i < 30; ++i) tree.step(1.0 / 60.0);
    return user_dir;
}

}  // namespace main_world_bench
