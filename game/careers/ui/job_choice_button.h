// One offer on the job board: the job's face and three buttons, to take (or continue) the job,
// to read its requirement and to read its perks. Its labels are those of the moment it was drawn.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/careers/job_data.h"

class JobChoiceButton : public PanelContainer {
    OBJ_CLASS(JobChoiceButton, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/job/job_choice_button";

    String job_path;
    Ref<JobData> job_data;

    // Binds the offer to a job path (keeping its own when none is given), draws it and wires
    // its buttons once.
    void register_button(const String& path = "");
    void update_ui(const Ref<JobData>& job);
    // The job button.
    void checkdo_start_job();
    // Message boxes with the job's requirement and perk descriptions.
    void show_job_desc();
    void show_job_skill();

    static void bind_members(ClassBinder& b);

private:
    bool wired_ = false;
};
