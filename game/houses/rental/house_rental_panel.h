// The rental panel: three offer cards, the keys of the houses the player may let (a scrolled
// list with a scroll bar of its own beside it), the countdown to the next offer cycle and a
// close button. It shows snapshots and passes a card's request on; the rules live in the
// controller of the feature root.
#pragma once

#include "engine/ui/control.h"
#include "game/houses/rental/house_rental_panel_presenter.h"

class HouseRentalPanel : public Control {
    OBJ_CLASS(HouseRentalPanel, Control)

public:
    static constexpr const char* KEY_BUTTON_SCENE = "scene/house_rental/house_rental_key_button";

    HouseRentalPanel();

    // Hands the panel and the snapshot to the presenter.
    void render(const Ref<HouseRentalPanelState>& state);
    // Frees every key and adds one per house info, in order.
    void rebuild_house_buttons(const Array& houses);
    // The separate bar follows the list's own bar at value v.
    void sync_scroll_bar(double v);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void _on_close_pressed();
    void _on_card_start_rental_requested(const String& offer_id);
    void _on_list_scrolled(double value);
    void _on_list_range_changed();
    void _on_scroll_bar_moved(double value);

    Ref<HouseRentalPanelPresenter> presenter_;
};

// Builds the panel with its parts.
HouseRentalPanel* make_house_rental_panel();
