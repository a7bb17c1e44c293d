/*
 * Gathers the steps of consuming an item as separate functions with no state of their own. A panel
 * can ask furniture_refusal first, then play the animation and start the buffs; nothing here
 * enforces that order or takes the item away.
 */
#include "game/interface/item_use.h"

#include "game/characters/player.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/food_use_module.h"

namespace item_use {

String required_activity(const Ref<Item>& item) {
    if (item.is_null()) return "";
    // Tea is tested first, so an item with both tags needs only the tea activity.
    if (item->has_tag("tea")) return "tea";
    if (item->has_tag("coffee")) return "coffee";
    return "";
}

String furniture_refusal(const Ref<Item>& item) {
    const String activity = required_activity(item);
    if (activity.empty()) return "";
    Ref<FurnitureRequirementService> service = Ref<FurnitureRequirementService>::make();
    Ref<FurnitureRequirementService::ValidationResult> result = service->can_perform_activity(activity);
    // A missing result counts as allowed, so only an explicit refusal yields a message.
    if (result.is_null() || result->is_allowed) return "";
    return result->error_message;
}

void play_consume_animation(const Ref<Item>& item) {
    Player* player = Player::current();
    if (!player || item.is_null()) return;
    if (item->has_tag("potable"))
        player->play_drinking_animation();
    else
        player->play_eating_animation();
}

int64_t start_item_buffs(const Ref<Item>& item, Object* target, int64_t food_modifier) {
    BuffHandler* buffs = BuffHandler::get();
    if (!buffs || item.is_null() || item->properties.is_null()) return 0;
    int64_t started = 0;
    for (const Variant& entry : item->properties->buffs) {
        Ref<BuffData> record(entry);
        if (record.is_null()) continue;
        // The additions below write into the module. Without a deep copy they would pile up in the
        // item record: a hunger raise of 10 with modifier 5 would give 15 on the first use and 20
        // on the second.
        Ref<BuffData> copy = record->duplicate(true).cast<BuffData>();
        if (copy.is_null()) continue;
        if (food_modifier != 0)
            if (Ref<FoodUseModule> food = copy->on_create.cast<FoodUseModule>(); food.is_valid()) {
                food->hunger_raise += double(food_modifier);
                food->emotion_raise += double(food_modifier);
            }
        buffs->add_buff(BuffInfo::make(copy, Variant(item), target));
        // Entries that are not buff records or can't be copied are skipped and not counted.
        ++started;
    }
    return started;
}

Node* buff_target(Node* panel) {
    if (!panel) return nullptr;
    Node* owner = panel->get_owner();
    return owner ? owner : panel;
}

}  // namespace item_use
