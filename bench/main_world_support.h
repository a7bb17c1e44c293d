// The shipped main world for the benchmarks that run it: the game's set-up, a new slot, the
// world scene stepped until it has started.
#pragma once

#include <cstdlib>

#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_tree.h"
#include "game/interface/game_theme.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/simulation_autoloads.h"

namespace main_world_bench {

// Sets up the game in a fresh user folder made from pattern (mkdtemp form), opens the main
// world of a new slot in tree and steps it 30 frames; returns the user folder.
inline String open(SceneTree& tree, char* pattern) {
    const String user_dir = mkdtemp(pattern);
    Paths::set_user_dir(user_dir);
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    TranslationServer::get()->load_dir(Paths::content_path("translations"));
    GameTheme::install();
    register_simulation_autoloads(&tree);
    if (SavingManager::get()) SavingManager::get()->create_new_slot();
    tree.change_scene_to_file(MainWorldRoot::SCENE);
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60.0);
    return user_dir;
}

}  // namespace main_world_bench
