// The cooking timing game: a cursor slides across the play area and one press decides the dish.
// A press while the hit zone wholly encloses the cursor (touching edges count) wins; a press
// elsewhere, or running out of time, loses. The game ends once; later ends are ignored.
#pragma once

#include "engine/ui/control.h"

class CookingQTE : public Control {
    OBJ_CLASS(CookingQTE, Control)

public:
    static constexpr const char* SCENE = "scene/food_crafting/cooking_qte";

    CookingQTE();

    double cursor_speed = 200.0;  // pixels per second
    bool horizontal_only = true;
    double game_duration = 5.0;  // seconds

    bool is_game_running = false;
    double remaining_time = 0.0;
    Vector2 cursor_direction{1, 0};
    bool game_ended = false;

    void start_game();
    void stop_game();
    void reset_game();
    double get_remaining_time() const { return remaining_time; }
    double get_remaining_time_percent() const;
    bool is_running() const { return is_game_running; }
    void set_cursor_speed(double speed) { cursor_speed = speed; }
    void set_game_duration(double duration) { game_duration = duration; }

    // The press of the button.
    void _on_button_pressed();

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    Control* part(const char* name) const;
    void place_hit_zone();
    void place_cursor();
    void move_cursor(double delta);
    void end_game(bool success);
};
