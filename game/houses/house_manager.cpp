/*
 * Changes the house the player lives in, together with its background, and keeps the ids and the
 * time that go into the save. A player's change runs through apply_house_async: refusals and
 * checks first, then furniture is collected, the house scene swapped, the background placed, the
 * pieces returned and the game saved. Loading runs through restore and apply_saved_house, which
 * swap the scene without cooldown or furniture handling. Both paths use is_applying as a lock
 * across their steps, and results are reported by signals.
 */
#include "game/houses/house_manager.h"

#include <array>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/generic_entity.h"
#include "game/houses/house_constants.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/world/room.h"

namespace {

String strip(const String& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Text of whitespace only ends here; otherwise substr would be called with npos as its start
    // and throw. For "  a b \n" the result is "a b", with the inner space kept.
    if (a == String::npos) return String();
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

Ref<Item> catalogue_item(const String& id) {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(id) : Ref<Item>();
}

}  // namespace

HouseManager::HouseManager() : GlobalSingleton(this) {
    set_name("HouseManager");
    wall_clock = [] { return Clock::unix_time(); };
    validation_ = Ref<HouseValidationService>::make();
    replacement_ = Ref<SceneReplacementService>::make();
}

void HouseManager::_ready() { print_line("[HouseManager] 房屋管理器初始化完成"); }

// Resets the fields only; the house and background in the scene stay as they are. A
// last_apply_time of 0 also puts the last change far enough back that the cooldown doesn't hold up
// the next one.
void HouseManager::reset_house_data() {
    current_house_id.clear();
    current_room_background_id.clear();
    last_apply_time = 0;
    is_applying = false;
    can_apply = true;
    can_place_furniture = true;
    print_line("[HouseManager] 房屋数据已重置");
}

void HouseManager::change_apply_state(bool state) { can_apply = state; }

void HouseManager::set_furniture_placement_enabled(bool enabled) {
    can_place_furniture = enabled;
    print_fmt("[HouseManager] 家具放置状态: %s", enabled ? "启用" : "禁用");
}

// Passes only if the catalogue knows the id and the validation service accepts the item. restore
// uses this to decide whether to fall back to the default house.
bool HouseManager::validate_house_item(const String& item_id) const {
    Ref<Item> item = catalogue_item(item_id);
    return item && validation_ && validation_->validate_house_item(item).is_valid;
}

bool HouseManager::has_house(const String& item_id) const {
    ItemManager* items = ItemManager::get();
    return items && items->get_item_count(item_id) > 0;
}

// The house item's sub-category is the class looked up in the price table. The result is empty
// both for an unknown current house and for a class without a row.
Dictionary HouseManager::get_current_house_price_range() const {
    Ref<Item> house = catalogue_item(current_house_id);
    if (house.is_null()) {
        Logger::error("未获取到当前房型Id");
        return Dictionary();
    }
    return HouseConstants::price_ranges_of(house->sub_category_id);
}

// Looked up anew on each call, because a swap may replace the nodes on this path. Don't keep the
// pointer across replace_house.
Node* HouseManager::background_holder() const {
    SceneTree* tree = SceneTree::get_or_null();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? scene->get_node_or_null(NodePath(background_parent_node_path)) : nullptr;
}

void HouseManager::put_background(Node* holder, Node* background) {
    // Taken out at once so that the new one gets exactly its name; freed at the end of the frame.
    for (Node* old : std::vector<Node*>(holder->get_children())) {
        holder->remove_child(old);
        old->queue_free();
    }
    background->set_name(BACKGROUND_NODE);
    holder->add_child(background);
}

// Shared exit for failures after the lock is taken: the technical text goes to the log, the user
// text to the signal, and is_applying is released. It returns false so that callers can pass the
// result straight on.
bool HouseManager::handle_apply_failure(const String& technical, const String& user_text) {
    Logger::error("[HouseManager] ERROR: %s", technical);
    is_applying = false;
    emit("house_apply_failed", user_text);
    return false;
}

void HouseManager::apply_house(const String& item_id) { start_task(this, run_apply(item_id)); }

// Drops the bool so that the coroutine can be started as a plain Task; callers of apply_house
// learn the outcome from the signals.
Task HouseManager::run_apply(String item_id) { (void)co_await apply_house_async(std::move(item_id)); }

// The id is taken by value because the coroutine outlives the call that started it and still needs
// the id after waiting a frame.
TaskT<bool> HouseManager::apply_house_async(String item_id) {
    using V = HouseValidationService;
    // 1-4: refusals that change nothing.
    if (!can_apply) {
        // This refusal shows a panel and, unlike the ones below, emits no house_apply_failed.
        Logger::warn("当前状态无法应用房屋");
        if (MenuManager* menus = MenuManager::get())
            menus->show_onetime_confirm_panel(tr(APPLY_LOCKED_MESSAGE), nullptr, "", "");
        co_return false;
    }
    // Only a successful change stamps last_apply_time, so a failed attempt can be repeated at
    // once. The message names the seconds left: the cooldown less those passed.
    const int64_t passed = now() - last_apply_time;
    if (passed < APPLY_COOLDOWN_SECONDS) {
        emit("house_apply_failed", format(TOO_FREQUENT_MESSAGE, APPLY_COOLDOWN_SECONDS - passed));
        co_return false;
    }
    // The lock may also be held by restore, which keeps it while it waits a frame to apply the
    // saved house.
    if (is_applying) {
        emit("house_apply_failed", String(BUSY_MESSAGE));
        co_return false;
    }
    if (item_id == current_house_id) {
        emit("house_apply_failed", String(SAME_HOUSE_MESSAGE));
        co_return false;
    }
    // 5-11: checks before anything changes.
    const String rollback_id = current_house_id;
    // From here on every exit has to release the lock, or later calls would be refused as busy.
    // Failures do so through handle_apply_failure, success does it after saving.
    is_applying = true;
    emit("house_loading_started", item_id);
    Logger::info("[HouseManager] 开始应用房屋: %s", item_id);
    Ref<Item> item = catalogue_item(item_id);
    if (!item) co_return handle_apply_failure(format("未找到物品数据(id=%s)", item_id), "物品数据异常,请重试");
    const V::ValidationResult house = validation_->validate_house_item(item);
    if (!house.is_valid)
        co_return handle_apply_failure(house.error_message, V::get_user_friendly_error_message(house.error_code));
    const V::ValidationResult world = validation_->validate_world_structure();
    if (!world.is_valid)
        co_return handle_apply_failure(world.error_message, V::get_user_friendly_error_message(world.error_code));
    const V::ValidationResult bg = validation_->validate_background(item);
    if (!bg.is_valid) co_return handle_apply_failure(bg.error_message, V::get_user_friendly_error_message(bg.error_code));
    if (!background_holder()) co_return handle_apply_failure("未找到background_parent节点", "场景结构异常");
    // Built before the swap, so a background that can't be loaded fails while the old house still
    // stands. Until put_background hands it to the holder it belongs to this function, and the
    // failure exits below must free it.
    Node* background = SceneRegistry::instantiate(bg.scene_path);
    if (!background) co_return handle_apply_failure(format("无法加载背景场景: %s", bg.scene_path), "加载背景失败");

    // 12-14: visitors leave; shelf goods and pieces are collected inside one inventory batch.
    GameSystem* gs = GameSystem::get();
    if (Node* npcs = gs ? gs->npc_system.get() : nullptr)
        if (npcs->has_method("remove_all_npc")) npcs->call("remove_all_npc");
    ItemManager* items = ItemManager::get();
    // Each path from here must reach end_batch_update exactly once: the failed swap calls it
    // directly, the others through give_back.
    if (items) items->begin_batch_update();
    std::vector<String> pieces;
    bool yard_pieces = false;
    if (SceneTree* tree = SceneTree::get_or_null())
        for (Node* piece : tree->get_nodes_in_group("furniture")) {
            // Shelf goods have to be taken out while the pieces still exist, so this comes before
            // the swap.
            if (piece->has_method("reclaim_store_items_to_inventory")) piece->call("reclaim_store_items_to_inventory");
            if (piece->has_method("get_item_id"))
                if (const String id = piece->call("get_item_id").to_string(); !id.empty()) {
                    // Only the id is kept, as the node itself may not survive the swap. Duplicates
                    // stay in the list and are counted in give_back.
                    pieces.push_back(id);
                    if (auto* entity = dynamic_cast<GenericEntity*>(piece); entity && entity->is_outdoor())
                        yard_pieces = true;
                }
        }
    Logger::info("[HouseManager] 收集到 %d 件家具待回收", int64_t(pieces.size()));
    // Adds up equal ids so that each kind is one add_item call: chair, lamp, chair becomes chair 2
    // and lamp 1, logged as 3 pieces of 2 kinds. It also closes the inventory batch, even with no
    // pieces, so call it once per path.
    auto give_back = [&] {
        std::vector<std::pair<String, int64_t>> counts;
        for (const String& id : pieces) {
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == id; });
            if (it == counts.end()) counts.push_back({id, 1});
            else ++it->second;
        }
        if (counts.empty()) Logger::info("[HouseManager] 无家具需要回收");
        else {
            for (const auto& [id, count] : counts)
                if (items) (void)items->add_item(id, count);
            Logger::info("[HouseManager] 共回收 %d 件家具到仓库(去重后 %d 种)", int64_t(pieces.size()),
                         int64_t(counts.size()));
        }
        if (items) items->end_batch_update();
    };

    // 15-17: the swap.
    const SceneReplacementService::ReplacementResult swap = replacement_->replace_house(house.scene_path);
    // After a failed swap the collected ids are dropped and not added to the inventory. The
    // background isn't in the tree yet, so nothing else would free it.
    if (!swap.success) {
        background->queue_free();
        if (items) items->end_batch_update();
        co_return handle_apply_failure(swap.error_message, "加载房屋失败,请稍后重试");
    }
    // Searched for again, because the holder checked before the swap may have gone with the old
    // house.
    Node* holder = background_holder();
    if (!holder) {
        background->queue_free();
        Logger::error("[HouseManager] 替换后未找到background_parent节点，执行回滚");
        // The rollback restores the house scene and its background but no furniture, so the pieces
        // must still be given back afterwards or they would be lost.
        rollback_house(rollback_id);
        give_back();
        co_return handle_apply_failure("未找到background节点", "场景替换失败,请重试");
    }
    put_background(holder, background);

    // 18-22: pieces back, the new house stamped and saved.
    give_back();
    // Set after the pieces are returned and before saving, so the save holds the new house
    // together with the complete inventory.
    current_house_id = item_id;
    last_apply_time = now();
    if (SavingManager* saving = SavingManager::get()) {
        saving->save_game();
        Logger::info("[HouseManager] 房屋状态已保存: %s", item_id);
    } else {
        Logger::warn("[HouseManager] 存档管理器未就绪,无法保存");
    }
    // Released before the wait, so the lock doesn't depend on the coroutine being resumed.
    is_applying = false;

    // 23-25: the characters come home a frame later.
    co_await next_frame();
    // The game system is fetched again and not reused from above, since a frame has passed and the
    // old pointer might no longer hold.
    if (GameSystem* system = GameSystem::get()) system->reset_character_pos();
    print_fmt("[HouseManager] 房屋应用成功: %s", item_id);
    emit("house_applied", item_id);
    // The yard went with the old house: the player is told where its stall and goods are.
    if (yard_pieces)
        if (ToastManager* toasts = ToastManager::get()) toasts->show_info(tr(YARD_RETURNED_MESSAGE));
    co_return true;
}

