/*
 * Holds the inventory as an ordered list of slots, each a stack of one item id with its own
 * properties, and changes it through adding, removing, buying, loading and spoiling. Adding fills
 * equal stacks before it appends new ones, while removal by id drains from the back of the list.
 * Buying takes the gold first and then goes through the same adding path. Game time callbacks age
 * the slots and fold rotten stacks together. Changes are announced through one notification point,
 * which a batch can hold back until its outermost end; loading a save and ageing a single slot
 * leave the announcement to the caller.
 */
#include "game/items/item_manager.h"

#include <algorithm>
#include <map>

#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/houses/room_background_map.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(ItemManager);

namespace {

// Capacity of a stack of an item without a properties record when rotten stacks merge.
constexpr int64_t UNBOUNDED_STACK = 999999;

// Buying one of these through purchase_item also emits TASK_TEXT_UPDATED; receiving it through
// add_item does not.
const Array TASK_HINT_ITEMS{"WP364", "WP365", "WP366", "WP367", "WP368", "WP591", "WP592"};

// Turns a typed list into the untyped Array that the bound methods return. The elements are the
// same objects, so a caller that edits a returned slot edits the inventory.
template <typename T>
Array to_array(const std::vector<Ref<T>>& list) {
    Array out;
    for (const Ref<T>& v : list) out.push_back(Variant(v.ptr()));
    return out;
}

// "id" alone, or "id|k1=v1,k2=v2" with the keys in ascending order.
String stack_key(const String& item_id, const Dictionary& props) {
    if (props.empty()) return item_id;
    // The map sorts the keys, so equal properties give one key whatever order they were inserted
    // in: item "A" with b=2 and a=1 becomes "A|a=1,b=2".
    std::map<String, String> pairs;
    for (const auto& [k, v] : props) pairs[k.to_string()] = v.to_string();
    String key = item_id + "|";
    bool first = true;
    for (const auto& [k, v] : pairs) {
        if (!first) key += ",";
        key += k + "=" + v;
        first = false;
    }
    return key;
}

}  // namespace

// Sub-categories that receive a default wallpaper when added, and that the "特殊" tab gathers in
// get_item_slot_with_condition.
const Array& ItemManager::special_items() {
    static const Array tabs{"仓库", "灯塔", "崖边小屋", "林中小屋", "地堡", "生态房", "城堡", "海景房", "吊脚楼"};
    return tabs;
}

// Sub-categories that get_house_key_for_company lists. get_house_key_size_for_company maps the
// same three names to sizes, so the two must change together: a name added only here would be
// listed with an empty size.
const Array& ItemManager::COMPANY_HOUSE_KEY_SUBCATEGORIES() {
    static const Array tabs{"出租房", "高级公寓", "仓库"};
    return tabs;
}

// House type to the item ids whose purchase earns its achievement. The keys are cast to int64_t,
// and purchase_item looks them up with the same cast.
const Dictionary& ItemManager::Achievement() {
    static const Dictionary ids{{int64_t(LIGHT_HOUSE), Array{"WP398"}},
                                {int64_t(MANOR), Array{"WP394", "WP395", "WP396"}},
                                {int64_t(CASTLE), Array{"WP403"}}};
    return ids;
}

ItemManager::ItemManager()
    : GlobalSingleton(this), item_db(Ref<ItemDB>::make()), _food_spoilage_service(Ref<FoodSpoilageService>::make()) {
    set_name("ItemManager");
}

// The signal is connected to this object by bound name, so "_on_item_updated" must stay the same
// here and in bind_members.
void ItemManager::_ready() {
    connect("item_updated", Callable(this, "_on_item_updated"));
    start_task(this, announce_after_a_frame());
}

// Waits one frame before the first announcement, so listeners that connect during the current
// frame still receive it.
Task ItemManager::announce_after_a_frame() {
    co_await next_frame();
    notify_changed();
}

// Passes the local item_updated signal on to the global bus. Without a bus the local signal still
// reaches its own listeners.
void ItemManager::on_item_updated() {
    if (SignalManager* bus = SignalManager::get()) bus->emit_signal(SignalManager::CHANGED_INVENTORY);
}

// ---- adding ----------------------------------------------------------------------------------

