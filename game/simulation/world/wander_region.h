// A navigation region of a house in which characters and pets wander: it joins
// GameSystem.region_data["pet_activity_region"] while it is in the tree.
#pragma once

#include "engine/scene/navigation_region_2d.h"

class WanderRegion : public NavigationRegion2D {
    OBJ_CLASS(WanderRegion, NavigationRegion2D)

public:
    static constexpr const char* REGION_KEY = "pet_activity_region";

    void _ready() override;
    void _exit_tree() override;
};
