#include "game/houses/decorate_manager.h"

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/generic_entity.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/world/house_root.h"

REGISTER_CLASS(DecorateManager);

namespace {
const char* BED_CATEGORY = "家具";
const char* BED_SUB_CATEGORY = "床";
}  // namespace

DecorateManager::DecorateManager() { set_name("DecorateManager"); }

void DecorateManager::_enter_tree() {
    if (GameSystem* gs = GameSystem::get()) gs->decorate_manager = WeakRef<Node>(this);
}

void DecorateManager::set_room_visible(bool visible) {
    emit("room_visible_changed", visible);
    room_visible_ = visible;
}

void DecorateManager::free_ghost() {
    if (Node* ghost = fur_bp.get()) ghost->queue_free();
    fur_bp = WeakRef<Node>();
}

void DecorateManager::set_is_decor_mode(bool on) {
    if (!on) {
        free_ghost();
        current_state = IDLE;
    }
    is_decor_mode_ = on;
}

void DecorateManager::set_mode(const String& mode) {
    if (mode == "place") {
        current_state = IDLE;
    } else if (mode == "recycle") {
        current_state = RECYCLING;
        free_ghost();
    }
}

void DecorateManager::cancel_placement() {
    free_ghost();
    current_state = IDLE;
    current_placing_item_id = "";
    emit("placement_cancel");
}

Node* DecorateManager::furniture_parent(const Ref<Item>& item) const {
    GameSystem* gs = GameSystem::get();
    if (!gs) return nullptr;
    const bool outdoor = item->properties.is_valid() && item->properties->place_type == ItemProperties::OUTDOOR;
    Node* room = gs->current_room.get();
    if (!outdoor) return room;
    // Outdoors: in the house's yard, seen while the rooms are hidden and gone with the house.
    Node* house = room ? room->get_parent() : nullptr;
    if (!house) return nullptr;
    for (Node* child : house->get_children())
        if (child->is_in_group("outdoor")) return child;
    return house->get_parent();
}

GenericEntity* DecorateManager::place_furniture(const Ref<Item>& item, Vector2 world_position, bool consume) {
    if (item.is_null()) return nullptr;
    Node* parent = furniture_parent(item);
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
    auto* entity = dynamic_cast<GenericEntity*>(SceneRegistry::instantiate(GenericEntity::SCENE));
    if (!entity) return nullptr;
    entity->set_item_id(item->id);
    parent->add_child(entity);
    entity->set_global_position(world_position);
    current_placing_item_id = "";
    current_state = IDLE;
    emit("placement_completed");
    return entity;
}

std::vector<GenericEntity*> DecorateManager::place_starting_furniture() {
    std::vector<GenericEntity*> placed;
    GameSystem* gs = GameSystem::get();
    Node* room = gs ? gs->current_room.get() : nullptr;
    auto* house = room ? dynamic_cast<HouseRoot*>(room->get_parent()) : nullptr;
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
        bool present = items->get_item_count(id) > 0;
        for (GenericEntity* p : get_placed_furniture()) present = present || p->get_item_id() == id;
        if (present) continue;
        const Vector2 at = house->to_global(piece.get("position", Vector2()).as_vector2());
        if (GenericEntity* entity = place_furniture(item, at, false)) placed.push_back(entity);
    }
    return placed;
}

void DecorateManager::recycle_entity(Node* entity, bool is_back_to_inventory) {
    auto* piece = dynamic_cast<GenericEntity*>(entity);
    if (!piece || piece->is_queued_for_deletion()) return;
    if (current_bed_.get() == piece) current_bed_ = WeakRef<GenericEntity>();
    if (is_back_to_inventory && !piece->get_item_id().empty())
        if (ItemManager* items = ItemManager::get()) (void)items->add_item(piece->get_item_id(), 1);
    piece->remove_from_group(GenericEntity::FURNITURE_GROUP);
    piece->queue_free();
}

std::vector<GenericEntity*> DecorateManager::get_placed_furniture() const {
    std::vector<GenericEntity*> pieces;
    SceneTree* tree = get_tree();
    if (!tree) return pieces;
    for (Node* n : tree->get_nodes_in_group(GenericEntity::FURNITURE_GROUP)) {
        auto* piece = dynamic_cast<GenericEntity*>(n);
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
    return beds[static_cast<size_t>(Random::randi_range(0, static_cast<int64_t>(beds.size()) - 1))];
}

GenericEntity* DecorateManager::select_bed_for_sleep() {
    GenericEntity* bed = get_random_bed();
    current_bed_ = WeakRef<GenericEntity>(bed);
    return bed;
}

GenericEntity* DecorateManager::set_bed_sleeping(bool is_sleeping) {
    GenericEntity* bed = current_bed_.get();
    if (is_sleeping) {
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
    for (GenericEntity* piece : get_placed_furniture())
        if (!piece->is_outdoor()) indoor.push_back(piece);
    if (indoor.empty()) return Ref<Item>();
    GenericEntity* piece = indoor[static_cast<size_t>(Random::randi_range(0, static_cast<int64_t>(indoor.size()) - 1))];
    Ref<Item> item = piece->get_item();
    recycle_entity(piece, false);
    return item;
}

void DecorateManager::bind_members(ClassBinder& b) {
    b.property("current_state", &DecorateManager::current_state, PROPERTY_NONE);
    b.property("current_placing_item_id", &DecorateManager::current_placing_item_id, PROPERTY_NONE);
    b.property("room_visible", &DecorateManager::get_room_visible, &DecorateManager::set_room_visible, PROPERTY_NONE);
    b.property("is_decor_mode", &DecorateManager::get_is_decor_mode, &DecorateManager::set_is_decor_mode,
               PROPERTY_NONE);
    b.method("set_mode", &DecorateManager::set_mode);
    b.method("cancel_placement", &DecorateManager::cancel_placement);
    b.method("recycle_entity", &DecorateManager::recycle_entity);
    b.method("get_random_bed", &DecorateManager::get_random_bed);
    b.method("select_bed_for_sleep", &DecorateManager::select_bed_for_sleep);
    b.method("set_bed_sleeping", &DecorateManager::set_bed_sleeping);
    b.method("get_current_bed", &DecorateManager::get_current_bed);
    b.method("random_recycle_furniture", &DecorateManager::random_recycle_furniture);
    b.signal("placement_started");
    b.signal("placement_completed");
    b.signal("placement_cancel");
    b.signal("room_visible_changed");
}

namespace {
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(DecorateManager::SCENE, [] { return static_cast<Node*>(new DecorateManager()); });
    return true;
}();
}  // namespace