bool ItemManager::add_item(const String& item_id, int64_t quantity, const Dictionary& custom_properties) {
    Ref<Item> item = get_item_ref(item_id);
    if (!item) {
        Logger::error("不存在物品%s", item_id);
        return false;
    }
    // Zero is accepted: neither loop below touches a slot, but the side effects and the
    // notification still run.
    if (quantity < 0) {
        Logger::error("添加数量不能为负数: %s x%d", item_id, quantity);
        return false;
    }
    // Slots are compared with these prepared properties, not with the caller's own, and new slots
    // store them.
    Dictionary prepared =
        _food_spoilage_service->prepare_storage_properties(item, custom_properties, current_game_time());
    // An item without a properties record counts as stackable and gets the capacity of a default
    // ItemProperties.
    const bool stackable = !item->properties || item->properties->is_stackable;
    const int64_t capacity = item->properties ? item->properties->stack_capacity() : ItemProperties().stack_capacity();

    // Must come before the slot search. It can put a wallpaper_id into prepared, which then takes
    // part in the comparison, and it can re-enter add_item, which appends to item_slots and would
    // invalidate the iteration below.
    run_add_side_effects(item, prepared);

    // With a capacity of 99 and an equal stack of 90, adding 120 puts 9 into that stack; the
    // remaining 111 become new stacks of 99 and 12.
    int64_t remaining = quantity;
    for (const Ref<ItemSlot>& slot : item_slots) {
        if (remaining <= 0) break;
        if (slot->item_id != item_id || slot->custom_properties != prepared) continue;
        // A match cannot be topped up here, so the search ends and the loop below makes one slot
        // for each piece.
        if (!stackable) break;
        const int64_t room = capacity - slot->quantity;
        // Room is zero for a full stack and negative for one above capacity; both are left as they
        // are.
        if (room <= 0) continue;
        const int64_t moved = std::min(remaining, room);
        slot->quantity += moved;
        remaining -= moved;
        print_fmt("添加物品: %s x%d (总计: %d)", item_id, moved, slot->quantity);
    }
    while (remaining > 0) {
        const int64_t amount = stackable ? std::min(remaining, capacity) : 1;
        // The deep copy gives each slot its own properties; shared ones would let a change to one
        // stack show up in its siblings. The list size before the push is the position the new
        // slot takes.
        Ref<ItemSlot> slot = Ref<ItemSlot>::make(item_id, amount, int64_t(item_slots.size()), prepared.duplicate(true));
        item_slots.push_back(slot);
        remaining -= amount;
        print_fmt("创建新槽位: %s x%d (属性: %s)", item_id, amount, Variant(slot->custom_properties));
    }
    notify_changed();
    return true;
}

// Runs once per add_item call, whatever the quantity: adding three pets at once spawns one. The
// prepared properties are passed by reference because a house may gain its wallpaper_id here.
void ItemManager::run_add_side_effects(const Ref<Item>& item, Dictionary& prepared) {
    const Ref<ItemProperties>& props = item->properties;
    if (props && props->wearable) wardrobe_call("add_skin_to_lib", item);
    if (props && props->custom_data.has("is_pet")) spawn_pet(item, props->custom_data.get("is_pet").to_string());
    // A house that already carries a wallpaper_id keeps it and brings no second wallpaper item.
    if (!special_items().has(item->sub_category_id) || prepared.has("wallpaper_id")) return;
    Ref<RoomBackgroundMap> map = room_background_map();
    if (!map) return;
    const String room = map->get_room_name_by_id(item->id);
    if (room.empty()) return;
    const Array backgrounds = map->get_available_backgrounds(room);
    if (backgrounds.empty()) return;
    // The first available background is the default. If any link from room to background to
    // wallpaper is missing, the house is still added, just without a wallpaper_id.
    const String wallpaper = map->wallpaper_for_background(backgrounds[0].to_string());
    if (wallpaper.empty()) return;
    prepared["wallpaper_id"] = wallpaper;
    // The wallpaper is also an item of its own. This nested call notifies before the house has its
    // slot, so outside a batch a listener can see the wallpaper first.
    add_item(wallpaper, 1);
}

// Reads item->properties without a check, so callers must first establish that the record exists;
// they do so through their wearable test. The method is found by name at run time, and the call is
// skipped if the menu, the panel or the method is absent.
void ItemManager::wardrobe_call(const char* method, const Ref<Item>& item) const {
    MenuManager* menus = MenuManager::get();
    Node* wardrobe = menus ? menus->change_skin_panel.get() : nullptr;
    if (!wardrobe || !wardrobe->has_method(method)) return;
    wardrobe->call(method, Array{item->properties->skin_part(), item->properties->wear_skin});
}

// A pet that cannot be created does not stop add_item: the item still enters the inventory.
void ItemManager::spawn_pet(const Ref<Item>& item, const String& scene_path) const {
    GameSystem* gs = GameSystem::get();
    Node* parent = gs ? gs->character_parent.get() : nullptr;
    if (!parent || !SceneRegistry::exists(scene_path)) {
        Logger::warn("[ItemManager] 宠物 %s 无法生成: %s", item->id, scene_path);
        return;
    }
    Node* pet = SceneRegistry::instantiate(scene_path);
    if (!pet) return;
    pet->set_name(item->display_name());
    // The pet joins its parent before it is placed, because its global position depends on the
    // parent's transform. If the pet or the spawn point is no Node2D, the pet stays where its
    // scene puts it.
    parent->add_child(pet);
    auto* body = dynamic_cast<Node2D*>(pet);
    auto* spawn = gs ? dynamic_cast<Node2D*>(gs->home_spawn_point.get()) : nullptr;
    if (body && spawn) body->set_global_position(spawn->get_global_position());
}

// Appends the slot object itself, with no merging, capacity limit or add side effects. The
// caller's reference and the list then share one slot, which keeps the slot_index it came with.
bool ItemManager::add_item_slot(const Ref<ItemSlot>& item_slot) {
    if (!item_slot) return false;
    item_slots.push_back(item_slot);
    notify_changed();
    return true;
}

