/*
 * Decides whether the player may start a job and opens its shift. checkdo_start_job applies the
 * rules for changing jobs and then calls start_shift, which checks no rules itself: it finds the
 * job's event, registers the context with GameSystem and opens the work bag. A broken rule is
 * shown to the player, while a missing record is only logged.
 */
#include "game/careers/job_shift.h"

#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_panel.h"
#include "game/interface/warning_text.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"

Dictionary JobShift::make_context(const Ref<JobData>& job, const String& level) {
    // The level flags add up: level3 sets both, level2 only the first, level1 neither.
    Dictionary context{{"job", job->get_path()},
                       {"context_job_req", true},
                       {"job_level2", level == "level2" || level == "level3"},
                       {"job_level3", level == "level3"}};
    // Merged without overwriting, so a job's perk keys cannot replace the entries above.
    context.merge(job->job_context, false);
    return context;
}

// Tests whether the shift after the given count completes a cycle. With a minimum of 5, counts 4
// and 9 pass and 3 does not; a count of 0 never does. The minimum is tested first, which also
// prevents a division by zero.
bool JobShift::is_cycle_shift(int64_t consecutive, int64_t min_consecutive) {
    return consecutive > 0 && min_consecutive > 0 && (consecutive + 1) % min_consecutive == 0;
}

bool JobShift::start_shift(const String& job_path) {
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    JobProgress* ledger = player ? player->job_progress() : nullptr;
    if (!ledger) return false;
    Ref<JobData> job = cached_record<JobData>(job_path);
    if (job.is_null()) {
        Logger::warn("[JobShift] no job record at %s", job_path);
        return false;
    }
    Ref<EventData> event = cached_record<EventData>(job->bind_event);
    if (event.is_null()) {
        Logger::warn("[JobShift] job %s: no event record at %s", job_path, job->bind_event);
        return false;
    }
    // Job and event were both resolved before this point, so a failed start leaves no context
    // behind.
    gs->register_current_event_context(event, make_context(job, ledger->get_job_level(job_path)), WARNING_STYLE);
    if (MenuManager* menu = MenuManager::get()) menu->open_bag_ui(WORK_BAG);
    return true;
}

bool JobShift::checkdo_start_job(const String& job_path, Node* near) {
    Player* player = Player::current();
    if (!player) return false;
    CurrentJob* current = player->current_job();
    // Going on with the job already held skips both the consecutive-shift rule and the
    // prerequisite.
    if (current && current->current_job_res() == job_path) return start_shift(job_path);
    // With a minimum of 5, a player at 3 is refused and one at 5 may change jobs.
    if (current && current->current_job_data.is_valid() &&
        current->current_consecutive < current->current_job_data->min_consecutive) {
        show_warning(WarningText::job_req_consecutive_not_reached, near);
        return false;
    }
    Ref<JobData> job = cached_record<JobData>(job_path);
    if (job.is_null()) {
        Logger::warn("[JobShift] no job record at %s", job_path);
        return false;
    }
    CourseProgress* courses = player->course_progress();
    JobProgress* jobs = player->job_progress();
    // A missing ledger becomes an empty dictionary, so the condition still finds each variable
    // defined.
    Dictionary variables{{"course_progress", courses ? Variant(courses->course_progress()) : Variant(Dictionary())},
                         {"job_progress", jobs ? Variant(jobs->job_progress()) : Variant(Dictionary())},
                         {"workout_time", player->workout_time}};
    if (!ExpressionUtils::parse_condition(job->prerequisite, variables)) {
        show_warning(WarningText::job_req_not_satisfied, near);
        return false;
    }
    return start_shift(job_path);
}

void JobShift::show_warning(const String& text, Node* near) {
    MenuManager* menu = MenuManager::get();
    Node* panel = menu ? menu->warning_panel.get() : nullptr;
    // Used only when the menu has no panel: climbs from near through its ancestors and looks at
    // the children of each, so the closest level with a warning panel wins. A null near skips the
    // search and leads to the log line.
    for (Node* n = near; !panel && n; n = n->get_parent())
        for (Node* child : n->get_children())
            if (dynamic_cast<WarningPanel*>(child)) {
                panel = child;
                break;
            }
    if (auto* warning = dynamic_cast<WarningPanel*>(panel)) {
        warning->show_warning(text, int(WARNING_STYLE));
        return;
    }
    Logger::warn("[JobShift] no warning panel for %s", text);
}
