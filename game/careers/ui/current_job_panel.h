// The job the player holds: its face, perks, salary, level and shifts in a row, with a button
// to work the next shift; a face of its own when the player holds no job. Saves the job it shows.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"
#include "game/careers/job_data.h"

class CurrentJobPanel : public PanelContainer {
    OBJ_CLASS(CurrentJobPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/job/current_job_panel";

    String bind_job;  // "" for none
    Ref<JobData> job_data;

    // Binds the panel to a job path ("" = no job) and redraws it.
    void register_button(const String& job_path = "");
    // Draws the record, or the no-job face for none.
    void update_ui(const Ref<JobData>& job);
    // The continue button: a shift of the bound job (nothing when none is bound).
    void checkdo_start_job();
    // A message box with the bound job's perk description.
    void show_job_skill();

    // Self record with bind_job.
    Dictionary get_save_data() const;
    // Takes bind_job when it names a job record, then registers it a frame later.
    void load_save_data(const Dictionary& record);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_current_job();
    Task register_next_frame(String job_path);
    void on_job_changed(const String& job_path);
    void on_visibility_changed();
};