// ---- removing --------------------------------------------------------------------------------

bool ItemManager::remove_item(const String& item_id, int64_t quantity, const Dictionary& custom_properties) {
    // Honours use_consume: an item that is not consumed by use reports success and stays in the
    // inventory.
    return remove_by_id(item_id, quantity, custom_properties, false);
}

// Takes the pieces even from items that use does not consume.
bool ItemManager::force_remove_item(const String& item_id, int64_t quantity, const Dictionary& custom_properties) {
    return remove_by_id(item_id, quantity, custom_properties, true);
}

bool ItemManager::remove_by_id(const String& item_id, int64_t quantity, const Dictionary& custom_properties,
                               bool force) {
    Ref<Item> item = get_item_ref(item_id);
    if (!item) {
        Logger::error("不存在物品%s", item_id);
        return false;
    }
    // Using such an item counts as done without spending it, so true here does not mean that
    // anything was removed. An item without a properties record is treated the same way.
    if (!force && !(item->properties && item->properties->use_consume)) return true;
    if (quantity < 0) {
        Logger::error("删除数量必须大于0: %d", quantity);
        return false;
    }
    if (quantity == 0) return true;
    // Counting first makes the removal all or nothing. The count uses the same match as the loop
    // below, so once it passes, the loop can always bring due down to zero.
    if (get_item_count(item_id, custom_properties) < quantity) {
        print_fmt("物品数量不足: %s", item_id);
        return false;
    }
    // Both sides are reduced to their matching properties, so slots that differ only in fields
    // outside that set count as the same stock.
    const Dictionary wanted = FoodSpoilageService::get_matching_properties(custom_properties);
    int64_t due = quantity;
    // Walking backwards takes from the latest slots first, and erasing one shifts only slots
    // already visited. For 8 pieces out of stacks of 10 and 5, the 5 goes completely and the 10
    // keeps 7.
    for (size_t i = item_slots.size(); i-- > 0 && due > 0;) {
        const Ref<ItemSlot> slot = item_slots[i];
        if (!matches(slot, item_id, wanted)) continue;
        const int64_t taken = std::min(due, slot->quantity);
        slot->quantity -= taken;
        due -= taken;
        if (slot->quantity <= 0) remove_slot_at(i);
    }
    if (item->properties && item->properties->wearable) wardrobe_call("remove_skin_from_lib", item);
    print_fmt("扣除物品成功: %s x%d", item_id, quantity);
    notify_changed();
    return true;
}

// Returns the number of slots dropped, not of pieces. It compares ids without looking the item up,
// so it also clears ids the database does not know.
int64_t ItemManager::purge_item_slots(const String& item_id) {
    int64_t dropped = 0;
    for (size_t i = item_slots.size(); i-- > 0;)
        if (item_slots[i]->item_id == item_id) {
            remove_slot_at(i);
            ++dropped;
        }
    // One notification covers the whole purge, and none is sent if no slot matched.
    if (dropped > 0) notify_changed();
    return dropped;
}

bool ItemManager::remove_item_slot(const Ref<ItemSlot>& item_slot, int64_t quantity) {
    return remove_from_slot(item_slot, quantity, false);
}

bool ItemManager::force_remove_item_slot(const Ref<ItemSlot>& item_slot, int64_t quantity) {
    return remove_from_slot(item_slot, quantity, true);
}

bool ItemManager::remove_from_slot(const Ref<ItemSlot>& item_slot, int64_t quantity, bool force) {
    if (!item_slot) {
        Logger::error("目标槽位为空，无法删除物品");
        return false;
    }
    Ref<Item> item = get_item_ref(item_slot->item_id);
    if (!item) {
        Logger::error("不存在物品%s", item_slot->item_id);
        return false;
    }
    if (!force && !(item->properties && item->properties->use_consume)) return true;
    // Forcing out a rotten stack takes all of it: a request for 1 out of 12 removes 12. This comes
    // before the range check, so it also replaces a zero or negative request.
    if (force && item_slot->custom_properties.get(FoodSpoilageService::ROTTEN_KEY, false).to_bool())
        quantity = item_slot->quantity;
    if (quantity <= 0) {
        Logger::error("删除数量必须大于0: %d", quantity);
        return false;
    }
    // The slot must be in this list at present; a reference kept after its stack was removed is
    // refused.
    auto it = std::find(item_slots.begin(), item_slots.end(), item_slot);
    if (it == item_slots.end()) {
        Logger::error("未找到目标槽位: %s", item_slot->item_id);
        return false;
    }
    // A shortfall is not made up from other stacks of the item, unlike removal by id.
    if (item_slot->quantity < quantity) {
        Logger::error("目标槽位数量不足: %s", item_slot->item_id);
        return false;
    }
    item_slot->quantity -= quantity;
    if (item_slot->quantity <= 0) remove_slot_at(size_t(it - item_slots.begin()));
    if (item->properties && item->properties->wearable) wardrobe_call("remove_skin_from_lib", item);
    print_fmt("按槽位扣除物品成功: %s x%d", item_slot->item_id, quantity);
    notify_changed();
    return true;
}

