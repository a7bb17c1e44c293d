// The player's current activity on the HUD: its icon and name, and the time left in it as a
// countdown that hides when nothing is left.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class StateWidget : public HBoxContainer {
    OBJ_CLASS(StateWidget, HBoxContainer)

public:
    // State name -> picture; kept for the layout, read by nothing.
    Dictionary state_img_dict;

    // Shows the state's icon and name when they are set.
    void on_change_state1(Object* state);
    // Time units left: above 0 the countdown shows, else it hides.
    void update_countdown(double time_left);
    // One step of the widget's own timer: the shown time falls by 1.
    void counting_down();
    double shown_time_left() const { return time_left_; }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();

    double time_left_ = 0.0;
};
