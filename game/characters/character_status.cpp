/*
 * Holds a character's five needs and keeps each between 0 and its maximum. Gameplay changes go
 * through the setters, where job perks soften a loss of emotion and enlarge a gain of health.
 * Loading a save writes the fields directly and then clamps them with restore(), so perks do not
 * alter saved values. Access by name first maps the text to a Need, then uses the same fields and
 * setters. Perks are looked up through the parent node, so they count only while this node sits
 * directly under a Player.
 */
#include "game/characters/character_status.h"

#include <algorithm>

#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

namespace {
// std::clamp requires max to be at least 0; with a negative maximum its behaviour is undefined.
double clamp_need(double v, double max) { return std::clamp(v, 0.0, max); }
}  // namespace

// Returns 0 when there is no player, job or such perk, which makes the setters' factor 1 and
// leaves the requested change as it is.
double CharacterStatus::job_perk(const Variant& key) const {
    auto* player = object_cast<Player>(get_parent());
    CurrentJob* job = player ? player->current_job() : nullptr;
    if (!job || !job->current_job_data.is_valid()) return 0.0;
    const Variant* perk = job->current_job_data->job_context.getptr(key);
    return perk ? perk->to_float() : 0.0;
}

void CharacterStatus::set_current_emotion(double v) {
    if (v < emotion_) {
        static const Variant EMOTION_DECLINE_BUFF("emotion_decline_buff");
        double decline = job_perk(EMOTION_DECLINE_BUFF);
        // Only the loss is scaled, then added to the old value. Going from 50 to 40 with a perk of
        // 0.2 gives 50 + (-10) * 0.8 = 42.
        v = emotion_ + (v - emotion_) * (1.0 - decline);
    }
    emotion_ = clamp_need(v, max_emotion);
}

void CharacterStatus::set_current_health(double v) {
    if (v > health_) {
        static const Variant HEALTH_BUFF("health_buff");
        double boost = job_perk(HEALTH_BUFF);
        // Going from 50 to 60 with a perk of 0.5 gives 50 + 10 * 1.5 = 65. The clamp comes
        // afterwards, so a boosted gain still stops at max_health.
        v = health_ + (v - health_) * (1.0 + boost);
    }
    health_ = clamp_need(v, max_health);
    // Tested on the stored value after every call, so a loss that leaves health above 0.1 resets
    // the reminder as well.
    if (health_ > 0.1)
        if (auto* player = object_cast<Player>(get_parent())) player->reset_dying_reminder();
}

// These three have no job perk: apart from the clamp, the value passed is the value stored.
void CharacterStatus::set_current_sleep(double v) { sleep_ = clamp_need(v, max_sleep); }
void CharacterStatus::set_current_hunger(double v) { hunger_ = clamp_need(v, max_hunger); }
void CharacterStatus::set_current_hygiene(double v) { hygiene_ = clamp_need(v, max_hygiene); }

namespace {
enum class Need { none, health, emotion, sleep, hunger, hygiene };

// The need a context name stands for, picked by its length and one letter, then checked whole.
Need need_of(const String& name) {
    // Length and letter only narrow the choice to one candidate; this comparison decides. "hungry"
    // has six letters and no 'e' at index 1, so it is compared with "hunger" and gives none. A new
    // need whose name has another length needs its own case below.
    auto is = [&name](std::string_view want, Need n) { return name == want ? n : Need::none; };
    switch (name.size()) {
        case 5:
            return is("sleep", Need::sleep);
        case 6:
            return name[1] == 'e' ? is("health", Need::health) : is("hunger", Need::hunger);
        case 7:
            return name[0] == 'e' ? is("emotion", Need::emotion) : is("hygiene", Need::hygiene);
        default:
            return Need::none;
    }
}
}  // namespace

double CharacterStatus::get_need(const String& name) const {
    switch (need_of(name)) {
        case Need::health:
            return health_;
        case Need::emotion:
            return emotion_;
        case Need::sleep:
            return sleep_;
        case Need::hunger:
            return hunger_;
        case Need::hygiene:
            return hygiene_;
        case Need::none:
            break;
    }
    // An unknown name reads as 0, just like a need that has run out; set_need() is the one that
    // reports a bad name.
    return 0.0;
}

// Goes through the setters, so the result can differ from the value passed: asking for emotion 40
// from 50 with a perk of 0.2 stores 42. True means that the name was known, not that the value was
// taken unchanged.
bool CharacterStatus::set_need(const String& name, double value) {
    switch (need_of(name)) {
        case Need::health:
            set_current_health(value);
            break;
        case Need::emotion:
            set_current_emotion(value);
            break;
        case Need::sleep:
            set_current_sleep(value);
            break;
        case Need::hunger:
            set_current_hunger(value);
            break;
        case Need::hygiene:
            set_current_hygiene(value);
            break;
        case Need::none:
            return false;
    }
    return true;
}

// Assigns the fields without the setters, so neither the job perks nor the dying reminder come
// into play.
void CharacterStatus::restore(double emotion, double health, double sleep, double hunger, double hygiene) {
    emotion_ = clamp_need(emotion, max_emotion);
    health_ = clamp_need(health, max_health);
    sleep_ = clamp_need(sleep, max_sleep);
    hunger_ = clamp_need(hunger, max_hunger);
    hygiene_ = clamp_need(hygiene, max_hygiene);
}

// The keys are the names need_of() accepts, so each can be passed on to get_need() or set_need().
Dictionary CharacterStatus::get_status_context() const {
    return Dictionary{
        {"health", health_}, {"emotion", emotion_}, {"sleep", sleep_}, {"hunger", hunger_}, {"hygiene", hygiene_}};
}

Dictionary CharacterStatus::get_save_data() const {
    GameSystem* gs = GameSystem::get();
    // proxy and proxy_prop tell where the record belongs: the path of the game system and the
    // property path from there to this object. They are not needs, so load_save_data() names them
    // separately in OWN.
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
    // Restores exactly: the fields bypass the job rules, but each need stays in 0..its maximum.
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN);
    // Taken before restore() clamps the fields, so comparing it with a second context finds the
    // needs that were out of range. With max_sleep 100 and a loaded sleep of 130, this copy keeps
    // 130, restore() stores 100, and the warning shows both.
    const Dictionary loaded = get_status_context();
    restore(emotion_, health_, sleep_, hunger_, hygiene_);
    for (const auto& [need, value] : get_status_context())
        if (value != loaded.get(need))
            Logger::warn("[CharacterStatus] saved %s %s is out of range, set to %s", need, loaded.get(need), value);
}

void CharacterStatus::bind_members(ClassBinder& b) {
    // Setting a need through reflection (a save record) restores it exactly.
    b.property("current_emotion", &CharacterStatus::emotion_);
    b.property("current_health", &CharacterStatus::health_);
    b.property("current_sleep", &CharacterStatus::sleep_);
    b.property("current_hunger", &CharacterStatus::hunger_);
    b.property("current_hygiene", &CharacterStatus::hygiene_);
    // The maxima have no entry in get_save_data(), unlike the five current values above.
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