// Takes the id back first, so current_house_id names the target even if its scene can't be
// restored. Success depends on the house scene alone; a missing background or holder is passed
// over without a message.
void HouseManager::rollback_house(const String& target_id) {
    Logger::warn("[HouseManager] 正在回滚到房屋: %s", target_id);
    current_house_id = target_id;
    Ref<Item> item = catalogue_item(target_id);
    if (item) {
        const HouseValidationService::ValidationResult house = validation_->validate_house_item(item);
        // The swap is tried only for a valid item, as scene_path is read from the validation
        // result.
        if (house.is_valid && replacement_->replace_house(house.scene_path).success) {
            Logger::info("[HouseManager] 回滚成功，已恢复房屋: %s", target_id);
            const HouseValidationService::ValidationResult bg = validation_->validate_background(item);
            Node* holder = background_holder();
            if (bg.is_valid && holder)
                if (Node* background = SceneRegistry::instantiate(bg.scene_path)) put_background(holder, background);
            return;
        }
    }
    Logger::error("[HouseManager] 回滚失败，无法恢复到房屋: %s", target_id);
}

// Swaps in the house of a save. The caller sets current_house_id and holds the lock; this method
// neither collects furniture, stamps the time nor saves. Failures found before the swap leave the
// scene alone, later ones go through rollback_house.
void HouseManager::apply_saved_house(String house_id) {
    using V = HouseValidationService;
    house_id = strip(house_id);
    if (house_id.empty()) {
        Logger::warn("[HouseManager] 跳过存档房屋恢复: house_id 为空");
        return;
    }
    const String rollback_id = current_house_id;
    Ref<Item> item = catalogue_item(house_id);
    if (!item) {
        Logger::error("[HouseManager] 加载存档房屋失败: 未找到物品数据(id=%s)", house_id);
        return;
    }
    const V::ValidationResult house = validation_->validate_house_item(item);
    if (!house.is_valid) {
        Logger::error("[HouseManager] 加载存档房屋失败: %s", house.error_message);
        return;
    }
    const V::ValidationResult world = validation_->validate_world_structure();
    if (!world.is_valid) {
        Logger::error("[HouseManager] 场景结构验证失败: %s", world.error_message);
        return;
    }
    const V::ValidationResult bg = validation_->validate_background(item);
    if (!bg.is_valid) {
        handle_apply_failure(bg.error_message, V::get_user_friendly_error_message(bg.error_code));
        return;
    }
    const SceneReplacementService::ReplacementResult swap = replacement_->replace_house(house.scene_path);
    if (!swap.success) {
        Logger::error("[HouseManager] 存档房屋应用失败: %s", swap.error_message);
        return;
    }
    Node* holder = background_holder();
    if (!holder) {
        Logger::error("[HouseManager] 未找到background_parent节点，执行回滚");
        rollback_house(rollback_id);
        return;
    }
    Node* background = SceneRegistry::instantiate(bg.scene_path);
    if (!background) {
        Logger::error("[HouseManager] 无法加载背景场景: %s，执行回滚", bg.scene_path);
        rollback_house(rollback_id);
        return;
    }
    put_background(holder, background);
    Logger::info("[HouseManager] 存档房屋应用成功: %s", house_id);
    emit("house_applied", house_id);
}

