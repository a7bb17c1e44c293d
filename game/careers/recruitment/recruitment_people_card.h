// One candidate on the recruitment board: the dressed avatar, name, work power and salary
// requirement, and a detail button that opens the candidate's detail panel on the one-time
// message layer.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/careers/employee.h"

class RecruitmentPeopleCard : public PanelContainer {
    OBJ_CLASS(RecruitmentPeopleCard, PanelContainer)

public:
    Ref<Employee> employee;

    // Keeps the candidate and shows it.
    void register_ui(const Ref<Employee>& candidate);
    // Opens the detail panel of the candidate; nothing without the one-time message layer.
    void open_detail();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
