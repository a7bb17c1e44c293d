/*
 * Aims the walker at its far target on entry, then steps it in physics_update until it reports
 * arrival.
 */
#include "game/careers/company/employee_walk_cross.h"

#include "game/careers/company/company_walker.h"

REGISTER_CLASS(EmployeeWalkCross);

void EmployeeWalkCross::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (auto* walker = object_cast<CompanyWalker>(get_body())) walker->set_far_target();
}

void EmployeeWalkCross::physics_update(double delta) {
    NonPlayerCharacter* body = npc();
    if (!is_active || !body) return;
    if (!body->check_target_reached()) {
        body->walk_to_target(delta);
        return;
    }
    // Without a next state the walker stays in this one after arriving.
    if (!next_state.empty()) change_state();
}

void EmployeeWalkCross::bind_members(ClassBinder&) {}
