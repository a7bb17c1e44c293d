// The player's job ledger: points per job, which decide the job's level and salary.
#pragma once

#include "engine/scene/node.h"
#include "game/characters/ledger_index.h"

class JobProgress : public Node {
    OBJ_CLASS(JobProgress, Node)

public:
    static constexpr const char* SCENE = "scene/character/job_progress";

    String jp_res = "resource/job/job_progress";

    JobProgress();

    // Job path -> points; read from the index on first use.
    Dictionary& job_progress() const;
    // Set from a save: entries are checked (checked_ledger).
    void set_job_progress(const Dictionary& d) { progress_.set(checked_ledger(d, "job_progress")); }
    // The ledger's jobs of each kind, in ledger order; built on first read and kept once not empty.
    Array basic_job_list();
    Array professional_job_list();
    Array special_job_list();

    // Adds points per job, or sets them for a job not in the ledger yet; no bound.
    void add_point(const Dictionary& job_point);
    // Adds the points to every job.
    void cheat_add_point(int64_t points);
    // The job's level key by its points now ("level1" when no requirement is reached).
    String get_job_level(const String& job_path);
    // The salary of the job's current level without multipliers; -1 for "".
    int64_t get_job_normal_salary(const String& job_path);

    // Proxy record "player.job_progress".
    Dictionary get_save_data() const;

    static void bind_members(ClassBinder& b);

private:
    LedgerIndex progress_{true};
    Array basic_, professional_, special_;
};
