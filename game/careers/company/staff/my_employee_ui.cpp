/*
 * Shows one employee as a dressed avatar and lets that employee be dragged between tiles. The
 * state is the single cache_employee: register_ui sets it and the virtual update_ui redraws from
 * it, so a subclass can extend the drawing without touching the drag code. The button over the
 * tile takes the pointer and forwards its drag calls to the proxy methods, which pack and unpack a
 * dictionary with the employee and the source tile. The static builders give the tile kinds their
 * common nodes.
 */
#include "game/careers/company/staff/my_employee_ui.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/company/staff/current_employee_ui.h"
#include "game/careers/company/staff/my_employee_detail_ui.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/ui_icon.h"
#include "game/simulation/services/cached_record.h"

REGISTER_CLASS(MyEmployeeUI);

using widget_layout::part;
using widget_layout::unique;

const Dictionary& MyEmployeeUI::ROLE_ICON_DICT() {
    static const Dictionary dict{{Employee::ROLE_MANAGER, "resource/ui_pictures/ui260319/manager_icon"},
                                 {Employee::ROLE_WORKER, "resource/ui_pictures/ui260319/worker_icon"}};
    return dict;
}

String MyEmployeeUI::role_icon(const String& role_id) { return ROLE_ICON_DICT().get(role_id, "").to_string(); }

// Goes from role to path to record to picture. A role without an icon has an empty path, which
// skips the record lookup and gives null.
Ref<Texture> MyEmployeeUI::role_texture(const String& role_id) {
    const String path = role_icon(role_id);
    Ref<UiIcon> record = path.empty() ? Ref<UiIcon>() : cached_record<UiIcon>(path);
    return record.is_valid() ? record->load_texture() : Ref<Texture>();
}

AvatarSkin* MyEmployeeUI::avatar() const { return unique<AvatarSkin>(this, "avatar"); }

void MyEmployeeUI::_ready() {
    if (auto* button = unique<BaseButton>(this, "employee_button")) {
        button->connect("pressed", Callable(this, "show_detail"));
        button->set_drag_forwarding(Callable(this, "proxy_get_drag_data"), Callable(this, "proxy_can_drop"),
                                    Callable(this, "proxy_drop_data"));
    }
    // Draws whatever cache_employee holds by now, so an employee registered before the tile was
    // ready still shows.
    update_ui();
}

void MyEmployeeUI::register_ui(const Ref<Employee>& e) {
    cache_employee = e;
    update_ui();
}

void MyEmployeeUI::update_ui() { update_avatar(); }

void MyEmployeeUI::update_avatar() {
    if (AvatarSkin* a = avatar()) dress(a, cache_employee, 1.0);
}

// The opacity counts only with an employee: 0.5 gives alpha 0.5, while null gives alpha 0 at any
// opacity.
void MyEmployeeUI::dress(AvatarSkin* a, const Ref<Employee>& e, double opacity) {
    if (e.is_valid())
        AvatarUtils::register_avatar(e.ptr(), a);
    else
        a->clear_skin_ani();
    // A bare figure stands for nobody: an empty tile shows none.
    a->set_modulate(Color(1, 1, 1, e.is_valid() ? opacity : 0.0));
}

// Builds a second avatar, so the tile's own stays in place during the drag. The copy takes the
// size the tile's avatar has now, or its own minimum if the tile has none.
Control* MyEmployeeUI::update_avatar_to_dup() const {
    auto* copy = object_cast<AvatarSkin>(SceneRegistry::instantiate(AvatarSkin::SCENE));
    if (!copy) return nullptr;
    const AvatarSkin* own = avatar();
    const Vector2 size = own ? own->get_size() : copy->get_custom_minimum_size();
    // The figure hangs centred under the pointer.
    auto* holder = new Control();
    holder->set_name("employee_drag_preview");
    holder->set_mouse_filter(MOUSE_FILTER_IGNORE);
    holder->add_child(copy);
    copy->set_custom_minimum_size(size);
    copy->set_size(size);
    // Half the size back from the holder's origin: a figure of 76 by 70 goes to (-38, -35).
    copy->set_position(-size / 2);
    dress(copy, cache_employee, 0.5);
    return holder;
}

