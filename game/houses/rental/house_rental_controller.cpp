/*
 * Runs the house rental: it keeps the offer slots and the running contracts, and tells the panel
 * about each change through a full state object. setup stores the dependencies and makes the first
 * offers; start_rental turns an offer into a contract, and the clock update settles it later. An
 * offer with a running contract keeps its slot through refreshes. The contract list decides
 * whether a house is rented, while the flag on the item slot is a copy for other readers.
 */
#include "game/houses/rental/house_rental_controller.h"

#include <algorithm>

#include "engine/core/translation.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/time_format_utils.h"

REGISTER_CLASS(HouseRentalController);

namespace {

constexpr double HOURS_PER_DAY = 24.0;

}  // namespace

// Only the two services are made here. Until setup supplies the dependencies and the
// configuration, can_run is false and the working methods return early.
HouseRentalController::HouseRentalController()
    : offer_service_(Ref<HouseRentalOfferService>::make()),
      contract_service_(Ref<HouseRentalContractService>::make()) {}

void HouseRentalController::setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config) {
    deps_ = deps;
    config_ = config;
    refresh_offers(false);
}

// Tests both that the dependency object exists and that it reports itself complete, so code behind
// this check uses its members directly.
bool HouseRentalController::can_run() const {
    return deps_.is_valid() && deps_->is_valid() && config_.is_valid() && offer_service_.is_valid();
}

// Merges a new batch into the slots by position. With three slots and a contract on the second,
// the result is new, old, new. An old slot beyond the batch's length survives only if it is
// contracted.
void HouseRentalController::refresh_offers(bool) {
    if (!can_run()) return;
    std::vector<Ref<HouseRentalOfferData>> batch = offer_service_->generate_offers(config_);
    if (offers_by_house_.empty()) {
        offers_by_house_ = std::move(batch);
    } else {
        std::vector<Ref<HouseRentalOfferData>> next;
        const size_t slots = std::max(offers_by_house_.size(), batch.size());
        for (size_t i = 0; i < slots; ++i) {
            if (i < offers_by_house_.size() && is_offer_contracted(offers_by_house_[i]->offer_id))
                next.push_back(offers_by_house_[i]);
            else if (i < batch.size())
                next.push_back(batch[i]);
        }
        offers_by_house_ = std::move(next);
    }
    announce_state();
    emit("offers_refreshed");
}

// Shows the reason and returns false, so each check in start_rental fits on one line. It uses the
// dependencies, so can_run must have passed.
bool HouseRentalController::refuse(const char* message) const {
    deps_->feedback_sink->show_error(message);
    return false;
}

// Checks from the offer to the house and stops at the first refusal, so the player sees one
// message. Nothing is stored or announced until all checks and the contract limit are passed.
bool HouseRentalController::start_rental(const String& offer_id) {
    if (!can_run()) return false;
    if (is_offer_contracted(offer_id)) return refuse("HOUSE_RENTAL_CONTRACT_RENTING");
    Ref<HouseRentalOfferData> offer = find_offer(offer_id);
    if (offer.is_null()) return refuse("HOUSE_RENTAL_QUOTE_EXPIRED");
    // The house is read from the offer itself, so it must have been set there before this call.
    const String house_id = offer->house_id;
    if (house_id.empty()) return refuse("HOUSE_RENTAL_DRAG_HOUSE_FIRST");
    if (!deps_->inventory_reader->has_house(house_id)) return refuse("HOUSE_RENTAL_HOUSE_NOT_OWNED");
    if (is_house_rented(house_id)) return refuse("HOUSE_RENTAL_RENTING");
    // The house must be of the sub-category the offer asks for; empty info is refused as well,
    // even if the offer's sub-category is empty too.
    const Dictionary info = offer_service_->build_house_info(house_id, deps_->inventory_reader);
    if (info.get("sub_category_id", "").to_string() != offer->house_sub_category || info.empty())
        return refuse("HOUSE_RENTAL_NOT_MEET_QUOTE");
    if (house_id == deps_->applied_house_reader->get_current_house_id())
        return refuse("HOUSE_RENTAL_IN_USE_CANNOT_RENT");
    if (is_house_to_company(house_id)) return refuse("HOUSE_RENTAL_IN_BUSINESS");

    Ref<HouseRentalContractData> contract = contract_service_->create_contract(offer, info, current_clock());
    // At the limit the contract just made is simply let go; no list, flag or signal has been
    // touched yet.
    if (active_contract_.size() >= MAX_ACTIVE_CONTRACTS) {
        Logger::warn("同时只能出租3套房屋");
        return false;
    }
    active_contract_.push_back(contract);
    // The new state is already right although the item flag is set only afterwards, because
    // get_panel_state finds rented houses through the contract list.
    announce_state();
    emit("rental_started", contract);
    set_rental_flag(house_id, true);
    deps_->feedback_sink->show_success("HOUSE_RENTAL_RENTED_NO_CANCEL");
    return true;
}

