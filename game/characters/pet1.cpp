#include "game/characters/pet1.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/base_button.h"
#include "game/characters/character_status.h"
#include "game/characters/hurt_box.h"
#include "game/characters/pet_state_machine1.h"
#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/time_units.h"

REGISTER_CLASS(Pet1);

namespace {

PetSystem* pet_system() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->pet_system.get() : nullptr;
}

// Track 1 carries the tap overlay over the running animation on track 0.
constexpr int OVERLAY_TRACK = 1;

}  // namespace

void Pet1::set_current_hunger(double v) { hunger_ = std::clamp(v, 0.0, std::max(max_hunger, 0.0)); }

double Pet1::starve_limit() const { return max_starve_hour * TIME_UNITS_PER_HOUR; }

PetStateMachine1* Pet1::pet_state_machine() const { return get_node_as<PetStateMachine1>("pet_state_machine"); }

BaseButton* Pet1::interact_button() const {
    return get_node_as<BaseButton>(NodePath("interact_parent/interact_button"));
}

// ---- hunger -------------------------------------------------------------------------------------

void Pet1::consume_time(double time) {
    set_current_hunger(hunger_ - hunger_change_rate * time);
    if (hunger_ < eat_food_thres) eat_petfood();
    PetStateMachine1* sm = pet_state_machine();
    if (hunger_ < STARVING_HUNGER) {
        starve_time += time;
        if (sm) sm->change_starve_state(true);
    } else if (starve_time > 0.01) {
        starve_time = 0.0;
        if (sm) sm->change_starve_state(false);
    }
    if (starve_time > starve_limit()) die();
}

bool Pet1::eat_petfood() {
    PetSystem* store = pet_system();
    if (!store || !store->pet_consume_food()) return false;
    set_current_hunger(hunger_ + food_increase_hunger);
    if (PetStateMachine1* sm = pet_state_machine()) sm->change_starve_state(false);
    return true;
}

void Pet1::die() {
    Object* items = GameSystem::find_singleton("ItemManager");
    if (!item_id.empty() && items && items->has_method("remove_item")) {
        const Variant item =
            items->has_method("get_item_ref") ? items->call("get_item_ref", Array{item_id}) : Variant();
        items->call("remove_item", Array{item_id, int64_t(1)});
        const String name = item.as_object() ? item.as_object()->get("display_name").to_string() : tr(item_id);
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(format(tr(STARVED_TEXT), name), nullptr, "", "");
    }
    if (PetSystem* store = pet_system()) store->remove_pet(this);
    if (Player* p = Player::current())
        if (CharacterStatus* status = p->character_status())
            status->set_current_emotion(status->current_emotion() - player_emotion_effect);
    queue_free();
}

// ---- states -------------------------------------------------------------------------------------

void Pet1::change_hostile_state() {
    PetStateMachine1* sm = pet_state_machine();
    State* current = sm ? sm->get_current_state() : nullptr;
    if (!sm) return;
    if (current) {
        const String name = current->get_name();
        if (name == PetStateMachine1::STARVING || name == PetStateMachine1::GO_OUTSIDE ||
            name == PetStateMachine1::OUTSIDE_WALK)
            return;
    }
    sm->change_state(PetStateMachine1::HOSTILE);
}

void Pet1::unchange_hostile_state() {
    PetStateMachine1* sm = pet_state_machine();
    State* current = sm ? sm->get_current_state() : nullptr;
    if (current && current->get_name() == PetStateMachine1::HOSTILE) sm->change_state(PetStateMachine1::IDLE);
}

void Pet1::change_pet_state(const String& name) {
    if (PetStateMachine1* sm = pet_state_machine()) sm->change_state(name);
}

// ---- tap and sounds -----------------------------------------------------------------------------

void Pet1::pet_interact() {
    if (SkeletonSprite* sprite = skin_2(); sprite && sprite->has_animation(interact_ani)) {
        sprite->set_empty_animation(OVERLAY_TRACK, 0.0);
        sprite->set_animation(interact_ani, false, OVERLAY_TRACK);
        sprite->add_empty_animation(OVERLAY_TRACK, 0.1);
    }
    AudioStreamPlayer2D* player = audio_player();
    if (!player || barking_sound.empty() || !FileAccess::exists(Paths::content_path(barking_sound))) return;
    player->set_stream(ResourceLoader::load_as<AudioStream>(barking_sound));
    player->play();
}

void Pet1::play_sfx(const String& sfx_name, bool global) {
    const String file = pet_sfx_lib.get(sfx_name, String()).to_string();
    if (file.empty() || !FileAccess::exists(Paths::content_path(file))) return;
    Ref<AudioStream> stream = ResourceLoader::load_as<AudioStream>(file);
    if (stream.is_null()) return;
    if (global) {
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(stream);
    } else if (AudioStreamPlayer2D* player = audio_player()) {
        player->set_stream(stream);
        player->play();
    }
}

