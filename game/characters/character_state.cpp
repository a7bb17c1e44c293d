/*
 * Turns one activity's configured need rates into changes of the player's needs while that
 * activity is current. enter() stores the context, reset_rate() combines it with the configured
 * rates into the rates in force, and consume_time() later applies those through the setters of
 * CharacterStatus. init() has to run before the first enter(), since the animation code works on
 * the sprite kept there. Body and sprite are held weakly, so they are looked up at each use and
 * may come back null.
 */
#include "game/characters/character_state.h"

#include "engine/runtime/skeleton_sprite.h"
#include "game/characters/character_state_machine.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/time_units.h"

void CharacterState::init(CharacterStateMachine* machine, Node* body, SkeletonSprite* sprite) {
    set_state_machine(machine);
    parent_ = WeakRef<Node>(body);
    animations_ = WeakRef<SkeletonSprite>(sprite);
    // A null sprite counts as a missing animation too. The flag is worked out once, for
    // animation_name as it is now, so changing that name later does not update it.
    is_animation_not_exist = !(sprite && sprite->has_animation(animation_name));
}

Player* CharacterState::player() const {
    // A body that is unset, freed or not a Player falls through to the search up the tree, so a
    // state nested at any depth under a Player still finds it.
    if (auto* p = object_cast<Player>(parent_.get())) return p;
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* p = object_cast<Player>(n)) return p;
    return nullptr;
}

CharacterStatus* CharacterState::status() const {
    Player* p = player();
    return p ? p->character_status() : nullptr;
}

CharacterStateMachine* CharacterState::machine() const {
    return object_cast<CharacterStateMachine>(get_state_machine());
}

void CharacterState::play_state_animation(const String& name) {
    SkeletonSprite* sprite = animations_.get();
    if (!sprite) return;
    // Emptying the track comes first, so the old animation fades out even when the new one is
    // missing, instead of looping on under the new state. The flag is about animation_name, so it
    // also blocks any other name passed in here.
    sprite->set_empty_animation(0, 0.1);
    if (!is_animation_not_exist && sprite->has_animation(name)) sprite->set_animation(name, true, 0);
}

void CharacterState::enter(const Dictionary& context) {
    State::enter(context);
    GameSystem* gs = GameSystem::get();
    if (!outside_world_scene.empty() && gs) {
        gs->change_outside_scene(outside_world_scene);
        if (Node* cams = gs->camera_group.get())
            if (cams->has_method("set_outside_cam")) cams->call("set_outside_cam", Array{"outside_scene_cam"});
    }
    // Has to be stored before reset_rate(), which reads its overrides from cache_context and takes
    // no argument.
    cache_context = context;
    reset_rate();
    if (!context.get("skip_ani", false).to_bool()) play_state_animation(animation_name);
}

void CharacterState::exit() {
    State::exit();
    // The load marker belongs to the state entered with it. The machine's context shares its
    // storage with cache_context until a change brings a new one, whose marker (if any) is the
    // next state's.
    cache_context.erase("load_data");
}

void CharacterState::reset_rate() {
    const Dictionary& c = cache_context;
    auto rate = [&c](const char* key, double config) { return c.has(key) ? c.get(key).to_float() : config; };
    health_change_rate = rate("health_rate", health_change_rate_config);
    emotion_change_rate = rate("emotion_rate", emotion_change_rate_config);
    hunger_change_rate = rate("hunger_rate", hunger_change_rate_config);
    sleep_change_rate = rate("sleep_rate", sleep_change_rate_config);
    hygiene_change_rate = rate("hygiene_rate", hygiene_change_rate_config);
    // The factor keeps the sign: a rate of -4 with 0.5 becomes -6, a faster loss.
    auto scale = [&c](const char* key, double& r) {
        if (c.has(key)) r *= 1.0 + c.get(key).to_float();
    };
    scale("health_increase_rate", health_change_rate);
    scale("emotion_increase_rate", emotion_change_rate);
    scale("hunger_increase_rate", hunger_change_rate);
    scale("sleep_increase_rate", sleep_change_rate);
    // A reset_rate() call in mid-activity also puts the time left back to the context's full
    // state_time, or to -1 without one.
    state_time_left = c.has("state_time") ? c.get("state_time").to_float() : -1.0;
}

void CharacterState::consume_time(double time) {
    CharacterStatus* s = status();
    if (!s) return;
    // Rates are per hour and time is in time units, so h is the number of hours passed: over half
    // an hour a rate of -6 takes off 3. Emotion and health may move by a different amount, since
    // their setters apply job perks.
    double h = time / TIME_UNITS_PER_HOUR;
    s->set_current_emotion(s->current_emotion() + emotion_change_rate * h);
    s->set_current_health(s->current_health() + health_change_rate * h);
    s->set_current_sleep(s->current_sleep() + sleep_change_rate * h);
    s->set_current_hunger(s->current_hunger() + hunger_change_rate * h);
    s->set_current_hygiene(s->current_hygiene() + hygiene_change_rate * h);
}

void CharacterState::bind_members(ClassBinder& b) {
    b.property("display_name", &CharacterState::display_name);
    b.property("state_icon", &CharacterState::state_icon);
    // These five are results that reset_rate() overwrites on entry; a lasting change belongs in
    // the _config properties below.
    b.property("emotion_change_rate", &CharacterState::emotion_change_rate, PROPERTY_NONE);
    b.property("health_change_rate", &CharacterState::health_change_rate, PROPERTY_NONE);
    b.property("sleep_change_rate", &CharacterState::sleep_change_rate, PROPERTY_NONE);
    b.property("hunger_change_rate", &CharacterState::hunger_change_rate, PROPERTY_NONE);
    b.property("hygiene_change_rate", &CharacterState::hygiene_change_rate, PROPERTY_NONE);
    b.property("emotion_change_rate_config", &CharacterState::emotion_change_rate_config);
    b.property("health_change_rate_config", &CharacterState::health_change_rate_config);
    b.property("sleep_change_rate_config", &CharacterState::sleep_change_rate_config);
    b.property("hunger_change_rate_config", &CharacterState::hunger_change_rate_config);
    b.property("hygiene_change_rate_config", &CharacterState::hygiene_change_rate_config);
    b.property("animation_name", &CharacterState::animation_name);
    b.property("is_animation_not_exist", &CharacterState::is_animation_not_exist, PROPERTY_NONE);
    b.property("outside_world_scene", &CharacterState::outside_world_scene);
    b.property("cache_context", &CharacterState::cache_context, PROPERTY_NONE);
    b.property("state_time_left", &CharacterState::state_time_left);
    b.method("play_state_animation", &CharacterState::play_state_animation);
    b.method("reset_rate", &CharacterState::reset_rate);
    b.method("consume_time", &CharacterState::consume_time);
}

REGISTER_CLASS(CharacterState);
