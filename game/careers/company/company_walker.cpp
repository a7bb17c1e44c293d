/*
 * Dresses a walker, puts it on a waypoint and picks its next target, and builds the template whose
 * two states, walking and thinking, hand over to each other. The waypoints and employee are not
 * part of the template; they are registered after the walker is created.
 */
#include "game/careers/company/company_walker.h"

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/employee_thinking.h"
#include "game/careers/company/employee_walk_cross.h"
#include "engine/scene/navigation_agent_2d.h"
#include "game/characters/npc_body_parts.h"

REGISTER_CLASS(CompanyWalker);

void CompanyWalker::register_employee(const Ref<Employee>& employee) {
    cache_employee = employee;
    AvatarUtils::register_skin(employee.ptr(), skin_2());
}

void CompanyWalker::register_waypoints(const std::vector<Vector2>& points) {
    waypoint_list = points;
    if (points.empty()) return;
    // Both bounds count, hence the minus 1; an empty list has already returned, as it has no valid
    // index.
    set_global_position(points[size_t(Random::randi_range(0, int64_t(points.size()) - 1))]);
}

// Takes the first match in list order, not the farthest point. With two waypoints 840 apart, a
// walker at the first skips it at distance 0 and takes the second.
void CompanyWalker::set_far_target() {
    const Vector2 here = get_global_position();
    for (const Vector2& p : waypoint_list) {
        if (p.distance_to(here) > near_dist) {
            set_target_pos(p);
            return;
        }
    }
}

void CompanyWalker::bind_members(ClassBinder& b) {
    b.property("near_dist", &CompanyWalker::near_dist);
    b.method("set_far_target", &CompanyWalker::set_far_target);
}

namespace {

// A walker: walks across for up to 8 s (the scenes' waypoints lie 2 to 4 s apart), then thinks
// for 1 to 3 s, and again.
Node* make_walker_template() {
    auto* walker = new CompanyWalker();
    NPCStateMachine1* m = add_npc_body_parts(walker, "company_walker");
    walker->navigation_agent()->navigation_layers = CompanyWalker::NAVIGATION_LAYER;
    // With no layer and no mask, walkers pass through one another and everything else.
    walker->collision_layer = 0;
    walker->collision_mask = 0;
    walker->interact_parent()->hide();
    walker->greetable_state = Array();
    walker->npc_skin_name = "Man2";
    add_npc_state<EmployeeWalkCross>(m, "employee_walk_cross", "walk", 8.0, "employee_thinking");
    auto* think = add_npc_state<EmployeeThinking>(m, "employee_thinking", "idle", 1.0, "employee_walk_cross");
    think->min_think_time = 1.0;
    think->max_think_time = 3.0;
    // Starting in thought leaves time for the waypoints to be registered before the first walk.
    set_initial_npc_state(m, "employee_thinking");
    return walker;
}

}  // namespace

REGISTER_SCENE(CompanyWalker::SCENE, false, make_walker_template);
