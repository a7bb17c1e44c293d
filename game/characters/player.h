// The player character: gold, investment, reputation, inspiration, dying and living expenses,
// tap-to-move, with its needs (character_status), activity machine (character_sm) and ledgers as
// named children. Reached everywhere as GameSystem::player.
//
// Signals: update_current_gold_ui(value, increased), update_current_investment_ui(value),
// update_current_reputation_ui(value), update_status_ui(state_machine, status) on every need step.
#pragma once

#include <array>

#include "game/characters/ypc1.h"

class CharacterStatus;
class PlayerStateMachine;
class CourseProgress;
class JobProgress;
class NPCProgress;
class TravelProgress;
class CurrentJob;
class AudioStreamPlayer;
class AnimatedSprite2D;

class Player : public YPC1 {
    OBJ_CLASS(Player, YPC1)

public:
    static constexpr int64_t MAX_GOLD = 99999999;
    static constexpr const char* SCENE = "scene/character/player";
    static constexpr const char* HUD_PROMPT_SCENE = "scene/character/hud_prompt";
    static constexpr const char* HOOKUP_EFFECT_SCENE = "scene/character/hookup_effect";
    static constexpr const char* GOLD_ICON = "resource/menu/gold_icon";
    static constexpr const char* REPUTATION_ICON = "resource/pictureRes/reputation_icon";
    static constexpr const char* PROXY_PROP = "player";
    static constexpr const char* NEAR_DEATH_SOUND = "resource/sound/player/near_death.wav";
    static constexpr const char* STATUS_PROXY_PROP = "player.character_status";
    // A press and release closer than this (screen pixels) is a tap.
    static constexpr double TAP_DISTANCE = 10.0;
    static constexpr double LIVING_EXPENSES_DELAY = 3.0;
    static constexpr int64_t LIVING_EXPENSES = 300;
    static constexpr int64_t LIVING_EXPENSES_THRESHOLD = 30;

    int64_t init_gold = 5800;
    bool can_start_business = false;
    bool is_outside = false;
    double inspire_chance = 20.0;                                      // percent
    double min_inspire_duration = 60.0, max_inspire_duration = 300.0;  // time units
    double inspire_time_left = 0.0;
    int64_t workout_time = 0;
    Array used_unique_effects;
    Array busy_state;
    double max_dying_time = 50.0;
    double dying_remainder_thres = 2.0;
    double current_dying_time = 0.0;
    bool is_dying_reminder_show = false;
    bool is_player_dead = false;
    bool has_confession = false;
    bool received_living_expenses = false;
    // Health lost per game hour while a need is empty.
    double empty_emotion_effect = 0.2, empty_sleep_effect = 0.8, empty_hunger_effect = 0.72, empty_hygiene_effect = 0.6;
    // Emotion lost per game hour while a need is below its threshold.
    double low_health_ee_thres = 30.0, low_sleep_ee_thres = 30.0, low_hunger_ee_thres = 30.0,
           low_hygiene_ee_thres = 30.0;
    double low_health_ee = 2.0, low_sleep_ee = 1.0, low_hunger_ee = 1.0, low_hygiene_ee = 1.0;
    String init_ani_name, eating_ani, drinking_ani;
    // Sound name -> sound (an AudioStream, or its record path, loaded on first use).
    Dictionary player_sfx_lib;
    String game_over_audio;
    // Tap-to-move.
    Vector2 click_pos;
    Array not_moveable_substates{"party_kiss"};
    // House party.
    WeakRef<Node2D> cache_interact_npc;
    Vector2 kiss_offset{-5, 0};
    bool is_ready_for_hookup = false;

    int64_t current_gold() const { return gold_; }
    void set_current_gold(int64_t v);
    int64_t current_investment() const { return investment_; }
    void set_current_investment(int64_t v);
    double current_reputation() const { return reputation_; }
    void set_current_reputation(double v);
    bool get_is_inspired() const { return is_inspired_; }
    // Shows or hides the inspired effect.
    void set_is_inspired(bool v);

    // Parts, found among the children by name; null when missing.
    CharacterStatus* character_status() const;
    PlayerStateMachine* character_sm() const;
    Node* sub_statemachine() const;
    Node* emo_statemachine() const;
    CourseProgress* course_progress() const;
    JobProgress* job_progress() const;
    NPCProgress* npc_progress() const;
    TravelProgress* travel_progress() const;
    CurrentJob* current_job() const;
    // The perk keys of the current job (its job_context, shared); empty without a job.
    Dictionary current_job_context() const;
    AudioStreamPlayer* near_death_player() const;
    AnimatedSprite2D* stink_effect() const;
    Node2D* inspired_effect() const;

    void add_gold(int64_t amount);
    void add_reputation(int64_t amount);
    void show_hud_prompt(const String& text);
    // One need step of time units; skip_ani for the catch-up steps of a long tick.
    void character_consume_time(double time, bool skip_ani = false);
    void trigger_inspire();
    void reset_dying_reminder();
    bool is_player_in_busy_state() const;
    bool is_player_in_given_state(const Array& names) const;
    void play_sfx(const String& sfx_name, bool global = false) override;
    void stop_sfx();
    void change_player_animation(const String& name);
    void play_eating_animation();
    void play_drinking_animation();
    void wake_up_player();
    void cheat_status(double emotion, double health, double sleep, double hunger, double hygiene);
    void come_and_kiss(Node* npc);
    void make_npc_kiss();
    void come_and_hookup(Node* npc, Node* bed);
    void do_hookup();
    void end_hookup();
    // The player's art faces the other way: x < 0 negative scale, otherwise positive.
    void flip_character(double x) override;
    void zoom_show(bool v) override;
    // A random point among the wander regions of the world; (0, 0) when none registered.
    static Vector2 get_random_target_pos() { return YPC1::get_random_target_pos(); }

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    // The player scene: body parts, needs, the 21 activity states, ledgers, markers, effects.
    static Player* create();
    // The player registered with GameSystem; null before one is or after it was freed.
    static Player* current();

    void _ready() override;
    void _unhandled_input(const InputEvent& event) override;
    // A tap on the world ("set_goal" pressed and released close together) sends the player
    // walking there, in the states that allow it; what the interface did not take comes here.
    void consume_input_event(const InputEvent& event);
    // Connects to the world's timers and the zoom once every node of the world has started.
    void connect_world_timers();
    static void bind_members(ClassBinder& b);

private:
    void die();
    void stink_by_hygiene(double hygiene);
    void on_tap(Vector2 screen_pos);
    void start_init_animation();
    void pay_living_expenses();
    void reputation_loss_to_npcs(int64_t amount);

    int64_t gold_ = 0;
    int64_t investment_ = 0;
    double reputation_ = 30.0;
    bool is_inspired_ = false;
    bool press_recorded_ = false;
    WeakRef<Node> hookup_effect_;
    // Where each part accessor last found its child.
    mutable std::array<size_t, 12> part_slots_{};
};