// Only shows the picture and doesn't record the id, which is why it can be const. Recording is
// left to the callers: apply_room_background and restore.
bool HouseManager::apply_saved_room_background(const String& wallpaper_id) const {
    if (wallpaper_id.empty()) return false;
    Ref<Item> item = catalogue_item(wallpaper_id);
    GameSystem* gs = GameSystem::get();
    auto* room = gs ? object_cast<Room>(gs->current_room.get()) : nullptr;
    if (!item) {
        Logger::warn("[HouseManager] 无法恢复房间背景: 未找到物品数据(id=%s)", wallpaper_id);
        return false;
    }
    if (item->image.empty()) {
        Logger::warn("[HouseManager] 无法恢复房间背景: 物品没有image属性(id=%s)", wallpaper_id);
        return false;
    }
    if (!room) {
        Logger::warn("[HouseManager] 无法恢复房间背景: current_room 不可用");
        return false;
    }
    // set_background can refuse the texture; the false result then keeps apply_room_background
    // from recording the wallpaper.
    if (!room->set_background(TextureCache::load(item->image))) {
        Logger::warn("[HouseManager] 房间背景纹理恢复失败: %s", item->image);
        return false;
    }
    Logger::info("[HouseManager] 房间背景纹理已恢复: %s", item->image);
    return true;
}

