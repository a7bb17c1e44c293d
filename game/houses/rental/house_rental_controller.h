// The rules of the house rental: the offer slots, the running contracts, starting a rental on
// an offer, settling contracts on the game clock and the saved state. A plain object driven
// through its ports, so it runs without any scene node (tests hand it fakes and a fake clock).
//
//     controller->setup(deps, config);           // the first offers
//     controller->start_rental(offer_id);        // after a house was dropped on the offer
//     controller->handle_contract_time_update(clock);  // on every change of the game clock
//
// Refresh, cycle update and settlement do nothing until setup had valid ports and a
// configuration; the other operations are for after setup.
#pragma once

#include <vector>

#include "game/houses/rental/house_rental_config.h"
#include "game/houses/rental/house_rental_contract_service.h"
#include "game/houses/rental/house_rental_deps.h"
#include "game/houses/rental/house_rental_offer_service.h"
#include "game/houses/rental/house_rental_panel_state.h"

class HouseRentalController : public RefCounted {
    OBJ_CLASS(HouseRentalController, RefCounted)

public:
    // At most this many contracts run at once.
    static constexpr size_t MAX_ACTIVE_CONTRACTS = 3;
    // The item-slot property that tells other features a house is let (written only here).
    static constexpr const char* IS_RENTAL = "is_rental";
    // The item-slot property of the company's key.
    static constexpr const char* IS_UFRC = "is_ufrc";
    // Toast of a paid contract, with the gold in its placeholder.
    static constexpr const char* RENT_RECEIVED = "HOUSE_RENTAL_CONTRACT_RENT_RECEIVED";

    HouseRentalController();

    // Keeps both, then the first refresh.
    void setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config);
    // One refresh of the slots: contracted offers stay, the others take a fresh batch's offer at
    // their index. The argument has no effect.
    virtual void refresh_offers(bool should_save = true);
    // Starts a contract on the offer with the house dropped on it; false (with an error toast,
    // or only a log line at the contract limit) when refused.
    bool start_rental(const String& offer_id);
    // One offer cycle passed: a refresh.
    void handle_cycle_update();
    // Pays and ends every contract due at this clock value, in signing order; their slots get
    // fresh offers.
    void handle_contract_time_update(double current_game_time);

    Ref<HouseRentalPanelState> get_panel_state() const;
    Dictionary get_active_offer_by_contract() const;
    bool is_house_rented(const String& house_id) const;
    // The house's first inventory slot is the company's key.
    bool is_house_to_company(const String& house_id) const;

    // {"offers_by_house": offer records in slot order, "active_contract": contract records}.
    Dictionary export_state() const;
    // Replaces both lists (missing keys give empty lists); settles nothing, flags nothing.
    void import_state(const Dictionary& data);

    void debug_force_refresh_offers();
    // max(1, count) cycle updates.
    void debug_advance_cycle(int64_t count = 1);
    // Ends every contract without pay (their houses' is_rental cleared), then a refresh.
    void debug_clear_contract();

    const std::vector<Ref<HouseRentalOfferData>>& get_offers() const { return offers_by_house_; }
    const std::vector<Ref<HouseRentalContractData>>& get_active_contracts() const { return active_contract_; }
    const Ref<HouseRentalOfferService>& get_offer_service() const { return offer_service_; }
    void set_offer_service(const Ref<HouseRentalOfferService>& service) { offer_service_ = service; }

    static void bind_members(ClassBinder& b);

private:
    bool can_run() const;
    bool is_offer_contracted(const String& offer_id) const;
    Ref<HouseRentalOfferData> find_offer(const String& offer_id) const;
    Node* time_driver() const;
    // Game logic's clock; the timer's remaining hours when its parent has no clock.
    double current_clock() const;
    // Writes is_rental on the house's first inventory slot (none without an inventory or slot).
    static void set_rental_flag(const String& house_id, bool rented);
    bool refuse(const char* message) const;
    void announce_state();

    Ref<HouseRentalDeps> deps_;
    Ref<HouseRentalConfig> config_;
    Ref<HouseRentalOfferService> offer_service_;
    Ref<HouseRentalContractService> contract_service_;
    // Slot i is index i.
    std::vector<Ref<HouseRentalOfferData>> offers_by_house_;
    // In signing order.
    std::vector<Ref<HouseRentalContractData>> active_contract_;
};