// Erases and closes the gap in slot_index but does not notify, so callers that drop several slots
// can announce them once at the end.
void ItemManager::remove_slot_at(size_t index) {
    item_slots.erase(item_slots.begin() + std::ptrdiff_t(index));
    renumber(index);
}

// Restores the rule that slot_index equals the position in the list. Starting at the erased index
// is enough, since the slots before it have not moved.
void ItemManager::renumber(size_t from) {
    for (size_t i = from; i < item_slots.size(); ++i) item_slots[i]->slot_index = int64_t(i);
}

// ---- look-ups --------------------------------------------------------------------------------

bool ItemManager::matches(const Ref<ItemSlot>& slot, const String& item_id, const Dictionary& wanted) const {
    // Expects wanted to be reduced by get_matching_properties already; only the slot's side is
    // reduced here. Callers do it once before their loop, and passing raw properties could make
    // equal stacks differ.
    return slot->item_id == item_id && FoodSpoilageService::get_matching_properties(slot->custom_properties) == wanted;
}

Ref<Item> ItemManager::get_item_ref(const String& id) const { return item_db ? item_db->get_item(id) : Ref<Item>(); }

Ref<ItemSlot> ItemManager::get_item_slot(const String& item_id, const Dictionary& custom_properties) const {
    // The first matching slot in list order wins, so this may return a different stack from the
    // one remove_item would drain first.
    const Dictionary wanted = FoodSpoilageService::get_matching_properties(custom_properties);
    for (const Ref<ItemSlot>& slot : item_slots)
        if (matches(slot, item_id, wanted)) return slot;
    return Ref<ItemSlot>();
}

Ref<ItemSlot> ItemManager::get_item_slot_without_properties(const String& item_id) const {
    // Properties are ignored, so a stack in any state can be returned.
    for (const Ref<ItemSlot>& slot : item_slots)
        if (slot->item_id == item_id) return slot;
    return Ref<ItemSlot>();
}

int64_t ItemManager::get_item_count(const String& item_id, const Dictionary& custom_properties) const {
    // Sums the stacks that remove_by_id would draw from, which is what lets that method rely on
    // this total.
    const Dictionary wanted = FoodSpoilageService::get_matching_properties(custom_properties);
    int64_t count = 0;
    for (const Ref<ItemSlot>& slot : item_slots)
        if (matches(slot, item_id, wanted)) count += slot->quantity;
    return count;
}

// Counts across all properties, so houses of one id with different wallpapers are added up
// together.
int64_t ItemManager::get_house_item_count(const String& item_id) const {
    int64_t count = 0;
    for (const Ref<ItemSlot>& slot : item_slots)
        if (slot->item_id == item_id) count += slot->quantity;
    return count;
}

std::vector<Ref<ItemSlot>> ItemManager::get_item_slots_by_tag(const String& tag) const {
    std::vector<Ref<ItemSlot>> out;
    // A slot whose item cannot be resolved is left out of the result.
    for (const Ref<ItemSlot>& slot : item_slots)
        if (Ref<Item> item = get_item_ref(slot->item_id); item && item->has_tag(tag)) out.push_back(slot);
    return out;
}

std::vector<Ref<ItemSlot>> ItemManager::get_item_slot_with_condition(const String& category_id,
                                                                     const String& sub_category_id) const {
    std::vector<Ref<ItemSlot>> out;
    for (const Ref<ItemSlot>& slot : item_slots) {
        Ref<Item> item = get_item_ref(slot->item_id);
        if (!item || item->category_id != category_id) continue;
        // "all" accepts any sub-category, "特殊" accepts those in special_items, and any other value
        // must equal the item's sub-category.
        const bool tab_ok =
            sub_category_id == "all" || (sub_category_id == "特殊" ? special_items().has(item->sub_category_id)
                                                                   : item->sub_category_id == sub_category_id);
        if (tab_ok) out.push_back(slot);
    }
    return out;
}

std::vector<Ref<ItemSlot>> ItemManager::get_item_slots_by_property(const String& property_name,
                                                                   const Variant& property_value) const {
    std::vector<Ref<ItemSlot>> out;
    for (const Ref<ItemSlot>& slot : item_slots) {
        Ref<Item> item = get_item_ref(slot->item_id);
        // Tests the record shared by all pieces of the item, not the slot's custom_properties.
        // Items that lack the property are skipped, even if the value sought is null.
        if (item && item->properties && item->properties->has_property(property_name) &&
            item->properties->get(property_name) == property_value)
            out.push_back(slot);
    }
    return out;
}

std::vector<Ref<ItemSlot>> ItemManager::get_item_slots_without_special(const Array& exclude_items) const {
    std::vector<Ref<ItemSlot>> out;
    // The exclusion list holds item ids, and slots whose item cannot be resolved are dropped as
    // well.
    for (const Ref<ItemSlot>& slot : item_slots)
        if (get_item_ref(slot->item_id) && !exclude_items.has(slot->item_id)) out.push_back(slot);
    return out;
}

