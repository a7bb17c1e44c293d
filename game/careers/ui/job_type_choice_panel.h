// The job board: three lists of randomly drawn offers (basic, professional, special jobs), drawn
// anew each time the game logic's timer "job_update_time1" ends a period, with the time left
// until the next draw. Registers itself as MenuManager's job_choice_panel and saves its offers.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class JobList;

class JobTypeChoicePanel : public Control {
    OBJ_CLASS(JobTypeChoicePanel, Control)

public:
    static constexpr const char* SCENE = "scene/job/job_type_choice_panel";
    static constexpr const char* TIMER = "job_update_time1";

    int64_t basic_job_num = 8;
    int64_t professional_job_num = 12;
    int64_t special_job_num = 8;
    // "basic", "professional", "special" -> job paths on show.
    Dictionary current_job_list{{"basic", Array()}, {"professional", Array()}, {"special", Array()}};

    // Draws new offers from the player's job ledger (nothing without a player), then rebuilds
    // the lists.
    void update_job_list();
    // Rebuilds the three lists from current_job_list.
    void update_job_list_ui();
    // Shows the time left t (clock units) as "%02d:%02d:%02d".
    void update_refresh_time(double t);
    static String format_refresh_time(double t);

    // Self record with current_job_list.
    Dictionary get_save_data() const;
    // Takes the saved offers that name job records and rebuilds the lists (no new draw).
    void load_save_data(const Dictionary& record);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_timer();
    JobList* list_named(const String& name) const;

    std::map<String, WeakRef<Node>> lists_;
};