void HouseRentalController::handle_cycle_update() { refresh_offers(false); }

// Settles every contract that is due at the given time, then refills just the slots those
// contracts had locked. When none has ended, no state is announced, so frequent calls do not
// rebuild the panel.
void HouseRentalController::handle_contract_time_update(double current_game_time) {
    if (!can_run()) return;
    std::vector<String> ended;
    for (size_t i = 0; i < active_contract_.size();) {
        Ref<HouseRentalContractData> contract = active_contract_[i];
        const Dictionary result = contract_service_->settle(contract, current_game_time);
        if (!result.get("did_settle").to_bool()) {
            // Moves on only past contracts that stay. After an erase the next one slides into the
            // same index: with two due contracts at 0 and 1, the second is settled at 0 as well.
            ++i;
            continue;
        }
        const int64_t gold = result.get("gold").to_int();
        // A contract without gold skips the payment and rental_settled, but still reports
        // rental_finished below.
        if (gold > 0) {
            deps_->reward_sink->add_gold(gold);
            emit("rental_settled", contract->house_id, gold, contract->completed_cycles, contract->total_cycles);
        }
        deps_->feedback_sink->show_success(format(tr(RENT_RECEIVED), gold));
        emit("rental_finished", contract->house_id, contract->accumulated_gold);
        // The house may have left the inventory during the contract; then there is no flag to
        // clear.
        if (deps_->inventory_reader->has_house(contract->house_id)) set_rental_flag(contract->house_id, false);
        // Remembered because the contract is erased next, and the offer's slot is looked up by
        // this id after the loop.
        ended.push_back(contract->offer_id);
        active_contract_.erase(active_contract_.begin() + std::ptrdiff_t(i));
    }
    if (ended.empty()) return;
    // A freed slot gets its offer at once instead of waiting for the next cycle. Offers of other
    // slots stay: if only the second of three ended, only the second is taken from the batch.
    std::vector<Ref<HouseRentalOfferData>> batch = offer_service_->generate_offers(config_);
    for (size_t i = 0; i < offers_by_house_.size() && i < batch.size(); ++i)
        if (std::find(ended.begin(), ended.end(), offers_by_house_[i]->offer_id) != ended.end())
            offers_by_house_[i] = batch[i];
    announce_state();
}

