#include "game/simulation/menu/world_roots.h"

#include <algorithm>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/activities/fishing_manager.h"
#include "game/careers/incident_system.h"
#include "game/careers/investment_system.h"
#include "game/careers/recruitment/recruitment_system.h"
#include "game/characters/diary_manager.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/npc_system.h"
#include "game/characters/pet_system.h"
#include "game/houses/decorate_manager.h"
#include "game/onboarding/start_ui.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/difficulty_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(WorldRoot);
REGISTER_CLASS(MainWorldRoot);
REGISTER_CLASS(TutorialWorldRoot);

void WorldRoot::add_common_children() {
    // Game logic first: world nodes that follow the clock find it registered when they start.
    for (const char* scene :
         {GAME_LOGIC_SCENE, WORLD_CONTENT_SCENE, DECORATE_MANAGER_SCENE, DIALOG_MANAGER_SCENE, DiaryManager::SCENE,
          InvestmentSystem::SCENE, IncidentSystem::SCENE, NPCSystem::SCENE, PetSystem::SCENE,
          RecruitmentSystem::SCENE, FishingManager::UI_SCENE, InfidelitySystem::SCENE, MAIN_UI_SCENE,
          PAUSE_MENU_SCENE})
        if (SceneRegistry::exists(scene))
            if (Node* n = SceneRegistry::instantiate(scene)) add_child(n);
}

void WorldRoot::start_music() const {
    if (SoundManager* sounds = SoundManager::get()) sounds->play_music_at(music);
}

void WorldRoot::give_music_back() {
    SceneTree* tree = SceneTree::get_or_null();
    auto* world = tree ? dynamic_cast<WorldRoot*>(tree->get_current_scene()) : nullptr;
    if (world && !world->is_queued_for_deletion())
        world->start_music();
    else if (SoundManager* sounds = SoundManager::get())
        sounds->stop_music();
}

void WorldRoot::bind_members(ClassBinder& b) { b.property("music", &WorldRoot::music); }

MainWorldRoot::MainWorldRoot() {
    set_name(SCENE);
    add_common_children();
    if (Node* difficulty = SceneRegistry::instantiate(DIFFICULTY_SCENE)) {
        difficulty->set_unique_name_in_owner(true);
        add_child(difficulty);
    }
    // Last, so that it draws over the interface and its record replays after the others'.
    if (Node* overlay = SceneRegistry::instantiate(StartUI::SCENE)) add_child(overlay);
}

DifficultySystem* MainWorldRoot::get_difficulty_system() const {
    return get_node_as<DifficultySystem>("%DifficultySystem");
}

void MainWorldRoot::_ready() {
    start_music();
    start_task(this, start_world());
}

// Every node of the world has started by now. The slot loads over several frames; its
// difficulty is applied once the load has ended, so the saved difficulty is the one applied.
Task MainWorldRoot::start_world() {
    SavingManager* saving = SavingManager::get();
    if (saving) {
        saving->load_game();
        while (saving->is_loading()) co_await next_frame();
    }
    if (DifficultySystem* difficulty = get_difficulty_system()) difficulty->load_current_difficulty();
    // A slot played before restores its own furniture; a new one starts with the house's pieces,
    // once: what the player recycled stays in the inventory.
    GameSystem* gs = GameSystem::get();
    if (auto* decorate = gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr)
        if (!decorate->has_saved_furniture()) decorate->place_starting_furniture();
}

TutorialWorldRoot::TutorialWorldRoot() {
    set_name(SCENE);
    add_common_children();
    if (SceneRegistry::exists(SEQUENCER_SCENE))
        if (Node* steps = SceneRegistry::instantiate(SEQUENCER_SCENE)) add_child(steps);
}

void TutorialWorldRoot::_ready() {
    start_music();
    // The tutorial's saves go to its own slot, whatever slot is chosen meanwhile.
    if (SavingManager* saving = SavingManager::get()) saving->bind_world(this, SavingManager::TUTORIAL_SLOT);
    Object* items = GameSystem::find_singleton("ItemManager");
    if (!items || !items->has_method("add_item")) {
        Logger::warn("[World_tutorial] no inventory; the starting items are not given");
        return;
    }
    for (const Variant& id : init_item_list) items->call("add_item", Array{id, int64_t(1), Dictionary()});
}

void TutorialWorldRoot::bind_members(ClassBinder& b) {
    b.property("init_item_list", &TutorialWorldRoot::init_item_list);
}

namespace {

Node* make_difficulty_system() {
    auto* d = new DifficultySystem();
    // A slot whose new-game overlay never chose plays at normal; a loaded slot keeps its own.
    d->current_difficulty = "normal";
    d->add_to_group(SavingManager::PERSIST_GROUP);
    return d;
}

// The records the main world reads at once, loaded in the background during the transition.
std::vector<String> world_records() {
    std::vector<String> paths;
    for (const char* folder : {"resource/event", "resource/items_data", "resource/dialog_data"})
        for (const String& p : ResourceLoader::list_dir(folder, true))
            if (!ResourceCache::is_index_file(p)) paths.push_back(p);
    return paths;
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(WorldRoot::DIFFICULTY_SCENE, make_difficulty_system);
    SceneRegistry::register_scene(MainWorldRoot::SCENE, [] { return static_cast<Node*>(new MainWorldRoot()); });
    SceneRegistry::register_scene(TutorialWorldRoot::SCENE, [] { return static_cast<Node*>(new TutorialWorldRoot()); });
    SceneLoader::register_records(MainWorldRoot::SCENE, world_records);
    SceneLoader::register_records(TutorialWorldRoot::SCENE, world_records);
    return true;
}();

}  // namespace
