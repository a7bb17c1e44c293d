/*
 * Copies a snapshot into the panel's parts, which it finds by "%" name, skipping those that are
 * absent. Cards and countdown are refreshed on each render, but the key list is rebuilt just when
 * its houses differ from the last ones shown. That memory belongs to the presenter and not to the
 * panel it is given, so one presenter should serve one panel.
 */
#include "game/houses/rental/house_rental_panel_presenter.h"

#include "engine/core/translation.h"
#include "engine/ui/label.h"
#include "game/houses/rental/house_rental_offer_card.h"
#include "game/houses/rental/house_rental_panel.h"
#include "game/simulation/utils/time_format_utils.h"

REGISTER_CLASS(HouseRentalPanelPresenter);

void HouseRentalPanelPresenter::render(HouseRentalPanel* panel, const Ref<HouseRentalPanelState>& state) {
    if (!panel || state.is_null()) return;
    for (size_t i = 0; i < std::size(CARD_NAMES); ++i) {
        auto* card = panel->get_node_as<HouseRentalOfferCard>(String("%") + CARD_NAMES[i]);
        if (!card) continue;
        // With two offers the third card has index 2, which is not below the size of 2, so it is
        // hidden before offers[2] could be read.
        if (i >= state->offers.size()) {
            card->hide();
            continue;
        }
        const Ref<HouseRentalOfferData>& offer = state->offers[i];
        card->show();
        card->apply_offer(offer, state->active_offer_by_contract.get(offer->offer_id, false).to_bool(),
                          state->contract_for(offer->offer_id));
    }

    // The flag makes the first render rebuild even for an empty list, which would otherwise equal
    // the empty shown_houses_ and leave the box untouched.
    if (!has_shown_ || !(shown_houses_ == state->available_houses)) {
        panel->rebuild_house_buttons(state->available_houses);
        shown_houses_ = state->available_houses;
        has_shown_ = true;
    }
    const size_t houses = state->available_houses.size();
    if (auto* empty = panel->get_node_as<Control>("%EmptyLabel")) empty->set_visible(houses == 0);
    if (auto* bar = panel->get_node_as<Control>("%HouseButtonScroll")) bar->set_visible(houses >= SCROLL_BAR_MIN_HOUSES);

    if (auto* countdown = panel->get_node_as<Label>("%RemainTimeLabel"))
        countdown->set_text(
            format(tr("HOUSE_RENT_REFRESH_TIME"), TimeFormatUtils::convert_to_countdown(state->cycle_remaining_days)));
}
