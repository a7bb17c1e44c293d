// One list of the job board: a grid of offers, one per job path.
#pragma once

#include "engine/ui/grid_container.h"

class JobList : public GridContainer {
    OBJ_CLASS(JobList, GridContainer)

public:
    JobList();

    // Frees every offer.
    void clear_jobs();
    // Clears, then adds and registers one offer per path, in list order.
    void register_buttons(const Array& job_list);

    static void bind_members(ClassBinder& b);
};
