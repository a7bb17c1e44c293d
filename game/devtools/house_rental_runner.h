// The house-rental runner, meant as the main scene of a headless run
// ("res://diagnostics/house_rental/house_rental_runner"): three checks of HouseRentalController on
// fake ports and the deterministic offer service, each on fresh objects; then the application ends
// with 0 after "House rental tests passed.", or with 1 after the first failed assertion's message.
#pragma once

#include <functional>

#include "engine/scene/node.h"
#include "game/devtools/house_rental_runner_fakes.h"
#include "game/houses/rental/house_rental_controller.h"

class HouseRentalRunner : public Node {
    OBJ_CLASS(HouseRentalRunner, Node)

public:
    static constexpr const char* SCENE = "res://diagnostics/house_rental/house_rental_runner";
    static constexpr const char* PASSED = "House rental tests passed.";
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAIL = 1;

    // What a check is built from; the live controller, full fakes and a default config unless
    // replaced (tests hand in faulty ones).
    struct Parts {
        std::function<Ref<HouseRentalController>()> make_controller;
        std::function<HouseRentalFakes()> make_fakes;
        std::function<Ref<HouseRentalConfig>()> make_config;
    };

    // Runs the three checks in order; "" when all pass, else the first failed assertion's message.
    static String run_checks(const Parts& parts = Parts());

    void _ready() override;
    static void bind_members(ClassBinder&) {}
};
