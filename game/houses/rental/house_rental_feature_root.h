// The entry of the house rental inside the main interface: set up once with its dependencies
// and settings, it shows and hides the rental panel. The contracts themselves grow here later.
#pragma once

#include "engine/ui/control.h"
#include "game/houses/rental/house_rental_config.h"
#include "game/houses/rental/house_rental_deps.h"

class HouseRentalFeatureRoot : public Control {
    OBJ_CLASS(HouseRentalFeatureRoot, Control)

public:
    // The child shown by open_panel.
    static constexpr const char* PANEL = "HouseRentalPanel";

    HouseRentalFeatureRoot();

    // Runs once; an incomplete set is refused with an error line naming what is missing.
    bool setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config);
    bool is_set_up() const { return deps_.is_valid(); }
    const Ref<HouseRentalDeps>& get_deps() const { return deps_; }
    const Ref<HouseRentalConfig>& get_config() const { return config_; }

    // Shows the rental panel (only after set-up) and hides it.
    void open_panel();
    void close_panel();
    bool is_panel_open() const;

    static void bind_members(ClassBinder& b);

private:
    Ref<HouseRentalDeps> deps_;
    Ref<HouseRentalConfig> config_;
};