void Pet1::flip_character(double x) { face(x < 0); }

void Pet1::stop_sfx() {
    if (AudioStreamPlayer2D* player = audio_player()) player->stop();
}

// ---- saving -------------------------------------------------------------------------------------

Dictionary Pet1::get_save_data() const {
    Node* parent = get_parent();
    PetStateMachine1* sm = pet_state_machine();
    State* current = sm ? sm->get_current_state() : nullptr;
    const Vector2 pos = get_position();
    return Dictionary{{"filename", get_scene_file_path()},
                      {"parent", parent ? parent->get_path().str() : String()},
                      {"current_hunger", hunger_},
                      {"starve_time", starve_time},
                      {"pos_x", pos.x},
                      {"pos_y", pos.y},
                      {"current_state", current ? current->get_name() : String()}};
}

void Pet1::load_save_data(const Dictionary& data) {
    static constexpr std::string_view OWN[] = {"filename", "parent",         "pos_x",
                                               "pos_y",    "current_hunger", "current_state"};
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN);
    const String where = "Pet1 " + get_scene_file_path();
    double hunger = hunger_;
    if (const Variant* h = data.getptr("current_hunger");
        h && SavedNumber::read(*h, 0.0, std::max(max_hunger, 0.0), hunger, where, "current_hunger"))
        set_current_hunger(hunger);
    double x = get_position().x, y = get_position().y;
    if (SavedNumber::read_position(data, x, y, where)) set_position(Vector2(x, y));
    // Entering the saved state again puts the pet where that state keeps it (outside at a new
    // offset for a walk).
    const Variant* state = data.getptr("current_state");
    PetStateMachine1* sm = pet_state_machine();
    if (state && state->is_string() && sm && sm->get_state(state->as_string())) {
        if (State* current = sm->get_current_state(); current && current->get_name() == state->as_string())
            current->enter(sm->state_context);
        else
            sm->change_state(state->as_string());
    }
}

// ---- start --------------------------------------------------------------------------------------

void Pet1::_ready() {
    if (!init_skin_name.empty()) change_skin(init_skin_name);
    if (PetStateMachine1* sm = pet_state_machine()) sm->char_init(this, skin_2());
    if (HurtBox* box = hurt_box()) {
        box->connect("hurt", Callable(this, "_on_hit_entered"));
        box->connect("hurt_exit", Callable(this, "_on_hit_exited"));
    }
    if (BaseButton* tap = interact_button()) tap->connect("pressed", Callable(this, "pet_interact"));
    start_task(this, join_pets_later());
}

Task Pet1::join_pets_later() {
    co_await next_frame();
    if (PetSystem* store = pet_system()) store->add_pet(this);
    Callable zoom(this, "zoom_show");
    if (ZoomManager* z = ZoomManager::get(); z && !z->is_connected("show_room", zoom)) z->connect("show_room", zoom);
}

void Pet1::bind_members(ClassBinder& b) {
    b.property("max_hunger", &Pet1::max_hunger);
    b.property("item_id", &Pet1::item_id);
    b.property("hunger_change_rate", &Pet1::hunger_change_rate);
    b.property("max_starve_hour", &Pet1::max_starve_hour);
    b.property("food_increase_hunger", &Pet1::food_increase_hunger);
    b.property("eat_food_thres", &Pet1::eat_food_thres);
    b.property("barking_sound", &Pet1::barking_sound);
    b.property("interact_ani", &Pet1::interact_ani);
    b.property("player_emotion_effect", &Pet1::player_emotion_effect);
    b.property("pet_sfx_lib", &Pet1::pet_sfx_lib, PROPERTY_NONE);
    b.property("current_hunger", &Pet1::current_hunger, &Pet1::set_current_hunger, PROPERTY_SETTABLE);
    b.property("starve_time", &Pet1::starve_time).range(0, SavedNumber::MAX_TIME);
    b.method("consume_time", &Pet1::consume_time);
    b.method("eat_petfood", &Pet1::eat_petfood);
    b.method("change_hostile_state", &Pet1::change_hostile_state);
    b.method("unchange_hostile_state", &Pet1::unchange_hostile_state);
    b.method("change_pet_state", &Pet1::change_pet_state);
    b.method("pet_interact", &Pet1::pet_interact);
    b.method("stop_sfx", &Pet1::stop_sfx);
    b.method("get_save_data", &Pet1::get_save_data);
    b.method("load_save_data", &Pet1::load_save_data);
}
