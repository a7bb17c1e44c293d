// Stand-ins for the house rental's ports used by the rental runner: four owned houses, the
// applied house "HOUSE_A", a gold counter, recorded messages and saves, and an offer-cycle timer
// under a game logic whose clock stands at 256. Also the deterministic offer service, whose offer
// ids tell one refresh from the next.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "game/houses/rental/house_rental_deps.h"
#include "game/houses/rental/house_rental_offer_service.h"

// Offers "ROUND_<refresh>_SLOT_<i>" for each of the first three duration options: slot i asks for
// SLOT_SUB_CATEGORIES[i] at 100 x (i + 1) per cycle, cycles = days / 5 rounded, at least 1.
class DeterministicOfferService : public HouseRentalOfferService {
    OBJ_CLASS(DeterministicOfferService, HouseRentalOfferService)

public:
    static const char* const SLOT_TYPES[3];
    static const char* const SLOT_SUB_CATEGORIES[3];

    int64_t refresh_round = 0;

    std::vector<Ref<HouseRentalOfferData>> generate_offers(const Ref<HouseRentalConfig>& config) override;
    static void bind_members(ClassBinder& b);
};

class FakeInventory : public ItemInventoryAdapter {
    OBJ_CLASS(FakeInventory, ItemInventoryAdapter)

public:
    FakeInventory();
    // House items in ownership order: id, name, sub-category, price; image "<id>.png".
    std::vector<Ref<Item>> houses;

    Array get_owned_house_ids() const override;
    bool has_house(const String& house_id) const override;
    Ref<Item> get_house_item(const String& house_id) const override;
    static void bind_members(ClassBinder&) {}
};

class FakeAppliedHouseReader : public AppliedHouseAdapter {
    OBJ_CLASS(FakeAppliedHouseReader, AppliedHouseAdapter)

public:
    String current_house_id = "HOUSE_A";
    String get_current_house_id() const override { return current_house_id; }
    static void bind_members(ClassBinder&) {}
};

class FakeRewardSink : public RewardSinkAdapter {
    OBJ_CLASS(FakeRewardSink, RewardSinkAdapter)

public:
    int64_t total_gold = 0;
    void add_gold(int64_t amount) override { total_gold += amount; }
    static void bind_members(ClassBinder&) {}
};

class FakeFeedbackSink : public RentalFeedbackAdapter {
    OBJ_CLASS(FakeFeedbackSink, RentalFeedbackAdapter)

public:
    Array success_messages;
    Array error_messages;
    void show_success(const String& message) override { success_messages.push_back(message); }
    void show_error(const String& message) override { error_messages.push_back(message); }
    void show_confirm(const String&) override {}
    static void bind_members(ClassBinder&) {}
};

class FakeSaveAdapter : public RentalSaveAdapter {
    OBJ_CLASS(FakeSaveAdapter, RentalSaveAdapter)

public:
    int64_t save_count = 0;
    void request_save() override { ++save_count; }
    static void bind_members(ClassBinder&) {}
};

// The offer-cycle timer: game hours left in the cycle; its signals are never emitted here.
class FakeTimeDriver : public Node {
    OBJ_CLASS(FakeTimeDriver, Node)

public:
    double current_time = 5.0;
    FakeTimeDriver() { set_name("FakeTimeDriver"); }
    static void bind_members(ClassBinder& b);
};

// The time driver's parent, read as the game clock when a contract starts.
class FakeGameLogic : public Node {
    OBJ_CLASS(FakeGameLogic, Node)

public:
    static constexpr double START_CLOCK = 256.0;
    double last_update_time = START_CLOCK;
    FakeGameLogic() { set_name("FakeGameLogic"); }
    static void bind_members(ClassBinder& b);
};

// One set of fakes in one HouseRentalDeps; the game logic node owns the time driver.
struct HouseRentalFakes {
    Ref<HouseRentalDeps> deps;
    Ref<FakeInventory> inventory;
    Ref<FakeRewardSink> rewards;
    Ref<FakeFeedbackSink> feedback;
    Ref<FakeSaveAdapter> saves;
    std::unique_ptr<FakeGameLogic> game_logic;

    static HouseRentalFakes make();
};
