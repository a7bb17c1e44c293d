// Two stand-alone fishing panels that the road of play does not open (the diagnostic scene
// shows them): the summary of a whole run, and the chooser between automatic and manual fishing.
#pragma once

#include "engine/ui/control.h"

// A run's summary: mode, number caught, a line per rarity in first-seen order and the summed
// value. Confirm hides and frees it.
class FishingSessionResultUI : public Control {
    OBJ_CLASS(FishingSessionResultUI, Control)

public:
    static constexpr const char* SCENE = "scene/fishing/fishing_session_result_ui";

    // Results are catch records; "rarity" and "value" count 0 when missing.
    void show_results(int64_t mode, const Array& results);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_confirm_pressed();
};

// The choice of AUTO or MANUAL, or cancel; each choice hides the panel.
class FishingModeSelector : public Control {
    OBJ_CLASS(FishingModeSelector, Control)

public:
    static constexpr const char* SCENE = "scene/fishing/fishing_mode_selector";

    void show_selector();
    void hide_selector();
    // The info line and the manual button: disabled while the cooldown is active.
    void update_info(bool cooldown_active, double remaining_seconds = 0.0);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void choose(int64_t mode);
    void on_cancel_pressed();
};
