// The house rental's test bench: a content root with a few houses, a standalone inventory, fake
// ports that record what the rules ask of them, and a fake clock (game logic stand-in with the
// offer-cycle timer as its child).
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "game/houses/rental/house_rental_controller.h"
#include "game/houses/rental/house_rental_debug_service.h"
#include "game/houses/room_background_map.h"
#include "game/items/item_manager.h"
#include "game/simulation/timers/update_time_data.h"

#include "tests/game/items/item_fixture.h"

// Stands in for game logic: the clock the controller reads and the signal it follows.
class RentalTestClock : public Node {
    OBJ_CLASS(RentalTestClock, Node)

public:
    double last_update_time = 0.0;
    // The time is stored before the signal goes out, so a listener that reads `last_update_time`
    // while handling it already sees the new value.
    void set_time(double t) {
        last_update_time = t;
        emit("on_game_time_changed", t);
    }
    // The signal name has to stay the same as the one `set_time` emits, and the property makes the
    // time readable by name as well as through the C++ field.
    static void bind_members(ClassBinder& b) {
        b.property("last_update_time", &RentalTestClock::last_update_time);
        b.signal("on_game_time_changed");
    }
};

// Answers with whatever the test last wrote to `current`, so a test can change the lived-in house
// between two calls.
class RentalTestApplied : public AppliedHouseAdapter {
    OBJ_CLASS(RentalTestApplied, AppliedHouseAdapter)

public:
    String current;
    String get_current_house_id() const override { return current; }
};

// Keeps every payment as its own entry, so a test can check how many payments came and in which
// order, not just their sum.
class RentalTestRewards : public RewardSinkAdapter {
    OBJ_CLASS(RentalTestRewards, RewardSinkAdapter)

public:
    std::vector<int64_t> paid;
    void add_gold(int64_t amount) override { paid.push_back(amount); }
};

// Both kinds of message go into one list, and the prefix tells them apart, so the order between a
// success and an error stays visible.
class RentalTestFeedback : public RentalFeedbackAdapter {
    OBJ_CLASS(RentalTestFeedback, RentalFeedbackAdapter)

public:
    // "ok: <message>" and "error: <message>", in order.
    std::vector<String> shown;
    void show_success(const String& m) override { shown.push_back("ok: " + m); }
    void show_error(const String& m) override { shown.push_back("error: " + m); }
};

// Counts the requests and writes nothing to disk.
class RentalTestSave : public RentalSaveAdapter {
    OBJ_CLASS(RentalTestSave, RentalSaveAdapter)

public:
    int requests = 0;
    void request_save() override { ++requests; }
};

// Offers of fixed classes, one per duration, so a test knows what each slot asks for. Each
// batch is new objects; `batches` counts them.
class RentalFixedOffers : public HouseRentalOfferService {
    OBJ_CLASS(RentalFixedOffers, HouseRentalOfferService)

public:
    // Read with a wrapping index: slots 0 and 1 ask for 出租房, slot 2 for 庄园, and a fourth duration
    // would start again at 出租房. The list must not be emptied, since its size is the divisor.
    std::vector<String> sub_categories = {"出租房", "出租房", "庄园"};
    int batches = 0;
    std::vector<Ref<HouseRentalOfferData>> generate_offers(const Ref<HouseRentalConfig>& config) override {
        ++batches;
        std::vector<Ref<HouseRentalOfferData>> offers;
        // The number of offers follows the config: one for each duration option, in the same
        // order.
        const Array days = config->get_duration_options();
        for (size_t i = 0; i < days.size(); ++i) {
            Ref<HouseRentalOfferData> o = Ref<HouseRentalOfferData>::make();
            o->house_sub_category = sub_categories[i % sub_categories.size()];
            o->house_type = "TYPE_" + o->house_sub_category;
            o->duration_days = days[i].to_int();
            // The id joins type and days, for example TYPE_出租房_10. It repeats from batch to batch,
            // so a new batch shows in `batches` or in the object itself, not in the id.
            o->offer_id = o->house_type + "_" + std::to_string(o->duration_days);
            // Whole division: 10 days give 2 cycles, 12 days also give 2, and fewer than 5 give 0.
            o->cycles = o->duration_days / 5;
            o->rent_per_cycle = 100;
            // The slot number plus one is added on top of rent times cycles, so the total differs
            // from a recomputed one. Ten days in slot 1 give 100 * 2 + 2 = 202.
            o->estimated_total_rent = 100 * o->cycles + int64_t(i) + 1;
            offers.push_back(o);
        }
        return offers;
    }
};

