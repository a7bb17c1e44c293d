// The house rental's entry in the main interface and the root of its own scene: it owns the
// rental controller, is set up once with the ports and the configuration, ties the controller
// to the offer-cycle timer and the game clock, carries the rental state in the save file and
// shows the rental panel. Hidden until opened.
//
// A save record replayed before setup waits until setup takes it in; one replayed after is
// taken in at once; either way contracts already due are paid right after.
#pragma once

#include "engine/ui/control.h"
#include "game/houses/rental/house_rental_config.h"
#include "game/houses/rental/house_rental_controller.h"
#include "game/houses/rental/house_rental_debug_service.h"
#include "game/houses/rental/house_rental_deps.h"

class HouseRentalPanel;

class HouseRentalFeatureRoot : public Control {
    OBJ_CLASS(HouseRentalFeatureRoot, Control)

public:
    static constexpr const char* SCENE = "scene/house_rental/house_rental_feature_root";
    // The panel shown by open_panel, and the developer's row (debug builds).
    static constexpr const char* PANEL = "HouseRentalPanel";
    static constexpr const char* DEBUG_PANEL = "DebugPanel";

    HouseRentalFeatureRoot();

    // Once; an incomplete set of ports is refused with an error line naming what is missing.
    // A null configuration takes the defaults. True when this call set the entry up.
    bool setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config);
    bool is_set_up() const { return _is_setup; }
    const Ref<HouseRentalDeps>& get_deps() const { return deps_; }
    const Ref<HouseRentalConfig>& get_config() const { return config_; }
    const Ref<HouseRentalController>& get_controller() const { return _controller; }

    // Only when set up: shows the entry and the panel with a fresh snapshot.
    void open_panel();
    void close_panel();
    bool is_panel_open() const;
    void refresh_offers();
    bool is_house_rented(const String& house_id) const;

    // {"self": path, "state": the controller's state}; a loaded state not yet taken in is
    // written instead, so it is never lost.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    HouseRentalPanel* panel() const;
    // Takes in the held state (or refreshes without one), then pays what is due.
    void restore_and_sync();
    void render_if_visible();
    void _on_state_changed(const Ref<HouseRentalPanelState>& state);
    void _on_time_ui(double remaining);
    void _on_start_rental_requested(const String& offer_id);

    Ref<HouseRentalController> _controller;
    Ref<HouseRentalDebugService> _debug_service;
    Ref<HouseRentalDeps> deps_;
    Ref<HouseRentalConfig> config_;
    Dictionary _pending_state;
    bool _is_setup = false;
    WeakRef<Node> _game_logic;
};
