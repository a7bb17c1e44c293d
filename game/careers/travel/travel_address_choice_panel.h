// A destination panel of the travel menu: the destinations of one price level on its buttons.
// Pressing one works out the trip's final cost (the job perk travel_cost_reduce lowers it, a
// companion doubles it), refuses when the player cannot pay, and otherwise registers the trip's
// event with its travel context and opens the "TravelBag" bag; the gold goes later, on the
// event's reward.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/simulation/event_data.h"

class TravelAddressChoicePanel : public PanelContainer {
    OBJ_CLASS(TravelAddressChoicePanel, PanelContainer)

public:
    static constexpr const char* BAG = "TravelBag";
    static constexpr int BUTTONS = 4;

    // The event every button of the panel starts: the first destination's bind_event.
    Ref<EventData> travel_event;

    TravelAddressChoicePanel();

    // Binds the i-th destination to the i-th button of ButtonParent; a list longer than the
    // buttons binds none. Unbound buttons keep their text and stay disabled.
    void register_buttons(const Array& destinations);
    // The press of a destination button, given {"travel": path}.
    void checkdo_valid_travel(const Dictionary& context);
    // The price of the trip: cost, lowered by the job perk, doubled with a companion.
    static int64_t final_cost(int64_t cost, const Dictionary& job_context, bool with_companion);

    static void bind_members(ClassBinder& b);
};