std::vector<Ref<Item>> ItemManager::get_items_by_buff_id(const String& buff_id) const {
    // The result comes from the item database and so includes items the inventory does not hold.
    if (buff_id.empty() || !item_db) return {};
    return item_db->get_items_by_buff_id(buff_id);
}

std::vector<Ref<ItemSlot>> ItemManager::get_house_key_for_company() const {
    std::vector<Ref<ItemSlot>> out;
    for (const Ref<ItemSlot>& slot : item_slots) {
        if (slot->quantity <= 0) continue;
        Ref<Item> item = get_item_ref(slot->item_id);
        if (item && item->category_id == HOUSE_CATEGORY && COMPANY_HOUSE_KEY_SUBCATEGORIES().has(item->sub_category_id))
            out.push_back(slot);
    }
    return out;
}

String ItemManager::get_house_key_size_for_company(const String& item_id, const Ref<ItemSlot>& item_slot) const {
    // A given item_id takes precedence; the slot is consulted only when the id is empty.
    const String id = item_id.empty() && item_slot ? item_slot->item_id : item_id;
    Ref<Item> item = get_item_ref(id);
    if (!item || item->category_id != HOUSE_CATEGORY) {
        print_error(format("item_id %s 不是有效的房型物品", id));
        return "";
    }
    if (item->sub_category_id == "出租房") return SMALL_KEY;
    if (item->sub_category_id == "高级公寓") return MEDIUM_KEY;
    if (item->sub_category_id == "仓库") return LARGE_KEY;
    // A valid house of another sub-category has no size and gives an empty string without an error
    // message.
    return "";
}

// ---- purchases -------------------------------------------------------------------------------

Ref<PurchaseResult> ItemManager::purchase_item(const String& item_id, int64_t quantity, int64_t unit_price) {
    Ref<Item> item = get_item_ref(item_id);
    if (!item) {
        Logger::error("不存在物品%s", item_id);
        return PurchaseResult::failure("ITEM_BUY_FAIL");
    }
    if (quantity <= 0) return PurchaseResult::failure("ITEM_BUY_COUNT_MUST_HAVE");
    // A negative unit_price means the item's own price, while zero makes it free. At a list price
    // of 50, three pieces cost 150 with -1 and nothing with 0.
    const int64_t price = unit_price >= 0 ? unit_price : (item->properties ? item->properties->price : 0);
    const int64_t total = price * quantity;
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    if (!player) {
        Logger::error("[ItemManager] 没有玩家，无法购买 %s", item_id);
        return PurchaseResult::failure("ITEM_BUY_FAIL");
    }
    if (player->current_gold() < total)
        return PurchaseResult::failure(format(tr("ITEM_BUY_NOT_ENOUGH_GOLD").c_str(), total));
    // The gold is taken before the item is added and put back if adding fails: with 200 gold and a
    // total of 150 the player drops to 50, then returns to 200.
    player->add_gold(-total);
    if (!add_item(item_id, quantity)) {
        player->set_current_gold(player->current_gold() + total);
        return PurchaseResult::failure("ITEM_BUY_FAIL");
    }
    if (TASK_HINT_ITEMS.has(item_id))
        if (SignalManager* bus = SignalManager::get())
            bus->emit_signal(SignalManager::TASK_TEXT_UPDATED, Array{"TASK_TEXT_DESC_6"});
    // The lists are tried in order and the first that holds the item wins, so a purchase reports
    // at most one achievement.
    const char* achievement = nullptr;
    if (Achievement().get(int64_t(LIGHT_HOUSE)).as_array().has(item_id))
        achievement = "WATCHMAN";
    else if (Achievement().get(int64_t(MANOR)).as_array().has(item_id))
        achievement = "BUY_THE_MANOR";
    else if (Achievement().get(int64_t(CASTLE)).as_array().has(item_id))
        achievement = "THE_NEW_KING";
    if (achievement) {
        Node* achievements = gs->achievement_system.get();
        if (achievements && achievements->has_method("checkdo_achievement"))
            achievements->call("checkdo_achievement", Array{achievement});
    }
    // The house message carries neither name nor quantity and is shown for 3 seconds instead of
    // half a second.
    const bool house = item->category_id == HOUSE_CATEGORY;
    const String message =
        house ? tr("HOUSE_BUY_SUCCESS") : format(tr("ITEM_BUY_SUCCESS").c_str(), item->display_name(), quantity);
    Logger::info("[ItemManager] %s，花费 %d 金币", message, total);
    return PurchaseResult::ok(message, total, item_id, quantity, house ? 3.0 : 0.5);
}

// Returns only whether the purchase succeeded; the reason for a failure goes into the toast text.
// The purchase stands even if there is no ToastManager to show it.
bool ItemManager::purchase_item_with_toast(const String& item_id, int64_t quantity, int64_t unit_price) {
    Ref<PurchaseResult> result = purchase_item(item_id, quantity, unit_price);
    if (ToastManager* toasts = ToastManager::get())
        toasts->show_success(result->message, result->show_duration, ToastManager::CENTER);
    return result->success;
}

// ---- change notification ---------------------------------------------------------------------

