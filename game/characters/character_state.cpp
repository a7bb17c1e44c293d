#include "game/characters/character_state.h"

#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/time_units.h"

Player* CharacterState::player() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* p = dynamic_cast<Player*>(n)) return p;
    return nullptr;
}

void CharacterState::enter(const Dictionary& context) {
    State::enter(context);
    if (!outside_world_scene.empty())
        if (GameSystem* gs = GameSystem::get()) gs->change_outside_scene(outside_world_scene);
    cache_context = context;
    reset_rate();
}

void CharacterState::exit() {
    State::exit();
    if (StateMachine* sm = get_state_machine()) sm->state_context.erase("load_data");
}

void CharacterState::reset_rate() {
    const Dictionary& c = cache_context;
    auto rate = [&c](const char* key, double config) {
        return c.has(key) ? c.get(key).to_float() : config;
    };
    health_change_rate = rate("health_rate", health_change_rate_config);
    emotion_change_rate = rate("emotion_rate", emotion_change_rate_config);
    hunger_change_rate = rate("hunger_rate", hunger_change_rate_config);
    sleep_change_rate = rate("sleep_rate", sleep_change_rate_config);
    hygiene_change_rate = rate("hygiene_rate", hygiene_change_rate_config);
    auto scale = [&c](const char* key, double& r) {
        if (c.has(key)) r *= 1.0 + c.get(key).to_float();
    };
    scale("health_increase_rate", health_change_rate);
    scale("emotion_increase_rate", emotion_change_rate);
    scale("hunger_increase_rate", hunger_change_rate);
    scale("sleep_increase_rate", sleep_change_rate);
    state_time_left = c.has("state_time") ? c.get("state_time").to_float() : -1.0;
}

void CharacterState::consume_time(double time) {
    Player* p = player();
    CharacterStatus* s = p ? p->character_status() : nullptr;
    if (!s) return;
    double h = time / TIME_UNITS_PER_HOUR;
    s->set_current_emotion(s->current_emotion() + emotion_change_rate * h);
    s->set_current_health(s->current_health() + health_change_rate * h);
    s->set_current_sleep(s->current_sleep() + sleep_change_rate * h);
    s->set_current_hunger(s->current_hunger() + hunger_change_rate * h);
    s->set_current_hygiene(s->current_hygiene() + hygiene_change_rate * h);
}

void CharacterState::bind_members(ClassBinder& b) {
    b.property("display_name", &CharacterState::display_name);
    b.property("emotion_change_rate_config", &CharacterState::emotion_change_rate_config);
    b.property("health_change_rate_config", &CharacterState::health_change_rate_config);
    b.property("sleep_change_rate_config", &CharacterState::sleep_change_rate_config);
    b.property("hunger_change_rate_config", &CharacterState::hunger_change_rate_config);
    b.property("hygiene_change_rate_config", &CharacterState::hygiene_change_rate_config);
    b.property("animation_name", &CharacterState::animation_name);
    b.property("outside_world_scene", &CharacterState::outside_world_scene);
    b.property("state_time_left", &CharacterState::state_time_left);
    b.method("reset_rate", &CharacterState::reset_rate);
    b.method("consume_time", &CharacterState::consume_time);
}

REGISTER_CLASS(CharacterState);