// Collects a new snapshot on each call. Without valid dependencies the list of available houses
// stays empty, but offers and contracts are still filled in.
Ref<HouseRentalPanelState> HouseRentalController::get_panel_state() const {
    Ref<HouseRentalPanelState> state = Ref<HouseRentalPanelState>::make();
    if (deps_.is_valid() && deps_->is_valid()) {
        const String applied = deps_->applied_house_reader->get_current_house_id();
        for (const Variant& id : deps_->inventory_reader->get_owned_house_ids()) {
            const String house_id = id.to_string();
            // Offers for letting only what start_rental would not refuse for its use: not the
            // home, not already let and not taken by a company.
            if (house_id == applied || is_house_rented(house_id) || is_house_to_company(house_id)) continue;
            state->available_houses.push_back(offer_service_->build_house_info(house_id, deps_->inventory_reader));
        }
    }
    state->offers = offers_by_house_;
    state->active_contract = active_contract_;
    state->active_offer_by_contract = get_active_offer_by_contract();
    for (const Ref<HouseRentalContractData>& contract : active_contract_)
        state->contract_by_offer_id[contract->offer_id] = Variant(contract);
    Node* timer = time_driver();
    // The result is in clock units, as the configuration gives it: a current_time of 12 becomes 12
    // / 24 * 360 = 180. Without a timer the full cycle length is shown.
    if (timer && timer->has_property("current_time"))
        state->cycle_remaining_days =
            timer->get("current_time").to_float() / HOURS_PER_DAY * TimeFormatUtils::sec_per_day;
    else if (config_.is_valid())
        state->cycle_remaining_days = config_->get_refresh_cycle_seconds();
    return state;
}

// Marks all offers free first and then the contracted ones locked; the other order would unlock
// them again. A contract whose offer is no longer listed still gets its entry.
Dictionary HouseRentalController::get_active_offer_by_contract() const {
    Dictionary locked;
    for (const Ref<HouseRentalOfferData>& offer : offers_by_house_) locked[offer->offer_id] = false;
    for (const Ref<HouseRentalContractData>& contract : active_contract_) locked[contract->offer_id] = true;
    return locked;
}

bool HouseRentalController::is_house_rented(const String& house_id) const {
    return std::any_of(active_contract_.begin(), active_contract_.end(),
                       [&](const Ref<HouseRentalContractData>& c) { return c->house_id == house_id; });
}

// Reads a flag on the item slot that other code sets; an empty id, no item manager or no slot
// counts as not taken.
bool HouseRentalController::is_house_to_company(const String& house_id) const {
    ItemManager* items = ItemManager::get();
    if (house_id.empty() || !items) return false;
    Ref<ItemSlot> slot = items->get_item_slot_without_properties(house_id);
    return slot.is_valid() && slot->custom_properties.get(IS_UFRC, false).to_bool();
}

Dictionary HouseRentalController::export_state() const {
    Array offers, contracts;
    for (const Ref<HouseRentalOfferData>& offer : offers_by_house_) offers.push_back(offer->to_dict());
    for (const Ref<HouseRentalContractData>& contract : active_contract_) contracts.push_back(contract->to_dict());
    return Dictionary{{"offers_by_house", offers}, {"active_contract", contracts}};
}

// Replaces both lists, so nothing from before the load remains. A record of the wrong type or one
// that from_dict rejects is skipped and the rest still load.
void HouseRentalController::import_state(const Dictionary& data) {
    offers_by_house_.clear();
    active_contract_.clear();
    // A record that does not read is dropped; the load's warning names it.
    const auto records = [&](const char* key) {
        // A missing key reads as an empty list and not as a wrong type, so such a state loads with
        // no entries.
        const Variant list = data.get(key, Array());
        if (!SavingManager::expect_type(list, Variant::ARRAY, "HouseRentalFeatureRoot.state", key)) return Array();
        return list.as_array();
    };
    for (const Variant& record : records("offers_by_house")) {
        if (!SavingManager::expect_type(record, Variant::DICTIONARY, "HouseRentalFeatureRoot.state", "offers_by_house"))
            continue;
        if (Ref<HouseRentalOfferData> offer = HouseRentalOfferData::from_dict(record.as_dict()); offer.is_valid())
            offers_by_house_.push_back(offer);
    }
    for (const Variant& record : records("active_contract")) {
        if (!SavingManager::expect_type(record, Variant::DICTIONARY, "HouseRentalFeatureRoot.state", "active_contract"))
            continue;
        if (Ref<HouseRentalContractData> c = HouseRentalContractData::from_dict(record.as_dict()); c.is_valid())
            active_contract_.push_back(c);
    }
    // Announced once, after both lists are filled, so listeners never see offers without their
    // contracts.
    announce_state();
}