void ItemManager::notify_changed() {
    // Inside a batch a change only sets the flag, so three adds between begin and end produce one
    // signal instead of three.
    if (_batch_update_depth > 0) {
        _batch_update_dirty = true;
        return;
    }
    emit_signal("item_updated");
}

// Batches nest: each begin needs its own end, and the signal waits for the outermost one.
void ItemManager::begin_batch_update() { ++_batch_update_depth; }

void ItemManager::end_batch_update() {
    // An end without a begin is ignored and leaves the depth at zero. A negative depth would make
    // the next batch end too early or never reach zero.
    if (_batch_update_depth <= 0) {
        _batch_update_depth = 0;
        return;
    }
    if (--_batch_update_depth == 0 && _batch_update_dirty) {
        // Cleared before the signal, so a listener that opens a batch of its own starts with a
        // clean flag.
        _batch_update_dirty = false;
        emit_signal("item_updated");
    }
}

void ItemManager::reset_inventory() {
    item_slots.clear();
    notify_changed();
}

// Reads no data; it announces the slots as they stand. load_save_data does not call notify_changed
// itself.
void ItemManager::load_user_items() { notify_changed(); }

// ---- saving ----------------------------------------------------------------------------------

Dictionary ItemManager::get_save_data() const {
    // The field names must match those read in load_save_data, and the array order is what
    // restores the slot order.
    Array items;
    for (const Ref<ItemSlot>& slot : item_slots)
        items.push_back(Dictionary{{"item_id", slot->item_id},
                                   {"quantity", slot->quantity},
                                   {"slot_index", slot->slot_index},
                                   {"custom_properties", slot->custom_properties}});
    return Dictionary{{"self", get_path().str()}, {"items_data", items}};
}

void ItemManager::load_save_data(const Dictionary& data) {
    // Loading replaces the inventory instead of adding to it. Faulty entries are skipped one at a
    // time, so one bad slot does not cost the others.
    item_slots.clear();
    int64_t loaded = 0;
    // A save is outside input: only settable fields, with their declared type.
    static constexpr std::string_view OWN_KEYS[] = {"self", "items_data"};
    // Values are not converted: a declared type must match exactly, and a field declared NIL takes
    // any value.
    const auto same_type = [](Variant::Type want, const Variant& v, Variant& out) {
        if (want != Variant::NIL && want != v.get_type()) return false;
        out = v;
        return true;
    };
    for (const Object::SkippedKey& k : apply_settable(data, same_type, OWN_KEYS))
        Logger::warn("[ItemManager] 存档字段 %s 不可加载，已跳过", k.name);
    // A save without items_data reads as an empty list and leaves the inventory empty.
    const Variant items = data.get("items_data", Array());
    if (!items.is_array()) Logger::warn("[ItemManager] 存档的 items_data 不是列表，已跳过");
    for (const Variant& entry : items.as_array()) {
        if (!entry.is_dict()) {
            Logger::warn("[ItemManager] 存档中的槽位不是字典，已跳过");
            continue;
        }
        const Dictionary e = entry.as_dict();
        Ref<ItemSlot> slot = Ref<ItemSlot>::make();
        // The defaults decide what a missing field means: a missing quantity becomes 0 and fails
        // the lower limit of 1 below, while a missing slot_index becomes -1, which is allowed.
        const Variant id = e.get("item_id", String()), qty = e.get("quantity", int64_t(0)),
                      index = e.get("slot_index", int64_t(-1)), props = e.get("custom_properties", Dictionary());
        if (!id.is_string() || !qty.is_num() || !index.is_num() || !props.is_dict()) {
            Logger::warn("[ItemManager] 存档中的槽位字段类型不符，已跳过: %s", entry);
            continue;
        }
        // A stack of an item the game does not know, or of no whole quantity in range, is dropped.
        if (get_item_ref(id.as_string()).is_null()) {
            Logger::warn("[ItemManager] 存档中的槽位物品 %s 不存在，已跳过", id.as_string());
            continue;
        }
        int64_t quantity = 0, slot_index = -1;
        const String where = "ItemManager.items_data " + id.as_string();
        if (!SavedNumber::read_whole(qty, 1, int64_t(SavedNumber::MAX_AMOUNT), quantity, where, "quantity") ||
            !SavedNumber::read_whole(index, -1, int64_t(SavedNumber::MAX_AMOUNT), slot_index, where, "slot_index"))
            continue;
        // The slot is filled only after all checks have passed, so no half-read entry reaches the
        // list. It is pushed directly, without the wardrobe, pet and wallpaper effects of
        // add_item.
        slot->item_id = id.as_string();
        slot->quantity = quantity;
        slot->slot_index = slot_index;
        slot->custom_properties = props.as_dict();
        item_slots.push_back(slot);
        ++loaded;
    }
    Logger::info("加载了 %d 条数据", loaded);
    // Folds rotten stacks that the save held separately. The result is ignored because nothing is
    // announced here.
    merge_rotten_stacks();
}

// ---- spoilage --------------------------------------------------------------------------------

