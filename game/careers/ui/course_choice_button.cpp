/*
 * Binds one course record to a button and turns a press into either a refusal or the start of a
 * study. register_button loads and draws the record; a press then goes through on_pressed to
 * checkdo_valid_course, which tests the prerequisite against the player's ledgers. A failed test
 * shows the text built by requirement_refusal, a passed one hands the course's event to
 * start_study. Test and refusal read the ledgers through the same helper, so they judge by the
 * same numbers.
 */
#include "game/careers/ui/course_choice_button.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include <regex>

#include "engine/core/translation.h"
#include "game/careers/job_data.h"
#include "game/characters/course_progress.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"

CourseChoiceButton::CourseChoiceButton() { set_theme_type_variation(GameTheme::CARD); }

void CourseChoiceButton::register_button(const String& course_path) {
    if (!course_path.empty()) course_res = course_path;
    if (course_res.empty()) return;
    // Without a record course_ is null from here on, and checkdo_valid_course then ignores a
    // press.
    course_ = cached_record<CourseData>(course_res);
    if (course_.is_null()) {
        Logger::warn("[CourseChoiceButton] no course record %s", course_res);
        return;
    }
    // Undoes the disabling by clear_course when an emptied button gets a course again.
    set_disabled(false);
    update_ui(course_);
}

void CourseChoiceButton::update_ui(const Ref<CourseData>& course) {
    if (course.is_null()) return;
    set_text(course->course_name);
    if (!course->icon.empty()) set_icon(TextureCache::load(course->icon));
}

void CourseChoiceButton::clear_course() {
    course_res.clear();
    course_ = Ref<CourseData>();
    set_text("");
    set_icon(Ref<Texture>());
    set_disabled(true);
}

namespace {

// The keys are the names that prerequisites use for the ledgers. Both are present even without a
// player, as empty dictionaries, so a condition still finds them.
Dictionary ledgers() {
    Player* player = Player::current();
    Dictionary vars;
    CourseProgress* cp = player ? player->course_progress() : nullptr;
    JobProgress* jp = player ? player->job_progress() : nullptr;
    vars["course_progress"] = cp ? cp->course_progress() : Dictionary();
    vars["job_progress"] = jp ? jp->job_progress() : Dictionary();
    return vars;
}

// "course_progress['resource/course/course18'] >= 50": the ledger, the record and the threshold.
const std::regex THRESHOLD(R"(^\s*(course_progress|job_progress)\['([^']+)'\]\s*>=\s*(\d+)\s*$)");

// The name of the course or job a ledger entry belongs to.
String entry_name(const String& ledger, const String& path) {
    if (ledger == "course_progress")
        if (Ref<CourseData> c = cached_record<CourseData>(path); c.is_valid()) return tr(c->course_name);
    if (ledger == "job_progress")
        if (Ref<JobData> j = cached_record<JobData>(path); j.is_valid()) return tr(j->job_name);
    // An unknown record is shown by its path, so the refusal still says which entry is short.
    return path;
}

}  // namespace

bool CourseChoiceButton::course_requirement_met(const CourseData& course) {
    return ExpressionUtils::parse_condition(course.prerequisite, ledgers());
}

String CourseChoiceButton::requirement_refusal(const CourseData& course) {
    const String general = tr(WarningText::course_req_not_satisfied);
    const String& condition = course.prerequisite;
    // With alternatives or grouping, a list of short entries could name ones the player does not
    // need, so the general text is used.
    if (condition.find(" or ") != std::string::npos || condition.find('(') != std::string::npos) return general;
    const Dictionary vars = ledgers();
    String missing;
    size_t from = 0;
    while (from <= condition.size()) {
        // The last term has no " and " after it, so cut becomes the end of the text. Adding 5, the
        // length of " and ", then moves from past the end and stops the loop. In a condition whose
        // first term has 49 characters, cut is 49 and the second term starts at 54.
        const size_t cut = std::min(condition.find(" and ", from), condition.size());
        const std::string term = condition.substr(from, cut - from);
        from = cut + 5;
        std::smatch m;
        // One term of another shape drops the whole list, including entries already gathered,
        // since a partial list would mislead. An empty prerequisite ends here as well.
        if (!std::regex_match(term, m, THRESHOLD)) return general;
        if (ExpressionUtils::parse_condition(String(term), vars)) continue;
        const String ledger = m[1].str(), path = m[2].str();
        // A course or job not yet in its ledger counts as 0, so a threshold of 50 is reported as 0
        // out of 50.
        const int64_t now = vars.get(ledger, Dictionary()).as_dict().get(path, 0).to_int();
        if (!missing.empty()) missing += tr("HINT_LIST_SEPARATOR");
        missing += format(tr("HINT_PROGRESS"), entry_name(ledger, path), now, std::stoll(m[3].str()));
    }
    return missing.empty() ? general : format(tr("INFO_COURSE_REQ_MISSING"), missing);
}

void CourseChoiceButton::start_study(const String& event_path, const Dictionary& context) {
    GameSystem* gs = GameSystem::get();
    Ref<EventData> event = cached_record<EventData>(event_path);
    if (!gs || event.is_null()) {
        Logger::error("[CourseChoiceButton] no event record %s", event_path);
        return;
    }
    // Registered before the bag opens, so the event and its context are already in place by then.
    gs->register_current_event_context(event, context, 1);
    if (MenuManager* menu = MenuManager::get()) menu->open_bag_ui(STUDY_BAG);
}

void CourseChoiceButton::checkdo_valid_course() {
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->game_logic.get() || course_.is_null()) return;
    if (!course_requirement_met(*course_)) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(requirement_refusal(*course_), nullptr, "", "");
        return;
    }
    start_study(course_->bind_event, Dictionary{{"course", course_res}});
}

void CourseChoiceButton::on_pressed() { checkdo_valid_course(); }

void CourseChoiceButton::bind_members(ClassBinder& b) {
    b.property("course_res", &CourseChoiceButton::course_res);
    b.method("register_button", &CourseChoiceButton::register_button);
    b.method("checkdo_valid_course", &CourseChoiceButton::checkdo_valid_course);
    b.method("clear_course", &CourseChoiceButton::clear_course);
}

REGISTER_CLASS(CourseChoiceButton);

// Built without a course; whoever instantiates it sets course_res or calls register_button.
REGISTER_SCENE(CourseChoiceButton::SCENE, false, [] {
    auto* button = new CourseChoiceButton();
    button->set_name("CourseChoiceButton");
    button->set_custom_minimum_size({180, 64});
    return static_cast<Node*>(button);
});