// The id changes only once the picture is shown, so after a failure the earlier wallpaper is the
// one that gets saved.
bool HouseManager::apply_room_background(const String& wallpaper_id) {
    if (!apply_saved_room_background(wallpaper_id)) return false;
    current_room_background_id = wallpaper_id;
    return true;
}

// last_apply_time is stored as well, so the cooldown carries on after loading. applied_at is the
// local time at which this record is made, not the time of the house change.
Dictionary HouseManager::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"current_house_id", current_house_id},
                      {"current_room_background_id", current_room_background_id},
                      {"last_apply_time", last_apply_time},
                      {"applied_at", Clock::local_datetime_string()}};
}

void HouseManager::load_save_data(const Dictionary& data) { start_task(this, restore(data)); }

// Handles the keys in the order the record gives them, and a key that is absent leaves its field
// as it was. The Dictionary is taken by value because the task reads it again after waiting.
Task HouseManager::restore(Dictionary data) {
    static constexpr std::array<std::string_view, 4> OWN_KEYS = {"self", "current_house_id",
                                                                 "current_room_background_id", "last_apply_time"};
    for (const Variant& key_v : data.keys()) {
        const String key = key_v.to_string();
        const Variant value = data.get(key_v, Variant());
        if (key == "self") continue;
        if (key == "current_house_id") {
            String id = strip(value.to_string());
            // A nil value counts as no house, whatever text to_string makes of it.
            if (value.is_nil()) id.clear();
            Logger::info("[HouseManager] 从存档恢复房屋: %s", id);
            if (id.empty()) {
                Logger::info("[HouseManager] 存档房屋ID为空，跳过房屋恢复");
                current_house_id.clear();
                continue;
            }
            // An invalid saved id is replaced by the default house, which is checked in turn; if
            // that fails too, the id stays empty and no house is applied.
            if (!validate_house_item(id)) {
                Logger::warn("[HouseManager] 存档中的房屋无效,使用默认房屋");
                id = DEFAULT_HOUSE_ID;
                if (!validate_house_item(id)) {
                    Logger::error("[HouseManager] 默认房屋ID无效: %s", id);
                    current_house_id.clear();
                    continue;
                }
            }
            current_house_id = id;
            // Holds the lock over the wait, so an apply_house call during that frame is refused as
            // busy and can't interfere with the restore.
            is_applying = true;
            co_await next_frame();
            apply_saved_house(id);
            is_applying = false;
        } else if (key == "current_room_background_id") {
            const String id = value.is_string() ? value.as_string() : String();
            if (id.empty()) continue;
            // Recorded before the picture is tried, so the saved choice is kept even if it can't
            // be shown now. An empty or non-text value never gets here.
            current_room_background_id = id;
            Logger::info("[HouseManager] 从存档恢复房间背景ID: %s", id);
            co_await next_frame();
            apply_saved_room_background(id);
        } else if (key == "last_apply_time") {
            // Anything but a number becomes 0, which counts as a change long ago.
            last_apply_time = value.is_num() ? value.to_int() : 0;
        }
    }
    SavingManager::apply_saved_fields(this, data, OWN_KEYS);
}

