// Fills the rental panel from a snapshot: the offer cards slot by slot (hidden past the last
// offer), the key list with its empty note and scroll bar, and the countdown to the next offer
// cycle. A plain object; the panel owns one.
#pragma once

#include "game/houses/rental/house_rental_panel_state.h"

class HouseRentalPanel;

class HouseRentalPanelPresenter : public RefCounted {
    OBJ_CLASS(HouseRentalPanelPresenter, RefCounted)

public:
    // The panel's offer cards, slot 1 first.
    static constexpr const char* CARD_NAMES[] = {"OfferCard1", "OfferCard2", "OfferCard3"};
    // The separate scroll bar shows from this many houses on.
    static constexpr size_t SCROLL_BAR_MIN_HOUSES = 3;

    void render(HouseRentalPanel* panel, const Ref<HouseRentalPanelState>& state);

    static void bind_members(ClassBinder&) {}

private:
    // The houses the key list shows, so a render with the same houses keeps the keys in place.
    Array shown_houses_;
    bool has_shown_ = false;
};
