/*
 * Tests jobs from the rules up to the panels: level, efficiency, severity text and event context
 * are checked as plain calls, while pay, switching, the job board and the current job panel run in
 * a simulated world. JobsTest supplies that world along with a warning panel and a helper that
 * writes a job record and enters it in the player's progress. In the world tests a job is started,
 * then shifts are finished or rewarded, and gold, points, the consecutive count and the labels are
 * read back.
 */
#include <set>

#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "game/careers/job_data.h"
#include "game/careers/job_shift.h"
#include "game/careers/ui/current_job_panel.h"
#include "game/careers/ui/job_choice_button.h"
#include "game/careers/ui/job_list.h"
#include "game/careers/ui/job_type_choice_panel.h"
#include "game/careers/ui/severity_label.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/interface/warning_panel.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/content_files.h"

namespace {

// Never reset, so each record in the process gets a path of its own and cannot be mixed up with
// one that an earlier test wrote or loaded.
int g_job_counter = 0;

class JobsTest : public SimWorld {
protected:
    // The base class goes first because it creates the world that the warning panel is added to.
    // MenuManager gets just a weak reference to that panel, and through it the refusals under test
    // become visible.
    void SetUp() override {
        SimWorld::SetUp();
        warning = static_cast<WarningPanel*>(SceneRegistry::instantiate(WarningPanel::SCENE));
        world->add_child(warning);
        MenuManager::get()->warning_panel = WeakRef<Node>(warning);
        shift_event = record("EventData", {{"event_name", "shift"}, {"event_time", "context_job_time"}});
    }
    String record(const String& cls, Dictionary fields) {
        return write_content_record("resource/jobs_test/r" + std::to_string(++g_job_counter), cls, fields);
    }
    // A job worked through shift_event; fields override the defaults.
    String job(const Dictionary& fields = {}) {
        // With these defaults a new job pays 100 at level1, reaches level2 at 30 points and level3
        // at 100. The gold cases below are worked out from these numbers.
        Dictionary f{{"type", JobData::BASIC},
                     {"bind_event", shift_event},
                     {"working_time", Dictionary{{"effective", 6.0}, {"normal", 8.0}, {"inefficient", 10.0}}},
                     {"level_salary", Dictionary{{"level1", 100}, {"level2", 200}, {"level3", 300}}},
                     {"levelup_req", Dictionary{{"level2", 30}, {"level3", 100}}},
                     {"efficient_gold_reward", 20},
                     {"inspired_gold_reward", 30}};
        f.merge(fields, true);
        String path = record("JobData", f);
        // Enters the job at 0 points. Tests that need a higher start overwrite this entry after
        // the call, and the prerequisite expression in a later test looks it up by path.
        player->job_progress()->job_progress()[path] = 0;
        return path;
    }
    // A hidden panel counts as no warning even if its label still holds an old text, so an empty
    // result means nothing is on show.
    String warning_text() {
        auto* label = warning->get_node_as<Label>(NodePath("%warning_label"));
        return warning->is_visible() && label ? label->get_text() : String();
    }
    CurrentJob* current() { return player->current_job(); }

