// The player character: gold, investment, reputation, inspiration and dying, with its needs,
// activity state machine and ledgers as named parts.
#pragma once

#include "engine/scene/node_2d.h"

class CharacterStatus;
class PlayerStateMachine;
class CourseProgress;
class JobProgress;
class NPCProgress;
class TravelProgress;
class CurrentJob;

class Player : public Node2D {
    OBJ_CLASS(Player, Node2D)

public:
    static constexpr int64_t MAX_GOLD = 99999999;
    static constexpr const char* HUD_PROMPT_SCENE = "scene/character/hud_prompt";

    int64_t init_gold = 5800;
    bool can_start_business = false;
    bool is_outside = false;
    bool is_inspired = false;
    double inspire_chance = 20.0;  // percent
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

    int64_t current_gold() const { return gold_; }
    void set_current_gold(int64_t v);
    int64_t current_investment() const { return investment_; }
    void set_current_investment(int64_t v);
    double current_reputation() const { return reputation_; }
    void set_current_reputation(double v);

    // Parts, found among the children by name; null when missing.
    CharacterStatus* character_status() const;
    PlayerStateMachine* character_sm() const;
    CourseProgress* course_progress() const;
    JobProgress* job_progress() const;
    NPCProgress* npc_progress() const;
    TravelProgress* travel_progress() const;
    CurrentJob* current_job() const;

    void add_gold(int64_t amount);
    void add_reputation(int64_t amount);
    void show_hud_prompt(const String& text);
    // One need step of time units; skip_ani for the catch-up steps of a long tick.
    void character_consume_time(double time, bool skip_ani = false);
    void trigger_inspire();
    void reset_dying_reminder();
    bool is_player_in_busy_state() const;
    bool is_player_in_given_state(const Array& names) const;
    void play_sfx(const String& sfx_name, bool global = false);
    // A random point among the wander regions of the world; (0, 0) when none registered.
    static Vector2 get_random_target_pos();

    // A player with its parts and its 21 activity states, starting idle (the player scene).
    static Player* create();

    void _ready() override;
    // Connects to the world's timers once every node of the world has started.
    void connect_world_timers();
    static void bind_members(ClassBinder& b);

private:
    void die();

    int64_t gold_ = 0;
    int64_t investment_ = 0;
    double reputation_ = 30.0;
};
