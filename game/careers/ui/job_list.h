// One list of the job board: a grid of offers, one per job path.
#pragma once

#include "engine/ui/grid_container.h"

class JobList : public GridContainer {
    OBJ_CLASS(JobList, GridContainer)

public:
    static constexpr int MAX_COLUMNS = 3;

    JobList();

    // Frees every offer.
    void clear_jobs();
    // Clears, then adds and registers one offer per path, in list order.
    void register_buttons(const Array& job_list);
    // Up to three offers a row, as many as the list's scroll view holds side by side beside its
    // bar: the longer languages widen the cards past three a row.
    void fit_columns();

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