    WarningPanel* warning = nullptr;
    String shift_event;
};

struct LevelCase {
    int64_t req2, req3, points;
    const char* level;
};

// Reaching the number is enough: 29 points stay at level1 and 30 give level2. When both
// requirements are 0, both are met at 0 points and the later key, level3, wins.
TEST(JobLevel, RequirementReachedIsTheLevelAndTheLaterKeyWinsATie) {
    for (const LevelCase& c :
         {LevelCase{30, 100, 29, "level1"}, LevelCase{30, 100, 30, "level2"}, LevelCase{30, 100, 99, "level2"},
          LevelCase{30, 100, 100, "level3"}, LevelCase{30, 100, 5000, "level3"}, LevelCase{0, 0, 0, "level3"}}) {
        JobData job;
        job.levelup_req = Dictionary{{"level2", c.req2}, {"level3", c.req3}};
        EXPECT_EQ(job.get_level(c.points), c.level) << c.req2 << "/" << c.req3 << " at " << c.points;
    }
    EXPECT_EQ(JobData().get_level(10), "level1") << "no requirements";
}

// Lowering sleep by a single point, from 90 to 89 or from 60 to 59, drops the rating a step, so
// the third need counts as well. Hunger and hygiene are 0 throughout and do not stop the rating
// from being effective.
TEST(JobEfficiency, HealthEmotionAndSleepAllCount) {
    struct Case {
        double h, e, s;
        const char* rating;
    };
    for (const Case& c : {Case{90, 90, 90, "effective"}, Case{90, 90, 89, "normal"}, Case{60, 60, 60, "normal"},
                          Case{60, 60, 59, "inefficient"}}) {
        Dictionary ctx{{"health", c.h}, {"emotion", c.e}, {"sleep", c.s}, {"hunger", 0.0}, {"hygiene", 0.0}};
        EXPECT_EQ(GameSystem::get_current_job_efficiency(ctx), c.rating) << c.h << "/" << c.e << "/" << c.s;
    }
}

// The keys depend on the effect: -3.5 is AVERAGE_TEXT for emotion but matches nothing for sleep. A
// rate need not be exact, as -3.05 still finds MILD_TEXT.
TEST(JobSeverity, FirstKeyWithinATenthAndNoMatchKeepsTheText) {
    EXPECT_EQ(SeverityLabel::severity_key("emotion", -3.5), "AVERAGE_TEXT");
    EXPECT_EQ(SeverityLabel::severity_key("emotion", -3.05), "MILD_TEXT");
    EXPECT_EQ(SeverityLabel::severity_key("sleep", -8.0), "CRITICAL_TEXT");
    // An empty key means no match. show_rate then leaves the label as it was, which the BEFORE
    // text makes visible.
    EXPECT_EQ(SeverityLabel::severity_key("sleep", -3.5), "");
    SeverityLabel label;
    label.effect = "sleep";
    label.set_text("BEFORE");
    label.show_rate(-1.0);
    EXPECT_EQ(label.get_text(), "BEFORE");
    label.show_rate(-4.0);
    EXPECT_EQ(label.get_text(), "MILD_TEXT");
}

TEST(JobEventContext, LevelFlagsThenPerksWithoutReplacingTheJobKeys) {
    Ref<JobData> job = Ref<JobData>::make();
    job->set_path("resource/job/job9");
    // The perks carry a "job" key of their own to show that the path of the job itself wins, while
    // the salary perk is passed on.
    job->job_context = Dictionary{{"salary_circle_modifier", 1.5}, {"job", "resource/job/other"}};
    Dictionary c = JobShift::make_context(job, "level2");
    EXPECT_EQ(c, (Dictionary{{"job", "resource/job/job9"},
                             {"context_job_req", true},
                             {"job_level2", true},
                             {"job_level3", false},
                             {"salary_circle_modifier", 1.5}}));
    // The flags add up: level3 sets job_level2 too, so a condition on level2 also holds for higher
    // levels.
    EXPECT_EQ(JobShift::make_context(job, "level3").get("job_level2"), Variant(true));
    EXPECT_EQ(JobShift::make_context(job, "level1").get("job_level2"), Variant(false));
}

// min_consecutive is the length of the pay cycle, with 0 for none, and shifts_before is the count
// before the shift being paid, so 4 before makes this the 5th.
struct PaydayCase {
    const char* name;
    double multiplier;
    double needs;  // health, emotion and sleep
    bool inspired;
    int64_t min_consecutive;
    int64_t shifts_before;
    Dictionary perks;
    int64_t efficient_gold_reward;
    int64_t gold_before, gold_after;
};

// The base is the level1 salary times the multiplier, 100 * 1.5 = 150. The efficiency reward is
// then added when effective (100 + 20), taken off when inefficient (150 - 20 = 130) and left out
// when normal; inspiration adds 30. Pay may be negative, but gold stops at zero: 300 + 100 - 500
// would be -100 and ends as 0.
TEST_F(JobsTest, PaydayPaysByLevelEfficiencyInspirationAndCycle) {
    // Cycle perks apply when the new count is a multiple of min_consecutive: with 5, the 5th and
    // 10th shifts pay 200 and the 6th pays 100. A first shift does not qualify even when the cycle
    // is 1, but the second does.
    const Dictionary doubled{{"salary_circle_modifier", 2.0}};
    // Interest is taken on the gold after the pay: 1000 + 100 = 1100, and a tenth of that, 110,
    // brings it to 1210. Off the cycle the pay alone is added.
    const PaydayCase cases[] = {
        {"multiplier", 1.5, 70, false, 0, 0, {}, 20, 1000, 1150},
        {"multiplier, inefficient", 1.5, 50, false, 0, 0, {}, 20, 1000, 1130},
        {"effective", 1.0, 95, false, 0, 0, {}, 20, 1000, 1120},
        {"inspired", 1.0, 70, true, 0, 0, {}, 20, 1000, 1130},
        {"5th shift of 5", 1.0, 70, false, 5, 4, doubled, 20, 1000, 1200},
        {"10th shift of 5", 1.0, 70, false, 5, 9, doubled, 20, 1000, 1200},
        {"6th shift of 5", 1.0, 70, false, 5, 5, doubled, 20, 1000, 1100},
        {"1st shift of 1", 1.0, 70, false, 1, 0, doubled, 20, 1000, 1100},
        {"2nd shift of 1", 1.0, 70, false, 1, 1, doubled, 20, 1000, 1200},
        {"interest on a cycle shift", 1.0, 70, false, 5, 4, {{"current_gold_interest", 0.1}}, 20, 1000, 1210},
        {"interest off the cycle", 1.0, 70, false, 5, 3, {{"current_gold_interest", 0.1}}, 20, 1000, 1100},
        {"negative pay", 1.0, 10, false, 0, 0, {}, 500, 300, 0},
    };
    for (const PaydayCase& c : cases) {
        SCOPED_TRACE(c.name);
        gs->m_job_salary = c.multiplier;
        // A new job for each case, so its progress starts at 0 and must read 1 after one shift.
        String path = job({{"min_consecutive", c.min_consecutive}, {"efficient_gold_reward", c.efficient_gold_reward}});
        current()->start_job(path);
        // Set after start_job, because taking up a new job puts the count back to 0.
        current()->current_consecutive = c.shifts_before;
        player->set_current_gold(c.gold_before);
        Dictionary ctx{
            {"job", path}, {"health", c.needs}, {"emotion", c.needs}, {"sleep", c.needs}, {"is_inspired", c.inspired}};
        // Merging without overwriting keeps the keys already in ctx if a perk has the same name.
        ctx.merge(c.perks, false);
        gs->grant_reward(Dictionary{{"context_job_result", 1}}, ctx);
        EXPECT_EQ(player->current_gold(), c.gold_after);
        EXPECT_EQ(player->job_progress()->job_progress().get(path), Variant(1));
        EXPECT_EQ(current()->current_consecutive, c.shifts_before + 1);
    }
}

TEST_F(JobsTest, PaydayUsesTheLevelBeforeTheShiftAndGrantsReward2First) {
    String path = job({{"reward2", Dictionary{{"WP3", 1}}}});
    // One point short of level2. The shift brings the 30th point, but the pay is still the level1
    // salary of 100, and level2 shows up afterwards.
    player->job_progress()->job_progress()[path] = 29;
    current()->start_job(path);
    player->set_current_gold(0);
    gs->grant_reward(Dictionary{{"context_job_result", 1}},
                     Dictionary{{"job", path}, {"health", 70.0}, {"emotion", 70.0}, {"sleep", 70.0}});
    EXPECT_EQ(player->current_gold(), 100) << "level1: the 30th point comes with this shift";
    EXPECT_EQ(player->job_progress()->get_job_level(path), "level2");
    EXPECT_EQ(items->added.get("WP3"), Variant(1));
}

// The limit of the job being left decides, not that of the new one. Two shifts out of three refuse
// the switch, and the third allows it.
TEST_F(JobsTest, SwitchingWaitsForMinConsecutiveShiftsAndResetsTheCount) {
    String a = job({{"min_consecutive", 3}});
    String b = job({{"job_context", Dictionary{{"travel_cost_reduce", 0.1}}}});
    current()->start_job(a);
    current()->finish_job(a);
    current()->finish_job(a);
    EXPECT_FALSE(JobShift::checkdo_start_job(b));
    EXPECT_EQ(warning_text(), "INFO_JOB_REQ_CONSECUTIVE_NOT_REACHED");
    EXPECT_EQ(current()->current_job_res(), a);

    // Hidden by hand so that the empty text expected below shows that the accepted switch raised
    // no new warning.
    warning->hide();
    current()->finish_job(a);
    // Acceptance merely prepares the event and its context, including the perks of b. The held job
    // changes when the event is executed.
    ASSERT_TRUE(JobShift::checkdo_start_job(b));
    EXPECT_EQ(warning_text(), "");
    EXPECT_EQ(gs->current_context.get("job"), Variant(b));
    EXPECT_EQ(gs->current_context.get("travel_cost_reduce"), Variant(0.1));
    EXPECT_EQ(current()->current_job_res(), a) << "the job changes only when the shift is queued";
    EXPECT_EQ(gs->execute_current_event_context(), GameLogic::EVENT_QUEUED);
    EXPECT_EQ(current()->current_job_res(), b);
    EXPECT_EQ(current()->current_consecutive, 0);
}

// The held job has 0 of its 5 shifts and a prerequisite that is not met, yet it is accepted, since
// neither rule is applied to the job the player already has.
TEST_F(JobsTest, TheHeldJobIsNeverCheckedAndAnUnmetPrerequisiteIsRefused) {
    String held = job({{"min_consecutive", 5}, {"prerequisite", "workout_time >= 10"}});
    current()->start_job(held);
    ASSERT_TRUE(JobShift::checkdo_start_job(held));
    EXPECT_EQ(gs->current_context.get("job"), Variant(held));
    // Leaves the job, so that its unfinished run of 5 shifts does not refuse the next one and the
    // prerequisite is what is tested.
    current()->start_job("");

    String gated = job({{"prerequisite", "workout_time >= 10 and job_progress['" + held + "'] >= 0"}});
    // Cleared because the accepted check above has already prepared an event; a null event below
    // then shows that the refusal registered none.
    gs->current_event = Ref<EventData>();
    EXPECT_FALSE(JobShift::checkdo_start_job(gated));
    EXPECT_EQ(warning_text(), "INFO_JOB_REQ_NOT_SATISFIED");
    EXPECT_TRUE(gs->current_event.is_null());
    player->workout_time = 10;
    EXPECT_TRUE(JobShift::checkdo_start_job(gated));
}

// A kind offers at most 12 jobs here: 5 basic ones are all shown and 15 professional ones are cut
// to 12. Loading takes the saved list as it is and draws nothing to replace what it drops.
TEST_F(JobsTest, BoardDrawsDistinctOffersPerKindAndReloadsWithoutDrawing) {
    std::vector<String> basic, professional;
    for (int i = 0; i < 5; ++i) basic.push_back(job());
    for (int i = 0; i < 15; ++i) professional.push_back(job({{"type", JobData::PROFESSIONAL}}));
    auto* board = static_cast<JobTypeChoicePanel*>(SceneRegistry::instantiate(JobTypeChoicePanel::SCENE));
    world->add_child(board);
    EXPECT_EQ(MenuManager::get()->job_choice_panel.get(), board);

    board->update_job_list();
    Array offered_basic = board->current_job_list.get("basic").as_array();
    Array offered_prof = board->current_job_list.get("professional").as_array();
    EXPECT_EQ(offered_basic.size(), 5u) << "a kind with fewer jobs than offers";
    ASSERT_EQ(offered_prof.size(), 12u);
    // The set removes duplicates, so a size of 12 proves that no job was offered twice.
    std::set<String> distinct;
    for (const Variant& p : offered_prof) distinct.insert(p.to_string());
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_TRUE(board->current_job_list.get("special").as_array().empty());
    auto* list = dynamic_cast<JobList*>(board->find_child("job_choice_professional"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_child_count(), 12u);

    Dictionary saved = board->get_save_data();
    // One real record, one path that leads out of the content folder and one that has no record.
    // The last two are dropped with a message each, and the real one stays.
    saved["current_job_list"] = Dictionary{{"basic", Array{basic[2], "../outside", "resource/jobs_test/none"}},
                                           {"professional", Array{professional[0]}},
                                           {"special", Array()}};
    // Emptied so that the counts below cover messages from the load alone.
    lines.clear();
    board->load_save_data(saved);
    EXPECT_EQ(board->current_job_list.get("basic"), Variant(Array{basic[2]}));
    EXPECT_GE(count_lines("\"../outside\" names no job record, dropped"), 1);
    EXPECT_GE(count_lines("\"resource/jobs_test/none\" names no job record, dropped"), 1);
    auto* basic_list = dynamic_cast<JobList*>(board->find_child("job_choice_basic"));
    // The rows are counted after a frame, once the list has had the chance to replace its old
    // ones.
    tree->step(0.016);
    ASSERT_EQ(basic_list->get_child_count(), 1u);
    EXPECT_EQ(static_cast<JobChoiceButton*>(basic_list->get_child(0))->job_path, basic[2]);
}

// The fraction of a second is cut off, not rounded: 9.9 shows as 09. Each field is padded to two
// digits.
TEST(JobBoardCountdown, HoursMinutesSecondsOfClockUnits) {
    EXPECT_EQ(JobTypeChoicePanel::format_refresh_time(0), "00:00:00");
    EXPECT_EQ(JobTypeChoicePanel::format_refresh_time(3600 * 5 + 60 * 7 + 9.9), "05:07:09");
    EXPECT_EQ(JobTypeChoicePanel::format_refresh_time(360), "00:06:00");
}

TEST_F(JobsTest, CurrentJobPanelFollowsTheHeldJobAndKeepsOnlyJobRecordsFromASave) {
    String path = job({{"job_name", "JOB_X_NAME"}});
    auto* panel = static_cast<CurrentJobPanel*>(SceneRegistry::instantiate(CurrentJobPanel::SCENE));
    world->add_child(panel);
    tree->step(0.016);
    auto* face = panel->get_node_as<Control>(NodePath("%job_face"));
    EXPECT_FALSE(face->is_visible());
    current()->start_job(path);
    // One finished shift sets the count to 1. Its single point is far from the 30 for level2, so
    // the salary label stays at 100.
    current()->finish_job(path);
    EXPECT_EQ(panel->bind_job, path);
    EXPECT_TRUE(face->is_visible());
    EXPECT_EQ(panel->get_node_as<Label>(NodePath("%consecutive_label"))->get_text(), "1");
    EXPECT_EQ(panel->get_node_as<Label>(NodePath("%salary_label"))->get_text(), "100");

    panel->checkdo_start_job();
    EXPECT_EQ(gs->current_context.get("job"), Variant(path));

    // A path that is no job record empties the binding and hides the face, even though the player
    // still holds the job. Loading the real path brings both back.
    panel->load_save_data(Dictionary{{"self", "x"}, {"bind_job", "/etc/passwd"}});
    tree->step(0.016);
    EXPECT_EQ(panel->bind_job, "");
    EXPECT_FALSE(face->is_visible());
    panel->load_save_data(Dictionary{{"self", "x"}, {"bind_job", path}});
    tree->step(0.016);
    EXPECT_EQ(panel->bind_job, path);
    EXPECT_TRUE(face->is_visible());
}

}  // namespace
