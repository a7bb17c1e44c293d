// The invisible button over a placed indoor piece that opens the ring of its furniture actions.
// The piece builds the menu for itself (show_for_entity) before each press reaches the button;
// the button then opens or closes the ring and reports it with menu_toggled(is_open).
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/button.h"

class RadialMenuButton : public Button {
    OBJ_CLASS(RadialMenuButton, Button)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/components/radial_popup_menu/radial_menu_button";

    RadialMenuButton();

    // Distance of the action buttons from the centre when open, in pixels.
    double radius = 120.0;
    // Length of the open and close animations in seconds.
    double speed = 0.2;
    // The menu is open.
    bool active = false;
    // The number of action buttons of the last menu built.
    int64_t num = 0;

    // Builds the menu for the piece (does not open it).
    void show_for_entity(Node* entity);
    Node* get_cur_entity() const { return cur_entity_.get(); }
    // Opens the ring; without actions nothing opens.
    void show_menu();
    void hide_menu();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void _on_pressed();

    WeakRef<Node> cur_entity_;
};
