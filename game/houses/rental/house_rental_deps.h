// What the house rental needs from the rest of the game, handed in once at set-up: the
// inventory, the applied house, the player's gold, toasts, saving and the offer-cycle timer.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "game/houses/rental/applied_house_adapter.h"
#include "game/houses/rental/item_inventory_adapter.h"
#include "game/houses/rental/rental_feedback_adapter.h"
#include "game/houses/rental/rental_save_adapter.h"
#include "game/houses/rental/reward_sink_adapter.h"

class HouseRentalDeps : public RefCounted {
    OBJ_CLASS(HouseRentalDeps, RefCounted)

public:
    Ref<ItemInventoryAdapter> inventory_reader;
    Ref<AppliedHouseAdapter> applied_house_reader;
    Ref<RewardSinkAdapter> reward_sink;
    Ref<RentalFeedbackAdapter> feedback_sink;
    Ref<RentalSaveAdapter> save_adapter;
    // The offer-cycle timer of game logic; its parent is game logic with the clock.
    WeakRef<Node> time_driver;

    // Every member is set.
    bool is_valid() const;
    // The names of the members that are not set.
    Array missing() const;

    static void bind_members(ClassBinder& b);
};
