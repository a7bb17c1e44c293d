/*
 * Builds the course board and keeps three things in step for each kind: a list of course paths, a
 * row of buttons and a timer. _ready collects the buttons, then a task connects the timers one
 * frame later. A timer's event draws a new random list for its row and registers the buttons from
 * it, while loading a save replaces the lists and registers the same buttons without a new draw.
 * Row numbers 0, 1 and 2 index the node names, timers, methods and lists alike, so their orders
 * must match.
 */
#include "game/careers/ui/course_choice_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "game/careers/ui/course_choice_button.h"
#include "game/characters/course_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/random_utils.h"

using widget_layout::part;

CourseChoicePanel::CourseChoicePanel() { set_theme_type_variation(GameTheme::DIALOG); }

void CourseChoicePanel::_ready() {
    add_to_group("persist");
    for (int row = 0; row < 3; ++row) {
        // Emptied first, so running _ready again would not collect the same buttons twice.
        rows_[row].clear();
        Node* container = find_child(ROW_NAMES[row]);
        if (!container) continue;
        for (Node* c : container->get_children())
            if (auto* b = dynamic_cast<CourseChoiceButton*>(c)) {
                rows_[row].push_back(b);
                // Called without a path, so the button draws the course_res it was given when the
                // board was built.
                b->register_button();
            }
    }
    start_task(this, connect_timers());
}

Task CourseChoicePanel::connect_timers() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Without game logic the task ends here and the board keeps its courses, with no timer to
    // redraw them.
    if (!logic) co_return;
    // Looked up by name on this object, so these must stay equal to the names in bind_members and
    // in the order of TIMER_NAMES.
    static const char* const METHODS[3] = {"update_ccb_basic_list", "update_ccb_professional_list",
                                           "update_ccb_special_list"};
    for (int row = 0; row < 3; ++row)
        if (UpdateTimeData* timer = logic->get_timer(TIMER_NAMES[row]))
            timer->connect("update_event", Callable(this, METHODS[row]));
}

// Returns the member itself, not a copy, so refresh_row and load_save_data can assign through it.
// Every row other than 0 and 1 gives the special list.
Array& CourseChoicePanel::row_list(int row) {
    if (row == 0) return current_basic_course_list;
    if (row == 1) return current_professional_course_list;
    return current_special_course_list;
}

void CourseChoicePanel::refresh_row(int row) {
    CourseProgress* cp = CourseProgress::of_player();
    // Without a player's progress the row keeps both its list and its buttons.
    if (!cp) return;
    Array of_kind = row == 0   ? cp->basic_course_list()
                    : row == 1 ? cp->professional_course_list()
                               : cp->special_course_list();
    // The number of buttons is the size of the draw, so a row of four asks for four courses. The
    // result is stored before the buttons are registered because register_row reads the stored
    // list.
    row_list(row) = RandomUtils::random_pick(of_kind, int64_t(rows_[row].size()));
    register_row(row);
}

void CourseChoicePanel::register_row(int row) {
    const Array& list = row_list(row);
    for (size_t i = 0; i < rows_[row].size(); ++i) {
        // With two courses in a row of four, buttons 0 and 1 are bound while 2 and 3 are cleared
        // and disabled, so no course of the previous draw stays on show.
        if (i < list.size())
            rows_[row][i]->register_button(list[i].to_string());
        else
            rows_[row][i]->clear_course();
    }
}

// The timers' events carry no row number, so each row has its own method to connect to.
void CourseChoicePanel::update_ccb_basic_list() { refresh_row(0); }
void CourseChoicePanel::update_ccb_professional_list() { refresh_row(1); }
void CourseChoicePanel::update_ccb_special_list() { refresh_row(2); }

void CourseChoicePanel::load_course_ui() {
    for (int row = 0; row < 3; ++row) register_row(row);
}

Dictionary CourseChoicePanel::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"current_basic_course_list", current_basic_course_list},
                      {"current_professional_course_list", current_professional_course_list},
                      {"current_special_course_list", current_special_course_list}};
}

void CourseChoicePanel::load_save_data(const Dictionary& data) {
    static const char* const KEYS[3] = {"current_basic_course_list", "current_professional_course_list",
                                        "current_special_course_list"};
    for (int row = 0; row < 3; ++row) {
        const Variant v = data.get(KEYS[row], Variant());
        // A key absent from the save keeps the row's current list without a word; a value of
        // another type keeps it too, but with a warning. The duplicate keeps the board's list
        // apart from the loaded data.
        if (v.is_array())
            row_list(row) = v.as_array().duplicate();
        else if (!v.is_nil())
            Logger::warn("[CourseChoicePanel] saved %s is not a list, kept", KEYS[row]);
    }
    // Reaches only buttons already collected by _ready; before that the rows are empty and just
    // the lists change.
    load_course_ui();
}

void CourseChoicePanel::bind_members(ClassBinder& b) {
    b.property("current_basic_course_list", &CourseChoicePanel::current_basic_course_list);
    b.property("current_professional_course_list", &CourseChoicePanel::current_professional_course_list);
    b.property("current_special_course_list", &CourseChoicePanel::current_special_course_list);
    b.method("update_ccb_basic_list", &CourseChoicePanel::update_ccb_basic_list);
    b.method("update_ccb_professional_list", &CourseChoicePanel::update_ccb_professional_list);
    b.method("update_ccb_special_list", &CourseChoicePanel::update_ccb_special_list);
    b.method("load_course_ui", &CourseChoicePanel::load_course_ui);
    b.method("get_save_data", &CourseChoicePanel::get_save_data);
    b.method("load_save_data", &CourseChoicePanel::load_save_data);
}

REGISTER_CLASS(CourseChoicePanel);

namespace {

Node* make_course_choice_panel() {
    auto* panel = new CourseChoicePanel();
    panel->set_name("course_choice_panel");
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label("COURSE_BOARD_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    static const char* const CAPTIONS[3] = {"COURSE_KIND_BASIC", "COURSE_KIND_PROFESSIONAL", "COURSE_KIND_SPECIAL"};
    // A temporary panel that is only read for its default lists. Their lengths set the number of
    // buttons, 3, 4 and 2, and with it the size of every later draw. It must outlive the loop, as
    // lists points into it.
    CourseChoicePanel defaults;
    const Array* lists[3] = {&defaults.current_basic_course_list, &defaults.current_professional_course_list,
                             &defaults.current_special_course_list};
    for (int row = 0; row < 3; ++row) {
        auto* caption = part(column, new Label(CAPTIONS[row]), String(CAPTIONS[row]) + "_caption", panel);
        caption->set_theme_type_variation(GameTheme::CAPTION);
        // _ready finds the row by this name, so a different one would leave the row without
        // buttons.
        auto* box = part(column, new HBoxContainer(), CourseChoicePanel::ROW_NAMES[row], panel);
        box->add_theme_constant_override("separation", 10);
        for (size_t i = 0; i < lists[row]->size(); ++i) {
            auto* b = dynamic_cast<CourseChoiceButton*>(SceneRegistry::instantiate(CourseChoiceButton::SCENE));
            b->set_name("CourseChoiceButton" + std::to_string(i + 1));
            // Only the path is stored here; the course is loaded and drawn when the panel's _ready
            // registers the button.
            b->course_res = (*lists[row])[i].to_string();
            box->add_child(b);
        }
    }
    return static_cast<Node*>(panel);
}

}  // namespace

REGISTER_SCENE(CourseChoicePanel::SCENE, false, [] { return make_course_choice_panel(); });
