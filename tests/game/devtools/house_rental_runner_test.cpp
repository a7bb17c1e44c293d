/*
 * Exercises the rental checks by running them once with their default parts and then with one part
 * swapped at a time, so that the returned text shows which check failed first. An empty text means
 * success. A second test drives the deterministic offer service directly and compares its second
 * round of offers with fixed values.
 */
#include <gtest/gtest.h>

#include "game/devtools/house_rental_runner.h"

namespace {

// A faulty controller: every refresh also replaces the offers under contract.
class RefreshesRentedSlots : public HouseRentalController {
    OBJ_CLASS(RefreshesRentedSlots, HouseRentalController)

public:
    // The contracts are exported first and handed back unchanged beside newly generated offers.
    // Because import_state gets a complete offer list, the house under contract receives a new
    // offer too, which is what the check must notice.
    void refresh_offers(bool) override {
        const Dictionary kept = export_state();
        Array fresh;
        for (const Ref<HouseRentalOfferData>& offer : get_offer_service()->generate_offers(Ref<HouseRentalConfig>::make()))
            fresh.push_back(offer->to_dict());
        import_state(Dictionary{{"offers_by_house", fresh}, {"active_contract", kept.get("active_contract", Array())}});
    }
    static void bind_members(ClassBinder&) {}
};

}  // namespace

TEST(HouseRentalRunner, PassesOnTheLiveControllerAndNamesTheFirstFailureOtherwise) {
    EXPECT_EQ(HouseRentalRunner::run_checks(), "");

    HouseRentalRunner::Parts faulty;
    // Only this factory is replaced; the other parts keep their defaults, so the failure can be
    // traced to the controller.
    faulty.make_controller = [] { return Ref<HouseRentalController>(Ref<RefreshesRentedSlots>::make()); };
    EXPECT_EQ(HouseRentalRunner::run_checks(faulty), "出租中的报价卡不应被刷新");

    HouseRentalRunner::Parts no_sink;
    no_sink.make_fakes = [] {
        HouseRentalFakes fakes = HouseRentalFakes::make();
        // The fakes are built complete and then lose one dependency, so the reward sink is the
        // only thing absent.
        fakes.deps->reward_sink = Ref<RewardSinkAdapter>();
        return fakes;
    };
    // Only a fragment of the message is compared, unlike the other cases, which match the whole
    // text.
    EXPECT_NE(HouseRentalRunner::run_checks(no_sink).find("缺少依赖"), String::npos);

    HouseRentalRunner::Parts no_config;
    no_config.make_config = [] { return Ref<HouseRentalConfig>(); };
    EXPECT_EQ(HouseRentalRunner::run_checks(no_config), "缺少 HouseRentalConfig");
}

TEST(HouseRentalRunner, DeterministicOffersFollowTheDurationOptions) {
    Ref<DeterministicOfferService> service = Ref<DeterministicOfferService>::make();
    // This first round is thrown away: the ids below start with ROUND_2, which shows that the
    // service counts its calls.
    service->generate_offers(Ref<HouseRentalConfig>::make());
    const auto offers = service->generate_offers(Ref<HouseRentalConfig>::make());
    ASSERT_EQ(offers.size(), 3u);
    // In these rows the total is rent times cycles, and a cycle is 5 days: 15 days give 3 cycles,
    // and 3 times 300 is 900.
    const struct {
        const char* id;
        const char* sub_category;
        int64_t days, cycles, rent, total;
    } expected[] = {{"ROUND_2_SLOT_0", "出租房", 5, 1, 100, 100},
                    {"ROUND_2_SLOT_1", "商业用房", 10, 2, 200, 400},
                    {"ROUND_2_SLOT_2", "别墅", 15, 3, 300, 900}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(offers[i]->offer_id, expected[i].id);
        EXPECT_EQ(offers[i]->house_sub_category, expected[i].sub_category);
        EXPECT_EQ(offers[i]->duration_days, expected[i].days);
        EXPECT_EQ(offers[i]->cycles, expected[i].cycles);
        EXPECT_EQ(offers[i]->rent_per_cycle, expected[i].rent);
        EXPECT_EQ(offers[i]->estimated_total_rent, expected[i].total);
        EXPECT_TRUE(offers[i]->house_id.empty());
    }
}