void MyEmployeeUI::show_detail() {
    if (cache_employee.is_null()) return;
    MenuManager* menu = MenuManager::get();
    Node* layer = menu ? menu->custom_preview_parent.get() : nullptr;
    // Checked before the detail is made, so that no node is created without a parent to own it.
    if (!layer) return;
    auto* detail = object_cast<MyEmployeeDetailUI>(SceneRegistry::instantiate(MyEmployeeDetailUI::SCENE));
    if (!detail) return;
    layer->add_child(detail);
    detail->register_ui(cache_employee);
}

// A nil result means no drag. An empty tile still starts one, with a nil employee and an invisible
// figure; dropped on a plain tile that shows an employee, it takes that employee over.
Variant MyEmployeeUI::proxy_get_drag_data(Vector2) {
    if (staff_company::is_running()) return Variant();
    if (CurrentEmployeeUI* seats = staff_company::seat_view()) seats->show_outline();
    if (Control* preview = update_avatar_to_dup()) set_drag_preview(preview);
    return Dictionary{{"employee", cache_employee.is_valid() ? Variant(static_cast<Object*>(cache_employee.ptr()))
                                                             : Variant()},
                      {"orig", Variant(static_cast<Object*>(this))}};
}

// Tests for the key, not its value, so a nil employee passes. dragged_employee and drag_origin
// read the data as a dictionary, so a test like this has to come first.
bool MyEmployeeUI::proxy_can_drop(Vector2, const Variant& data) const {
    return data.is_dict() && data.as_dict().has("employee");
}

Ref<Employee> MyEmployeeUI::dragged_employee(const Variant& data) {
    return Ref<Employee>(variant_as<Employee>(data.as_dict().get("employee", Variant())));
}

Object* MyEmployeeUI::drag_origin(const Variant& data) { return variant_as<Object>(data.as_dict().get("orig", Variant())); }

// With X dragged onto a tile showing Y, the source tile gets Y and this one X. X comes from the
// drag data, not from the source tile, which has already changed by the second call. A source that
// is no employee tile is ignored.
void MyEmployeeUI::proxy_drop_data(Vector2, const Variant& data) {
    auto* orig = dynamic_cast<MyEmployeeUI*>(drag_origin(data));
    if (!orig) return;
    const Ref<Employee> dragged = dragged_employee(data);
    orig->register_ui(cache_employee);
    register_ui(dragged);
}

void MyEmployeeUI::bind_members(ClassBinder& b) {
    b.method("show_detail", &MyEmployeeUI::show_detail);
    b.method("update_ui", &MyEmployeeUI::update_ui);
    b.method("proxy_get_drag_data", &MyEmployeeUI::proxy_get_drag_data);
    b.method("proxy_can_drop", &MyEmployeeUI::proxy_can_drop);
    b.method("proxy_drop_data", &MyEmployeeUI::proxy_drop_data);
    b.method_v("register_ui", [](Object* o, const Array& a) {
        static_cast<MyEmployeeUI*>(o)->register_ui(Ref<Employee>(variant_as<Employee>(a.get(0))));
    });
}

VBoxContainer* MyEmployeeUI::build_card(MyEmployeeUI* tile, const String& name, double min_width, Vector2 avatar_size) {
    tile->set_name(name);
    tile->set_theme_type_variation(GameTheme::CARD);
    tile->set_custom_minimum_size({min_width, 0});
    auto* column = part(tile, new VBoxContainer(), "Column", tile);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    column->add_theme_constant_override("separation", 2);
    auto* avatar = part(column, object_cast<AvatarSkin>(SceneRegistry::instantiate(AvatarSkin::SCENE)), "avatar", tile,
                        true);
    avatar->set_custom_minimum_size(avatar_size);
    auto* label = part(column, new Label(), "employee_name_label", tile, true);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_theme_type_variation(GameTheme::CAPTION);
    label->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return column;
}

TextureRect* MyEmployeeUI::add_icon(Node* parent, const String& name, MyEmployeeUI* owner, double size) {
    auto* icon = part(parent, new TextureRect(), name, owner, true);
    // The picture's own size is ignored and its shape kept: 48 by 24 in a box of 24 is drawn 24 by
    // 12.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({size, size});
    icon->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return icon;
}

// The container lays its children over its full area with later ones on top, so the button must
// come after the others to get the pointer.
void MyEmployeeUI::add_button(MyEmployeeUI* tile) {
    auto* button = part(tile, new Button(), "employee_button", tile, true);
    button->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    button->set_default_cursor_shape(CURSOR_DRAG);
}
