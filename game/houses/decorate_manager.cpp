/*
 * Runs decorating: it places, moves and recycles furniture, picks the bed the player sleeps in,
 * and saves and restores the pieces. An interactive placement starts in start_placing_new, which
 * makes a ghost; _process and _input move it, and drop_new, finish_move or cancel_placement ends
 * it. The pieces are not held in a list here but looked up through the furniture group, so code
 * that removes a piece must take it out of that group. Loading parks the records in
 * pending_furniture_data, and restore_pending turns them into nodes over several frames, if need
 * be after the house has been applied. The ghost and the chosen bed are weak references, checked
 * again at each use because the nodes can be freed meanwhile.
 */
#include "game/houses/decorate_manager.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/houses/generic_blueprint.h"
#include "game/houses/generic_manager.h"
#include "game/houses/house_manager.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/world/house_root.h"

REGISTER_CLASS(DecorateManager);

namespace {
// Both strings are compared with the ids in the item data (furniture and bed), so they are not
// display text: translating them here would leave get_bed_furniture without matches.
const char* BED_CATEGORY = "家具";
const char* BED_SUB_CATEGORY = "床";

// An item that is null or has no properties counts as indoor.
bool is_outdoor_item(const Ref<Item>& item) {
    return item.is_valid() && item->properties.is_valid() && item->properties->place_type == ItemProperties::OUTDOOR;
}

Node* first_in_group(SceneTree* tree, const char* group) {
    if (!tree) return nullptr;
    std::vector<Node*> nodes = tree->get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

// Where a new piece of the item stands: the first room node, the first outdoor node for
// outdoor items; null when there is none.
Node* piece_parent(SceneTree* tree, const Ref<Item>& item) {
    // There is no fallback between the two groups: an outdoor item gets null when no outdoor node
    // exists, even if there is a room.
    return first_in_group(tree, is_outdoor_item(item) ? "outdoor" : "room");
}
}  // namespace

DecorateManager::DecorateManager() { set_name("DecorateManager"); }

// Publishes this node through GameSystem as a weak reference, which does not keep it alive, and
// joins the group of persisted nodes.
void DecorateManager::_enter_tree() {
    if (GameSystem* gs = GameSystem::get()) gs->decorate_manager = WeakRef<Node>(this);
    add_to_group(SavingManager::PERSIST_GROUP);
}

void DecorateManager::_ready() {
    // This signal is what resumes a restore that load_save_data put off while the house was being
    // applied. The is_connected check keeps a repeated _ready from connecting the handler twice.
    if (HouseManager* houses = HouseManager::get())
        if (!houses->is_connected("house_applied", Callable(this, "_on_house_applied")))
            houses->connect("house_applied", Callable(this, "_on_house_applied"));
}

// The signal goes out before the field changes, and also when the value stays the same. A listener
// should use the argument, since room_visible still reads as the old value at that point.
void DecorateManager::set_room_visible(bool visible) {
    emit("room_visible_changed", visible);
    room_visible_ = visible;
}

// The node is deleted later, but the reference is cleared at once, so the rest of the class sees
// no ghost from here on. The state is left to the caller.
void DecorateManager::free_ghost() {
    if (Node* ghost = fur_bp.get()) ghost->queue_free();
    fur_bp = WeakRef<Node>();
}

// Leaving the mode throws away a ghost in progress and returns to IDLE without emitting
// placement_cancel. Entering it just sets the flag.
void DecorateManager::set_is_decor_mode(bool on) {
    if (!on) {
        free_ghost();
        current_state = IDLE;
    }
    is_decor_mode_ = on;
}

// "place" merely goes back to IDLE, as a placement itself begins in start_placing_new. Other
// strings are ignored.
void DecorateManager::set_mode(const String& mode) {
    if (mode == "place") {
        current_state = IDLE;
    } else if (mode == "recycle") {
        current_state = RECYCLING;
        free_ghost();
    }
}

// ---- placing ----------------------------------------------------------------------------------

void DecorateManager::start_placing_new(const Ref<Item>& item) {
    // A null item changes nothing. Otherwise decor mode is switched on if needed, because _process
    // and _input do nothing without it.
    if (item.is_null()) return;
    if (!is_decor_mode_) set_is_decor_mode(true);
    // Starting again during a placement replaces the old ghost, so a single one follows the
    // pointer.
    free_ghost();
    current_placing_item_id = item->id;
    // The ghost of an outdoor item hangs under this manager; an indoor one goes into the first
    // room, or under this manager when there is none.
    Node* parent = is_outdoor_item(item) ? nullptr : first_in_group(get_tree(), "room");
    if (!parent) parent = this;
    auto* ghost = object_cast<GenericBlueprint>(SceneRegistry::instantiate(GENERIC_BP_SCENE));
    if (!ghost) return;
    parent->add_child(ghost);
    // Set after add_child, because a global position is worked out against the parent.
    ghost->set_global_position(get_global_mouse_position());
    if (GenericManager* manager = ghost->get_manager()) manager->init(item);
    fur_bp = WeakRef<Node>(ghost);
    // While this counter runs, _process moves the ghost but reads no buttons, so releasing the
    // click that chose the item does not drop the piece if it falls within these frames.
    input_delay_frames = PLACEMENT_INPUT_DELAY_FRAMES;
    current_state = PLACING_NEW;
    emit("placement_started");
}

// Nothing has to be given back here: drop_new takes the item from the inventory only once the
// piece exists. Resetting touch_drag_index makes pointer_position follow the mouse again.
void DecorateManager::cancel_placement() {
    free_ghost();
    current_state = IDLE;
    current_placing_item_id = "";
    touch_drag_index = -1;
    emit("placement_cancel");
}

Vector2 DecorateManager::pointer_position() const {
    // A touch arrives in screen coordinates, so the inverse canvas transform takes it into the
    // world. With a zoom of 2 and an offset of (100, 0), a touch at (300, 200) becomes (100, 100).
    if (touch_drag_index != -1) return get_canvas_transform().affine_inverse().xform(touch_position);
    return get_global_mouse_position();
}

void DecorateManager::move_ghost() {
    if (auto* ghost = object_cast<Node2D>(fur_bp.get())) ghost->set_global_position(pointer_position());
}

void DecorateManager::drop_new() {
    auto* ghost = object_cast<Blueprint>(fur_bp.get());
    // A drop on a spot that is not placeable ends the whole placement; the ghost does not stay for
    // another try.
    if (!ghost || ghost->get_is_valid_pos() != Blueprint::PLACEABLE) {
        cancel_placement();
        return;
    }
    ghost->create_or_move_entity();
    auto* generic = object_cast<GenericBlueprint>(ghost);
    // A GenericBlueprint can tell whether it made an entity; any other Blueprint is taken as
    // placed.
    if (generic && !generic->get_created_entity()) {
        // Nowhere to stand (no room or yard node): nothing is taken.
        Logger::warn("[DecorateManager] no room for %s; nothing placed", current_placing_item_id);
        // Cleared first so that cancel_placement resets the state and emits its signal without
        // freeing the ghost, which this class leaves alone after create_or_move_entity.
        fur_bp = WeakRef<Node>();
        cancel_placement();
        return;
    }
    if (!current_placing_item_id.empty()) {
        // The item is taken after the entity has been made, so a failed drop costs nothing.
        if (ItemManager* items = ItemManager::get()) (void)items->force_remove_item(current_placing_item_id, 1);
        current_placing_item_id = "";
    }
    fur_bp = WeakRef<Node>();
    current_state = IDLE;
    emit("placement_completed");
}

// Unlike drop_new, this takes no item, emits no signal and does not ask whether the position is
// placeable.
void DecorateManager::finish_move() {
    if (auto* ghost = object_cast<Blueprint>(fur_bp.get())) ghost->create_or_move_entity();
    fur_bp = WeakRef<Node>();
    current_state = IDLE;
}

void DecorateManager::_process(double) {
    if (!is_decor_mode_) return;
    // Returning here skips cancelling as well as dropping until the counter reaches 0.
    if (input_delay_frames > 0) {
        --input_delay_frames;
        move_ghost();
        return;
    }
    const Input& input = Input::get();
    if (current_state == PLACING_NEW && fur_bp.get()) {
        move_ghost();
        // Checked before the drop, so cancelling wins when both happen in the same frame.
        if (input.is_action_just_pressed("ui_cancel") || input.is_mouse_button_pressed(MOUSE_BUTTON_RIGHT)) {
            cancel_placement();
            return;
        }
        if (input.is_action_just_released("pick_fur") || input.is_action_just_released("leftClick")) drop_new();
    } else if (current_state == MOVING_EXISTING && fur_bp.get()) {
        // During a touch the first branch is always taken, so a button release cannot finish the
        // move; the finger's release in _input does. With the mouse, the ghost follows while the
        // button is held and the move ends on release.
        if (touch_drag_index != -1 || input.is_action_pressed("pick_fur")) move_ghost();
        else if (input.is_action_just_released("pick_fur")) finish_move();
    }
}

void DecorateManager::_input(const InputEvent& event) {
    if (!is_decor_mode_ || (current_state != PLACING_NEW && current_state != MOVING_EXISTING)) return;
    if (event.type == InputEvent::SCREEN_TOUCH && event.pressed) {
        // The first finger owns the drag until it lifts. If finger 0 is dragging and finger 1
        // taps, neither the press nor the release of finger 1 has an effect, as its index does not
        // match.
        if (touch_drag_index != -1) return;
        touch_drag_index = event.finger_index;
        touch_position = event.position;
    } else if (event.type == InputEvent::SCREEN_DRAG && event.finger_index == touch_drag_index) {
        touch_position = event.position;
    } else if (event.type == InputEvent::SCREEN_TOUCH && !event.pressed && event.finger_index == touch_drag_index) {
        touch_position = event.position;
        // Must run before touch_drag_index is reset: with -1, pointer_position would return the
        // mouse position and the piece would land there instead of under the finger.
        move_ghost();
        touch_drag_index = -1;
        if (!fur_bp.get()) return;
        if (current_state == PLACING_NEW) drop_new();
        else finish_move();
    }
}

GenericEntity* DecorateManager::place_furniture(const Ref<Item>& item, Vector2 world_position, bool consume) {
    // Places a piece directly, without a ghost or a check of the position. Null means that nothing
    // was placed.
    if (item.is_null()) return nullptr;
    // The parent is looked up before the inventory is touched, so having no room does not use up
    // the item.
    Node* parent = piece_parent(get_tree(), item);
    if (!parent) {
        Logger::warn("[DecorateManager] no room to place %s in", item->id);
        return nullptr;
    }
    if (consume) {
        ItemManager* items = ItemManager::get();
        if (!items || !items->force_remove_item(item->id, 1)) {
            Logger::warn("[DecorateManager] %s is not in the inventory; nothing placed", item->id);
            return nullptr;
        }
    }
    auto* entity = object_cast<GenericEntity>(SceneRegistry::instantiate(GenericEntity::SCENE));
    if (!entity) return nullptr;
    parent->add_child(entity);
    if (GenericManager* manager = entity->get_manager()) manager->init(item);
    entity->set_global_position(world_position);
    return entity;
}

std::vector<GenericEntity*> DecorateManager::place_starting_furniture() {
    std::vector<GenericEntity*> placed;
    GameSystem* gs = GameSystem::get();
    // The furniture list belongs to the house, which is the parent of the current room. Without a
    // house or an item manager the result is empty.
    Node* room = gs ? gs->current_room.get() : nullptr;
    auto* house = room ? object_cast<HouseRoot>(room->get_parent()) : nullptr;
    ItemManager* items = ItemManager::get();
    if (!house || !items) return placed;
    for (const Variant& v : house->starting_furniture) {
        const Dictionary piece = v.as_dict();
        const String id = piece.get("item_id", "").to_string();
        Ref<Item> item = items->get_item_ref(id);
        if (item.is_null()) {
            Logger::warn("[DecorateManager] starting piece %s is no item; not placed", id);
            continue;
        }
        // Saved positions are relative to the house: with an unrotated, unscaled house at (500,
        // 300), a piece at (20, 40) stands at (520, 340). A piece without a position lands on the
        // house's origin.
        const Vector2 at = house->to_global(piece.get("position", Vector2()).as_vector2());
        // Passing false for consume places the piece without needing it in the inventory.
        if (GenericEntity* entity = place_furniture(item, at, false)) placed.push_back(entity);
    }
    return placed;
}

void DecorateManager::recycle_entity(Node* entity, bool is_back_to_inventory) {
    // A piece already waiting for deletion is skipped, so recycling it twice in one frame does not
    // return the item twice.
    if (!entity || entity->is_queued_for_deletion()) return;
    // Forgets the bed at once, so set_bed_sleeping will not go on using a piece that is about to
    // disappear.
    if (current_bed_.get() == entity) current_bed_ = WeakRef<GenericEntity>();
    const String id = entity->has_method("get_item_id") ? entity->call("get_item_id").to_string() : String();
    if (!id.empty()) {
        if (is_back_to_inventory) {
            // The contents have to be reclaimed while the piece still exists. The call goes by
            // name, so pieces without storage need no such method.
            if (entity->has_method("reclaim_store_items_to_inventory")) entity->call("reclaim_store_items_to_inventory");
            if (ItemManager* items = ItemManager::get()) (void)items->add_item(id, 1);
        }
        Logger::info("Recycled %s", id);
    }
    // queue_free deletes later, so the piece leaves the group now to stay out of group lookups
    // made in the same frame.
    entity->remove_from_group(GenericEntity::FURNITURE_GROUP);
    entity->queue_free();
}

// ---- queries ----------------------------------------------------------------------------------

std::vector<GenericEntity*> DecorateManager::get_placed_furniture() const {
    std::vector<GenericEntity*> pieces;
    SceneTree* tree = get_tree();
    if (!tree) return pieces;
    for (Node* n : tree->get_nodes_in_group(GenericEntity::FURNITURE_GROUP)) {
        auto* piece = object_cast<GenericEntity>(n);
        // Pieces without an item id and pieces awaiting deletion are left out, which keeps them
        // out of saves, bed choice and random recycling too.
        if (piece && !piece->get_item_id().empty() && !piece->is_queued_for_deletion()) pieces.push_back(piece);
    }
    return pieces;
}

std::vector<GenericEntity*> DecorateManager::get_outdoor_furniture() const {
    std::vector<GenericEntity*> out;
    for (GenericEntity* piece : get_placed_furniture())
        if (piece->is_outdoor()) out.push_back(piece);
    return out;
}

std::vector<GenericEntity*> DecorateManager::get_bed_furniture() const {
    std::vector<GenericEntity*> beds;
    for (GenericEntity* piece : get_placed_furniture()) {
        Ref<Item> item = piece->get_item();
        if (item.is_valid() && item->category_id == BED_CATEGORY && item->sub_category_id == BED_SUB_CATEGORY)
            beds.push_back(piece);
    }
    return beds;
}

GenericEntity* DecorateManager::get_random_bed() const {
    std::vector<GenericEntity*> beds = get_bed_furniture();
    if (beds.empty()) return nullptr;
    // Both ends of the range are included, hence size - 1: three beds give an index from 0 to 2.
    // The check above rules out a range of 0 to -1.
    return beds[static_cast<size_t>(Random::randi_range(0, static_cast<int64_t>(beds.size()) - 1))];
}

GenericEntity* DecorateManager::select_bed_for_sleep() {
    GenericEntity* bed = get_random_bed();
    // With no bed in the house this clears the choice, and the caller gets null.
    current_bed_ = WeakRef<GenericEntity>(bed);
    return bed;
}

GenericEntity* DecorateManager::set_bed_sleeping(bool is_sleeping) {
    GenericEntity* bed = current_bed_.get();
    if (is_sleeping) {
        // A bed already chosen is kept, so repeated calls with true do not switch beds. If it has
        // been freed, the weak reference is null and a new one is drawn.
        if (!bed) bed = select_bed_for_sleep();
        if (bed) bed->set_sleeping_texture(true);
        return bed;
    }
    if (bed) bed->set_sleeping_texture(false);
    current_bed_ = WeakRef<GenericEntity>();
    return nullptr;
}

Ref<Item> DecorateManager::random_recycle_furniture() {
    std::vector<GenericEntity*> indoor;
    ItemManager* items = ItemManager::get();
    for (GenericEntity* piece : get_placed_furniture()) {
        // A piece whose id the item manager does not know is passed over, since it could not be
        // told whether it is an indoor one.
        Ref<Item> item = items ? items->get_item_ref(piece->get_item_id()) : Ref<Item>();
        if (item.is_valid() && !is_outdoor_item(item)) indoor.push_back(piece);
    }
    if (indoor.empty()) return Ref<Item>();
    // The remainder keeps the index inside the list: with 3 pieces, a draw of 7 picks index 1.
    GenericEntity* piece = indoor[static_cast<size_t>(int64_t(Random::randi()) % int64_t(indoor.size()))];
    // Read before the piece is recycled. With false the item does not go to the inventory; the
    // caller receives it instead and decides what becomes of it.
    Ref<Item> item = piece->get_item();
    recycle_entity(piece, false);
    return item;
}

// ---- saving and restoring ---------------------------------------------------------------------

Dictionary DecorateManager::get_save_data() const {
    // The list joins three sources: standing pieces, the unhandled tail of a running restore, and
    // waiting records. If a restore of 20 records is paused at index 8, records 8 to 19 come from
    // restoring_, while the earlier ones are found as placed pieces or, lacking a parent, in
    // pending_furniture_data.
    Array list;
    for (GenericEntity* piece : get_placed_furniture()) list.push_back(piece->get_save_data());
    // Records not restored yet are kept, so a save taken meanwhile loses no piece.
    for (int64_t i = restore_index_; i < int64_t(restoring_.size()); ++i) list.push_back(restoring_[size_t(i)]);
    for (const Variant& record : pending_furniture_data) list.push_back(record);
    Node* parent = get_parent();
    return Dictionary{{"self", get_path().str()},
                      {"filename", get_scene_file_path()},
                      {"parent", parent ? parent->get_path().str() : String()},
                      {"pos_x", get_position().x},
                      {"pos_y", get_position().y},
                      {"furniture_list", list}};
}

void DecorateManager::load_save_data(const Dictionary& data) {
    const String where = get_path().str();
    double x = get_position().x, y = get_position().y;
    if (SavedNumber::read_position(data, x, y, where)) set_position({x, y});
    // A list of another type leaves the house as it stands; the load keeps the slot's copy.
    if (data.has("furniture_list") &&
        !SavingManager::expect_type(data.get("furniture_list"), Variant::ARRAY, where, "furniture_list"))
        return;
    // The standing pieces go even when the data has no furniture list. Leaving the group at once
    // keeps them from being counted or saved beside the restored ones before they are deleted.
    if (SceneTree* tree = get_tree())
        for (Node* piece : tree->get_nodes_in_group(GenericEntity::FURNITURE_GROUP)) {
            piece->remove_from_group(GenericEntity::FURNITURE_GROUP);
            piece->queue_free();
        }
    if (!data.has("furniture_list")) return;
    // Set for an empty list too, which tells a house saved without furniture from data that has no
    // list at all.
    has_saved_furniture_ = true;
    // A deep copy, so later changes to the caller's data do not reach the waiting records.
    pending_furniture_data = data.get("furniture_list", Array()).as_array().duplicate(true);
    HouseManager* houses = HouseManager::get();
    // Rooms may still be changing while the house is applied; _on_house_applied takes up the
    // records afterwards.
    if (houses && houses->is_applying) return;
    try_load_pending_furniture();
}

void DecorateManager::_on_house_applied(const String&) { try_load_pending_furniture(); }

void DecorateManager::try_load_pending_furniture() {
    // The flag holds from scheduling until the end of restore_pending, so calls made while that is
    // paused between batches do not start a second one.
    if (_is_loading_pending_furniture) return;
    if (pending_furniture_data.empty()) {
        Logger::info("[DecorateManager._try_load_pending_furniture] No pending data");
        // With nothing to restore, a sleeping player still needs a bed marked among the pieces
        // already standing.
        restore_sleeping_bed();
        return;
    }
    // Set before the deferred call, so two requests in the same frame schedule one restore.
    _is_loading_pending_furniture = true;
    call_deferred("_start_restore");
}

void DecorateManager::_start_restore() { start_task(this, restore_pending()); }

Task DecorateManager::restore_pending() {
    // The records move to a list of their own, so those without a parent can go back into
    // pending_furniture_data without being walked again in this pass. The list and the index are
    // members because get_save_data reads them while this coroutine is paused.
    restoring_ = pending_furniture_data;
    pending_furniture_data = Array();
    restore_index_ = 0;
    int64_t dealt = 0;
    for (; restore_index_ < int64_t(restoring_.size()); ++restore_index_) {
        // Spreads the work over frames. With a batch size of 5, say, it would pause before records
        // 5 and 10 but not before record 0. The index then points at the first unhandled record,
        // as get_save_data expects.
        if (restore_index_ > 0 && restore_index_ % PENDING_FURNITURE_LOAD_BATCH_SIZE == 0) co_await next_frame();
        const Dictionary record = restoring_[size_t(restore_index_)].as_dict();
        const String filename = record.get("filename", "").to_string();
        if (filename.empty()) {
            ++dealt;
            continue;
        }
        SceneTree* tree = get_tree();
        Node* parent = nullptr;
        const String parent_path = record.get("parent", "").to_string();
        if (tree && tree->get_root() && !parent_path.empty()) {
            Node* saved = tree->get_root()->get_node_or_null(NodePath(parent_path));
            // Only a room or yard node of the current world takes a saved piece.
            if (saved && (saved->is_in_group("room") || saved->is_in_group("outdoor"))) parent = saved;
        }
        // A saved parent that is gone or is not a room or yard node is replaced by the first room.
        if (!parent) parent = first_in_group(tree, "room");
        if (!parent) {
            // Kept for the next try, which the house_applied signal can start.
            pending_furniture_data.push_back(record);
            continue;
        }
        ++dealt;
        // The filename comes from the save, so it is accepted only if it names the furniture
        // scene; any other is logged and its record dropped.
        Node* piece = filename == GenericEntity::SCENE ? SceneRegistry::instantiate(filename) : nullptr;
        if (!piece) {
            Logger::error("Error: Could not load furniture scene: %s", filename);
            continue;
        }
        parent->add_child(piece);
        if (piece->has_method("load_save_data")) {
            piece->call("load_save_data", Array{record});
        } else if (auto* node = object_cast<Node2D>(piece)) {
            // For a piece that cannot load its own record: it is built from the item id, then
            // given the saved position, with 0 for a missing coordinate.
            ItemManager* items = ItemManager::get();
            Ref<Item> item = items ? items->get_item_ref(record.get("item_id", "").to_string()) : Ref<Item>();
            if (auto* built = object_cast<GenericEntity>(piece); built && item.is_valid())
                if (GenericManager* manager = built->get_manager()) manager->init(item);
            node->set_global_position({record.get("pos_x", 0.0).to_float(), record.get("pos_y", 0.0).to_float()});
            node->set("item_id", record.get("item_id", ""));
        }
    }
    // Logged only when the whole pass handled no record, not when just some are left waiting.
    if (dealt == 0 && !pending_furniture_data.empty())
        Logger::info("[DecorateManager] Pending furniture still waiting for valid parent: %d",
                     int64_t(pending_furniture_data.size()));
    restoring_ = Array();
    restore_index_ = 0;
    // Cleared after the lists are reset, so a later request can schedule a new pass.
    _is_loading_pending_furniture = false;
    // Comes last because the beds to choose from exist only now.
    restore_sleeping_bed();
}

void DecorateManager::restore_sleeping_bed() {
    GameSystem* gs = GameSystem::get();
    Player* player = gs ? gs->player.get() : nullptr;
    // The saved data does not name the bed, so unless one is still held, a sleeping player gets
    // one at random, not necessarily the one from before.
    if (player && player->is_player_in_given_state(Array{"sleep"})) set_bed_sleeping(true);
}

void DecorateManager::bind_members(ClassBinder& b) {
    b.property("current_state", &DecorateManager::current_state, PROPERTY_NONE);
    b.property("current_placing_item_id", &DecorateManager::current_placing_item_id, PROPERTY_NONE);
    b.property("room_visible", &DecorateManager::get_room_visible, &DecorateManager::set_room_visible, PROPERTY_NONE);
    b.property("is_decor_mode", &DecorateManager::get_is_decor_mode, &DecorateManager::set_is_decor_mode,
               PROPERTY_NONE);
    b.method("start_placing_new", &DecorateManager::start_placing_new);
    b.method("set_mode", &DecorateManager::set_mode);
    b.method("cancel_placement", &DecorateManager::cancel_placement);
    b.method("recycle_entity", &DecorateManager::recycle_entity);
    b.method("get_random_bed", &DecorateManager::get_random_bed);
    b.method("select_bed_for_sleep", &DecorateManager::select_bed_for_sleep);
    b.method("set_bed_sleeping", &DecorateManager::set_bed_sleeping);
    b.method("get_current_bed", &DecorateManager::get_current_bed);
    b.method("random_recycle_furniture", &DecorateManager::random_recycle_furniture);
    b.method("get_save_data", &DecorateManager::get_save_data);
    b.method("load_save_data", &DecorateManager::load_save_data);
    // This method and _on_house_applied are called by name, through call_deferred and a Callable,
    // so renaming either means changing the string there as well.
    b.method("_start_restore", &DecorateManager::_start_restore);
    b.method("_on_house_applied", &DecorateManager::_on_house_applied);
    b.signal("placement_started");
    b.signal("placement_completed");
    b.signal("placement_cancel");
    b.signal("room_visible_changed");
}

namespace {
// The lambda runs during static initialisation, which registers the scene before anything can ask
// for it by path at run time; the bool exists just to trigger it.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(
        DecorateManager::SCENE, [] { return static_cast<Node*>(new DecorateManager()); }, true);
    return true;
}();
}  // namespace
