/*
 * Fills a scrolling column with one tile per hired employee and keeps it current. Showing the
 * panel and a hire on the recruitment board both end in the same handler, which rebuilds only
 * while the panel is visible. A rebuild asks the company panel for its list through staff_company
 * and falls back on the cached one when no array comes back. The scene maker builds the nodes that
 * the rebuild later finds by name.
 */
#include "game/careers/company/staff/my_employee_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/company/staff/my_employee_ui_2.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(MyEmployeePanel);

using widget_layout::part;
using widget_layout::unique;

void MyEmployeePanel::_ready() {
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    // The board registers itself in its own start-up: look for it once every sibling stands.
    call_deferred("_follow_recruitment");
}

// Hooks the board's employee_hired signal to the visibility handler, at most once. Without a menu
// or board nothing is connected, and the list then refreshes on showing or through direct calls.
void MyEmployeePanel::follow_recruitment() {
    MenuManager* menu = MenuManager::get();
    Node* board = menu ? menu->recruitment_panel.get() : nullptr;
    if (board && board->has_signal("employee_hired") &&
        !board->is_connected("employee_hired", Callable(this, "_on_visibility_changed")))
        board->connect("employee_hired", Callable(this, "_on_visibility_changed"));
}

// Serves both signals: a hire made while the panel is hidden is skipped here and picked up on the
// next showing.
void MyEmployeePanel::on_visibility_changed() {
    if (is_visible()) update_ui1();
}

// The argument is only a fallback: update_ui1 replaces it at once when the company panel answers
// with an array.
void MyEmployeePanel::register_ui(const Array& hired) {
    cache_hired_employee = hired;
    update_ui1();
}

void MyEmployeePanel::update_ui1() {
    Node* parent = unique<Node>(this, "my_employee_parent");
    if (!parent) return;
    if (const Variant hired = staff_company::call("get_hired_employees"); hired.is_array())
        cache_hired_employee = hired.as_array();
    widget_layout::free_children(parent);
    for (const Variant& v : cache_hired_employee) {
        auto* tile = object_cast<MyEmployeeUI2>(SceneRegistry::instantiate(MyEmployeeUI2::SCENE));
        if (!tile) return;
        parent->add_child(tile);
        tile->register_ui(Ref<Employee>(variant_as<Employee>(v)));
    }
    if (auto* empty = unique<CanvasItem>(this, "EmptyHint")) empty->set_visible(cache_hired_employee.empty());
}

// The names must match the strings given to Callable and call_deferred, two of which carry a
// leading underscore that the C++ methods lack.
void MyEmployeePanel::bind_members(ClassBinder& b) {
    b.method("register_ui", &MyEmployeePanel::register_ui);
    b.method("update_ui1", &MyEmployeePanel::update_ui1);
    b.method("_on_visibility_changed", &MyEmployeePanel::on_visibility_changed);
    b.method("_follow_recruitment", &MyEmployeePanel::follow_recruitment);
}

namespace {

Node* make_staff_list() {
    auto* panel = new MyEmployeePanel();
    panel->set_name("MyEmployeePanel");
    panel->set_theme_type_variation(GameTheme::DIALOG);
    // A column along the right edge of the screen, clear of the company panel's box.
    panel->set_anchors_and_offsets_preset(Control::PRESET_RIGHT_WIDE, Control::PRESET_MODE_MINSIZE, 8);
    // The preset writes all four offsets, so these two must follow it. In a parent 720 high the
    // column then spans from 90 to 650.
    panel->set_offset(SIDE_TOP, 90);
    panel->set_offset(SIDE_BOTTOM, -70);
    panel->set_h_grow_direction(Control::GROW_DIRECTION_BEGIN);
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 8);
    part(column, new Label("MY_EMPLOYEE_TITLE"), "Title", panel)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* hint = part(column, new Label("MY_EMPLOYEE_HINT"), "Hint", panel);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    hint->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // A wrapping label asks for almost no width of its own, so this minimum decides where the hint
    // breaks.
    hint->set_custom_minimum_size({110, 0});
    auto* empty = part(column, new Label("MY_EMPLOYEE_EMPTY"), "EmptyHint", panel, true);
    empty->set_theme_type_variation(GameTheme::CAPTION);
    empty->set_autowrap_mode(Label::AUTOWRAP_WORD);
    auto* scroll = part(column, new ScrollContainer(), "Scroll", panel);
    scroll->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_custom_minimum_size({112, 0});
    auto* grid = part(scroll, new GridContainer(), "my_employee_parent", panel, true);
    grid->set_columns(1);
    grid->add_theme_constant_override("h_separation", 6);
    grid->add_theme_constant_override("v_separation", 6);
    part(column, new CloseOwnerParentButton(), "CloseButton", panel, true)->set_text("MY_EMPLOYEE_CLOSE");
    return panel;
}

}  // namespace

REGISTER_SCENE(MyEmployeePanel::SCENE, false, make_staff_list);
