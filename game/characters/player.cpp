#include "game/simulation/services/sound_manager.h"
#include "game/characters/player.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/character_state.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/travel_progress.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/time_units.h"
#include "game/simulation/timers/update_time_data.h"
#include "engine/scene/scene_registry.h"

namespace {
template <typename T>
T* part(const Player* p, const char* name) {
    for (Node* c : p->get_children())
        if (c->get_name() == name) return dynamic_cast<T*>(c);
    return nullptr;
}
}  // namespace

void Player::set_current_gold(int64_t v) {
    bool increased = v > gold_;
    gold_ = std::clamp<int64_t>(v, 0, MAX_GOLD);
    emit("update_current_gold_ui", gold_, increased);
}

void Player::set_current_investment(int64_t v) {
    investment_ = std::clamp<int64_t>(v, 0, MAX_GOLD);
    emit("update_current_investment_ui", investment_);
}

void Player::set_current_reputation(double v) {
    reputation_ = std::clamp(v, 0.0, 100.0);
    emit("update_current_reputation_ui", reputation_);
}

CharacterStatus* Player::character_status() const { return part<CharacterStatus>(this, "character_status"); }
PlayerStateMachine* Player::character_sm() const { return part<PlayerStateMachine>(this, "character_sm"); }
CourseProgress* Player::course_progress() const { return part<CourseProgress>(this, "course_progress"); }
JobProgress* Player::job_progress() const { return part<JobProgress>(this, "job_progress"); }
NPCProgress* Player::npc_progress() const { return part<NPCProgress>(this, "npc_progress"); }
TravelProgress* Player::travel_progress() const { return part<TravelProgress>(this, "travel_progress"); }
CurrentJob* Player::current_job() const { return part<CurrentJob>(this, "current_job"); }

void Player::add_gold(int64_t amount) {
    set_current_gold(gold_ + amount);
    play_sfx(amount > 0 ? "gain_gold_sfx" : "lose_gold_sfx", true);
    GameSystem* gs = GameSystem::get();
    if (gold_ >= 100000 && gs && gs->achievement_system.get())
        gs->achievement_system.get()->call("checkdo_achievement",
                                           Array{"LOADED_IN_THEIR_NECK_OF_THE_WOODS"});
    if (gold_ <= 30 && !received_living_expenses) {
        received_living_expenses = true;
        SceneTree* tree = SceneTree::get_or_null();
        if (!tree) return;
        Ref<SceneTreeTimer> t = tree->create_timer(3.0, true, false, false);
        t->connect("timeout", Callable(
                                  [this](const Array&) {
                                      add_gold(300);
                                      if (MenuManager* menu = MenuManager::get())
                                          menu->show_onetime_confirm_panel("INFO_LIVING_EXPENSES", nullptr, "", "");
                                  },
                                  this));
    }
}

void Player::add_reputation(int64_t amount) {
    set_current_reputation(reputation_ + double(amount));
    play_sfx(amount > 0 ? "mingyu" : "xu");
    show_hud_prompt(format("%+d [img=20x20]resource/pictureRes/reputation_icon[/img]", amount));
}

void Player::show_hud_prompt(const String& text) {
    Node* anchor = get_node_or_null(NodePath("hud_prompt_pos"));
    if (!anchor) anchor = this;
    if (!SceneRegistry::exists(HUD_PROMPT_SCENE)) return;
    Node* prompt = SceneRegistry::instantiate(HUD_PROMPT_SCENE);
    if (!prompt) return;
    anchor->add_child(prompt);
    prompt->call("update_ui", Array{text});
}

void Player::play_sfx(const String& sfx_name, bool global) {
    Variant lib = get_meta("player_sfx_lib");
    if (!lib.is_dict() || !lib.as_dict().has(sfx_name)) return;
    Variant stream = lib.as_dict().get(sfx_name);
    if (global)
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(Ref<AudioStream>(stream));
}

void Player::character_consume_time(double time, bool skip_ani) {
    if (is_player_dead) return;
    CharacterStatus* status = character_status();
    PlayerStateMachine* sm = character_sm();
    if (sm) sm->state_context["skip_ani"] = skip_ani;
    if (sm)
        if (auto* s = dynamic_cast<CharacterState*>(sm->get_current_state())) s->consume_time(time);
    emit("update_status_ui", Variant(static_cast<const Object*>(sm)),
         Variant(static_cast<const Object*>(status)));
    if (status) {
        double h = time / TIME_UNITS_PER_HOUR;
        double rate = (status->current_health() < 30 ? 2.0 : 0.0) +
                      (status->current_sleep() < 30 ? 1.0 : 0.0) +
                      (status->current_hunger() < 30 ? 1.0 : 0.0) +
                      (status->current_hygiene() < 30 ? 1.0 : 0.0);
        status->set_current_emotion(status->current_emotion() - rate * h);
        double loss = h * ((status->current_emotion() < 0.1 ? 0.2 : 0.0) +
                           (status->current_sleep() < 0.1 ? 0.8 : 0.0) +
                           (status->current_hunger() < 0.1 ? 0.72 : 0.0) +
                           (status->current_hygiene() < 0.1 ? 0.6 : 0.0));
        status->set_current_health(status->current_health() - loss);
        if (status->current_health() < 0.1) current_dying_time += time;
        if (current_dying_time > dying_remainder_thres && !is_dying_reminder_show) {
            is_dying_reminder_show = true;
            if (MenuManager* menu = MenuManager::get())
                menu->show_onetime_confirm_panel("INFO_PLAYER_IS_DYING", nullptr, "", "");
        }
        if (current_dying_time > max_dying_time) {
            die();
            return;
        }
    }
    if (is_inspired) {
        inspire_time_left -= time;
        if (inspire_time_left < 0.1) {
            is_inspired = false;
            GameSystem* gs = GameSystem::get();
            GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
            if (UpdateTimeData* t = logic ? logic->get_timer("inspire_update_time") : nullptr) t->enabled = true;
        }
    }
}

