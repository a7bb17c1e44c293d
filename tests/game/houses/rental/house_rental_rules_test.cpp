/*
 * Checks the rental rules on the offer service and the controller, with no panel involved: how
 * offers are drawn, when a rental is refused or started, how it is paid, and what is exported and
 * imported. Most tests hold some houses, build a controller over the bench's ports and rent a
 * house on a slot. Two kinds of time then drive it separately: handle_cycle_update renews the
 * offers on free slots, while handle_contract_time_update takes a game time in seconds and ends
 * the contracts that are due. A contract takes its start from the clock's last_update_time, so
 * tests that depend on the start set that field before renting.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "tests/game/houses/rental/rental_fixture.h"

namespace {

// Keeps the order of the offers, so a comparison with it also checks that they are sorted.
std::vector<int64_t> days_of(const std::vector<Ref<HouseRentalOfferData>>& offers) {
    std::vector<int64_t> days;
    for (const auto& o : offers) days.push_back(o->duration_days);
    return days;
}

// Records the controller's announcements in order.
class RentalSignalLog : public RefCounted {
    OBJ_CLASS(RentalSignalLog, RefCounted)

public:
    // One entry per signal received; for a settlement the house and the gold are added, so a
    // single comparison checks order and amounts.
    std::vector<String> names;
    void on_state(const Variant&) { names.push_back("state_changed"); }
    void on_started(const Variant&) { names.push_back("rental_started"); }
    void on_settled(const String& house, int64_t gold, int64_t, int64_t) {
        names.push_back("rental_settled " + house + " " + std::to_string(gold));
    }
    void on_finished(const String& house, int64_t) { names.push_back("rental_finished " + house); }
    // Handlers are connected by name, so each name here must also be bound in bind_members.
    // Whatever was announced before this call isn't in the log, and tests use that to leave out
    // the setup.
    void watch(const Ref<HouseRentalController>& c) {
        c->connect("state_changed", Callable(this, "on_state"));
        c->connect("rental_started", Callable(this, "on_started"));
        c->connect("rental_settled", Callable(this, "on_settled"));
        c->connect("rental_finished", Callable(this, "on_finished"));
    }
    static void bind_members(ClassBinder& b) {
        b.method("on_state", &RentalSignalLog::on_state);
        b.method("on_started", &RentalSignalLog::on_started);
        b.method("on_settled", &RentalSignalLog::on_settled);
        b.method("on_finished", &RentalSignalLog::on_finished);
    }
};

}  // namespace

// --- Offers ----------------------------------------------------------------------------------

TEST_F(RentalBench, OffersFollowTheDurationsAscendingWithCyclesOfFiveDays) {
    // Expected cycles are the days divided by five and rounded: 15 gives 3, and 2 gives 0.4, which
    // rounds to 0 and is raised to 1.
    struct Case {
        Array days;
        std::vector<int64_t> expected_days, expected_cycles;
    };
    const Case cases[] = {
        {HouseRentalConfig::DEFAULT_DURATION_OPTIONS(), {5, 10, 15}, {1, 2, 3}},
        {Array{int64_t(15), int64_t(5)}, {5, 15}, {1, 3}},
        {Array{int64_t(2), int64_t(8)}, {2, 8}, {1, 2}},  // at least one cycle; 1.6 rounds to 2
    };
    HouseRentalOfferService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days.size());
        Ref<HouseRentalConfig> config = Ref<HouseRentalConfig>::make();
        config->duration_options = c.days;
        const auto offers = service.generate_offers(config);
        EXPECT_EQ(days_of(offers), c.expected_days);
        std::vector<int64_t> cycles;
        for (const auto& o : offers) {
            cycles.push_back(o->cycles);
            // The id joins type, class and duration, so offers of one batch have distinct ids as
            // long as their durations differ.
            EXPECT_EQ(o->offer_id, o->house_type + ":" + o->house_sub_category + "_" + std::to_string(o->duration_days));
            EXPECT_TRUE(o->house_id.empty());
        }
        EXPECT_EQ(cycles, c.expected_cycles);
    }
    EXPECT_DOUBLE_EQ(HouseRentalConfig().get_refresh_cycle_seconds(), 1800.0);
}

TEST_F(RentalBench, RentStaysWithinTheVolatilityAndASeedRepeatsTheBatch) {
    Ref<HouseRentalConfig> config = Ref<HouseRentalConfig>::make();
    // A single 15-day duration yields one offer of three cycles, which is the factor 3 in the rent
    // formula below.
    config->duration_options = Array{int64_t(15)};
    HouseRentalOfferService service;
    std::map<String, std::pair<int64_t, int64_t>> seen;  // sub-category -> lowest, highest total
    // Many seeds are tried so that the different classes come up often enough for their lowest and
    // highest rents to mean something.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Random::seed(seed);
        const Ref<HouseRentalOfferData> o = service.generate_offers(config).at(0);
        EXPECT_LE(std::abs(o->fluctuation_rate), 0.1);
        EXPECT_EQ(o->estimated_total_rent, std::llround(o->rent_per_cycle * 3 * (1 + o->fluctuation_rate)));
        // try_emplace leaves an existing range as it is, so the first rent of a class sets both
        // ends and later ones only widen it.
        auto [it, fresh] = seen.try_emplace(o->house_sub_category, o->estimated_total_rent, o->estimated_total_rent);
        it->second.first = std::min(it->second.first, o->estimated_total_rent);
        it->second.second = std::max(it->second.second, o->estimated_total_rent);
    }
    // Only the eight classes of the rent table are ever asked for.
    std::set<String> classes;
    // Table keys have the form type:class; the part after the colon is what an offer carries as
    // its sub-category.
    for (const auto& row : HouseRentalConfig::HOUSE_PRICE_BY_PRICE) classes.insert(String(row.key).substr(String(row.key).find(':') + 1));
    for (const auto& [sub, range] : seen) EXPECT_TRUE(classes.count(sub)) << sub;
    // Both classes must have been drawn, because indexing the map with a missing one would insert
    // a range of zeros.
    ASSERT_TRUE(seen.count("出租房") && seen.count("庄园"));
    // The bounds are three cycles plus or minus ten percent: 300 gives 270 to 330 for this class,
    // and 1050 gives 945 to 1155 for the next.
    EXPECT_GE(seen["出租房"].first, 270);
    EXPECT_LE(seen["出租房"].second, 330);
    EXPECT_GE(seen["庄园"].first, 945);
    EXPECT_LE(seen["庄园"].second, 1155);

    Random::seed(99);
    const auto first = service.generate_offers(Ref<HouseRentalConfig>::make());
    Random::seed(99);
    const auto again = service.generate_offers(Ref<HouseRentalConfig>::make());
    ASSERT_EQ(first.size(), again.size());
    // The two batches are separate objects, so they are compared by content.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->to_dict(), again[i]->to_dict());
}

// --- Starting a rental -----------------------------------------------------------------------

TEST_F(RentalBench, RefusalsComeInOrderEachWithItsToastChangingOnlyThePlacedHouse) {
    hold({"H1", "H2", "APT", "MANOR", "LIGHT"});
    // H3 is held as a company key and H2, on the next line, is the home lived in; each is refused
    // for that reason alone in the last two rows.
    hold({"H3"}, Dictionary{{"is_ufrc", true}});
    applied->current = "H2";
    struct Case {
        const char* name;
        size_t slot;       // the offer the house is dropped on (slots ask 出租房, 出租房, 庄园)
        const char* house;
        const char* offer_id;  // asked instead of the slot's own id when set
        const char* toast;
    };
    // Several rows break more than one rule, which fixes the order of the checks. H1 is already
    // let in the first two rows, yet the toast names the contracted slot and then the missing
    // offer, so both are checked before the house.
    const Case cases[] = {
        {"slot under contract", 0, "H1", nullptr, "HOUSE_RENTAL_CONTRACT_RENTING"},
        {"no such offer", 1, "H1", "gone_5", "HOUSE_RENTAL_QUOTE_EXPIRED"},
        {"nothing placed", 1, "", nullptr, "HOUSE_RENTAL_DRAG_HOUSE_FIRST"},
        {"house not held", 1, "WP999", nullptr, "HOUSE_RENTAL_HOUSE_NOT_OWNED"},
        {"house already let", 1, "H1", nullptr, "HOUSE_RENTAL_RENTING"},
        {"other class", 1, "APT", nullptr, "HOUSE_RENTAL_NOT_MEET_QUOTE"},
        {"special class", 2, "LIGHT", nullptr, "HOUSE_RENTAL_NOT_MEET_QUOTE"},
        {"lived in", 1, "H2", nullptr, "HOUSE_RENTAL_IN_USE_CANNOT_RENT"},
        {"company key", 1, "H3", nullptr, "HOUSE_RENTAL_IN_BUSINESS"},
    };
    Ref<HouseRentalController> c = controller();
    ASSERT_TRUE(rent(c, 0, "H1"));  // slot 1 is under contract from here on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        feedback->shown.clear();
        // Taken before the house is placed, then patched below with that one change to form the
        // expected state.
        Dictionary before = c->export_state();
        c->get_offers()[row.slot]->house_id = row.house;
        EXPECT_FALSE(c->start_rental(row.offer_id ? String(row.offer_id) : c->get_offers()[row.slot]->offer_id));
        EXPECT_EQ(feedback->shown, std::vector<String>{String("error: ") + row.toast});
        // Arrays and dictionaries share their contents when handed out, so the write on the next
        // line reaches before itself.
        Array offers = before.get("offers_by_house").as_array();
        offers[row.slot].as_dict()["house_id"] = row.house;
        EXPECT_EQ(c->export_state(), before);
        EXPECT_EQ(c->get_active_contracts().size(), 1u);
    }
    // Nil means the flag was not written at all, unlike the false left behind by an ended rental.
    // H1 is left out because it is let.
    for (const char* id : {"H2", "APT", "LIGHT", "H3"}) EXPECT_TRUE(rental_flag(id).is_nil()) << id;
}

TEST_F(RentalBench, AStartLetsTheHouseAndTheFourthContractIsOnlyLogged) {
    hold({"H1", "H2", "H3", "H4"});
    // With one class for each slot all four houses fit, so only the limit of three can refuse the
    // last one.
    fixed_offers->sub_categories = {"出租房"};
    Ref<HouseRentalController> c =
        controller(true, Array{int64_t(5), int64_t(10), int64_t(15), int64_t(20)});
    RentalSignalLog log;
    // Connected after the controller has its offers, so the log begins with the rental itself.
    log.watch(c);
    // The start must read this time from the clock; it is checked below as started_at_game_time.
    clock->last_update_time = 700;
    ASSERT_TRUE(rent(c, 1, "H1"));
    EXPECT_EQ(log.names, (std::vector<String>{"state_changed", "rental_started"}));
    EXPECT_EQ(feedback->shown, std::vector<String>{"ok: HOUSE_RENTAL_RENTED_NO_CANCEL"});
    EXPECT_EQ(rental_flag("H1"), Variant(true));
    const Ref<HouseRentalContractData> contract = c->get_active_contracts().at(0);
    EXPECT_EQ(contract->offer_id, c->get_offers()[1]->offer_id);
    EXPECT_EQ(contract->house_name, "Flat one");
    EXPECT_EQ(contract->house_icon_path, "resource/house_ui/H1.png");
    // The contract holds the full rent from the start, while its completed cycles are still 0.
    EXPECT_EQ(contract->accumulated_gold, c->get_offers()[1]->estimated_total_rent);
    EXPECT_EQ(contract->total_cycles, 2);
    EXPECT_EQ(contract->completed_cycles, 0);
    EXPECT_DOUBLE_EQ(contract->started_at_game_time, 700.0);
    EXPECT_TRUE(c->get_active_offer_by_contract().get(contract->offer_id).to_bool());

    ASSERT_TRUE(rent(c, 0, "H2"));
    ASSERT_TRUE(rent(c, 2, "H3"));
    // Drops the toasts of the three starts, so an empty list proves that the limit is reported in
    // the log and not to the player.
    feedback->shown.clear();
    EXPECT_FALSE(rent(c, 3, "H4"));
    EXPECT_TRUE(feedback->shown.empty());
    EXPECT_TRUE(root.logged("同时只能出租3套房屋"));
    EXPECT_EQ(c->get_active_contracts().size(), 3u);
    EXPECT_TRUE(rental_flag("H4").is_nil());
}

// --- Settlement ------------------------------------------------------------------------------

TEST_F(RentalBench, ARefreshKeepsTheContractedSlotAndRenewsTheOthers) {
    hold({"H1"});
    Ref<HouseRentalController> c = controller();
    ASSERT_TRUE(rent(c, 1, "H1"));
    // This copies the list of references, so it still points to the old offers after the refresh.
    // The checks below compare objects, not contents.
    const auto before = c->get_offers();
    c->handle_cycle_update();
    const auto& after = c->get_offers();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[1]->house_id, "H1");
    EXPECT_NE(after[2], before[2]);
    // The 10-day contract needs two cycles, 3600 seconds, so 100 is far too early.
    c->handle_contract_time_update(100);  // settles nothing; the timer's cycle did not either
    EXPECT_EQ(c->get_active_contracts().size(), 1u);
}

TEST_F(RentalBench, AnEndedContractPaysOnceAndRenewsOnlyItsSlot) {
    hold({"H1", "H2"});
    Ref<HouseRentalController> c = controller();
    RentalSignalLog log;
    ASSERT_TRUE(rent(c, 0, "H1"));
    // Read before settling, because the slot gets a new offer when its contract ends.
    const int64_t rent_total = c->get_offers()[0]->estimated_total_rent;
    const auto before = c->get_offers();
    log.watch(c);
    feedback->shown.clear();
    // Five days are one cycle of 1800 seconds, and the contract began at 0, so this is one second
    // short.
    c->handle_contract_time_update(1799.0);
    EXPECT_TRUE(log.names.empty());  // a pass that ends nothing announces nothing
    c->handle_contract_time_update(100000.0);  // a jump far past the end
    // A later pass finds no contract left, so the rent is paid a single time, and the long jump
    // before it adds nothing to the total.
    c->handle_contract_time_update(100001.0);
    EXPECT_EQ(rewards->paid, std::vector<int64_t>{rent_total});
    EXPECT_EQ(feedback->shown, std::vector<String>{"ok: got " + std::to_string(rent_total)});
    // The payment is announced first, then the end of the rental, and state_changed last.
    EXPECT_EQ(log.names, (std::vector<String>{"rental_settled H1 " + std::to_string(rent_total), "rental_finished H1",
                                              "state_changed"}));
    EXPECT_TRUE(c->get_active_contracts().empty());
    EXPECT_EQ(rental_flag("H1"), Variant(false));
    const auto& after = c->get_offers();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    // The slots without an ended contract keep the very same offer objects; settlement is no
    // general refresh.
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(RentalBench, TwoContractsDueAtOneTickPayApartInSigningOrder) {
    hold({"H1", "H2"});
    Ref<HouseRentalController> c = controller();
    clock->last_update_time = 1800;
    ASSERT_TRUE(rent(c, 0, "H2"));  // 5 days from 1800: ends at 3600
    // The clock is turned back so that the second contract has the earlier start. H1 is still paid
    // second, so the order follows the signing and not the start time.
    clock->last_update_time = 0;
    ASSERT_TRUE(rent(c, 1, "H1"));  // 10 days from 0: ends at 3600 too
    // Both rents are read before the pass that replaces the offers.
    const int64_t first = c->get_offers()[0]->estimated_total_rent, second = c->get_offers()[1]->estimated_total_rent;
    feedback->shown.clear();
    c->handle_contract_time_update(3600.0);
    EXPECT_EQ(rewards->paid, (std::vector<int64_t>{first, second}));
    // Each contract gets a toast of its own; the amounts aren't added up.
    EXPECT_EQ(feedback->shown,
              (std::vector<String>{"ok: got " + std::to_string(first), "ok: got " + std::to_string(second)}));
}

TEST_F(RentalBench, AContractEndsWithoutAPlayerOrAHouseStillHeld) {
    hold({"H1", "H2"});
    Ref<HouseRentalController> c = controller();
    ASSERT_TRUE(rent(c, 0, "H1"));
    ASSERT_TRUE(rent(c, 1, "H2"));
    deps->reward_sink = Ref<RewardSinkAdapter>::make();  // the game's sink, with no player in the world
    // H2 leaves the inventory while it is let, so at the end there is no slot to write its flag
    // to. The contract must close all the same.
    ASSERT_TRUE(items->force_remove_item_slot(items->get_item_slot_without_properties("H2")));
    c->handle_contract_time_update(10000.0);
    EXPECT_TRUE(c->get_active_contracts().empty());
    // The rent toasts appear even though no player is there to receive the gold.
    EXPECT_EQ(feedback->shown.size(), 4u);  // two starts, two rent toasts
    EXPECT_EQ(rental_flag("H1"), Variant(false));
    EXPECT_FALSE(items->get_item_slot_without_properties("H2").is_valid());
}

// --- Snapshot and state ----------------------------------------------------------------------

TEST_F(RentalBench, OnlySpareHousesAreOfferedAsKeys) {
    // H1 is held twice, to show that keys are listed per house and not per item.
    hold({"H1", "G1", "H2", "APT", "H1"});
    hold({"H3"}, Dictionary{{"is_ufrc", true}});
    applied->current = "APT";
    Ref<HouseRentalController> c = controller();
    ASSERT_TRUE(rent(c, 0, "H2"));
    const Ref<HouseRentalPanelState> state = c->get_panel_state();
    ASSERT_EQ(state->available_houses.size(), 1u);  // H1 once; not G1, the let H2, the lived-in APT, the company's H3
    const Dictionary h1 = state->available_houses[0].as_dict();
    // The whole dictionary is compared, so an added or missing field fails as well.
    EXPECT_EQ(h1, (Dictionary{{"house_id", "H1"},
                              {"display_name", "Flat one"},
                              {"icon_path", "resource/house_ui/H1.png"},
                              {"price", int64_t(0)},
                              {"sub_category_id", "出租房"}}));
    // The state hands out the controller's own contract object, not a copy.
    EXPECT_EQ(state->contract_for(c->get_offers()[0]->offer_id), c->get_active_contracts()[0]);
    EXPECT_FALSE(state->active_offer_by_contract.get(c->get_offers()[1]->offer_id).to_bool());
    // The value is in seconds despite its name: 120 hours at 15 seconds each make 1800.
    EXPECT_DOUBLE_EQ(state->cycle_remaining_days, 1800.0);  // 120 game hours left on the timer
}

TEST_F(RentalBench, StateRoundTripsAndAnEmptyImportLeavesNothingUntilARefresh) {
    // The icon path must be in the glyph table to load, and the table is read again only on
    // reload, so the row is written first.
    root.write("art/glyphs.csv", "path,emoji,background,size\nresource/npc_data/icon/face1,🙂,#ffffff,64\n");
    GlyphTable::reload();
    hold({"H1"});
    Ref<HouseRentalController> c = controller(false);
    c->get_offers()[2]->set_npc_icon_path("resource/npc_data/icon/face1");
    // Sets the class by hand so that H1 is sure to fit the first offer.
    c->get_offers()[0]->house_sub_category = "出租房";
    clock->last_update_time = 123.5;
    ASSERT_TRUE(rent(c, 0, "H1"));
    c->get_offers()[1]->house_id = "MANOR";  // a refused drop stays on its offer
    const Dictionary saved = c->export_state();
    // Arrays compare in order, so this pins the order of the saved keys as well as their names.
    const Array offer_keys = saved.get("offers_by_house").as_array()[0].as_dict().keys();
    EXPECT_EQ(offer_keys, (Array{"offer_id", "house_id", "house_type", "house_sub_category", "duration_days", "cycles",
                                 "rent_per_cycle", "fluctuation_rate", "estimated_total_rent", "npc_icon_path"}));
    EXPECT_EQ(saved.get("active_contract").as_array()[0].as_dict().keys(),
              (Array{"offer_id", "house_id", "house_name", "house_icon_path", "duration_days", "total_cycles",
                     "completed_cycles", "rent_per_cycle", "accumulated_gold", "started_at_game_time"}));

    Ref<HouseRentalController> other = controller(false);
    other->import_state(saved);
    EXPECT_EQ(other->export_state(), saved);
    // The icon itself isn't in the saved keys, only its path, so the import has to load it again.
    EXPECT_TRUE(other->get_offers()[2]->npc_icon.is_valid());
    EXPECT_TRUE(other->is_house_rented("H1"));

    // Missing keys and values of another type read as defaults; an unloadable face is logged.
    other->import_state(Dictionary{
        {"offers_by_house", Array{Dictionary{{"offer_id", "x_5"}, {"cycles", 2.0}, {"duration_days", "5"},
                                             {"npc_icon_path", "resource/npc_data/icon/none"}}}}});
    ASSERT_EQ(other->get_offers().size(), 1u);
    // A float is taken over as a whole number, 2.0 as 2, while the text "5" on the next check
    // isn't parsed and reads as 0.
    EXPECT_EQ(other->get_offers()[0]->cycles, 2);
    EXPECT_EQ(other->get_offers()[0]->duration_days, 0);
    EXPECT_TRUE(other->get_offers()[0]->npc_icon.is_null());
    EXPECT_TRUE(root.logged("HouseRentalOfferData: 无法加载 NPC 图标资源: resource/npc_data/icon/none"));
    // The data had no contract list, so the contract from the earlier import is gone too; an
    // import replaces the state and doesn't merge.
    EXPECT_TRUE(other->get_active_contracts().empty());

    other->import_state(Dictionary());
    EXPECT_TRUE(other->get_offers().empty());
    EXPECT_TRUE(other->get_active_contracts().empty());
    // An import draws no offers on its own, so the slots stay empty until this call fills them for
    // the three default durations.
    other->refresh_offers();
    EXPECT_EQ(other->get_offers().size(), 3u);
}

TEST_F(RentalBench, ClearingContractsFreesTheirHousesAndAControllerWithoutPortsDoesNothing) {
    hold({"H1"});
    Ref<HouseRentalController> c = controller();
    ASSERT_TRUE(rent(c, 0, "H1"));
    // The debug service works on the controller it is given, so the effects are checked on c.
    HouseRentalDebugService(c).clear_contract();
    EXPECT_TRUE(c->get_active_contracts().empty());
    EXPECT_EQ(rental_flag("H1"), Variant(false));
    const int batches = fixed_offers->batches;
    HouseRentalDebugService(c).advance_cycle(0);  // at least one cycle
    EXPECT_EQ(fixed_offers->batches, batches + 1);

    // The port is removed before the second controller is built, so that one starts without offers
    // and both updates below leave it that way.
    deps->save_adapter = Ref<RentalSaveAdapter>();
    Ref<HouseRentalController> idle = controller();
    EXPECT_TRUE(idle->get_offers().empty());
    idle->handle_cycle_update();
    // A time far beyond the end of any contract used here, to show that the call returns without
    // work to do.
    idle->handle_contract_time_update(1e9);
    EXPECT_TRUE(idle->get_offers().empty());
    EXPECT_EQ(saves->requests, 0);  // no rental rule asks for a save
}
