/*
 * Draws a fresh state_duration on each enter, after the base class has run its own enter, so
 * repeated visits can differ in length.
 */
#include "game/careers/company/employee_thinking.h"

#include "engine/core/random.h"

REGISTER_CLASS(EmployeeThinking);

void EmployeeThinking::enter(const Dictionary& context) {
    NPCState1::enter(context);
    state_duration = Random::randf_range(min_think_time, max_think_time);
}

void EmployeeThinking::bind_members(ClassBinder& b) {
    b.property("min_think_time", &EmployeeThinking::min_think_time);
    b.property("max_think_time", &EmployeeThinking::max_think_time);
}
