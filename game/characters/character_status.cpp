#include "game/characters/character_status.h"

#include <algorithm>

#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"

namespace {
double clamp_need(double v, double max) { return std::clamp(v, 0.0, max); }
}  // namespace

double CharacterStatus::job_perk(const char* key) const {
    auto* player = object_cast<Player>(get_parent());
    CurrentJob* job = player ? player->current_job() : nullptr;
    if (!job || !job->current_job_data.is_valid()) return 0.0;
    const Dictionary& ctx = job->current_job_data->job_context;
    return ctx.has(key) ? ctx.get(key).to_float() : 0.0;
}

void CharacterStatus::set_current_emotion(double v) {
    if (v < emotion_) {
        double decline = job_perk("emotion_decline_buff");
        v = emotion_ + (v - emotion_) * (1.0 - decline);
    }
    emotion_ = clamp_need(v, max_emotion);
}

void CharacterStatus::set_current_health(double v) {
    if (v > health_) {
        double boost = job_perk("health_buff");
        v = health_ + (v - health_) * (1.0 + boost);
    }
    health_ = clamp_need(v, max_health);
    if (health_ > 0.1)
        if (auto* player = object_cast<Player>(get_parent())) player->reset_dying_reminder();
}

void CharacterStatus::set_current_sleep(double v) { sleep_ = clamp_need(v, max_sleep); }
void CharacterStatus::set_current_hunger(double v) { hunger_ = clamp_need(v, max_hunger); }
void CharacterStatus::set_current_hygiene(double v) { hygiene_ = clamp_need(v, max_hygiene); }

double CharacterStatus::get_need(const String& name) const {
    if (name == "health") return health_;
    if (name == "emotion") return emotion_;
    if (name == "sleep") return sleep_;
    if (name == "hunger") return hunger_;
    if (name == "hygiene") return hygiene_;
    return 0.0;
}

bool CharacterStatus::set_need(const String& name, double value) {
    if (name == "health")
        set_current_health(value);
    else if (name == "emotion")
        set_current_emotion(value);
    else if (name == "sleep")
        set_current_sleep(value);
    else if (name == "hunger")
        set_current_hunger(value);
    else if (name == "hygiene")
        set_current_hygiene(value);
    else
        return false;
    return true;
}

void CharacterStatus::restore(double emotion, double health, double sleep, double hunger, double hygiene) {
    emotion_ = clamp_need(emotion, max_emotion);
    health_ = clamp_need(health, max_health);
    sleep_ = clamp_need(sleep, max_sleep);
    hunger_ = clamp_need(hunger, max_hunger);
    hygiene_ = clamp_need(hygiene, max_hygiene);
}

Dictionary CharacterStatus::get_status_context() const {
    return Dictionary{
        {"health", health_}, {"emotion", emotion_}, {"sleep", sleep_}, {"hunger", hunger_}, {"hygiene", hygiene_}};
}

Dictionary CharacterStatus::get_save_data() const {
    GameSystem* gs = GameSystem::get();
    return Dictionary{{"proxy", gs ? gs->get_path().str() : String()},
                      {"proxy_prop", "player.character_status"},
                      {"current_emotion", emotion_},
                      {"current_health", health_},
                      {"current_sleep", sleep_},
                      {"current_hunger", hunger_},
                      {"current_hygiene", hygiene_}};
}

void CharacterStatus::load_save_data(const Dictionary& data) {
    static constexpr std::string_view OWN[] = {"proxy", "proxy_prop"};
    // Restores exactly: the fields bypass the job rules.
    SavingManager::apply_saved_fields(this, data, OWN);
}

void CharacterStatus::bind_members(ClassBinder& b) {
    // Setting a need through reflection (a save record) restores it exactly.
    b.property("current_emotion", &CharacterStatus::emotion_);
    b.property("current_health", &CharacterStatus::health_);
    b.property("current_sleep", &CharacterStatus::sleep_);
    b.property("current_hunger", &CharacterStatus::hunger_);
    b.property("current_hygiene", &CharacterStatus::hygiene_);
    b.property("max_emotion", &CharacterStatus::max_emotion);
    b.property("max_health", &CharacterStatus::max_health);
    b.property("max_sleep", &CharacterStatus::max_sleep);
    b.property("max_hunger", &CharacterStatus::max_hunger);
    b.property("max_hygiene", &CharacterStatus::max_hygiene);
    b.method("get_status_context", &CharacterStatus::get_status_context);
    b.method("get_save_data", &CharacterStatus::get_save_data);
    b.method("load_save_data", &CharacterStatus::load_save_data);
}

REGISTER_CLASS(CharacterStatus);
