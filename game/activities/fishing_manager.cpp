#include "game/activities/fishing_manager.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(FishingManager);

namespace {

Dictionary job_perks() {
    Player* p = Player::current();
    CurrentJob* job = p ? p->current_job() : nullptr;
    return job && job->current_job_data.is_valid() ? job->current_job_data->job_context : Dictionary();
}

}  // namespace

FishingManager* FishingManager::find(SceneTree* tree) {
    if (!tree) return nullptr;
    if (auto* m = dynamic_cast<FishingManager*>(tree->get_first_node_in_group(GROUP))) return m;
    Node* scene = tree->get_current_scene();
    return scene ? dynamic_cast<FishingManager*>(scene->get_node_or_null(NodePath("FishingUI/FishingManager")))
                 : nullptr;
}

void FishingManager::_ready() { add_to_group(GROUP); }

void FishingManager::initialize() {
    if (is_initialized) return;
    is_initialized = true;
    session_state = "idle";
    mode = MANUAL;
    auto_catch = Dictionary();
    Ref<AudioStream> music = ResourceLoader::load_as<AudioStream>(FISHING_MUSIC);
    if (SoundManager* sounds = SoundManager::get(); sounds && music.is_valid()) sounds->play_music(music);
}

void FishingManager::settle_auto_catch() {
    ItemManager* items = ItemManager::get();
    for (const auto& [fish, count] : auto_catch)
        if (items && count.to_int() > 0) items->add_item(fish.to_string(), count.to_int());
    auto_catch = Dictionary();
}

void FishingManager::reset_session() {
    if (is_initialized && mode == AUTO) settle_auto_catch();
    if (MenuManager* menus = MenuManager::get()) menus->show_main_menu();
    if (SoundManager* sounds = SoundManager::get()) sounds->stop_music();
    is_initialized = false;
    session_state = "";
    mode = MANUAL;
    auto_catch = Dictionary();
}

int64_t FishingManager::bonus_attempts() const { return job_perks().get("increase_fishing_attempts", 0).to_int(); }

double FishingManager::attempt_weight_shift(double base_shift) const {
    double shift = base_shift + job_perks().get("fishing_weight_shift", 0.0).to_float();
    return std::clamp(shift, -1.0, 1.0);
}

void FishingManager::bind_members(ClassBinder& b) {
    b.property("mode", &FishingManager::mode);
    b.property("session_state", &FishingManager::session_state);
    b.property("is_initialized", &FishingManager::is_initialized);
    b.method("initialize", &FishingManager::initialize);
    b.method("reset_session", &FishingManager::reset_session);
}
