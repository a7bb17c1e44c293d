/*
 * Shows where a furniture item would land and turns the drop into a real piece. The constructor
 * builds the child nodes, entering the tree hands them to the manager, and the first frames pick
 * the collision layer once the item is known. The drop then either teleports the piece in move_obj
 * or creates a new one, after which the ghost removes itself.
 */
#include "game/houses/generic_blueprint.h"

#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "engine/scene/timer.h"
#include "game/houses/generic_entity.h"
#include "game/houses/generic_manager.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GenericBlueprint);

// The names given here are the ones that the getters and _enter_tree look up, so a renamed child
// would no longer be found.
GenericBlueprint::GenericBlueprint() {
    set_name("GenericBlueprint");
    // Over the pieces it meets.
    set_z_index(GHOST_Z_INDEX);
    auto* timer = new Timer();
    timer->set_name("Timer");
    timer->set_wait_time(LOG_INTERVAL);
    timer->set_autostart(true);
    add_child(timer);
    auto* shape = new CollisionPolygon2D();
    shape->set_name("CollisionPolygon2D");
    add_child(shape);
    add_child(new GenericManager());
    auto* picture = new Sprite2D();
    picture->set_name("Sprite2D");
    add_child(picture);
}

GenericManager* GenericBlueprint::get_manager() const { return get_node_as<GenericManager>("GenericManager"); }
Sprite2D* GenericBlueprint::get_sprite() const { return get_node_as<Sprite2D>("Sprite2D"); }

void GenericBlueprint::_enter_tree() {
    Blueprint::_enter_tree();
    if (GenericManager* manager = get_manager()) {
        manager->parent = WeakRef<Node2D>(this);
        manager->sprite = WeakRef<Sprite2D>(get_sprite());
        manager->collision_shape = WeakRef<CollisionPolygon2D>(get_node_as<CollisionPolygon2D>("CollisionPolygon2D"));
    }
    // A node can enter the tree more than once, so the connection is tested first to keep one log
    // line per timeout.
    if (Timer* timer = get_node_as<Timer>("Timer"))
        if (!timer->is_connected("timeout", Callable(this, "_on_timer_timeout")))
            timer->connect("timeout", Callable(this, "_on_timer_timeout"));
}

void GenericBlueprint::_process(double delta) {
    Blueprint::_process(delta);
    // Runs until the place type is known, with -1 meaning not yet. The id may be set after the
    // ghost enters the tree, so an empty id or an unknown item just waits for the next frame.
    // Outdoor items share the floor layer.
    if (item_id_.empty() || item_place_type != -1) return;
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(item_id_) : Ref<Item>();
    if (item.is_null() || item->properties.is_null()) return;
    item_place_type = item->properties->place_type;
    collision_layer = collision_mask =
        item_place_type == ItemProperties::WALL ? GenericEntity::WALL_LAYER : GenericEntity::FLOOR_LAYER;
}

void GenericBlueprint::create_or_move_entity() {
    // Cleared first, so get_created_entity gives null after a refused drop or a move and never an
    // older piece.
    created_ = WeakRef<Node>();
    if (get_is_valid_pos() == PLACEABLE) {
        if (auto* moved = object_cast<GenericEntity>(move_obj.get())) {
            moved->safe_teleport(get_global_position());
        } else {
            ItemManager* items = ItemManager::get();
            Ref<Item> item = items ? items->get_item_ref(item_id_) : Ref<Item>();
            const bool outdoor = item.is_valid() && item->properties.is_valid() &&
                                 item->properties->place_type == ItemProperties::OUTDOOR;
            SceneTree* tree = get_tree();
            std::vector<Node*> parents = tree ? tree->get_nodes_in_group(outdoor ? "outdoor" : "room") : std::vector<Node*>();
            auto* piece = parents.empty() || item.is_null()
                              ? nullptr
                              : object_cast<GenericEntity>(SceneRegistry::instantiate(GenericEntity::SCENE));
            if (piece) {
                // The piece joins its parent before it gets its global position, because that
                // position is worked out through the parent's transform.
                parents.front()->add_child(piece);
                if (GenericManager* manager = piece->get_manager()) manager->init(item);
                piece->set_global_position(get_global_position());
                created_ = WeakRef<Node>(piece);
            }
        }
    }
    queue_free();
}

void GenericBlueprint::_on_timer_timeout() {
    bool free = true;
    // The lists hold weak references, so an object freed meanwhile counts as gone.
    for (const auto& w : overlap_objects) free = free && !w.get();
    bool touching = false;
    for (const auto& w : base) touching = touching || w.get();
    Logger::debug("PlacementState[放置，回收]: %s, 重叠对象数组是否为空: %s, 不是必须的: %s, 基础区域列表不为空?: %s",
                  get_is_valid_pos(), free, !is_base_required, touching);
}

void GenericBlueprint::bind_members(ClassBinder& b) {
    b.property("item_id", &GenericBlueprint::get_item_id, &GenericBlueprint::set_item_id, PROPERTY_NONE);
    b.method("_on_timer_timeout", &GenericBlueprint::_on_timer_timeout);
}

namespace {
// Registers the scene while the program starts, before any code asks for it by path.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(GenericBlueprint::SCENE, [] { return static_cast<Node*>(new GenericBlueprint()); });
    return true;
}();
}  // namespace
