/*
 * Shows the courses of the player's ledger as paid buttons, sorted into three grids by kind.
 * _ready empties the grids and starts fill, which waits a frame and then walks the ledger once;
 * courses added afterwards get no button from here. GRID_NAMES joins the parts: the scene builder
 * names the grids by it, and _ready and fill find them by it.
 */
#include "game/careers/ui/training_course_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/course_data.h"
#include "game/careers/ui/training_course_button.h"
#include "game/characters/course_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;

TrainingCoursePanel::TrainingCoursePanel() { set_theme_type_variation(GameTheme::DIALOG); }

void TrainingCoursePanel::_ready() {
    // Loops over a copy of the child list, since free() takes the placeholder out of the grid
    // during the loop. Freeing at once leaves the grids empty before fill adds its buttons.
    for (const char* name : GRID_NAMES)
        if (Node* grid = find_child(name))
            for (Node* placeholder : std::vector<Node*>(grid->get_children())) placeholder->free();
    start_task(this, fill());
}

Task TrainingCoursePanel::fill() {
    co_await next_frame();
    CourseProgress* cp = CourseProgress::of_player();
    if (!cp) co_return;
    cp->for_each_course([this](const Variant& path, const Variant&, const CourseData& course) {
        // The index picks the grid, so GRID_NAMES must keep the order of kind_index: kind 1 goes
        // to "ProfessionalGrid". A negative kind matches no grid and the course is left out.
        const int kind = CourseData::kind_index(course.type);
        Node* grid = kind < 0 ? nullptr : find_child(GRID_NAMES[kind]);
        // Leaves only this call of the lambda, so one course without a grid does not end the walk.
        if (!grid) return;
        auto* button = dynamic_cast<TrainingCourseButton*>(SceneRegistry::instantiate(TrainingCourseButton::SCENE));
        grid->add_child(button);
        button->register_button(path.to_string());
    });
}

void TrainingCoursePanel::bind_members(ClassBinder&) {}

REGISTER_CLASS(TrainingCoursePanel);

namespace {

Node* make_training_course_panel() {
    auto* panel = new TrainingCoursePanel();
    panel->set_name("training_course_panel");
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 8);
    auto* title = part(column, new Label("TRAINING_COURSE_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    auto* scroll = part(column, new ScrollContainer(), "Scroll", panel);
    scroll->set_custom_minimum_size({880, 440});
    // The three grids are stacked inside one scroll view and therefore scroll together.
    auto* grids = part(scroll, new VBoxContainer(), "Grids", panel);
    grids->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // Captions and grids share the index i, so both arrays must list the kinds in the same order.
    const auto& CAPTIONS = CourseData::KIND_TITLES;
    for (int i = 0; i < 3; ++i) {
        auto* caption = part(grids, new Label(CAPTIONS[i]), String(CAPTIONS[i]) + "_caption", panel);
        caption->set_theme_type_variation(GameTheme::CAPTION);
        auto* grid = part(grids, new GridContainer(), TrainingCoursePanel::GRID_NAMES[i], panel);
        grid->set_columns(3);  // four cards of the longer languages' names run past the list
        grid->add_theme_constant_override("h_separation", 8);
        grid->add_theme_constant_override("v_separation", 8);
    }
    return static_cast<Node*>(panel);
}

}  // namespace

REGISTER_SCENE(TrainingCoursePanel::SCENE, false, [] { return make_training_course_panel(); });
