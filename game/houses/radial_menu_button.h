// The invisible button over a placed indoor piece that opens the ring of its furniture actions.
// The piece builds the menu for itself (show_for_entity) before each press reaches the button;
// the button then opens or closes the ring and reports it with menu_toggled(is_open). The ring's
// buttons live in a screen overlay shared by every piece and follow the piece every frame while
// open; an action whose furniture is not at hand (too far, none placed) is greyed and re-checked
// five times a second. The ring closes after an action, a second press or 7 s of real time.
#pragma once

#include <vector>

#include "engine/scene/timer.h"
#include "game/houses/furniture_action.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/interface/ring_menu_button.h"

class RadialMenuButton : public RingMenuButton {
    OBJ_CLASS(RadialMenuButton, RingMenuButton)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/components/radial_popup_menu/radial_menu_button";
    static constexpr double AUTO_HIDE_DELAY = 7.0;               // seconds of real time
    static constexpr double REQUIREMENT_REFRESH_INTERVAL = 0.2;  // seconds of real time
    static constexpr const char* OVERLAY_LAYER_NAME = "FurnitureRadialMenuLayer";
    static constexpr const char* OVERLAY_ROOT_NAME = "OverlayRoot";
    static constexpr int OVERLAY_LAYER_INDEX = 1;
    static constexpr double RING_CLEARANCE = 8;  // pixels between the ring and a HUD card above it
    static constexpr const char* BUTTONS_NAME = "Buttons";
    static inline const Vector2 ACTION_BUTTON_SIZE{150, 64};

    // Action id -> the requirement activity that enables it; actions not named have none.
    static const Dictionary& action_activity_map();

    // One action button of the ring with its action and the activity it needs ("" none).
    struct ActionButtonBinding {
        Ref<FurnitureAction> action;
        WeakRef<Button> button;
        String activity_id;
    };

    RadialMenuButton();

    // The number of action buttons of the last menu built.
    int64_t num = 0;

    // Builds the menu for the piece (does not open it): its provider's actions, each button
    // greyed as its requirement says.
    void show_for_entity(Node* entity);
    Node* get_cur_entity() const { return cur_entity_.get(); }
    // Opens the ring; without actions nothing opens and the button is enabled again.
    void show_menu();
    void hide_menu() override;
    // Re-asks the requirement of every action and greys or enables its button.
    void refresh_requirements();

    const std::vector<ActionButtonBinding>& bindings() const { return bindings_; }
    // Where action button i of n ends when open, relative to its place when closed.
    Vector2 open_offset(size_t index, size_t count) const;
    Timer* auto_hide_timer() const { return auto_hide_timer_.get(); }
    Timer* refresh_timer() const { return refresh_timer_.get(); }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void setup_overlay();
    void place_buttons() override;
    void clear_buttons();
    // The action's requirement says it is disabled (asked with the hysteresis of its state).
    bool requirement_disables(const ActionButtonBinding& binding) const;
    void animate(bool opening);
    void on_animation_finished(bool opening) override;
    void on_action_pressed(int64_t index);
    void _on_pressed();

    WeakRef<Node> cur_entity_;
    WeakRef<Timer> auto_hide_timer_;
    WeakRef<Timer> refresh_timer_;
    std::vector<ActionButtonBinding> bindings_;
    Ref<FurnitureRequirementService> requirements_ = Ref<FurnitureRequirementService>::make();
};