void HouseRentalController::debug_force_refresh_offers() { refresh_offers(false); }

// Runs at least one cycle, even for 0 or a negative count. It only renews offers; the clock does
// not move and no contract is settled.
void HouseRentalController::debug_advance_cycle(int64_t count) {
    for (int64_t i = 0; i < std::max<int64_t>(1, count); ++i) handle_cycle_update();
}

// Ends all contracts without paying. The flags go first, since the list supplies the house ids,
// and the refresh comes last, when no slot is locked any more and each can be renewed.
void HouseRentalController::debug_clear_contract() {
    for (const Ref<HouseRentalContractData>& contract : active_contract_) set_rental_flag(contract->house_id, false);
    active_contract_.clear();
    refresh_offers(false);
}

bool HouseRentalController::is_offer_contracted(const String& offer_id) const {
    return std::any_of(active_contract_.begin(), active_contract_.end(),
                       [&](const Ref<HouseRentalContractData>& c) { return c->offer_id == offer_id; });
}

// Null when the offer has been replaced since the panel showed it, which start_rental reports as
// an expired quote.
Ref<HouseRentalOfferData> HouseRentalController::find_offer(const String& offer_id) const {
    for (const Ref<HouseRentalOfferData>& offer : offers_by_house_)
        if (offer->offer_id == offer_id) return offer;
    return Ref<HouseRentalOfferData>();
}

Node* HouseRentalController::time_driver() const { return deps_.is_valid() ? deps_->time_driver.get() : nullptr; }

// Gives the start time of a contract, which is later compared with the time passed to
// handle_contract_time_update, so both must come from the same clock. The parent's
// last_update_time is preferred, then the timer's own current_time; without a timer it is 0.
double HouseRentalController::current_clock() const {
    Node* timer = time_driver();
    if (!timer) return 0.0;
    Node* logic = timer->get_parent();
    if (logic && logic->has_property("last_update_time")) return logic->get("last_update_time").to_float();
    return timer->get("current_time").to_float();
}

// Does nothing when there is no item manager or the house has no slot; the contract list still
// holds the truth.
void HouseRentalController::set_rental_flag(const String& house_id, bool rented) {
    ItemManager* items = ItemManager::get();
    Ref<ItemSlot> slot = items ? items->get_item_slot_without_properties(house_id) : Ref<ItemSlot>();
    if (slot.is_valid()) slot->custom_properties[IS_RENTAL] = rented;
}

void HouseRentalController::announce_state() { emit("state_changed", get_panel_state()); }

void HouseRentalController::bind_members(ClassBinder& b) {
    b.method("refresh_offers", &HouseRentalController::refresh_offers);
    b.method("start_rental", &HouseRentalController::start_rental);
    b.method("handle_cycle_update", &HouseRentalController::handle_cycle_update);
    b.method("handle_contract_time_update", &HouseRentalController::handle_contract_time_update);
    b.method("get_panel_state", &HouseRentalController::get_panel_state);
    b.method("get_active_offer_by_contract", &HouseRentalController::get_active_offer_by_contract);
    b.method("is_house_rented", &HouseRentalController::is_house_rented);
    b.method("is_house_to_company", &HouseRentalController::is_house_to_company);
    b.method("export_state", &HouseRentalController::export_state);
    b.method("import_state", &HouseRentalController::import_state);
    b.method("debug_force_refresh_offers", &HouseRentalController::debug_force_refresh_offers);
    b.method("debug_advance_cycle", &HouseRentalController::debug_advance_cycle);
    b.method("debug_clear_contract", &HouseRentalController::debug_clear_contract);
    b.signal("state_changed");
    b.signal("offers_refreshed");
    b.signal("rental_started");
    b.signal("rental_settled");
    b.signal("rental_finished");
}
