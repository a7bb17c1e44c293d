/*
 * Drives the course buttons and the two course panels in a simulated world whose ledger starts
 * with ten courses at zero points. SetUp writes the study event first, then the course records
 * bound to it, and hands the ledger to the player. The tests call the button handlers directly and
 * read the outcome from gs->current_event, gs->current_context, the player's gold and the newest
 * message box. A refused study shows up as a null event plus a box text, so tests clear the event
 * between attempts.
 */
#include <set>

#include "engine/core/translation.h"
#include "engine/ui/label.h"
#include "game/careers/ui/course_choice_button.h"
#include "game/careers/ui/course_choice_panel.h"
#include "game/careers/ui/course_progress_entry.h"
#include "game/careers/ui/course_progress_panel.h"
#include "game/careers/ui/training_course_button.h"
#include "game/characters/course_progress.h"
#include "game/simulation/timers/update_time_data.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/content_files.h"

namespace {

// Gives the tests one event and one ledger to share. The courses b1, b2, p1 to p5, s1 and s2 have
// no prerequisite; `locked` is the one that can refuse.
class CourseUiTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        // Must come before any course() call, because course() writes study_event into each
        // record's bind_event.
        study_event = event_record("study", "2");
        Dictionary ledger;
        for (int i = 1; i <= 2; ++i) ledger[course("b" + std::to_string(i), CourseData::BASIC)] = 0;
        for (int i = 1; i <= 5; ++i) ledger[course("p" + std::to_string(i), CourseData::PROFESSIONAL)] = 0;
        for (int i = 1; i <= 2; ++i) ledger[course("s" + std::to_string(i), CourseData::SPECIAL)] = 0;
        // Closed at the start, since b1 begins at 0 points; a test opens it by adding 30 points to
        // b1.
        locked = course("locked", CourseData::SPECIAL, "course_progress['resource/course/courseb1'] >= 30");
        ledger[locked] = 0;
        player->course_progress()->set_course_progress(ledger);
        // The expected refusals are built from these rows: NAME_b1, 0 and 30 fill HINT_PROGRESS to
        // "NAME_b1 0/30", which then fills "Needs: %s". The separator is quoted because it
        // contains a comma. Keys with no row here, such as INFO_NOT_ENOUGH_MONEY_TEXT, are
        // expected back unchanged.
        ASSERT_TRUE(TranslationServer::get()->load_csv_text(
            "key,zh\nINFO_COURSE_REQ_MISSING,Needs: %s\nHINT_PROGRESS,%s %d/%d\nHINT_LIST_SEPARATOR,\", \"\n",
            "course refusal test"));
    }

    // A course record at resource/course/course<id>.
    String course(const String& id, const char* type, const String& prerequisite = "") {
        // The id is appended directly, so "b1" becomes resource/course/courseb1, the literal path
        // the tests use as ledger key and context value.
        const String path = "resource/course/course" + id;
        return write_content_record(path, "CourseData",
                                    {{"cid", id},
                                     {"type", type},
                                     {"course_name", "NAME_" + id},
                                     {"bind_event", study_event},
                                     {"prerequisite", prerequisite}});
    }

    template <typename T>
    T* button(const String& path) {
        // The node joins the world before register_button gives it its course, so its scene
        // children are in the tree by then.
        auto* b = dynamic_cast<T*>(SceneRegistry::instantiate(T::SCENE));
        world->add_child(b);
        b->register_button(path);
        return b;
    }

    // Reads the newest box only, and gives an empty string when none was opened, so a missing
    // refusal fails the comparison instead of crashing.
    String last_box_text() {
        auto b = boxes();
        return b.empty() ? String() : b.back()->confirm_text;
    }

    void step(int frames = 1) { tree->step_frames(frames); }

    String study_event;
    String locked;
};

TEST_F(CourseUiTest, BoardStudyRegistersTheCourseEventUnlessTheRequirementFails) {
    auto* free_course = button<CourseChoiceButton>("resource/course/courseb1");
    EXPECT_EQ(free_course->get_text(), "NAME_b1");
    free_course->checkdo_valid_course();
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event->event_name, "study");
    EXPECT_EQ(gs->current_context, (Dictionary{{"course", "resource/course/courseb1"}}));

    // Without this reset the event from the free course would still be set and the null check
    // below could not show a refusal.
    gs->current_event = Ref<EventData>();
    auto* closed = button<CourseChoiceButton>(locked);
    closed->checkdo_valid_course();
    EXPECT_TRUE(gs->current_event.is_null());
    EXPECT_EQ(last_box_text(), "Needs: NAME_b1 0/30");

    // 0 + 30 reaches the >= 30 bound exactly. The same button is pressed again, so the requirement
    // has to be evaluated on each press and not once at registration.
    player->course_progress()->add_course_point(Dictionary{{"resource/course/courseb1", 30}});
    closed->checkdo_valid_course();
    EXPECT_TRUE(gs->current_event.is_valid());
}

