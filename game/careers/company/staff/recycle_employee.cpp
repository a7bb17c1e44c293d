/*
 * Takes a drag that began on a desk seat and empties that seat. The drop test and the drop both go
 * through seat_of, so they accept exactly the same data, and clearing is a register_ui with a null
 * employee on the source seat.
 */
#include "game/careers/company/staff/recycle_employee.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(RecycleEmployee);

using widget_layout::part;

namespace {
// The dictionary test comes first because drag_origin reads the data as one. A drag from a staff
// list tile has the same keys but fails the cast, giving null.
EmployeeStateUI* seat_of(const Variant& data) {
    return data.is_dict() && data.as_dict().has("employee") ? dynamic_cast<EmployeeStateUI*>(MyEmployeeUI::drag_origin(data))
                                                             : nullptr;
}
}  // namespace

bool RecycleEmployee::_can_drop_data(Vector2, const Variant& data) { return seat_of(data) != nullptr; }

void RecycleEmployee::_drop_data(Vector2, const Variant& data) {
    if (EmployeeStateUI* seat = seat_of(data)) seat->register_ui(Ref<Employee>());
}

REGISTER_SCENE(RecycleEmployee::SCENE, false, [] {
    auto* zone = new RecycleEmployee();
    zone->set_name("recycle_employee");
    zone->set_theme_type_variation(GameTheme::CARD);
    // Wide enough for its caption in two or three lines, not a word a line.
    zone->set_custom_minimum_size({150, 0});
    zone->set_tooltip_text("RECYCLE_EMPLOYEE_TIP");
    auto* column = part(zone, new VBoxContainer(), "Column", zone);
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    // Column, icon and caption all ignore the pointer, so a drop over them lands on the zone
    // itself.
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* icon = part(column, new TextureRect(), "Icon", zone);
    icon->set_texture(TextureCache::load("scene/start_company/recycle_icon"));
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({32, 32});
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* caption = part(column, new Label("RECYCLE_EMPLOYEE"), "Caption", zone);
    caption->set_theme_type_variation(GameTheme::CAPTION);
    caption->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    caption->set_autowrap_mode(Label::AUTOWRAP_WORD);
    caption->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Fixes the lambda's return type as Node*, like the other scene makers.
    return static_cast<Node*>(zone);
});
