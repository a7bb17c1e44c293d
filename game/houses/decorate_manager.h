// The one controller of decoration: whether decoration mode is on, the room view it shows, the
// placement ghost and its state, the placed furniture and the questions other parts ask of it
// (outdoor pieces, a random bed for sleeping, a random piece lost to a thief). Registers itself
// as decorate_manager of GameSystem when it enters the tree.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/node_2d.h"
#include "game/houses/generic_entity.h"
#include "game/items/item.h"

class DecorateManager : public Node2D {
    OBJ_CLASS(DecorateManager, Node2D)

public:
    enum State { IDLE = 0, PLACING_NEW = 1, MOVING_EXISTING = 2, RECYCLING = 3 };
    static constexpr const char* SCENE = "scene/furniture/decorate_manager";

    DecorateManager();

    int64_t current_state = IDLE;
    // The current placement ghost, or empty.
    WeakRef<Node> fur_bp;
    String current_placing_item_id;

    // Assigning emits room_visible_changed with the new value first, then stores it.
    bool get_room_visible() const { return room_visible_; }
    void set_room_visible(bool visible);
    // Assigning false frees the ghost and returns to IDLE (no signal); the value is stored last.
    bool get_is_decor_mode() const { return is_decor_mode_; }
    void set_is_decor_mode(bool on);

    // "place" sets IDLE; "recycle" sets RECYCLING and frees the ghost; other names change nothing.
    void set_mode(const String& mode);
    // Ends a placement without placing: frees the ghost, IDLE, placement_cancel.
    void cancel_placement();

    // A new piece of the item at a world position: indoors in the current room, outdoors
    // beside the house for outdoor items. Takes one unit from the inventory when consume is
    // true and refuses (null, log line) when there is none to take. Emits placement_completed.
    GenericEntity* place_furniture(const Ref<Item>& item, Vector2 world_position, bool consume = true);
    // The starting pieces of the current room's house that are neither placed nor held in the
    // inventory, placed without taking them from the inventory; the pieces placed. Pieces the
    // player took back into the inventory stay there.
    std::vector<GenericEntity*> place_starting_furniture();
    // Removes a placed piece; one unit of its item goes back to the inventory when asked.
    void recycle_entity(Node* entity, bool is_back_to_inventory = true);

    // Placed pieces in tree order (group "furniture", with an item id).
    std::vector<GenericEntity*> get_placed_furniture() const;
    // Placed pieces whose item is outdoor furniture.
    std::vector<GenericEntity*> get_outdoor_furniture() const;
    // Placed beds (category "家具", sub-category "床").
    std::vector<GenericEntity*> get_bed_furniture() const;
    // A uniformly picked bed, or null.
    GenericEntity* get_random_bed() const;
    // Picks a bed and remembers it as the current bed; null without one.
    GenericEntity* select_bed_for_sleep();
    // True: the current bed (picked when none is remembered) shows its sleeping picture; false:
    // it shows its picture again and is forgotten. Returns the current bed (null after false).
    GenericEntity* set_bed_sleeping(bool is_sleeping);
    GenericEntity* get_current_bed() const { return current_bed_.get(); }
    // Removes one uniformly picked indoor piece without refund and returns its item; null when
    // no piece is placed indoors.
    Ref<Item> random_recycle_furniture();

    void _enter_tree() override;
    static void bind_members(ClassBinder& b);

private:
    void free_ghost();
    Node* furniture_parent(const Ref<Item>& item) const;

    bool room_visible_ = false;
    bool is_decor_mode_ = false;
    WeakRef<GenericEntity> current_bed_;
};