TEST_F(CourseUiTest, TrainingChecksGoldThenChargesTheFeeOnceQueued) {
    auto* training = button<TrainingCourseButton>("resource/course/courseb2");
    training->course_event_res = study_event;

    // One gold below the fee of 100.
    player->set_current_gold(99);
    training->on_confirm_training();
    EXPECT_EQ(last_box_text(), "INFO_NOT_ENOUGH_MONEY_TEXT");
    EXPECT_TRUE(gs->current_event.is_null());

    // Denying the confirmation changes nothing.
    player->set_current_gold(100);
    training->on_deny_training();
    EXPECT_TRUE(gs->current_event.is_null());

    // Confirming only queues the event, with the fee stored as course_cost in its context.
    // Executing that context takes the money: 100 - 100 leaves 0.
    training->on_confirm_training();
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_context, (Dictionary{{"course", "resource/course/courseb2"}, {"course_cost", 100}}));
    EXPECT_EQ(player->current_gold(), 100) << "nothing is paid before the study starts";
    EXPECT_EQ(gs->execute_current_event_context(), 0);
    EXPECT_EQ(player->current_gold(), 0);

    // A failing requirement is checked after the gold and stops the study too.
    gs->current_event = Ref<EventData>();
    // Far more than the fee, so the refusal can come only from the course requirement.
    player->set_current_gold(500);
    button<TrainingCourseButton>(locked)->on_confirm_training();
    EXPECT_EQ(last_box_text(), "Needs: NAME_b1 0/30");
    EXPECT_TRUE(gs->current_event.is_null());
}

// A refusal names every course still short with its progress; a condition it cannot take apart
// keeps the general refusal.
TEST_F(CourseUiTest, ARefusalNamesTheCoursesStillShortAndTheirProgress) {
    player->course_progress()->add_course_point(Dictionary{{"resource/course/courseb1", 10}});
    const String b1 = "course_progress['resource/course/courseb1'] >= ", b2 = "course_progress['resource/course/courseb2'] >= ";
    // With b1 at 10 and b2 at 0, the second row leaves b1 out because 10 >= 10 already holds,
    // while the third lists both in the order of the condition. An "or" and a variable that is not
    // course progress both fall back to the general text.
    const std::pair<String, String> cases[] = {
        {b1 + "30", "Needs: NAME_b1 10/30"},
        {b1 + "10 and " + b2 + "50", "Needs: NAME_b2 0/50"},
        {b1 + "30 and " + b2 + "50", "Needs: NAME_b1 10/30, NAME_b2 0/50"},
        {b1 + "30 or " + b2 + "50", "INFO_COURSE_REQ_NOT_SATISFIED"},
        {"workout_time >= 3", "INFO_COURSE_REQ_NOT_SATISFIED"},
    };
    for (const auto& [condition, refusal] : cases) {
        SCOPED_TRACE(condition);
        // Built in memory, with no button or file; this local also hides the fixture's course()
        // helper inside the loop.
        Ref<CourseData> course = Ref<CourseData>::make();
        course->prerequisite = condition;
        // The refusal text is only asked for once the condition is known to fail.
        ASSERT_FALSE(CourseChoiceButton::course_requirement_met(*course));
        EXPECT_EQ(CourseChoiceButton::requirement_refusal(*course), refusal);
    }
}

TEST_F(CourseUiTest, InspiredStudyAddsFourMoreAndPointsStopAtHundred) {
    const String c = "resource/course/coursep1";
    // The base 5 plus 4 for inspiration gives 9.
    gs->grant_reward(Dictionary{{"course_progress", 5}}, Dictionary{{"course", c}, {"is_inspired", true}});
    EXPECT_EQ(player->course_progress()->course_progress().get(c), Variant(9));
    // 9 + 86 = 95, so the next inspired reward would reach 104 and has to stop at 100.
    player->course_progress()->add_course_point(Dictionary{{c, 86}});
    gs->grant_reward(Dictionary{{"course_progress", 5}}, Dictionary{{"course", c}, {"is_inspired", true}});
    EXPECT_EQ(player->course_progress()->course_progress().get(c), Variant(100));
}

