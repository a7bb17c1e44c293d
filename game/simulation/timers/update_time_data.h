// A named periodic timer of the game clock: counts game hours down inside each tick and
// announces the end of its period. Members below change what a period end does.
#pragma once

#include "engine/scene/node.h"

class UpdateTimeData : public Node {
    OBJ_CLASS(UpdateTimeData, Node)

public:
    double update_time = 1.0;  // the period, in game hours
    bool enabled = true;

    double get_current_time() const { return current_time_; }
    // Every assignment announces update_time_ui (in time units) once game logic is registered.
    void set_current_time(double hours);

    // Counts down t time units (t / 15 game hours) while enabled, then checks the period.
    virtual void consume_time(double t);
    // Wraps an overdrawn period and fires once, however many periods the step spanned.
    virtual void check_and_update();
    virtual void execute_update();
    // The period ends at the next counted tick.
    void execute_immediately();
    // Remainder of value by divisor with the sign of value; below 1 the divisor is added.
    static double positive_fmod(double value, double divisor);

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    // Whether the period is usable; a period of 0 or less never fires and warns once.
    bool period_valid();

    double current_time_ = 0.0;
    bool warned_bad_period_ = false;
};
