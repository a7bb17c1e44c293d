/*
 * Ages food by adding game time to a progress value in the slot's custom properties, and treats it
 * as rotten once that progress reaches the shelf life. Stamping, ageing and the rot test all ask
 * is_spoilable first, so other items gain no keys and do not rot. prepare_storage_properties
 * shapes what is to be stored, advance_slot moves a slot on, and the remaining queries only read
 * it.
 */
#include "game/items/food_spoilage_service.h"

#include <algorithm>

#include "engine/ui/range.h"

REGISTER_CLASS(FoodSpoilageService);

// A further key that varies with a stack's age belongs here too, or stacks of the same food stop
// matching.
const Array& FoodSpoilageService::MATCH_IGNORED_KEYS() {
    static const Array keys{CREATED_AT_KEY, ELAPSED_KEY, ROTTEN_KEY};
    return keys;
}

bool FoodSpoilageService::is_spoilable(const Ref<Item>& item) const {
    return item && item->properties && item->category_id == FOOD_CATEGORY &&
           item->sub_category_id == FOOD_SUB_CATEGORY && std::max<int64_t>(item->properties->expiration_days, 0) > 0;
}

// A food of 3 days gives 3 * 360 = 1080.
double FoodSpoilageService::shelf_life(const Ref<Item>& item) const {
    return is_spoilable(item) ? double(item->properties->expiration_days) * SEC_PER_DAY : 0.0;
}

Dictionary FoodSpoilageService::prepare_custom_properties(const Ref<Item>& item, const Dictionary& props,
                                                          double game_time) const {
    Dictionary out = props.duplicate(true);
    if (!is_spoilable(item)) return out;
    // Keys already present are kept, so preparing a slot again on each advance does not restart
    // its age.
    if (!out.has(CREATED_AT_KEY)) out[CREATED_AT_KEY] = game_time;
    if (!out.has(ELAPSED_KEY)) out[ELAPSED_KEY] = 0.0;
    if (!out.has(ROTTEN_KEY)) out[ROTTEN_KEY] = false;
    return out;
}

bool FoodSpoilageService::props_rotten(const Ref<Item>& item, const Dictionary& props) const {
    // Must come first: the shelf life of such an item is 0, and an absent progress, read as 0,
    // would count as having reached it.
    if (!is_spoilable(item)) return false;
    return props.get(ROTTEN_KEY, false).to_bool() || props.get(ELAPSED_KEY, 0.0).to_float() >= shelf_life(item);
}

Dictionary FoodSpoilageService::prepare_storage_properties(const Ref<Item>& item, const Dictionary& props,
                                                           double game_time) const {
    Dictionary out = prepare_custom_properties(item, props, game_time);
    return props_rotten(item, out) ? normalize_rotten_properties(item, out) : out;
}

Dictionary FoodSpoilageService::normalize_rotten_properties(const Ref<Item>& item, const Dictionary& props) const {
    // The 0.0 is only a filler, as all three keys are overwritten below for spoilable food.
    Dictionary out = prepare_custom_properties(item, props, 0.0);
    if (!is_spoilable(item)) return out;
    out[CREATED_AT_KEY] = 0.0;
    out[ELAPSED_KEY] = shelf_life(item);
    out[ROTTEN_KEY] = true;
    return out;
}

// Rotting is reported once. Food with a life of 360 at progress 358, given delta 50 with a fridge,
// gains 5, reaches 363 and returns true; the next call finds it rotten, adds nothing and returns
// false. The slot is not normalised here: it keeps its creation stamp and the 363.
bool FoodSpoilageService::advance_slot(const Ref<ItemSlot>& slot, const Ref<Item>& item, double delta, double game_time,
                                       bool has_fridge) const {
    if (!slot || !is_spoilable(item)) return false;
    Dictionary props = prepare_custom_properties(item, slot->custom_properties, game_time);
    const bool was_rotten = props_rotten(item, props);
    if (!was_rotten && delta > 0.0) {
        const double rate = has_fridge ? FRIDGE_SPOIL_RATE : 1.0;
        const double progress = props.get(ELAPSED_KEY, 0.0).to_float() + delta * rate;
        props[ELAPSED_KEY] = progress;
        if (progress >= shelf_life(item)) props[ROTTEN_KEY] = true;
    }
    slot->custom_properties = props;
    return !was_rotten && props_rotten(item, props);
}

bool FoodSpoilageService::is_rotten(const Ref<ItemSlot>& slot, const Ref<Item>& item) const {
    return slot && props_rotten(item, slot->custom_properties);
}

bool FoodSpoilageService::is_fridge_item(const Ref<Item>& item) const { return item && item->has_tag(FRIDGE_FLAG_KEY); }

// A life of 1080 with a progress of 1100 gives -20. As 0 can also mean food exactly at its limit,
// use is_rotten to tell the cases apart.
double FoodSpoilageService::get_item_expiration_seconds(const Ref<ItemSlot>& slot, const Ref<Item>& item) const {
    if (!slot || !is_spoilable(item)) return 0.0;
    return shelf_life(item) - get_elapsed_seconds(slot);
}

double FoodSpoilageService::get_elapsed_seconds(const Ref<ItemSlot>& slot) const {
    return slot ? slot->custom_properties.get(ELAPSED_KEY, 0.0).to_float() : 0.0;
}

// The bar fills as the food ages. Progress is capped at the shelf life, so 363 of 360 shows as
// 360. Fresh food returns 0, which is why a hidden bar needs -1.
double FoodSpoilageService::update_sweep_for_slot(Range* bar, const Ref<ItemSlot>& slot,
                                                  const Ref<Item>& item) const {
    if (!bar) return -1.0;
    if (!slot || !is_spoilable(item)) {
        bar->set_max(0.0);
        bar->set_value(0.0);
        bar->set_visible(false);
        return -1.0;
    }
    const double max = shelf_life(item);
    const double value = std::min(get_elapsed_seconds(slot), max);
    bar->set_max(max);
    bar->set_value(value);
    bar->set_visible(true);
    return value;
}

// Fresh and rotten stacks compare equal in this form, because the rotten flag is dropped too; a
// caller that must keep them apart has to ask is_rotten.
Dictionary FoodSpoilageService::get_matching_properties(const Dictionary& props) {
    Dictionary out = props.duplicate(true);
    for (const Variant& key : MATCH_IGNORED_KEYS()) out.erase(key);
    return out;
}

void FoodSpoilageService::bind_members(ClassBinder& b) {
    b.method("is_spoilable", &FoodSpoilageService::is_spoilable);
    b.method("is_rotten", &FoodSpoilageService::is_rotten);
    b.method("is_fridge_item", &FoodSpoilageService::is_fridge_item);
    b.method("get_item_expiration_seconds", &FoodSpoilageService::get_item_expiration_seconds);
    b.method("get_elapsed_seconds", &FoodSpoilageService::get_elapsed_seconds);
    b.method("update_sweep_for_slot", &FoodSpoilageService::update_sweep_for_slot);
    b.method_v("get_matching_properties", [](Object*, const Array& a) {
        return Variant(FoodSpoilageService::get_matching_properties(a.get(0).as_dict()));
    });
}