// Fresh for each test. The rules run against `deps`, whose ports are the recording fakes below; a
// test moves `clock` or `timer`, calls a controller and then reads the fakes and `items`.
class RentalBench : public ::testing::Test {
protected:
    RentalBench() : root("rental") {
        // Four houses of 出租房 are enough to fill both such slots of the fixed offers and leave
        // spares. APT and LIGHT have classes that the fixed offers do not ask for, so they serve
        // as wrong houses.
        for (const auto& [id, sub] : std::vector<std::pair<const char*, const char*>>{{"H1", "出租房"},
                                                                                     {"H2", "出租房"},
                                                                                     {"H3", "出租房"},
                                                                                     {"H4", "出租房"},
                                                                                     {"APT", "高级公寓"},
                                                                                     {"MANOR", "庄园"},
                                                                                     {"LIGHT", "灯塔"}})
            root.item(String("resource/items_data/items/") + id, id,
                      String(R"("category_id": "房型", "display_name": ")") + id + R"(_NAME", "sub_category_id": ")" +
                          sub + R"(", "image": "resource/house_ui/)" + id + R"(.png")");
        // Written without the house fields, as an item that is not given the 房型 category.
        root.item("resource/items_data/items/G1", "G1");
        // H1 is the one house with a translated name; the other display names have no entry in
        // this table.
        TranslationServer::get()->load_csv_text(
            "key,zh,en\nHOUSE_RENTAL_CONTRACT_RENT_RECEIVED,got %s,got %s\nH1_NAME,Flat one,Flat one\n"
            "HOUSE_RENT_REFRESH_TIME,next %s,next %s\n",
            "rental test");
        items = std::make_unique<ItemManager>();
        clock = std::make_unique<RentalTestClock>();
        // The bench keeps a plain pointer and hands the node to the clock as a child, while `deps`
        // holds it weakly. Use `timer` only while `clock` is alive.
        timer = new UpdateTimeData();
        timer->set_name("house_rental_update_time1");
        timer->update_time = 120;
        timer->set_current_time(120);
        clock->add_child(timer);
        deps = Ref<HouseRentalDeps>::make();
        deps->inventory_reader = Ref<ItemInventoryAdapter>::make();
        deps->applied_house_reader = applied;
        deps->reward_sink = rewards;
        deps->feedback_sink = feedback;
        deps->save_adapter = saves;
        deps->time_driver = WeakRef<Node>(timer);
        // Restarts the random sequence at the same point for every test, so draws do not depend on
        // which tests ran before.
        Random::seed(7);
    }

    // Holds one unit of each id, as a slot of its own.
    void hold(std::initializer_list<const char*> ids, const Dictionary& properties = Dictionary()) {
        // The slot index is the current slot count, so repeated ids get separate slots instead of
        // one stack of two. Each slot gets its own copy of the properties, so a flag set on one
        // does not show up on the others.
        for (const char* id : ids)
            items->add_item_slot(Ref<ItemSlot>::make(id, 1, int64_t(items->item_slots.size()), properties.duplicate()));
    }
    // A controller over the bench's ports with fixed offers (or the real service).
    Ref<HouseRentalController> controller(bool fixed = true, const Array& days = Array()) {
        // Controllers made from one bench share `deps` and `fixed_offers`, so payments, messages,
        // save requests and `batches` add up across them.
        Ref<HouseRentalController> c = Ref<HouseRentalController>::make();
        // The service goes in before `setup`, so offers made during set-up already come from it.
        if (fixed) c->set_offer_service(fixed_offers);
        Ref<HouseRentalConfig> config = Ref<HouseRentalConfig>::make();
        // Without days the config keeps its own default durations.
        if (!days.empty()) config->duration_options = days;
        c->setup(deps, config);
        return c;
    }
    // Drops a house on slot i and asks for the rental.
    bool rent(const Ref<HouseRentalController>& c, size_t slot, const String& house) {
        // Writes the house straight into the offer, which leaves the judging to `start_rental`.
        // The slot must exist, as `at` throws otherwise. Offers with equal type and days share an
        // id, so use different durations when a particular slot matters.
        c->get_offers().at(slot)->house_id = house;
        return c->start_rental(c->get_offers().at(slot)->offer_id);
    }
    // An empty result has two causes: no matching slot was found, or the slot has no rental flag.
    // A test that needs to tell them apart has to check the slot itself.
    Variant rental_flag(const String& id) const {
        Ref<ItemSlot> slot = items->get_item_slot_without_properties(id);
        return slot.is_valid() ? slot->custom_properties.get(HouseRentalController::IS_RENTAL, Variant()) : Variant();
    }

    // Declared first and therefore destroyed last, so the content root outlives the item manager
    // and the clock.
    ItemContentRoot root;
    std::unique_ptr<ItemManager> items;
    std::unique_ptr<RentalTestClock> clock;
    UpdateTimeData* timer = nullptr;
    // The fakes are created by their initialisers, before the constructor body runs, which is why
    // the body can already put them into `deps`.
    Ref<RentalTestApplied> applied = Ref<RentalTestApplied>::make();
    Ref<RentalTestRewards> rewards = Ref<RentalTestRewards>::make();
    Ref<RentalTestFeedback> feedback = Ref<RentalTestFeedback>::make();
    Ref<RentalTestSave> saves = Ref<RentalTestSave>::make();
    Ref<RentalFixedOffers> fixed_offers = Ref<RentalFixedOffers>::make();
    Ref<HouseRentalDeps> deps;
};