double ItemManager::current_game_time() const {
    // The game logic's clock comes first, then the last time a spoilage callback saw. A negative
    // stored time means none has been seen yet and counts as 0.
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr) return logic->get_last_update_time();
    return _last_spoilage_game_time >= 0.0 ? _last_spoilage_game_time : 0.0;
}

void ItemManager::register_game_time_source() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) return;
    const Callable handler(this, "_on_game_time_changed");
    // The check keeps repeated calls from connecting the handler twice, which would run two passes
    // per time change.
    if (!logic->is_connected("on_game_time_changed", handler)) logic->connect("on_game_time_changed", handler);
    // Sets the starting point for later differences. The pass that follows has a delta of 0, so
    // time before registration is not charged to the food.
    _last_spoilage_game_time = logic->get_last_update_time();
    run_spoilage_pass(0.0, _last_spoilage_game_time);
}

void ItemManager::on_game_time_changed(double game_time) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // The delta stays 0 for the first known time and while a save's time is being restored, so a
    // jump in the clock does not age food. From 100 to 130 it is 30; from 100 back to 80 it is
    // clamped to 0.
    double delta = 0.0;
    if (_last_spoilage_game_time >= 0.0 && !(logic && logic->is_restoring_save_time()))
        delta = std::max(0.0, game_time - _last_spoilage_game_time);
    // Updated even when the delta was 0, so the next difference is measured from the new time.
    _last_spoilage_game_time = game_time;
    run_spoilage_pass(delta, game_time);
}

void ItemManager::run_spoilage_pass(double delta, double game_time) {
    if (item_slots.empty()) return;
    // Looked up once per pass, because it walks the furniture in the tree and the answer applies
    // to all slots.
    const bool fridge = has_active_fridge();
    // Collected with |=, which evaluates its right side every time. A short-circuiting || would
    // stop ageing the slots after the first one that turned rotten.
    bool rotted = false;
    for (const Ref<ItemSlot>& slot : item_slots)
        rotted |= _food_spoilage_service->advance_slot(slot, get_item_ref(slot->item_id), delta, game_time, fridge);
    // Run into a variable of its own so that the || below cannot skip the merge when something has
    // just rotted.
    const bool merged = merge_rotten_stacks();
    if (rotted || merged) notify_changed();
}

bool ItemManager::is_slot_rotten(const Ref<ItemSlot>& item_slot) const {
    return item_slot && _food_spoilage_service->is_rotten(item_slot, get_item_ref(item_slot->item_id));
}

bool ItemManager::advance_food_slot(const Ref<ItemSlot>& item_slot, double delta_seconds, double game_time) {
    // Ages one slot outside the regular pass, with the same fridge rule. It neither merges stacks
    // nor notifies; the caller must act on the returned value.
    if (!item_slot) return false;
    return _food_spoilage_service->advance_slot(item_slot, get_item_ref(item_slot->item_id), delta_seconds, game_time,
                                                has_active_fridge());
}

bool ItemManager::has_active_fridge() const {
    // Falls back to the global tree while this node is not in one; with no tree at all there is no
    // fridge.
    SceneTree* tree = get_tree() ? get_tree() : SceneTree::get_or_null();
    if (!tree) return false;
    for (Node* node : tree->get_nodes_in_group("furniture")) {
        // Group members that cannot name their item are passed over. The first fridge found
        // settles the answer, wherever it stands.
        if (!node->has_method("get_item_id")) continue;
        if (_food_spoilage_service->is_fridge_item(get_item_ref(node->call("get_item_id").to_string()))) return true;
    }
    return false;
}

bool ItemManager::merge_rotten_stacks() {
    // The new list is built beside the old one, but quantities and properties change in the slots
    // themselves. With a capacity of 10, rotten stacks of 7, 6 and 4 become 10 and 7: the 6 gives
    // 3 and keeps 3, then the 4 pours into that one and disappears.
    std::vector<Ref<ItemSlot>> kept;
    std::unordered_map<String, std::vector<Ref<ItemSlot>>> rotten_by_key;
    bool changed = false;
    for (const Ref<ItemSlot>& slot : item_slots) {
        Ref<Item> item = get_item_ref(slot->item_id);
        // Fresh, unresolved and non-stackable slots go over unchanged and keep their order.
        if (!item || !_food_spoilage_service->is_rotten(slot, item) ||
            (item->properties && !item->properties->is_stackable)) {
            kept.push_back(slot);
            continue;
        }
        // Normalising comes before the key is built, so rotten stacks merge whenever their
        // normalised properties agree, even if the stored ones differed.
        const Dictionary normal = _food_spoilage_service->normalize_rotten_properties(item, slot->custom_properties);
        if (normal != slot->custom_properties) {
            slot->custom_properties = normal;
            changed = true;
        }
        const int64_t capacity = item->properties ? item->properties->stack_capacity() : UNBOUNDED_STACK;
        std::vector<Ref<ItemSlot>>& same = rotten_by_key[stack_key(slot->item_id, normal)];
        int64_t rest = slot->quantity;
        for (const Ref<ItemSlot>& earlier : same) {
            // The lower bound of 0 matters for a stack already above capacity: a negative room
            // would move pieces out of it.
            const int64_t moved = std::min(rest, std::max<int64_t>(0, capacity - earlier->quantity));
            earlier->quantity += moved;
            rest -= moved;
            if (rest <= 0) break;
        }
        if (rest <= 0) {
            changed = true;  // poured into earlier stacks and dropped
            continue;
        }
        // Pieces moved to earlier stacks while some stay here. Together with the full pour above,
        // this marks every transfer as a change.
        if (rest != slot->quantity) {
            slot->quantity = rest;
            changed = true;
        }
        kept.push_back(slot);
        same.push_back(slot);
    }
    // Nothing moved, so the old list with its numbering stays and the copy is discarded.
    if (!changed) return false;
    item_slots = std::move(kept);
    // Dropped slots leave gaps anywhere in the list, so the whole of it is renumbered.
    renumber();
    return true;
}

