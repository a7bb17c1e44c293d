// The player's course ledger: points per course (0..100), the quiz questions still to ask, and
// the player's courses by kind.
#pragma once

#include <functional>

#include "engine/scene/node.h"
#include "game/characters/ledger_index.h"

class CourseData;

class CourseProgress : public Node {
    OBJ_CLASS(CourseProgress, Node)

public:
    static constexpr const char* SCENE = "scene/character/course_progress";

    int64_t start_business_thres = 30;
    String cp_res = "resource/course/course_progress";
    String cqp_res = "resource/course/course_question_pool";

    // Course path -> points; read from the index on first use.
    Dictionary& course_progress() const;
    // Set from a save: entries are checked (checked_ledger) and held to 0..100.
    void set_course_progress(const Dictionary& d);
    Dictionary& course_question_pool() const;
    void set_course_question_pool(const Dictionary& d) { pool_.set(d); }
    Array basic_course_list();
    Array professional_course_list();
    Array special_course_list();

    CourseProgress();

    // The ledger of the registered player, or null.
    static CourseProgress* of_player();
    // Calls visit with each course of the ledger whose record loads, in ledger order.
    void for_each_course(
        const std::function<void(const Variant& path, const Variant& points, const CourseData& course)>& visit) const;

    // Adds points per course, held to 0..100; a first basic course reaching the business
    // threshold lets the player start a business, a course completed for the first time grants
    // its achievement and item; then the HUD prompt of the last entry and, when every course is
    // complete, "OUTSTANDING_GRADUATE".
    void add_course_point(const Dictionary& course_point);
    bool check_all_course_complete();
    bool check_any_prof_course_complete();
    void remove_question_from_pool(const Dictionary& course_question);
    // A random path of the basic and professional lists, "" when both are empty.
    String get_random_bp_course();
    // Adds 100 to every course.
    void cheat_complete_all_course();

    // Proxy record "player.course_progress" with both dictionaries.
    Dictionary get_save_data() const;

    static void bind_members(ClassBinder& b);

private:
    LedgerIndex progress_{true};
    LedgerIndex pool_{false};
    Array basic_, professional_, special_;
};
