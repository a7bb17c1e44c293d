#include "game/houses/rental/house_rental_feature_root.h"

#include "engine/core/json.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HouseRentalFeatureRoot);

HouseRentalFeatureRoot::HouseRentalFeatureRoot() {
    set_name("HouseRentalFeatureRoot");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

bool HouseRentalFeatureRoot::setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config) {
    if (is_set_up()) {
        Logger::warn("[HouseRentalFeatureRoot] already set up");
        return false;
    }
    if (deps.is_null() || !deps->is_valid()) {
        Logger::error("[HouseRentalFeatureRoot] setup refused, missing: %s",
                      deps.is_null() ? String("all") : JSON::stringify(deps->missing()));
        return false;
    }
    deps_ = deps;
    config_ = config.is_valid() ? config : Ref<HouseRentalConfig>(new HouseRentalConfig());
    return true;
}

void HouseRentalFeatureRoot::open_panel() {
    if (!is_set_up()) {
        Logger::warn("[HouseRentalFeatureRoot] open_panel before setup");
        return;
    }
    if (auto* panel = get_node_as<Control>(PANEL)) panel->show();
}

void HouseRentalFeatureRoot::close_panel() {
    if (auto* panel = get_node_as<Control>(PANEL)) panel->hide();
}

bool HouseRentalFeatureRoot::is_panel_open() const {
    auto* panel = get_node_as<Control>(PANEL);
    return panel && panel->is_visible();
}

void HouseRentalFeatureRoot::bind_members(ClassBinder& b) {
    b.method("setup", &HouseRentalFeatureRoot::setup);
    b.method("open_panel", &HouseRentalFeatureRoot::open_panel);
    b.method("close_panel", &HouseRentalFeatureRoot::close_panel);
}
