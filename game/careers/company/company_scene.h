// The small 2D scene of an open company, shown inside the company panel: one seated avatar at each
// occupied desk seat (seat markers under employee_pos_parent, child position = seat index) in a
// layer drawn by depth, and while a business cycle runs a crowd of walkers strolling between
// waypoint1 and waypoint2. It places nothing by itself: the company panel calls it.
#pragma once

#include <map>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/node_2d.h"
#include "game/careers/employee.h"

class CompanyScene : public Node2D {
    OBJ_CLASS(CompanyScene, Node2D)

public:
    // The room the scenes are laid out for.
    static constexpr double WIDTH = 960;
    static constexpr double HEIGHT = 540;

    // Seat markers in child order, collected when the scene enters the tree.
    std::vector<WeakRef<Node2D>> employee_pos_markers;
    // Seat index -> seated avatar.
    std::map<int64_t, WeakRef<Node>> placed_employee;
    String emp_ani = "Sit";
    // The company panel's walker list itself (shared, not copied).
    Array cache_walkers;

    void register_walkers(const Array& walkers);
    // Replaces any walkers with one per cached employee, standing on a waypoint.
    void place_walker();
    // Every walker goes at the end of the frame.
    void destroy_walker();
    // Redraws every seated avatar from seat index -> Employee.
    void update_employee_pos(const Dictionary& seats);
    // Seats one avatar at the marker of the index; nothing for an index without a marker.
    void place_employee(const Ref<Employee>& employee, int64_t seat);
    // Every seated avatar goes at the end of the frame.
    void clear_employee_pos();
    void remove_employee(int64_t seat);

    // The walkers under walker_parent that are not on their way out.
    std::vector<Node*> walkers() const;

    void _enter_tree() override;
    static void bind_members(ClassBinder& b);

private:
    Node2D* part(const char* name) const;
};