void Player::die() {
    if (PlayerStateMachine* sm = character_sm()) sm->change_state("die");
    is_player_dead = true;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel("INFO_PLAYER_IS_DEAD", GameSystem::get(), "on_player_died_confirm", "",
                                         Dictionary{{"force_confirm", true}});
}

void Player::trigger_inspire() {
    if (is_inspired) return;
    double r = Random::randf() * 100.0;
    if (r >= inspire_chance) return;
    inspire_time_left = Random::randf_range(min_inspire_duration, max_inspire_duration);
    is_inspired = true;
    play_sfx("inspire_sfx");
}

Vector2 Player::get_random_target_pos() {
    GameSystem* gs = GameSystem::get();
    Array regions = gs ? gs->region_data.get("pet_activity_region", Array()).as_array() : Array();
    if (regions.empty()) return Vector2();
    auto* region = variant_as<Node2D>(regions[size_t(Random::randi_range(0, int64_t(regions.size()) - 1))]);
    if (auto* nav = dynamic_cast<NavigationRegion2D*>(region)) return nav->get_random_point();
    return region ? region->get_global_position() : Vector2();
}

void Player::reset_dying_reminder() {
    current_dying_time = 0.0;
    is_dying_reminder_show = false;
}

bool Player::is_player_in_busy_state() const { return is_player_in_given_state(busy_state); }

bool Player::is_player_in_given_state(const Array& names) const {
    PlayerStateMachine* sm = character_sm();
    State* s = sm ? sm->get_current_state() : nullptr;
    return s && names.has(s->get_name());
}

Player* Player::create() {
    static const char* STATES[] = {"idle", "move", "run", "walk", "sleep", "work", "study",
                                   "travel", "date", "fishing", "invest", "workout", "walk_pet",
                                   "house_party", "chat", "reading", "take_shower", "watch_tv",
                                   "play_game", "handle_incident", "die"};
    auto* p = new Player();
    p->set_name("Player");
    p->create_child<CharacterStatus>("character_status");
    auto* sm = p->create_child<PlayerStateMachine>("character_sm");
    for (const char* s : STATES) sm->create_child<CharacterState>(s)->display_name = s;
    sm->initial_state = WeakRef<State>(sm->find_child("idle", false) ? dynamic_cast<State*>(sm->find_child("idle", false)) : nullptr);
    sm->init();
    p->create_child<CourseProgress>("course_progress");
    p->create_child<JobProgress>("job_progress");
    p->create_child<NPCProgress>("npc_progress");
    p->create_child<TravelProgress>("travel_progress");
    p->create_child<CurrentJob>("current_job");
    p->gold_ = p->init_gold;
    return p;
}

void Player::_ready() {
    GameSystem* gs = GameSystem::get();
    if (!gs) return;
    gs->player = this;
    gs->talker = get_node_or_null(NodePath("dialog_pos"));
    call_deferred("connect_world_timers");
}

void Player::connect_world_timers() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* t = logic ? logic->get_timer("inspire_update_time") : nullptr;
    Callable roll(this, "trigger_inspire");
    if (t && !t->is_connected("trigger_inspire", roll)) t->connect("trigger_inspire", roll);
}

void Player::bind_members(ClassBinder& b) {
    b.property("current_gold", &Player::current_gold, &Player::set_current_gold);
    b.property("current_investment", &Player::current_investment, &Player::set_current_investment);
    b.property("current_reputation", &Player::current_reputation, &Player::set_current_reputation);
    b.property("can_start_business", &Player::can_start_business);
    b.property("is_outside", &Player::is_outside);
    b.property("is_inspired", &Player::is_inspired);
    b.property("inspire_chance", &Player::inspire_chance);
    b.property("inspire_time_left", &Player::inspire_time_left);
    b.property("workout_time", &Player::workout_time);
    b.property("used_unique_effects", &Player::used_unique_effects);
    b.property("is_dying_reminder_show", &Player::is_dying_reminder_show);
    b.property("current_dying_time", &Player::current_dying_time);
    b.property("has_confession", &Player::has_confession);
    b.property("received_living_expenses", &Player::received_living_expenses);
    b.property("character_status", &Player::character_status);
    b.property("character_sm", &Player::character_sm);
    b.property("course_progress", &Player::course_progress);
    b.property("job_progress", &Player::job_progress);
    b.property("npc_progress", &Player::npc_progress);
    b.property("travel_progress", &Player::travel_progress);
    b.property("current_job", &Player::current_job);
    b.method("add_gold", &Player::add_gold);
    b.method("add_reputation", &Player::add_reputation);
    b.method("show_hud_prompt", &Player::show_hud_prompt);
    b.method("character_consume_time", &Player::character_consume_time);
    b.method("trigger_inspire", &Player::trigger_inspire);
    b.method("connect_world_timers", &Player::connect_world_timers);
    b.method("reset_dying_reminder", &Player::reset_dying_reminder);
    b.method("is_player_in_busy_state", &Player::is_player_in_busy_state);
    b.method("is_player_in_given_state", &Player::is_player_in_given_state);
    b.signal("update_current_gold_ui");
    b.signal("update_current_investment_ui");
    b.signal("update_current_reputation_ui");
    b.signal("update_status_ui");
}

REGISTER_CLASS(Player);