// ---- reflection ------------------------------------------------------------------------------

void ItemManager::bind_members(ClassBinder& b) {
    b.signal("item_updated");
    b.property("item_slots", &ItemManager::get_all_item_slots);
    b.property("item_db", &ItemManager::item_db, PROPERTY_READ_ONLY);
    b.property("_food_spoilage_service", &ItemManager::_food_spoilage_service, PROPERTY_READ_ONLY);
    b.method("add_item", &ItemManager::add_item);
    b.method("add_item_slot", &ItemManager::add_item_slot);
    b.method("remove_item", &ItemManager::remove_item);
    b.method("force_remove_item", &ItemManager::force_remove_item);
    b.method("remove_item_slot", &ItemManager::remove_item_slot);
    b.method("force_remove_item_slot", &ItemManager::force_remove_item_slot);
    b.method("get_item_slot", &ItemManager::get_item_slot);
    b.method("get_item_slot_without_properties", &ItemManager::get_item_slot_without_properties);
    b.method("get_item_count", &ItemManager::get_item_count);
    b.method("get_house_item_count", &ItemManager::get_house_item_count);
    b.method("get_item_ref", &ItemManager::get_item_ref);
    b.method("get_house_key_size_for_company", &ItemManager::get_house_key_size_for_company);
    // Methods that return vectors are bound through small wrappers, which unpack the arguments and
    // convert the result with to_array.
    b.method_v("get_all_item_slots",
               [](Object* o, const Array&) { return Variant(to_array(static_cast<ItemManager*>(o)->item_slots)); });
    b.method_v("get_item_slots_by_tag", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<ItemManager*>(o)->get_item_slots_by_tag(a.get(0).to_string())));
    });
    b.method_v("get_item_slot_with_condition", [](Object* o, const Array& a) {
        // A call with the category alone gets the items of all its sub-categories.
        const String tab = a.size() > 1 ? a.get(1).to_string() : String("all");
        return Variant(to_array(static_cast<ItemManager*>(o)->get_item_slot_with_condition(a.get(0).to_string(), tab)));
    });
    b.method_v("get_item_slots_by_property", [](Object* o, const Array& a) {
        return Variant(
            to_array(static_cast<ItemManager*>(o)->get_item_slots_by_property(a.get(0).to_string(), a.get(1))));
    });
    b.method_v("get_item_slots_without_special", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<ItemManager*>(o)->get_item_slots_without_special(a.get(0).as_array())));
    });
    b.method_v("get_items_by_buff_id", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<ItemManager*>(o)->get_items_by_buff_id(a.get(0).to_string())));
    });
    b.method_v("get_house_key_for_company", [](Object* o, const Array&) {
        return Variant(to_array(static_cast<ItemManager*>(o)->get_house_key_for_company()));
    });
    b.method("purchase_item", &ItemManager::purchase_item);
    b.method("purchase_item_with_toast", &ItemManager::purchase_item_with_toast);
    b.method("begin_batch_update", &ItemManager::begin_batch_update);
    b.method("end_batch_update", &ItemManager::end_batch_update);
    b.method("reset_inventory", &ItemManager::reset_inventory);
    b.method("load_user_items", &ItemManager::load_user_items);
    b.method("get_save_data", &ItemManager::get_save_data);
    b.method("load_save_data", &ItemManager::load_save_data);
    b.method("register_game_time_source", &ItemManager::register_game_time_source);
    b.method("is_slot_rotten", &ItemManager::is_slot_rotten);
    b.method("advance_food_slot", &ItemManager::advance_food_slot);
    b.method("has_active_fridge", &ItemManager::has_active_fridge);
    // These two names are the ones the Callables in _ready and register_game_time_source refer to;
    // renaming one here alone would cut off its signal.
    b.method("_on_item_updated", &ItemManager::on_item_updated);
    b.method("_on_game_time_changed", &ItemManager::on_game_time_changed);
}

// Loaded on first use and then kept. While the resource does not exist the result is null and the
// next call looks again, so callers must check it.
Ref<RoomBackgroundMap> ItemManager::room_background_map() const {
    if (!room_background_map_ && ResourceLoader::exists(RoomBackgroundMap::PATH))
        room_background_map_ = RoomBackgroundMap::load();
    return room_background_map_;
}
