// The battle minigame's root: one round of a side-view duel. Runs the countdown (the time until
// the next queued event), counts the hits on the enemy (each lifts the player's emotion), ends on
// time, on the first hit the player's fighter takes or on a death, shows the result and frees
// itself.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class BattleController;
class BattleField;
class BattlePlayer;

class BattleGame : public Control {
    OBJ_CLASS(BattleGame, Control)

public:
    static constexpr const char* SCENE = "scene/minigame/battle_game/BattleGame";
    // The round's length when there is no game logic to ask.
    static constexpr double DEFAULT_ROUND_TIME = 60.0;

    double emotion_change_interval = 0.5;
    Ref<AudioStream> background_music;
    Ref<AudioStream> failure_sample;
    Ref<AudioStream> add_emotion_sample;

    // The time until the first future queued event; 0 or less means no limit.
    double round_time_seconds() const;
    double get_time_left() const { return time_left_; }
    bool is_game_over() const { return is_game_over_; }
    // Ends the round once; later ends change nothing.
    void end_game(bool player_won, const String& reason);
    // "MM:SS" of the whole seconds left, rounded up; "--:--" for a round without a limit.
    static String format_time(double seconds_left, bool unlimited = false);

    BattleField* get_field() const;
    BattleController* get_controller() const;

    void _ready() override;
    void _process(double delta) override;
    void _input(const InputEvent& event) override;

    // The player's fighter's hp_changed: any loss ends the round.
    void on_player_hp_changed(double new_hp);

    static void bind_members(ClassBinder& b);

private:
    Task reset_round();
    Task wire();
    Task emotion_after_hit();
    void bind_player(BattlePlayer* p);
    void on_enemy_hit();
    void on_weapon_cooldown_changed(int attack_type, double time_left, double max_time);
    void show_time();

    double time_left_ = 0.0;
    bool unlimited_ = false;
    bool is_game_over_ = false;
    WeakRef<BattlePlayer> player_ref_;
    double player_last_hp_ = 0.0;
};
