// The world's record of hired employees beside the company panel's own: registers itself as
// recruitment_system of GameSystem when it enters the tree and saves its list. No operation adds
// to the list; the company panel keeps the hires.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/careers/employee.h"

class RecruitmentSystem : public Node {
    OBJ_CLASS(RecruitmentSystem, Node)

public:
    static constexpr const char* SCENE = "scene/recruitment/recruitment_system";

    RecruitmentSystem();

    std::vector<Ref<Employee>> hired_employees;

    Dictionary get_save_data() const;
    // A missing "hired_employees" gives an empty list.
    void load_save_data(const Dictionary& data);

    void _enter_tree() override;
    static void bind_members(ClassBinder& b);
};