// Other code reaches these members by the strings given here, so renaming one breaks callers by
// name as well as signal connections.
void HouseManager::bind_members(ClassBinder& b) {
    b.property("current_house_id", &HouseManager::current_house_id);
    b.property("current_room_background_id", &HouseManager::current_room_background_id);
    b.property("last_apply_time", &HouseManager::last_apply_time);
    // Runtime state and locks: read only, never taken from a save.
    b.property("can_apply", &HouseManager::can_apply, PROPERTY_NONE);
    b.property("can_place_furniture", &HouseManager::can_place_furniture, PROPERTY_NONE);
    b.property("is_applying", &HouseManager::is_applying, PROPERTY_NONE);
    b.method("reset_house_data", &HouseManager::reset_house_data);
    b.method("get_current_house_id", &HouseManager::get_current_house_id);
    b.method("get_current_house_price_range", &HouseManager::get_current_house_price_range);
    b.method("get_current_house_background", &HouseManager::get_current_house_background);
    b.method("change_apply_state", &HouseManager::change_apply_state);
    b.method("apply_house", &HouseManager::apply_house);
    b.method("apply_room_background", &HouseManager::apply_room_background);
    b.method("validate_house_item", &HouseManager::validate_house_item);
    b.method("has_house", &HouseManager::has_house);
    b.method("is_furniture_placement_enabled", &HouseManager::is_furniture_placement_enabled);
    b.method("set_furniture_placement_enabled", &HouseManager::set_furniture_placement_enabled);
    b.method("get_save_data", &HouseManager::get_save_data);
    b.method("load_save_data", &HouseManager::load_save_data);
    b.signal("house_loading_started");
    b.signal("house_applied");
    b.signal("house_apply_failed");
}

REGISTER_CLASS(HouseManager);
