// A passer-by of the company scene while a business cycle runs: an NPC body dressed like an
// employee, walking to whichever waypoint is far from it and standing to think in between.
#pragma once

#include <vector>

#include "game/careers/employee.h"
#include "game/characters/non_player_character.h"

class CompanyWalker : public NonPlayerCharacter {
    OBJ_CLASS(CompanyWalker, NonPlayerCharacter)

public:
    static constexpr const char* SCENE = "scene/start_company/company_walker/company_walker_template";
    // The navigation layer of company scenes: no region lies on it, so walkers go straight.
    static constexpr uint32_t NAVIGATION_LAYER = 1u << 20;

    // Global points walked between.
    std::vector<Vector2> waypoint_list;
    // A waypoint this close is not taken as the next target.
    double near_dist = 100.0;
    Ref<Employee> cache_employee;

    // Keeps the employee and dresses the walker's figure from its skin names.
    void register_employee(const Ref<Employee>& employee);
    // Keeps the points; with any, the walker stands at one of them picked at random.
    void register_waypoints(const std::vector<Vector2>& points);
    // The first waypoint farther than near_dist becomes the navigation target; none that far
    // leaves the target as it was.
    void set_far_target();

    static void bind_members(ClassBinder& b);
};
