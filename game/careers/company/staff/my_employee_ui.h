// An employee tile of the staff views: the employee's dressed avatar under a button that opens
// the employee detail, and the source and target of employee drags. A drag carries
// {"employee": the Employee or nil, "orig": the tile it came from}; no drag starts while the
// company runs a business cycle. Seats and staff list tiles are its kinds.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/panel_container.h"
#include "game/careers/employee.h"

class AvatarSkin;
class TextureRect;
class VBoxContainer;

class MyEmployeeUI : public PanelContainer {
    OBJ_CLASS(MyEmployeeUI, PanelContainer)

public:
    // Role -> icon record path; any other role has no icon.
    static const Dictionary& ROLE_ICON_DICT();
    // The icon record path of the role, or "".
    static String role_icon(const String& role_id);
    // The picture of the role's icon, or null.
    static Ref<Texture> role_texture(const String& role_id);

    // The employee shown, or null.
    Ref<Employee> cache_employee;

    // Shows the employee (or none).
    virtual void register_ui(const Ref<Employee>& e);
    // Redraws from cache_employee.
    virtual void update_ui();
    // Dresses the avatar as the employee, or clears it.
    void update_avatar();
    // Dresses a as e at the opacity; without an employee the figure is cleared and not shown.
    static void dress(AvatarSkin* a, const Ref<Employee>& e, double opacity);
    // A half-transparent copy of the avatar dressed as the employee, for the drag preview.
    Control* update_avatar_to_dup() const;
    // A new employee detail under MenuManager's custom_preview_parent; nothing for an empty tile.
    void show_detail();

    Variant proxy_get_drag_data(Vector2 at_position);
    // Takes drag data that is a dictionary holding "employee".
    bool proxy_can_drop(Vector2 at_position, const Variant& data) const;
    // A plain tile swaps: "orig" shows this tile's employee, this tile the dragged one.
    virtual void proxy_drop_data(Vector2 at_position, const Variant& data);

    AvatarSkin* avatar() const;

    Variant _get_drag_data(Vector2 at_position) override { return proxy_get_drag_data(at_position); }
    bool _can_drop_data(Vector2 at_position, const Variant& data) override { return proxy_can_drop(at_position, data); }
    void _drop_data(Vector2 at_position, const Variant& data) override { proxy_drop_data(at_position, data); }
    void _ready() override;
    static void bind_members(ClassBinder& b);

    // The dragged employee and its source of employee drag data.
    static Ref<Employee> dragged_employee(const Variant& data);
    static Object* drag_origin(const Variant& data);

    // Scene parts shared by the tile kinds, all leaving the pointer to the button: the card look
    // with a column of the avatar and the name label (the column is returned), an icon picture,
    // and the button laid over the whole tile (added last).
    static VBoxContainer* build_card(MyEmployeeUI* tile, const String& name, double min_width, Vector2 avatar_size);
    static TextureRect* add_icon(Node* parent, const String& name, MyEmployeeUI* owner, double size);
    static void add_button(MyEmployeeUI* tile);
};
