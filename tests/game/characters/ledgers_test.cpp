/*
 * Drives the player's course, job and travel ledgers and the held job inside the simulated world,
 * and checks what each keeps after points, loads and saves. Most tests write content records under
 * fresh paths, seed a ledger with those paths as keys, add points through the public methods and
 * read the ledger back. Planting a value straight into the ledger dictionary skips the checks of
 * the setters, which some cases need to reach extreme or near-limit values. The last test turns
 * all four parts into save records, replaces the player and applies the records to the new one.
 */
#include "game/careers/course_data.h"
#include "game/careers/job_data.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/characters/travel_progress.h"
#include "game/simulation/saving/saving_manager.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/content_files.h"

namespace {

// The achievement system as the ledger sees it: each key succeeds only the first time.
class FakeAchievements : public Node {
    OBJ_CLASS(FakeAchievements, Node)

public:
    Array granted;
    bool checkdo_achievement(const String& key) {
        if (granted.has(key)) return false;
        granted.push_back(key);
        return true;
    }
    // The class is local to this test, so game code cannot name its type and reaches the method
    // through this bound name.
    static void bind_members(ClassBinder& b) {
        b.method("checkdo_achievement", &FakeAchievements::checkdo_achievement);
    }
};
REGISTER_CLASS(FakeAchievements);

// Shared by all tests in the process and not reset between them, so the first record is r1 and no
// path is handed out twice. Reusing a path would let one test read a record that an earlier one
// wrote.
int g_ledger_counter = 0;

class LedgerTest : public SimWorld {
protected:
    // A record of the class under a fresh path (records carry a "type" field of their own).
    String record(const String& cls, Dictionary fields) {
        String path = "resource/ledger_test/r" + std::to_string(++g_ledger_counter);
        return write_content_record(path, cls, fields);
    }
    void write_content(const String& rel, const String& text) { ASSERT_TRUE(write_content_file(rel, text)); }
    // These accessors read the player at each call instead of caching a part, so they follow the
    // fixture's player when the save test puts a new one in its place.
    CourseProgress* courses() { return player->course_progress(); }
    JobProgress* jobs() { return player->job_progress(); }
    CurrentJob* current() { return player->current_job(); }
};

struct CoursePointsCase {
    int64_t before, add, after;
};

TEST_F(LedgerTest, CoursePointsAreHeldTo0And100) {
    // Traced by row: 95 + 10 = 105 is held to 100, 10 - 20 = -10 is held to 0, 0 + 150 is held to
    // 100, and 40 + 5 = 45 lies in range and stays as it is.
    for (const CoursePointsCase& c : {CoursePointsCase{95, 10, 100}, CoursePointsCase{10, -20, 0},
                                      CoursePointsCase{0, 150, 100}, CoursePointsCase{40, 5, 45}}) {
        // A new course for each row keeps the points of the previous row out of this one.
        String course = record("CourseData", {{"type", "专业课程"}});
        courses()->course_progress()[course] = c.before;
        courses()->add_course_point(Dictionary{{course, c.add}});
        EXPECT_EQ(courses()->course_progress().get(course), Variant(c.after)) << c.before << " + " << c.add;
    }
    // A course not in the ledger yet is added, held as well.
    courses()->add_course_point(Dictionary{{"resource/ledger_test/new", -5}});
    // No record was written under this path, yet the entry appears: the ledger takes the key as
    // given, and -5 is stored as 0.
    EXPECT_EQ(courses()->course_progress().get("resource/ledger_test/new"), Variant(0));
}

// Points from a save or a reward never overflow the ledger.
TEST_F(LedgerTest, PointsSaturateInsteadOfOverflowing) {
    String course = record("CourseData", {{"type", "专业课程"}});
    // Planted directly because set_course_progress would already hold the value to 100, and the
    // addition below would then have nothing to overflow.
    courses()->course_progress()[course] = INT64_MAX;
    courses()->add_course_point(Dictionary{{course, INT64_MAX}});
    EXPECT_EQ(courses()->course_progress().get(course), Variant(100));
    String job = record("JobData", {{"type", JobData::BASIC}});
    // Job points have no ceiling of 100, so the edge of the integer type is the limit here:
    // INT64_MAX - 1 plus 5 has to stop at INT64_MAX.
    jobs()->job_progress()[job] = INT64_MAX - 1;
    jobs()->add_point(Dictionary{{job, 5}});
    EXPECT_EQ(jobs()->job_progress().get(job), Variant(INT64_MAX));
    // Two calls are needed to reach the lower edge. INT64_MAX + INT64_MIN is -1, which still fits;
    // the second call would land one below INT64_MIN and is held there.
    jobs()->cheat_add_point(INT64_MIN);
    jobs()->cheat_add_point(INT64_MIN);
    EXPECT_EQ(jobs()->job_progress().get(job), Variant(INT64_MIN));
}

// A ledger from a save keeps only record paths inside the content folder with whole points (a
// dictionary per travel); the rest is dropped with a line naming the ledger.
TEST_F(LedgerTest, SavedLedgerEntriesAreChecked) {
    // One entry for each rule: a plain value, a whole float, a float beyond the integer range, one
    // value above and one below 0..100, a string, a fraction, and three keys that do not name
    // content records.
    const Dictionary saved{{"resource/course/course1", 40},
                           {"resource/course/course2", 7.0},
                           {"resource/course/course3", 1e300},
                           {"resource/course/course4", 250},
                           {"resource/course/course5", -3},
                           {"resource/course/course6", "12"},
                           {"resource/course/course7", 2.5},
                           {"/etc/passwd", 1},
                           {"../outside/course", 1},
                           {"user://course", 1}};
    // Drops the log lines gathered so far, so the counts below see what this load reports.
    lines.clear();
    courses()->set_course_progress(saved);
    // Four of the ten entries survive: 40 as it is, 7.0 as 7, 250 held to 100 and -3 held to 0.
    // Out of range is corrected, while a wrong type or a bad path costs the entry.
    EXPECT_EQ(Variant(courses()->course_progress()).stringify(),
              Variant(Dictionary{{"resource/course/course1", 40},
                                 {"resource/course/course2", 7},
                                 {"resource/course/course4", 100},
                                 {"resource/course/course5", 0}})
                  .stringify());
    for (const char* key : {"/etc/passwd", "../outside/course", "user://course"})
        EXPECT_GE(count_lines(String("[course_progress] entry \"") + key + "\" is not a record path"), 1) << key;
    // These keys are good paths with bad values, so the message names the path followed by a colon
    // and not the path complaint above.
    for (const char* key : {"course3:", "course6:", "course7:"})
        EXPECT_GE(count_lines(String("[course_progress] entry resource/course/") + key), 1) << key;
    EXPECT_GE(count_lines("course4: 250 is out of 0..100, set to 100"), 1);

    // 900 stays because jobs have no upper limit of 100. The second key begins inside the content
    // folder but its two parent steps climb out of it, so a check of the prefix alone would let it
    // through.
    jobs()->set_job_progress(Dictionary{{"resource/job/job1", 900}, {"resource/job/../../x", 1}});
    EXPECT_EQ(Variant(jobs()->job_progress()).stringify(), Variant(Dictionary{{"resource/job/job1", 900}}).stringify());
    // A travel entry must hold a dictionary, but its inner parts may be empty: t1 is kept with no
    // photos, and the plain number under t2 is dropped.
    player->travel_progress()->set_travel_progress(
        Dictionary{{"resource/travel/t1", Dictionary{{"photo", Dictionary()}}}, {"resource/travel/t2", 3}});
    EXPECT_EQ(player->travel_progress()->travel_progress().size(), 1u);
    EXPECT_GE(count_lines("[travel_progress] entry resource/travel/t2: 3 is not a dictionary, dropped"), 1);
}

TEST_F(LedgerTest, BasicCourseAtThresholdLetsThePlayerStartABusinessForGood) {
    String basic = record("CourseData", {{"type", "基础课程"}});
    String prof = record("CourseData", {{"type", "专业课程"}});
    courses()->course_progress()[prof] = 0;
    courses()->add_course_point(Dictionary{{prof, 40}});
    EXPECT_FALSE(player->can_start_business) << "only a basic course counts";
    // 25 + 4 = 29 leaves the flag off and one more point makes 30, which pins the threshold from
    // both sides.
    courses()->course_progress()[basic] = 25;
    courses()->add_course_point(Dictionary{{basic, 4}});
    EXPECT_FALSE(player->can_start_business);
    courses()->add_course_point(Dictionary{{basic, 1}});
    EXPECT_TRUE(player->can_start_business);
    // Falls back to 30 - 20 = 10, well below the threshold. The flag stays set because losing
    // points does not take the permission back.
    courses()->add_course_point(Dictionary{{basic, -20}});
    EXPECT_TRUE(player->can_start_business);
}

TEST_F(LedgerTest, CompletingACourseGrantsItsAchievementAndItemOnce) {
    auto* achievements = new FakeAchievements();
    world->add_child(achievements);
    gs->achievement_system = achievements;
    // Course a names both an achievement and an item, course b names neither, so anything granted
    // when b completes comes from the ledger as a whole.
    String a = record("CourseData", {{"type", "专业课程"}, {"complete_achi", "ACHI_A"}, {"complete_reward", "WP7"}});
    String b = record("CourseData", {{"type", "专业课程"}});
    // Replaces the whole ledger, so a and b are the only courses that count towards having
    // completed everything.
    courses()->set_course_progress(Dictionary{{a, 90}, {b, 0}});
    courses()->add_course_point(Dictionary{{a, 10}});
    // Drops a from 100 to 50 so that the next call reaches 100 a second time. The achievement
    // system then answers false for the known key, and that answer also holds back the item.
    courses()->add_course_point(Dictionary{{a, -50}});
    courses()->add_course_point(Dictionary{{a, 100}});
    EXPECT_EQ(items->added.get("WP7"), Variant(1)) << "a second 100 grants no second item";
    EXPECT_EQ(achievements->granted, (Array{"ACHI_A"}));
    // With a still at 100, this completes the last open course, which grants the achievement for
    // the full ledger on top.
    courses()->add_course_point(Dictionary{{b, 100}});
    EXPECT_EQ(achievements->granted, (Array{"ACHI_A", "OUTSTANDING_GRADUATE"}));
}

TEST_F(LedgerTest, WithoutAchievementSystemNoItemIsGranted) {
    String a = record("CourseData", {{"type", "专业课程"}, {"complete_achi", "ACHI_A"}, {"complete_reward", "WP7"}});
    courses()->set_course_progress(Dictionary{{a, 0}});
    // The item hangs on the achievement being newly granted. With no achievement system to say so,
    // reaching 100 gives nothing, even though the record names a reward.
    courses()->add_course_point(Dictionary{{a, 100}});
    EXPECT_TRUE(items->added.empty());
}

TEST_F(LedgerTest, PromptShowsTheLastEntryAsPassedAndNothingWithoutEntries) {
    String a = record("CourseData", {{"type", "专业课程"}, {"icon", "resource/course/icon_a"}});
    String b = record("CourseData", {{"type", "专业课程"}, {"icon", "resource/course/icon_b"}});
    courses()->set_course_progress(Dictionary{{a, 0}, {b, 95}});
    // Two entries in one call make one prompt, for b. Its points go from 95 to 100, a real gain of
    // 5, but the text shows the 10 that was passed in.
    courses()->add_course_point(Dictionary{{a, 3}, {b, 10}});
    ASSERT_EQ(PromptProbe::shown.size(), 1u);
    EXPECT_EQ(PromptProbe::shown[0], "+10 [img=20x20]resource/course/icon_b[/img]") << "as passed in, not as held";
    courses()->add_course_point(Dictionary());
    EXPECT_EQ(PromptProbe::shown.size(), 1u);
}

TEST_F(LedgerTest, StartJobKeepsTheCountForTheHeldJobAndLeavesWithEmptyPath) {
    String job = record("JobData", {{"type", JobData::BASIC}});
    int started = 0;
    // Counts the announcements of a new job; starting the job already held must not add one.
    current()->connect("update_start_job", Callable([&](const Array&) { ++started; }));
    current()->start_job(job);
    current()->finish_job(job);
    current()->finish_job(job);
    // Starting the held job again is a no-op: it neither clears the two finished shifts nor emits
    // the signal.
    current()->start_job(job);
    EXPECT_EQ(current()->current_consecutive, 2);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(current()->current_job_data.is_valid());
    // An empty path is how a job is left. The path, the loaded record and the count are cleared
    // together, so no count carries over to the next job.
    current()->start_job("");
    EXPECT_EQ(current()->current_job_res(), "");
    EXPECT_TRUE(current()->current_job_data.is_null());
    EXPECT_EQ(current()->current_consecutive, 0);
}

TEST_F(LedgerTest, NormalSalaryByLevelWithoutMultiplier) {
    // If the multiplier were applied, level one would read 300 instead of 100.
    gs->m_job_salary = 3.0;
    // The requirements are total points, not steps: 30 reaches level2 and 100 reaches level3.
    // Level1 has no requirement and covers 0 to 29.
    String job = record("JobData", {{"levelup_req", Dictionary{{"level2", 30}, {"level3", 100}}},
                                    {"level_salary", Dictionary{{"level1", 100}, {"level2", 150}, {"level3", 220}}}});
    jobs()->set_job_progress(Dictionary{{job, 0}});
    EXPECT_EQ(jobs()->get_job_normal_salary(job), 100);
    // Exactly 30 is enough for level2, and the 70 added next makes exactly 100 for level3, so both
    // limits are inclusive.
    jobs()->add_point(Dictionary{{job, 30}});
    EXPECT_EQ(jobs()->get_job_normal_salary(job), 150);
    jobs()->cheat_add_point(70);
    EXPECT_EQ(jobs()->get_job_normal_salary(job), 220);
    EXPECT_EQ(jobs()->get_job_normal_salary(""), -1);
}

TEST_F(LedgerTest, TypeListsKeepLedgerOrderAndAnEmptyKindIsBuiltAgain) {
    String b1 = record("JobData", {{"type", JobData::BASIC}});
    String p1 = record("JobData", {{"type", JobData::PROFESSIONAL}});
    String b2 = record("JobData", {{"type", JobData::BASIC}});
    // The professional job sits between the two basic ones, so the basic list must skip it and
    // still keep the ledger order.
    jobs()->set_job_progress(Dictionary{{b1, 0}, {p1, 0}, {b2, 0}});
    EXPECT_EQ(jobs()->basic_job_list(), (Array{b1, b2}));
    EXPECT_EQ(jobs()->professional_job_list(), (Array{p1}));
    // This read comes before a special job exists on purpose: an empty result must not be
    // remembered as final, or the job added below would stay hidden.
    EXPECT_TRUE(jobs()->special_job_list().empty());
    String s1 = record("JobData", {{"type", JobData::SPECIAL}});
    // Adding 0 points is enough to put an unknown job into the ledger.
    jobs()->add_point(Dictionary{{s1, 0}});
    EXPECT_EQ(jobs()->special_job_list(), (Array{s1})) << "an empty list is built again";
    EXPECT_EQ(jobs()->basic_job_list(), (Array{b1, b2}));
}

TEST_F(LedgerTest, IndexFilesFillTheLedgersOnceAndBadOnesGiveEmptyLedgersWithAWarning) {
    write_content("resource/ledger_test/jp_good.json", R"({"resource/job/a": 0, "resource/job/b": 2.0})");
    write_content("resource/ledger_test/jp_bad.json", R"(["not", "an", "object"])");
    // The resource path carries no extension; the ledger is read from the .json file of that name
    // at the first access.
    jobs()->jp_res = "resource/ledger_test/jp_good";
    EXPECT_EQ(jobs()->job_progress(), (Dictionary{{"resource/job/a", 0}, {"resource/job/b", 2}}));
    // JSON gives 2.0 as a float, so the type is checked on its own to prove that points are stored
    // as integers.
    EXPECT_EQ(jobs()->job_progress().get("resource/job/b").get_type(), Variant::INT);

    // The player's own ledger has been filled from the good file by now, so the bad file needs a
    // ledger that has not loaded yet.
    auto* fresh = new JobProgress();
    world->add_child(fresh);
    fresh->jp_res = "resource/ledger_test/jp_bad";
    EXPECT_TRUE(fresh->job_progress().empty());
    // Keeps the number of warnings so far. The same number after another access shows that an
    // empty result counts as loaded and does not send the ledger back to the file.
    const int warned = count_lines("jp_bad.json");
    EXPECT_GE(warned, 1) << "a warning naming the file";
    EXPECT_TRUE(fresh->job_progress().empty());
    EXPECT_EQ(count_lines("jp_bad.json"), warned) << "read once";

    auto* travel = new TravelProgress();
    world->add_child(travel);
    travel->tp_res = "resource/ledger_test/missing";
    EXPECT_TRUE(travel->travel_progress().empty());
    EXPECT_GE(count_lines("missing.json"), 1);
}

TEST_F(LedgerTest, LedgersSaveAsProxyRecordsAndLoadBack) {
    String job = record("JobData", {{"type", JobData::BASIC}});
    courses()->set_course_progress(Dictionary{{"resource/course/c", 40}});
    courses()->set_course_question_pool(Dictionary{{"resource/course/c", Array{"resource/dialog_data/dialog1"}}});
    jobs()->set_job_progress(Dictionary{{job, 7}});
    player->travel_progress()->set_travel_progress(
        Dictionary{{"resource/travel/t", Dictionary{{"photo", Dictionary()}}}});
    current()->start_job(job);
    current()->finish_job(job);

    std::vector<Dictionary> records;
    for (Node* n : tree->get_nodes_in_group(SavingManager::PERSIST_GROUP)) {
        // The persist group spans the whole tree, so nodes outside this player are passed over.
        if (!player->is_ancestor_of(n)) continue;
        if (!dynamic_cast<CourseProgress*>(n) && !dynamic_cast<JobProgress*>(n) && !dynamic_cast<TravelProgress*>(n) &&
            !dynamic_cast<CurrentJob*>(n))
            continue;  // the player's other saved parts
        EXPECT_FALSE(n->get_scene_file_path().empty()) << n->get_name();
        Dictionary r;
        ASSERT_TRUE(SavingManager::save_record(n, r));
        records.push_back(r);
    }
    ASSERT_EQ(records.size(), 4u);
    // A record names the game system plus a property path from there, such as player.job_progress,
    // and not the node itself. That is what lets it find the matching part of a player created
    // later.
    EXPECT_EQ(records[0].get("proxy"), Variant(gs->get_path().str()));
    std::vector<String> props;
    for (const Dictionary& r : records) props.push_back(r.get("proxy_prop").to_string());
    EXPECT_EQ(props, (std::vector<String>{"player.course_progress", "player.job_progress", "player.travel_progress",
                                          "player.current_job"}));

    // A fresh player gets them back.
    player->queue_free();
    // queue_free only marks the old player; the step lets it go before the new one enters the
    // world.
    tree->step(0.016);
    player = Player::create();
    world->add_child(player);
    Dictionary shown;
    // Connected before the records are applied, since the test wants to see the signal that the
    // load itself sends.
    courses()->connect("update_ui", Callable([&](const Array& a) { shown = a[0].as_dict(); }));
    SavingManager* saving = SavingManager::get();
    for (const Dictionary& r : records) EXPECT_TRUE(saving->apply_record(r));
    EXPECT_EQ(courses()->course_progress(), (Dictionary{{"resource/course/c", 40}}));
    EXPECT_EQ(shown, (Dictionary{{"resource/course/c", 40}}));
    EXPECT_EQ(jobs()->job_progress(), (Dictionary{{job, 7}}));
    EXPECT_EQ(current()->current_job_res(), job);
    EXPECT_TRUE(current()->current_job_data.is_valid());
    // Restoring the job must not reset the count the way taking a new job does.
    EXPECT_EQ(current()->current_consecutive, 1);
    EXPECT_TRUE(player->travel_progress()->travel_progress().has("resource/travel/t"));
}

}  // namespace
