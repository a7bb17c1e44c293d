#include "game/activities/fishing_manager.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/scene/resource_loader.h"
#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "engine/core/translation.h"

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

void FishingManager::_ready() {
    add_to_group(GROUP);
    if (fish_database.empty()) load_fish_database();
}

void FishingManager::load_fish_database() {
    for (const String& path : ResourceLoader::list_dir(FISH_FOLDER, false))
        if (Ref<FishData> fish = ResourceLoader::load_as<FishData>(path); fish.is_valid() && !fish->id.empty())
            fish_database.push_back(fish);
}

Ref<FishData> FishingManager::draw_fish() const {
    static constexpr double RARITY_WEIGHT[] = {60, 25, 12, 3};
    double total = 0;
    for (const Variant& v : fish_database)
        if (Ref<FishData> f(v); f.is_valid()) total += RARITY_WEIGHT[std::clamp<int64_t>(f->rarity, 0, 3)];
    if (total <= 0) return Ref<FishData>();
    double pick = Random::randf_range(0.0, total);
    for (const Variant& v : fish_database) {
        Ref<FishData> f(v);
        if (f.is_null()) continue;
        pick -= RARITY_WEIGHT[std::clamp<int64_t>(f->rarity, 0, 3)];
        if (pick <= 0) return f;
    }
    return Ref<FishData>(fish_database.back());
}

void FishingManager::schedule_bite() {
    SceneTree* tree = get_tree();
    if (!tree || !is_initialized) return;
    const int64_t session = session_serial_;
    tree->create_timer(Random::randf_range(BITE_MIN_WAIT, BITE_MAX_WAIT))
        ->connect("timeout", Callable([this, session](const Array&) { on_bite(session); }, this));
}

void FishingManager::on_bite(int64_t session) {
    if (session != session_serial_ || !is_initialized || qte_bar.get()) return;
    current_fish = draw_fish();
    if (current_fish.is_null()) {
        Logger::warn("FishingManager: 未找到可钓鱼类");
        return;
    }
    session_state = "qte";
    if (SoundManager* sounds = SoundManager::get())
        if (Ref<AudioStream> bite = ResourceLoader::load_as<AudioStream>("resource/sound/fishing/bite.wav"); bite.is_valid())
            sounds->play_sfx(bite);
    start_qte_game();
}

void FishingManager::initialize() {
    if (is_initialized) return;
    is_initialized = true;
    session_state = "idle";
    mode = MANUAL;
    auto_catch = Dictionary();
    Ref<AudioStream> music = ResourceLoader::load_as<AudioStream>(FISHING_MUSIC);
    if (SoundManager* sounds = SoundManager::get(); sounds && music.is_valid()) sounds->play_music(music);
    ++session_serial_;
    // The session runs in the mode chosen beside the fishing bag's start button.
    if (GameSystem* gs = GameSystem::get()) mode = gs->fishing_mode == AUTO ? AUTO : MANUAL;
    schedule_bite();
}

void FishingManager::settle_auto_catch() {
    ItemManager* items = ItemManager::get();
    for (const auto& [fish, count] : auto_catch)
        if (items && count.to_int() > 0) items->add_item(fish.to_string(), count.to_int());
    auto_catch = Dictionary();
}

void FishingManager::reset_session() {
    free_qte_bar();
    ++session_serial_;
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

void FishingManager::start_qte_game() {
    if (mode == AUTO) {
        if (SceneTree* tree = get_tree())
            tree->create_timer(Random::randf_range(1.0, 2.0))
                ->connect("timeout", Callable([this](const Array&) { on_qte_result(true); }, this));
        return;
    }
    if (current_fish.is_null()) {
        Logger::error("FishingManager: 没有上钩的鱼，无法开始QTE");
        return;
    }
    if (qte_scene.empty() || !SceneRegistry::exists(qte_scene)) {
        Logger::error("FishingManager: 未配置 qte_scene 依赖");
        on_qte_result(false);
        return;
    }
    Node* parent = ui_container.get();
    if (!parent) {
        SceneTree* tree = get_tree();
        Node* scene = tree ? tree->get_current_scene() : nullptr;
        parent = scene ? scene->get_node_or_null(NodePath("main_ui/CanvasLayer")) : nullptr;
        if (!parent) parent = scene;
    }
    auto* bar = dynamic_cast<QTEBar*>(SceneRegistry::instantiate(qte_scene));
    if (!parent || !bar) {
        Logger::error("FishingManager: 未配置 qte_scene 依赖");
        on_qte_result(false);
        return;
    }
    free_qte_bar();
    bar->set_z_index(12);
    bar->set_position({1096, 21});
    parent->add_child(bar);
    qte_bar = WeakRef<Node>(bar);
    bar->connect("game_overed", Callable([this](const Array& a) {
                     qte_bar = WeakRef<Node>();
                     on_qte_result(a.get(0).to_bool());
                 }, this));
    if (auto* fishing = dynamic_cast<FishingQTE*>(bar)) {
        fishing->init_fishing_qte(current_fish);
    } else {
        Logger::debug("警告: QTE场景不是FishingQTE类型，将使用基础QTEBar");
        bar->start_qte();
    }
    emit("qte_started", current_fish);
}

void FishingManager::on_qte_result(bool landed) {
    if (landed && current_fish.is_valid() && !current_fish->id.empty()) {
        // An automatic session keeps its catch until it is settled.
        if (mode == AUTO && is_initialized)
            auto_catch[current_fish->id] = auto_catch.get(current_fish->id, 0).to_int() + 1;
        else if (ItemManager* items = ItemManager::get())
            items->add_item(current_fish->id, 1);
    }
    if (ToastManager* toasts = ToastManager::get(); toasts && current_fish.is_valid() && is_initialized)
        toasts->show_info(format(tr(landed ? "FISHING_LANDED" : "FISHING_LOST"), tr(current_fish->display_name)));
    emit("qte_finished", landed);
    if (is_initialized) {
        session_state = "idle";
        schedule_bite();
    }
}

void FishingManager::free_qte_bar() {
    if (Node* bar = qte_bar.get()) bar->queue_free();
    qte_bar = WeakRef<Node>();
}

void FishingManager::bind_members(ClassBinder& b) {
    b.property("qte_scene", &FishingManager::qte_scene);
    b.property("fish_database", &FishingManager::fish_database);
    b.method("start_qte_game", &FishingManager::start_qte_game);
    b.signal("qte_started");
    b.signal("qte_finished");
    b.property("mode", &FishingManager::mode);
    b.property("session_state", &FishingManager::session_state);
    b.property("is_initialized", &FishingManager::is_initialized);
    b.method("initialize", &FishingManager::initialize);
    b.method("reset_session", &FishingManager::reset_session);
}

namespace {

Node* make_fishing_ui() {
    auto* ui = new Node();
    ui->set_name("FishingUI");
    auto* manager = new FishingManager();
    manager->set_name("FishingManager");
    ui->add_child(manager);
    return ui;
}

}  // namespace

REGISTER_SCENE(FishingManager::UI_SCENE, false, make_fishing_ui);