// Each row is redrawn from the player's courses of its kind by its own timer's event; a row with
// fewer courses of its kind than buttons leaves the extra buttons empty.
TEST_F(CourseUiTest, EachTimerRefreshesItsRow) {
    auto* board = dynamic_cast<CourseChoicePanel*>(SceneRegistry::instantiate(CourseChoicePanel::SCENE));
    world->add_child(board);
    // The board is already in the tree when the timers appear, so it has to connect to them later;
    // the two frames stepped after this loop leave it time to do so.
    for (int row = 0; row < 3; ++row) {
        auto* t = new UpdateTimeData();
        t->set_name(CourseChoicePanel::TIMER_NAMES[row]);
        logic->add_child(t);
        logic->update_time_dict[t->get_name()] = Variant(t);
    }
    step(2);
    ASSERT_EQ(board->row_buttons(0).size(), 3u);
    ASSERT_EQ(board->row_buttons(1).size(), 4u);
    ASSERT_EQ(board->row_buttons(2).size(), 2u);

    // `filled` is the smaller of the row's button count and its number of courses: 2 courses on 3
    // buttons give 2, 5 on 4 give 4, and 3 on 2 give 2.
    struct Row {
        int row;
        std::set<String> kind;
        size_t filled;
    };
    const std::vector<Row> rows{
        {0, {"resource/course/courseb1", "resource/course/courseb2"}, 2},
        {1,
         {"resource/course/coursep1", "resource/course/coursep2", "resource/course/coursep3",
          "resource/course/coursep4", "resource/course/coursep5"},
         4},
        {2, {"resource/course/courses1", "resource/course/courses2", locked}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // Emitting the event by hand redraws this row without waiting for the timer to run out.
        logic->get_timer(CourseChoicePanel::TIMER_NAMES[r.row])->emit("update_event");
        std::set<String> shown;
        for (CourseChoiceButton* b : board->row_buttons(r.row)) {
            if (b->course_res.empty()) {
                EXPECT_TRUE(b->is_disabled());
                EXPECT_EQ(b->get_text(), "");
                continue;
            }
            EXPECT_TRUE(r.kind.count(b->course_res)) << b->course_res;
            shown.insert(b->course_res);
        }
        // A set drops repeats, so a course drawn on two buttons would make the size fall short of
        // `filled`.
        EXPECT_EQ(shown.size(), r.filled) << "distinct courses of the row's kind";
    }

    const Dictionary saved = board->get_save_data();
    EXPECT_EQ(saved.get("current_basic_course_list").as_array().size(), 2u);
    // Loading puts back the listed course as it is, even a professional one in the basic row, and
    // empties the buttons past the end of the list.
    board->load_save_data(Dictionary{{"current_basic_course_list", Array{"resource/course/coursep1"}}});
    EXPECT_EQ(board->row_buttons(0)[0]->course_res, "resource/course/coursep1");
    EXPECT_TRUE(board->row_buttons(0)[1]->course_res.empty());
}

TEST_F(CourseUiTest, ProgressPanelShowsEveryCourseAndFollowsTheLedger) {
    auto* panel = dynamic_cast<CourseProgressPanel*>(SceneRegistry::instantiate(CourseProgressPanel::SCENE));
    world->add_child(panel);
    step(2);
    // 2 basic, 5 professional and 3 special courses, the locked one included.
    EXPECT_EQ(panel->entries.size(), 10u);
    // No frame is stepped before the label is read, so the panel has to follow a ledger change at
    // once.
    player->course_progress()->add_course_point(Dictionary{{"resource/course/coursep2", 42}});
    auto* entry = variant_as<CourseProgressEntry>(panel->entries.get("resource/course/coursep2"));
    ASSERT_NE(entry, nullptr);
    auto* points = dynamic_cast<Label*>(entry->get_node_or_null(NodePath("%PointsLabel")));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->get_text(), "42%");
    // A course without a requirement text: its description button is hidden and opens nothing.
    EXPECT_FALSE(dynamic_cast<Control*>(entry->get_node_or_null(NodePath("%DescriptionButton")))->is_visible());
    size_t before = boxes().size();
    entry->on_description_pressed();
    EXPECT_EQ(boxes().size(), before);
}

}  // namespace
