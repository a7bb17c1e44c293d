// The rules of food spoilage: which items spoil, how a food stack's three spoilage keys are
// stamped, advanced, tested and normalised, and which keys stack comparisons ignore. Holds no
// state; the inventory drives it from the game clock.
#pragma once

#include "game/items/item.h"
#include "game/items/item_slot.h"

class Range;

class FoodSpoilageService : public RefCounted {
    OBJ_CLASS(FoodSpoilageService, RefCounted)

public:
    static constexpr double FRIDGE_SPOIL_RATE = 0.1;
    static constexpr const char* FOOD_CATEGORY = "物品";
    static constexpr const char* FOOD_SUB_CATEGORY = "food";
    static constexpr const char* FRIDGE_FLAG_KEY = "is_fridge";
    static constexpr const char* CREATED_AT_KEY = "spoilage_created_at";
    static constexpr const char* ELAPSED_KEY = "spoilage_elapsed_seconds";
    static constexpr const char* ROTTEN_KEY = "is_rotten";
    // Time units per game day.
    static constexpr double SEC_PER_DAY = 360.0;
    static const Array& MATCH_IGNORED_KEYS();

    // Food of category "物品", tab "food", with a shelf life above 0 days.
    bool is_spoilable(const Ref<Item>& item) const;
    // Shelf life in time units; 0 for an item that does not spoil.
    double shelf_life(const Ref<Item>& item) const;
    // A deep copy; spoilable food gets the keys it lacks, stamped with game_time.
    Dictionary prepare_custom_properties(const Ref<Item>& item, const Dictionary& props, double game_time) const;
    // The prepared copy, normalised when it is rotten: the form every added unit is stored in.
    Dictionary prepare_storage_properties(const Ref<Item>& item, const Dictionary& props, double game_time) const;
    // The rotten form: created 0, progress the shelf life, rotten; equal for every rotten stack
    // of a food with the same other keys, so they stack.
    Dictionary normalize_rotten_properties(const Ref<Item>& item, const Dictionary& props) const;
    // Advances one slot by delta time units (a tenth with a fridge); true when it rotted now.
    bool advance_slot(const Ref<ItemSlot>& slot, const Ref<Item>& item, double delta, double game_time,
                      bool has_fridge) const;
    bool is_rotten(const Ref<ItemSlot>& slot, const Ref<Item>& item) const;
    bool is_fridge_item(const Ref<Item>& item) const;
    // Shelf life left (negative once overdue); 0 without a slot or for food that does not spoil.
    double get_item_expiration_seconds(const Ref<ItemSlot>& slot, const Ref<Item>& item) const;
    double get_elapsed_seconds(const Ref<ItemSlot>& slot) const;
    // Sets the food panel's freshness bar; the progress shown, or -1 when the bar is hidden.
    double update_sweep_for_slot(Range* bar, const Ref<ItemSlot>& slot, const Ref<Item>& item) const;
    // A deep copy without the three spoilage keys: what stack look-ups compare.
    static Dictionary get_matching_properties(const Dictionary& props);

    static void bind_members(ClassBinder& b);

private:
    bool props_rotten(const Ref<Item>& item, const Dictionary& props) const;
};
