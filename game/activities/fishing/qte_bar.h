// The quick-time bar: a cursor falls down a track and each press lifts it; a hit zone jumps to
// random places along the track. While the cursor overlaps the zone the success bar fills, else
// it drains; the time bar fills every 0.1 s. A full success bar wins, a full time bar loses; the
// bar then hides, announces game_overed once and frees itself. FishingQTE takes its speeds from
// the hooked fish and lets the on_fishing_qte_setup buffs change two rates.
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/control.h"
#include "game/activities/fishing/fish_data.h"

class Timer;

class QTEBar : public Control {
    OBJ_CLASS(QTEBar, Control)

public:
    static constexpr const char* SCENE = "scene/fishing/qte_bar";
    static constexpr double FISH_RECT_SIZE = 120.0;
    static constexpr double TIME_STEP = 0.1;

    QTEBar();

    double cursor_down_speed = 300.0;
    double cursor_up_distance = 50.0;
    double cursor_up_duration = 0.2;
    double end_progress_increase_value = 1.0;
    double success_progress_increase_value = 1.5;
    double success_progress_decrease_value = 0.5;
    double hit_zone_move_duration = 1.2;
    double hit_zone_min_move_distance = 60.0;

    double cursor_top_position = 0.0;
    double cursor_bottom_position = 0.0;
    double hit_zone_top_position_range = 0.0;
    double hit_zone_bottom_position_range = 0.0;
    bool is_game_running = false;
    bool is_interacting = false;

    void start_qte();
    void _on_click_button_pressed();
    void cursor_fall();
    void move_hit_zone();
    // The next target of the hit zone for its current top y (draws, then the far half).
    double pick_hit_zone_target(double current) const;
    void time_step();
    void _on_game_over(bool result);

    void _ready() override;

    static void bind_members(ClassBinder& b);

protected:
    virtual void _reverse_direction();
    Control* part(const char* name) const;
    Ref<Tween> lift_, fall_, zone_;
    Timer* ticker_ = nullptr;
};

class FishingQTE : public QTEBar {
    OBJ_CLASS(FishingQTE, QTEBar)

public:
    static constexpr const char* SCENE = "scene/fishing/fishing_qte";
    static constexpr double SUCCESS_TICK = 0.1;

    struct Difficulty {
        double cursor_down_speed, hit_zone_move_duration, success_increase, success_decrease;
    };
    static Difficulty difficulty_params(int64_t rarity);

    Ref<FishData> current_fish;

    void init_fishing_qte(const Ref<FishData>& fish);
    void _on_tick_timer_timeout();
    // The cursor overlaps the hit zone (touching edges count).
    bool cursor_overlaps_zone() const;

    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

protected:
    void _reverse_direction() override;
};
