#include "game/careers/company/staff/my_employee_ui_2.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/ui_icon.h"
#include "game/simulation/services/cached_record.h"

REGISTER_CLASS(MyEmployeeUI2);

using widget_layout::part;
using widget_layout::unique;

void MyEmployeeUI2::update_ui() {
    MyEmployeeUI::update_ui();
    if (auto* name = unique<Label>(this, "employee_name_label"))
        name->set_text(cache_employee.is_valid() ? cache_employee->employee_name : String());
    if (auto* icon = unique<TextureRect>(this, "role_icon")) {
        const String path = cache_employee.is_valid() ? role_icon(cache_employee->role_id) : String();
        Ref<UiIcon> record = path.empty() ? Ref<UiIcon>() : cached_record<UiIcon>(path);
        icon->set_texture(record.is_valid() ? record->load_texture() : Ref<Texture>());
    }
}

void MyEmployeeUI2::proxy_drop_data(Vector2, const Variant& data) {
    if (auto* seat = dynamic_cast<EmployeeStateUI*>(drag_origin(data))) seat->register_ui(Ref<Employee>());
}

namespace {

Node* make_tile() {
    auto* tile = new MyEmployeeUI2();
    tile->set_name("my_employee_ui");
    tile->set_theme_type_variation(GameTheme::CARD);
    tile->set_custom_minimum_size({96, 0});
    auto* column = part(tile, new VBoxContainer(), "Column", tile);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_theme_constant_override("separation", 2);
    auto* avatar = part(column, object_cast<AvatarSkin>(SceneRegistry::instantiate(AvatarSkin::SCENE)), "avatar", tile,
                        true);
    avatar->set_custom_minimum_size({76, 70});
    auto* name = part(column, new Label(), "employee_name_label", tile, true);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_theme_type_variation(GameTheme::CAPTION);
    name->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* icon = part(tile, new TextureRect(), "role_icon", tile, true);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({24, 24});
    icon->set_h_size_flags(Control::SIZE_SHRINK_END);
    icon->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* button = part(tile, new Button(), "employee_button", tile, true);
    button->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    button->set_default_cursor_shape(CURSOR_DRAG);
    return tile;
}

}  // namespace

REGISTER_SCENE(MyEmployeeUI2::SCENE, false, make_tile);
