/*
 * Fills the scene tree with the game's global singletons, each under a fixed name. An entry is
 * built only when its name is still free, so the app can put its own instance in first and a
 * repeated call adds nothing. Singletons whose state is saved also get a scene path and join the
 * "persist" group before they are added.
 */
#include "game/simulation/simulation_autoloads.h"

#include "engine/scene/scene_tree.h"
#include "game/houses/house_manager.h"
#include "game/interface/board/cloudbase_manager.h"
#include "game/interface/board/firebase_manager.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"
#include "game/items/category_manager.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/http_utils.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/services/transition_manager.h"
#include "game/simulation/services/zoom_manager.h"

// Entries are added in the order written, GameSystem first. A null tree is ignored.
void register_simulation_autoloads(SceneTree* tree) {
    if (!tree) return;
    // Takes a factory rather than a finished object, so no second instance of a singleton is
    // constructed when the name is already taken.
    auto add = [tree](const char* name, auto make) {
        if (!tree->get_autoload(name)) tree->add_autoload(name, make());
    };
    add("GameSystem", [] {
        auto* gs = new GameSystem();
        // A persisting singleton saves like a node instanced from its own scene.
        gs->set_scene_file_path("scene/manager/game_system");
        gs->add_to_group("persist");
        return gs;
    });
    add("SignalManager", [] { return new SignalManager(); });
    add("ToastManager", [] { return new ToastManager(); });
    add("SoundManager", [] { return new SoundManager(); });
    add("SavingManager", [] { return new SavingManager(); });
    add("ZoomManager", [] { return new ZoomManager(); });
    add("TransitionManager", [] { return new TransitionManager(); });
    add("HttpUtils", [] { return new HttpUtils(); });
    // Follows the same pattern as GameSystem: path and group are set on the new object before the
    // tree receives it. ItemManager, CraftingManager and HouseManager do likewise, while the
    // entries built in a single line are not put in the group here.
    add("BuffHandler", [] {
        auto* buffs = new BuffHandler();
        buffs->set_scene_file_path("scene/manager/buff_handler");
        buffs->add_to_group("persist");
        return buffs;
    });
    add("ItemManager", [] {
        auto* items = new ItemManager();
        items->set_scene_file_path("scene/manager/item_manager");
        items->add_to_group("persist");
        return items;
    });
    add("CraftingManager", [] {
        auto* crafting = new CraftingManager();
        crafting->set_scene_file_path("scene/manager/crafting_manager");
        crafting->add_to_group("persist");
        return crafting;
    });
    add("CategoryManager", [] { return new CategoryManager(); });
    add("MenuManager", [] { return new MenuManager(); });
    add("FirebaseManager", [] { return new FirebaseManager(); });
    add("CloudbaseManager", [] { return new CloudbaseManager(); });
    add("HouseManager", [] {
        auto* houses = new HouseManager();
        houses->set_scene_file_path("scene/manager/house_manager");
        houses->add_to_group("persist");
        return houses;
    });
}
