#include "game/devtools/house_rental_runner.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"

REGISTER_CLASS(HouseRentalRunner);
REGISTER_SCENE(HouseRentalRunner::SCENE, false, [] {
    auto* runner = new HouseRentalRunner();
    runner->set_name("HouseRentalRunner");
    return static_cast<Node*>(runner);
});

namespace {

constexpr double DAY = 360.0;

// The first failed assertion's message; a check stops at its first failure.
struct Verdict {
    String failure;
    bool expect(bool condition, const String& message) {
        if (!condition && failure.empty()) failure = message;
        return failure.empty();
    }
};

// One check's objects: fakes, config and a controller set up on a fresh deterministic service.
struct Rig {
    HouseRentalFakes fakes;
    Ref<HouseRentalConfig> config;
    Ref<HouseRentalController> controller;
    Ref<DeterministicOfferService> service;
};

// Null, with the reason in the verdict, when a part is missing.
Ref<HouseRentalController> set_up(Verdict& v, const HouseRentalRunner::Parts& parts, const HouseRentalFakes& fakes,
                                  const Ref<HouseRentalConfig>& config, Ref<DeterministicOfferService>* service_out) {
    Ref<HouseRentalController> controller =
        parts.make_controller ? parts.make_controller() : Ref<HouseRentalController>::make();
    const String missing = fakes.deps.is_valid() ? Variant(fakes.deps->missing()).stringify() : String("HouseRentalDeps");
    if (!v.expect(controller.is_valid(), "HouseRentalController 未创建") ||
        !v.expect(fakes.deps.is_valid() && fakes.deps->is_valid(), "缺少依赖: " + missing) ||
        !v.expect(config.is_valid(), "缺少 HouseRentalConfig"))
        return Ref<HouseRentalController>();
    Ref<DeterministicOfferService> service = Ref<DeterministicOfferService>::make();
    controller->set_offer_service(service);
    controller->setup(fakes.deps, config);
    if (service_out) *service_out = service;
    return controller;
}

Ref<HouseRentalConfig> make_config(const HouseRentalRunner::Parts& parts) {
    return parts.make_config ? parts.make_config() : Ref<HouseRentalConfig>::make();
}

// The rig's controller is null when set-up failed.
Rig make_rig(Verdict& v, const HouseRentalRunner::Parts& parts) {
    Rig rig;
    rig.fakes = parts.make_fakes ? parts.make_fakes() : HouseRentalFakes::make();
    rig.config = make_config(parts);
    rig.controller = set_up(v, parts, rig.fakes, rig.config, &rig.service);
    return rig;
}

std::vector<String> offer_ids(const Ref<HouseRentalPanelState>& state) {
    std::vector<String> ids;
    for (const Ref<HouseRentalOfferData>& offer : state->offers) ids.push_back(offer->offer_id);
    return ids;
}

// Puts the house into the slot's offer and starts the rental; the offer, or null when the slot is missing.
Ref<HouseRentalOfferData> rent(const Rig& rig, size_t slot, const char* house, bool* started) {
    Ref<HouseRentalPanelState> state = rig.controller->get_panel_state();
    *started = false;
    if (slot >= state->offers.size()) return Ref<HouseRentalOfferData>();
    Ref<HouseRentalOfferData> offer = state->offers[slot];
    offer->house_id = house;
    *started = rig.controller->start_rental(offer->offer_id);
    return offer;
}

void check_refresh_keeps_rented_slot(Verdict& v, const HouseRentalRunner::Parts& parts) {
    Rig rig = make_rig(v, parts);
    if (rig.controller.is_null()) return;
    Ref<HouseRentalPanelState> before = rig.controller->get_panel_state();
    if (!v.expect(before->available_houses.size() == 3, "当前应用房屋未被排除")) return;
    if (!v.expect(before->offers.size() == 3, "报价卡数量不正确")) return;
    const std::vector<String> initial = offer_ids(before);
    bool started = false;
    rent(rig, 1, "HOUSE_B", &started);
    if (!v.expect(started, "签约失败")) return;
    if (!v.expect(rig.controller->is_house_rented("HOUSE_B"), "出租状态未生效")) return;
    if (!v.expect(offer_ids(rig.controller->get_panel_state()) == initial, "签约后不应立即刷新报价")) return;
    rig.controller->refresh_offers(false);
    Ref<HouseRentalPanelState> after = rig.controller->get_panel_state();
    const std::vector<String> refreshed = offer_ids(after);
    if (!v.expect(refreshed.size() == 3 && refreshed[1] == initial[1], "出租中的报价卡不应被刷新")) return;
    if (!v.expect(refreshed[0] != initial[0], "空闲报价卡应被刷新")) return;
    if (!v.expect(refreshed[2] != initial[2], "空闲报价卡应被刷新")) return;
    if (!v.expect(after->active_offer_by_contract.get(initial[1], false).to_bool(), "出租中的报价未被标记锁定")) return;
    if (!v.expect(after->contract_by_offer_id.has(initial[1]), "报价缺少合同映射")) return;
    Ref<HouseRentalContractData> contract = after->contract_for(initial[1]);
    if (!v.expect(contract.is_valid() && contract->house_id == "HOUSE_B", "出租房屋未固定到报价卡")) return;
}

void check_finished_contract_frees_slot(Verdict& v, const HouseRentalRunner::Parts& parts) {
    Rig rig = make_rig(v, parts);
    if (rig.controller.is_null()) return;
    bool started = false;
    Ref<HouseRentalOfferData> offer = rent(rig, 1, "HOUSE_B", &started);
    if (!v.expect(started, "签约失败")) return;
    const String offer_id = offer->offer_id;
    // A cycle only refreshes the free slots: the contract runs on.
    rig.controller->handle_cycle_update();
    Ref<HouseRentalPanelState> mid = rig.controller->get_panel_state();
    if (!v.expect(mid->active_contract.size() == 1, "10天合同首次结算后不应结束")) return;
    if (!v.expect(mid->active_contract[0]->completed_cycles == 0, "首次结算次数不正确")) return;
    if (!v.expect(offer_ids(mid).size() == 3 && offer_ids(mid)[1] == offer_id, "出租中的卡槽在结算中途不应变化")) return;
    Ref<HouseRentalContractData> contract = mid->active_contract[0];
    // The contract ends 10 days after it started, and is paid once.
    const double end = FakeGameLogic::START_CLOCK + 10 * DAY;
    rig.controller->handle_contract_time_update(end - 1);
    if (!v.expect(rig.controller->get_panel_state()->active_contract.size() == 1, "10天合同未到期不应结束")) return;
    rig.controller->handle_contract_time_update(end);
    rig.controller->handle_contract_time_update(end + DAY);
    Ref<HouseRentalPanelState> after = rig.controller->get_panel_state();
    if (!v.expect(after->active_contract.empty(), "10天合同第二次结算后应结束")) return;
    if (!v.expect(contract->completed_cycles == contract->total_cycles, "合同结算次数不正确")) return;
    if (!v.expect(offer_ids(after).size() == 3 && offer_ids(after)[1] != offer_id, "合同结束后卡槽应恢复刷新")) return;
    if (!v.expect(rig.fakes.rewards->total_gold == offer->estimated_total_rent && rig.fakes.rewards->total_gold == 400,
           "累计租金不正确")) return;
}

void check_state_survives_export(Verdict& v, const HouseRentalRunner::Parts& parts) {
    Rig rig = make_rig(v, parts);
    if (rig.controller.is_null()) return;
    bool started = false;
    Ref<HouseRentalOfferData> offer = rent(rig, 2, "HOUSE_C", &started);
    if (!v.expect(started, "15 天合同签约失败")) return;
    const Dictionary exported = rig.controller->export_state();

    Ref<HouseRentalController> second = set_up(v, parts, rig.fakes, make_config(parts), nullptr);
    if (second.is_null()) return;
    second->import_state(exported);
    Ref<HouseRentalPanelState> state = second->get_panel_state();
    if (!v.expect(state->active_contract.size() == 1, "恢复后合同丢失")) return;
    if (!v.expect(state->active_contract[0]->house_id == "HOUSE_C", "恢复后合同房屋不正确")) return;
    if (!v.expect(state->active_contract[0]->total_cycles == 3, "恢复后合同周期不正确")) return;
    if (!v.expect(state->offers.size() == 3 && state->offers[2]->offer_id == offer->offer_id, "恢复后锁定报价丢失")) return;
    if (!v.expect(state->contract_by_offer_id.has(offer->offer_id), "恢复后缺少合同映射")) return;
}

}  // namespace

String HouseRentalRunner::run_checks(const Parts& parts) {
    Verdict v;
    for (auto check : {check_refresh_keeps_rented_slot, check_finished_contract_frees_slot, check_state_survives_export}) {
        check(v, parts);
        if (!v.failure.empty()) break;
    }
    return v.failure;
}

void HouseRentalRunner::_ready() {
    const String failure = run_checks();
    SceneTree* tree = get_tree();
    if (!failure.empty()) {
        print_error(failure);
        if (tree) tree->quit(EXIT_FAIL);
        return;
    }
    print_line(PASSED);
    if (tree) tree->quit(EXIT_OK);
}
