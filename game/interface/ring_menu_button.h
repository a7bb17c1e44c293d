// A button that opens a ring of action buttons around itself. The action buttons live in one
// container that is moved into a screen overlay (so it draws above the world, unclipped) and put
// back on the button's place on screen every frame while the ring is open; opening and closing
// spring the buttons out and back through one tween. Subclasses build the buttons and say what
// opening, closing and pressing an action do.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"

class RingMenuButton : public Button {
    OBJ_CLASS(RingMenuButton, Button)

public:
    // Distance of the action buttons from the centre when open, in pixels.
    double radius = 120.0;
    // Length of the open and close animations in seconds.
    double speed = 0.2;
    // The ring is open.
    bool active = false;

    // The container of the action buttons (in the overlay once set up).
    Control* buttons() const { return buttons_.get(); }
    virtual void hide_menu() = 0;
    // The auto-hide time ran out: an open ring closes.
    void on_auto_hide();

    void _exit_tree() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

protected:
    // The overlay the rings of one kind share.
    struct Overlay {
        const char* layer_name;
        int layer_index;
        const char* root_name;
    };
    // Moves the container into the overlay of the current scene (logging when there is none)
    // and places it.
    void move_into_overlay(const Overlay& overlay);
    // Springs the controls out to the ring (opening) or back to the centre at closed_scale, then
    // calls on_animation_finished.
    void animate_ring(const std::vector<Control*>& controls, Vector2 closed_scale, bool opening);
    // Puts the container on the button's place on screen.
    virtual void place_buttons() = 0;
    virtual void on_animation_finished(bool opening) = 0;

    WeakRef<Control> buttons_;
    Ref<Tween> tween_;
};
