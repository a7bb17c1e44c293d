// A main menu in a scene tree with the game's global singletons and a temporary user folder.
#pragma once

#include <filesystem>
#include <stdlib.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_router.h"
#include "game/onboarding/start_ui.h"
#include "game/simulation/menu/main_menu.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/simulation_autoloads.h"

// Points the content root at the shipped content for one test and restores it after.
struct ShippedContent {
    String saved = Paths::content_root();
    ShippedContent() { Paths::set_content_root(LIFESIM_CONTENT_DIR); }
    ~ShippedContent() { Paths::set_content_root(saved); }
};

struct MenuTestWorld {
    String dir;
    SceneTree tree;
    GuiRouter router;

    MenuTestWorld() {
        InputRouter::set_emulate_touch_from_mouse(false);
        InputRouter::set_emulate_mouse_from_touch(false);
        router.attach(&tree);
        char pattern[] = "/tmp/lifesim-menu-XXXXXX";
        dir = mkdtemp(pattern);
        Paths::set_user_dir(dir);
        ConfigUtils::unload();
        register_simulation_autoloads(&tree);
        TranslationServer::get()->load_csv_text(
            "key,zh,en\nMENU_SLOT_NAME,存档 %s,Save %s\nDELETE_SLOT_TEXT,删除存档 %s？,Delete save %s?\n", "menu test");
    }
    ~MenuTestWorld() {
        router.detach();
        InputRouter::set_emulate_touch_from_mouse(true);
        InputRouter::set_emulate_mouse_from_touch(true);
        if (SavingManager* s = SavingManager::get()) s->flush_pending_writes();
        TranslationServer::get()->set_locale("zh");
        ConfigUtils::unload();
        std::filesystem::remove_all(dir);
    }

    MainMenu* open_menu() {
        tree.change_scene_to_file(MainMenu::SCENE);
        step();
        return dynamic_cast<MainMenu*>(tree.get_current_scene());
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    SavingManager* saving() const { return SavingManager::get(); }
    // Opens the main world on the current slot and lets it run for some frames; unless new_game,
    // as a slot started before (its new-game overlay done).
    void open_world(int frames, bool new_game = false) {
        tree.change_scene_to_file(MainWorldRoot::SCENE);
        step();
        if (!new_game) finish_new_game();
        step(frames - 1);
    }
    // The main world's new-game overlay done, as the record of a started slot leaves it.
    void finish_new_game() {
        Node* scene = tree.get_current_scene();
        if (auto* overlay = scene ? dynamic_cast<StartUI*>(scene->get_node_or_null(NodePath("start_ui"))) : nullptr)
            overlay->load_save_data(Dictionary{{"new_save_data", false},
                                               {"is_first_rental_house_completed", true},
                                               {"is_video_guide_completed", true}});
    }
    // Saves the slot and waits until the file is written.
    void save_and_wait() {
        saving()->save_game();
        step();
        saving()->flush_pending_writes();
    }
};
