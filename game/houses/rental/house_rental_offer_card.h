// One offer slot of the rental panel: the tenant's face, the asked class, the days and the
// rent, and a place for a house key. A free card takes a key dropped on it and asks for the
// rental; a card under contract is greyed, shows the let house and takes nothing.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/houses/rental/house_rental_contract_data.h"
#include "game/houses/rental/house_rental_offer_data.h"

class HouseRentalOfferCard : public PanelContainer {
    OBJ_CLASS(HouseRentalOfferCard, PanelContainer)

public:
    static const Color LOCKED_ACTION_MODULATE;

    // Shows the offer (the controller's own object); contract is the one locking it, or null.
    void apply_offer(const Ref<HouseRentalOfferData>& offer, bool is_locked,
                     const Ref<HouseRentalContractData>& contract = Ref<HouseRentalContractData>());
    const String& get_offer_id() const { return _offer_id; }
    const Ref<HouseRentalOfferData>& get_offer_data() const { return _offer_data; }
    bool is_locked() const { return _is_locked; }

    // Only a free card, and only a key button's data.
    bool _can_drop_data(Vector2 at_position, const Variant& data) override;
    // Puts the house on the offer and announces start_rental_requested.
    void _drop_data(Vector2 at_position, const Variant& data) override;

    static void bind_members(ClassBinder& b);

private:
    String _offer_id;
    Ref<HouseRentalOfferData> _offer_data;
    bool _is_locked = false;
};

// Builds a card with its parts, named name.
HouseRentalOfferCard* make_house_rental_offer_card(const String& name);
