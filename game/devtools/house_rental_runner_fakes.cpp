#include "game/devtools/house_rental_runner_fakes.h"

#include <algorithm>
#include <cmath>

#include "game/items/item.h"
#include "game/items/item_properties.h"

REGISTER_CLASS(DeterministicOfferService);
REGISTER_CLASS(FakeInventory);
REGISTER_CLASS(FakeAppliedHouseReader);
REGISTER_CLASS(FakeRewardSink);
REGISTER_CLASS(FakeFeedbackSink);
REGISTER_CLASS(FakeSaveAdapter);
REGISTER_CLASS(FakeTimeDriver);
REGISTER_CLASS(FakeGameLogic);

const char* const DeterministicOfferService::SLOT_TYPES[3] = {
    "INVENTORY_SUBCATEGORY_HOUSE_RENTAL", "INVENTORY_SUBCATEGORY_HOUSE_COMMERCIAL", "INVENTORY_SUBCATEGORY_HOUSE_VILLA"};
const char* const DeterministicOfferService::SLOT_SUB_CATEGORIES[3] = {"出租房", "商业用房", "别墅"};

std::vector<Ref<HouseRentalOfferData>> DeterministicOfferService::generate_offers(const Ref<HouseRentalConfig>& config) {
    ++refresh_round;
    std::vector<Ref<HouseRentalOfferData>> offers;
    if (config.is_null()) return offers;
    const Array options = config->get_duration_options();
    for (size_t i = 0; i < options.size() && i < std::size(SLOT_TYPES); ++i) {
        Ref<HouseRentalOfferData> offer = Ref<HouseRentalOfferData>::make();
        offer->offer_id = format("ROUND_%d_SLOT_%d", refresh_round, int64_t(i));
        offer->house_type = SLOT_TYPES[i];
        offer->house_sub_category = SLOT_SUB_CATEGORIES[i];
        offer->duration_days = options[i].to_int();
        offer->cycles = std::max<int64_t>(1, std::llround(double(offer->duration_days) / 5.0));
        offer->rent_per_cycle = 100 * int64_t(i + 1);
        offer->estimated_total_rent = offer->rent_per_cycle * offer->cycles;
        offers.push_back(offer);
    }
    return offers;
}

void DeterministicOfferService::bind_members(ClassBinder& b) {
    b.property("refresh_round", &DeterministicOfferService::refresh_round);
}

namespace {

Ref<Item> house_item(const char* id, const char* name, const char* sub_category, int64_t price) {
    Ref<Item> item = Ref<Item>::make();
    item->id = id;
    item->set_display_name(name);
    item->category_id = "房型";
    item->sub_category_id = sub_category;
    item->image = String(id) + ".png";
    item->properties = Ref<ItemProperties>::make();
    item->properties->price = price;
    return item;
}

}  // namespace

FakeInventory::FakeInventory()
    : houses{house_item("HOUSE_A", "出租房 A", "出租房", 1000), house_item("HOUSE_B", "商业住房 B", "商业用房", 6000),
             house_item("HOUSE_C", "别墅 C", "别墅", 20000), house_item("HOUSE_D", "出租房 D", "出租房", 1200)} {}

Array FakeInventory::get_owned_house_ids() const {
    Array ids;
    for (const Ref<Item>& house : houses) ids.push_back(house->id);
    return ids;
}

bool FakeInventory::has_house(const String& house_id) const { return get_house_item(house_id).is_valid(); }

Ref<Item> FakeInventory::get_house_item(const String& house_id) const {
    for (const Ref<Item>& house : houses)
        if (house->id == house_id) return house;
    return Ref<Item>();
}

void FakeTimeDriver::bind_members(ClassBinder& b) {
    b.property("current_time", &FakeTimeDriver::current_time);
    b.signal("update_event");
    b.signal("update_time_ui");
}

void FakeGameLogic::bind_members(ClassBinder& b) { b.property("last_update_time", &FakeGameLogic::last_update_time); }

HouseRentalFakes HouseRentalFakes::make() {
    HouseRentalFakes fakes;
    fakes.inventory = Ref<FakeInventory>::make();
    fakes.rewards = Ref<FakeRewardSink>::make();
    fakes.feedback = Ref<FakeFeedbackSink>::make();
    fakes.saves = Ref<FakeSaveAdapter>::make();
    fakes.game_logic = std::make_unique<FakeGameLogic>();
    auto* timer = new FakeTimeDriver();
    fakes.game_logic->add_child(timer);
    fakes.deps = Ref<HouseRentalDeps>::make();
    fakes.deps->inventory_reader = fakes.inventory;
    fakes.deps->applied_house_reader = Ref<FakeAppliedHouseReader>::make();
    fakes.deps->reward_sink = fakes.rewards;
    fakes.deps->feedback_sink = fakes.feedback;
    fakes.deps->save_adapter = fakes.saves;
    fakes.deps->time_driver = WeakRef<Node>(timer);
    return fakes;
}
