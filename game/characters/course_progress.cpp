/*
 * Keeps the player's points per course and carries out what a change of points sets off. Points
 * come in through add_course_point, which writes the ledger, announces each entry with update_ui
 * and then turns to the achievement system, the item manager and the HUD. The course lists and
 * completion checks read that same ledger, while the quiz questions sit in a separate pool. Course
 * records are looked up by path through cached_record.
 */
#include "game/characters/course_progress.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/course_data.h"
#include "game/characters/ledger_index.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"

CourseProgress::CourseProgress() { join_save_group(this, SCENE); }

CourseProgress* CourseProgress::of_player() {
    Player* player = Player::current();
    return player ? player->course_progress() : nullptr;
}

// A path without a valid record is passed over here, yet its points still count in
// check_all_course_complete.
void CourseProgress::for_each_course(
    const std::function<void(const Variant& path, const Variant& points, const CourseData& course)>& visit) const {
    for (const auto& [path, points] : course_progress())
        if (Ref<CourseData> course = cached_record<CourseData>(path.to_string()); course.is_valid())
            visit(path, points, *course);
}

Dictionary& CourseProgress::course_progress() const { return progress_.get(cp_res); }

void CourseProgress::set_course_progress(const Dictionary& d) {
    progress_.set(checked_ledger(d, "course_progress", 100));
    // Sends the whole ledger, while add_course_point sends one entry at a time, so a listener has
    // to accept both.
    emit("update_ui", course_progress());
}

Dictionary& CourseProgress::course_question_pool() const { return pool_.get(cqp_res); }

Array CourseProgress::basic_course_list() {
    return ledger_paths_of_kind<CourseData>(course_progress(), CourseData::BASIC, basic_);
}
Array CourseProgress::professional_course_list() {
    return ledger_paths_of_kind<CourseData>(course_progress(), CourseData::PROFESSIONAL, professional_);
}
Array CourseProgress::special_course_list() {
    return ledger_paths_of_kind<CourseData>(course_progress(), CourseData::SPECIAL, special_);
}

void CourseProgress::add_course_point(const Dictionary& course_point) {
    Dictionary& ledger = course_progress();
    GameSystem* gs = GameSystem::get();
    // The business unlock and the prompt need this node directly under a Player; without one,
    // points are still stored and achievements still checked.
    auto* player = dynamic_cast<Player*>(get_parent());
    String last_course;
    int64_t last_points = 0;
    for (const auto& [path, pts] : course_point) {
        const int64_t points = pts.to_int();
        // With 95 stored, +10 ends at 100; with 5 stored, -10 ends at 0; a course not yet in the
        // ledger starts from 0.
        const int64_t now = std::clamp<int64_t>(add_points(ledger.get(path, 0).to_int(), points), 0, 100);
        ledger[path] = now;
        Ref<CourseData> course = cached_record<CourseData>(path.to_string());
        if (course.is_valid()) {
            if (course->type == "基础课程" && now >= start_business_thres && player) player->can_start_business = true;
            Node* achievements = gs ? gs->achievement_system.get() : nullptr;
            // The reward hangs on checkdo_achievement returning true, not on the points alone,
            // since now >= 100 can hold again when a finished course gains more.
            if (!course->complete_achi.empty() && now >= 100 && achievements &&
                achievements->call("checkdo_achievement", Array{course->complete_achi}).to_bool()) {
                if (Object* items = GameSystem::find_singleton("ItemManager"))
                    items->call("add_item", Array{course->complete_reward, 1});
            }
        }
        // Emitted after the ledger is written, so a listener that reads it back finds the new
        // value.
        emit("update_ui", Dictionary{{path, now}});
        last_course = path.to_string();
        last_points = points;
    }
    if (!last_course.empty() && player) {
        Ref<CourseData> course = cached_record<CourseData>(last_course);
        String icon = course.is_valid() ? course->icon : String();
        // Shows the points asked for, with their sign: 95 plus 10 stores 100 but displays +10.
        player->show_hud_prompt(format("%+d [img=20x20]%s[/img]", last_points, icon));
    }
    // Checked after the loop so that every entry of this call counts; the empty test matters
    // because an empty ledger passes check_all_course_complete.
    if (!course_point.empty() && check_all_course_complete())
        if (Node* achievements = gs ? gs->achievement_system.get() : nullptr)
            achievements->call("checkdo_achievement", Array{"OUTSTANDING_GRADUATE"});
}

bool CourseProgress::check_all_course_complete() {
    for (const auto& [path, points] : course_progress())
        if (points.to_int() < 100) return false;
    return true;
}

bool CourseProgress::check_any_prof_course_complete() {
    Array prof = professional_course_list();
    for (const Variant& p : prof)
        if (course_progress().get(p, 0).to_int() >= 100) return true;
    return false;
}

void CourseProgress::remove_question_from_pool(const Dictionary& course_question) {
    Dictionary& pool = course_question_pool();
    for (const auto& [course, question] : course_question) {
        // Points into the pool, so the erase changes the stored list itself; a course that is
        // absent or holds no array is skipped.
        Variant* list = pool.getptr(course);
        if (list && list->is_array()) list->as_array().erase(question);
    }
}

String CourseProgress::get_random_bp_course() {
    // Appending to a duplicate keeps the professional paths out of the array that
    // basic_course_list returned.
    Array all = basic_course_list().duplicate();
    all.append_array(professional_course_list());
    if (all.empty()) return String();
    // With 3 basic and 2 professional paths the index runs 0..4; the empty test above keeps the
    // upper bound from being -1.
    return all[size_t(Random::randi_range(0, int64_t(all.size()) - 1))].to_string();
}

void CourseProgress::cheat_complete_all_course() {
    // Collected in a separate dictionary because add_course_point writes the ledger while it walks
    // its argument; a course at 40 gets 100 more and is held to 100.
    Dictionary all;
    for (const auto& [path, points] : course_progress()) all[path] = 100;
    add_course_point(all);
}

Dictionary CourseProgress::get_save_data() const {
    Dictionary record = ledger_save_record("player.course_progress");
    record["course_progress"] = course_progress();
    record["course_question_pool"] = course_question_pool();
    return record;
}

void CourseProgress::bind_members(ClassBinder& b) {
    b.property("course_progress", &CourseProgress::course_progress, &CourseProgress::set_course_progress);
    b.property("course_question_pool", &CourseProgress::course_question_pool,
               &CourseProgress::set_course_question_pool);
    b.method("add_course_point", &CourseProgress::add_course_point);
    b.method("check_all_course_complete", &CourseProgress::check_all_course_complete);
    b.method("check_any_prof_course_complete", &CourseProgress::check_any_prof_course_complete);
    b.method("remove_question_from_pool", &CourseProgress::remove_question_from_pool);
    b.method("get_random_bp_course", &CourseProgress::get_random_bp_course);
    b.method("cheat_complete_all_course", &CourseProgress::cheat_complete_all_course);
    b.method("get_save_data", &CourseProgress::get_save_data);
    b.signal("update_ui");
}

REGISTER_CLASS(CourseProgress);
REGISTER_SCENE(CourseProgress::SCENE, false, [] { return static_cast<Node*>(new CourseProgress()); });
