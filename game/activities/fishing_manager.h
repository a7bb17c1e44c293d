// Fishing at the water of the fishing scene: one session at a time, manual (scheduled bites, a
// timed answer, the timing bar, a result panel per catch) or automatic (the character casts in a
// loop; the rolled candidates are settled at the end or on leaving). A session lasts until the
// next queued event. The node "FishingManager" of the fishing scene, in the group
// "fishing_manager".
//
// Timers: the three session timers follow game speed and pause; a round's short delays run on
// while paused; the automatic record counts wall-clock time and is checked on frames.
#pragma once

#include <memory>

#include "engine/audio/audio_stream.h"
#include "engine/input/input_listener.h"
#include "engine/scene/node.h"
#include "game/activities/fishing/fish_data.h"
#include "game/activities/fishing/fishing_animation_controller.h"
#include "game/activities/fishing/fishing_chance_calculator.h"
#include "game/activities/fishing/fishing_reward_calculator.h"
#include "game/activities/fishing/fishing_session_manager.h"
#include "game/items/item_slot.h"

class SceneTree;
class Timer;

class FishingManager : public Node, public InputListener {
    OBJ_CLASS(FishingManager, Node)

public:
    enum FishingMode { AUTO = 0, MANUAL = 1 };
    enum FishingState { IDLE = 0, CASTING = 1, WAITING_BITE = 2, FISH_HOOKED = 3, QTE_ACTIVE = 4, SHOWING_RESULT = 5 };

    static constexpr const char* GROUP = "fishing_manager";
    // The scene that holds the manager in the world: "FishingUI/FishingManager".
    static constexpr const char* UI_SCENE = "scene/fishing/fishing_ui";
    static constexpr const char* FISH_FOLDER = "resource/fishing/fish";

    static constexpr double CAST_DELAY = 1.5;
    static constexpr double MIN_CYCLE_TIME = 5.0;
    static constexpr double MIN_BITE_WAIT = 1.0;
    static constexpr double NO_BITE_WAIT = 100000.0;
    static constexpr double MIN_TIMER_WAIT = 0.1;
    static constexpr double SPLASH_DELAY = 0.8;
    static constexpr double RESULT_DELAY = 1.0;
    static constexpr double FISH_AGAIN_DELAY = 0.5;
    static constexpr double NO_RESULT_SCENE_CLOSE = 2.0;
    static constexpr double RESULT_SCENE_FAILED_CLOSE = 3.0;
    static constexpr double AUTO_KEEP_CHANCE = 0.4;

    // --- Settings, set by the fishing scene ------------------------------------------------------
    // The fish of this water (FishData); read from FISH_FOLDER on entering the world when empty.
    Array fish_database;
    double hook_response_timeout = 3.0;
    // Registered scene names of the bar (a FishingQTE) and of the single-catch panel.
    String qte_scene = "scene/fishing/fishing_qte";
    String result_ui_scene;
    NodePath ui_parent_path;
    WeakRef<Node> splash_animation;
    WeakRef<Node> catch_point;
    WeakRef<Node> final_point;
    // The fishing body; answers play_animation(name).
    WeakRef<Node> player_character;
    bool enable_fly_animation = true;
    double fly_animation_duration = 2.4;
    double fly_arc_height = 100.0;
    Ref<AudioStream> paogan_sfx;
    Ref<AudioStream> fish_bite_sfx;
    Ref<AudioStream> show_fishing_result;
    Ref<AudioStream> fishing_BGM;

    // --- Run-time state --------------------------------------------------------------------------
    int64_t current_state = IDLE;
    int64_t current_mode = MANUAL;
    // The fishing scene's controller of the running session; answers is_fishing and
    // stop_fishing(reset_trigger). Empty between sessions.
    WeakRef<Node> fishing_controller;
    Ref<FishData> current_fish;
    double current_fish_size = 0.0;
    Ref<FishData> last_caught_fish;
    double last_fish_size = 0.0;
    int64_t attempt_count = 0;
    // Seconds from the session's start at which fish bite.
    std::vector<double> bite_schedule;
    int64_t current_attempt_index = 0;
    WeakRef<Node> qte_bar;
    WeakRef<Node> result_ui;
    WeakRef<Node> ui_container;
    bool is_initialized = false;
    bool restore_main_menu = false;

    // The first member of the group, else "FishingUI/FishingManager" of the current scene; null
    // when there is none.
    static FishingManager* find(SceneTree* tree);

    // Prepares a visit to the water: music, fresh companions. Nothing on a second call before
    // reset_session.
    void initialize();
    // Ends the visit: an automatic session is settled at once; a manual one emits nothing.
    void reset_session();
    // Starts a session of that many seconds in the mode; false while a round runs or the
    // fishing flag is off.
    bool start_fishing_session(double duration, int64_t mode);
    // A manual round in the current mode; ignore_lock skips the fishing-flag check.
    void start_fishing(bool ignore_lock = false);
    void change_state(int64_t new_state);
    // Answers a bite (only while hooked).
    void respond_to_hook();
    // Ends the round; with allow_auto_restart the controller starts a new session.
    void reset_fishing(bool allow_auto_restart = false);
    // The last catch as an inventory slot; null before the first.
    Ref<ItemSlot> get_last_catch_data() const;

    // Steps of a round.
    void start_qte_game();
    void on_fishing_success();
    void on_fishing_failed(const String& reason);
    void display_result_ui();
    void close_result_ui();

    // The bite times of n attempts over a duration in seconds (empty when either is not positive).
    static std::vector<double> build_bite_schedule(int64_t attempts, double duration);

    // Companions, made by initialize (or a session start that finds them missing).
    FishingSessionManager* session_record() const { return session_.get(); }
    FishingRewardCalculator* reward_calculator() const { return reward_calculator_.get(); }
    FishingAnimationController* animation_controller() const { return animation_controller_.get(); }
    Timer* bite_timer() const { return bite_timer_; }
    Timer* hook_response_timer() const { return hook_timer_; }
    Timer* mode_timer() const { return mode_timer_; }

    void _ready() override;
    void _process(double delta) override;
    void _input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    void load_fish_database();
    void make_companions();
    void release_companions();
    void enter_state(int64_t state);
    void on_bite();
    void on_hook_timeout();
    void on_qte_result(bool won);
    void complete_auto_session();
    void end_session();
    // Keeps each candidate with the keep chance; early selects the early-settlement lines.
    void settle_auto_candidates(bool early);
    void remove_fishing_buffs();
    void restore_menu();
    void free_round_panels();
    void stop_animation_loop();
    void stop_catch_point();
    void play_player_animation(const String& name);
    void play_sfx(const Ref<AudioStream>& sound);
    void start_fly_animation();
    Rect2 get_viewport_rect_or_screen() const;
    Node* spawn_parent() const;
    // Seconds the mode timer has run in this session.
    double session_elapsed() const;
    void after(double seconds, std::function<void()> fn);

    std::unique_ptr<FishingSessionManager> session_;
    std::shared_ptr<FishingChanceCalculator> chance_calculator_;
    WeakRef<FishingRewardCalculator> reward_calculator_;
    WeakRef<FishingAnimationController> animation_controller_;
    Timer* bite_timer_ = nullptr;
    Timer* hook_timer_ = nullptr;
    Timer* mode_timer_ = nullptr;
    double session_duration_ = 0.0;
    // Counts rounds, so that a cast due after its round ended does nothing.
    int64_t round_serial_ = 0;
};
