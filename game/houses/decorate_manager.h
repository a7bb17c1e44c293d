// The one controller of decoration: decoration mode, its four states and the placement ghost
// driven by the pointer or one finger; one item taken for every piece placed and one returned
// for every piece recycled; every placed piece saved in its own record and restored in batches
// once the house is in place. It answers what other parts ask of the placed furniture (outdoor
// pieces, a bed for sleeping, a piece lost to a thief). Registers itself as decorate_manager of
// GameSystem when it enters the tree; joins "persist".
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"
#include "game/houses/generic_entity.h"
#include "game/items/item.h"

class DecorateManager : public Node2D {
    OBJ_CLASS(DecorateManager, Node2D)

public:
    enum State { IDLE = 0, PLACING_NEW = 1, MOVING_EXISTING = 2, RECYCLING = 3 };
    static constexpr const char* SCENE = "scene/furniture/decorate_manager";
    static constexpr const char* GENERIC_BP_SCENE = "scene/furniture/core/generic_blueprint";
    static constexpr int PENDING_FURNITURE_LOAD_BATCH_SIZE = 25;
    // Frames after a placement starts during which the ghost only follows the pointer.
    static constexpr int PLACEMENT_INPUT_DELAY_FRAMES = 10;

    DecorateManager();

    int64_t current_state = IDLE;
    // The current placement ghost, or empty.
    WeakRef<Node> fur_bp;
    String current_placing_item_id;
    // Saved pieces still to be restored (placed piece records).
    Array pending_furniture_data;
    bool _is_loading_pending_furniture = false;
    int64_t input_delay_frames = 0;
    // The finger being tracked (-1: none) and its last screen position.
    int64_t touch_drag_index = -1;
    Vector2 touch_position;

    // Assigning emits room_visible_changed with the new value first, then stores it.
    bool get_room_visible() const { return room_visible_; }
    void set_room_visible(bool visible);
    // Assigning false frees the ghost and returns to IDLE (no signal); the value is stored last.
    bool get_is_decor_mode() const { return is_decor_mode_; }
    void set_is_decor_mode(bool on);

    // Starts placing a new piece of the item: decoration mode on, a ghost at the pointer.
    void start_placing_new(const Ref<Item>& item);
    // "place" sets IDLE; "recycle" sets RECYCLING and frees the ghost; other names change nothing.
    void set_mode(const String& mode);
    // Ends a placement without placing: frees the ghost, IDLE, placement_cancel.
    void cancel_placement();
    // Removes a placed piece; one of its item (and its store's shelf goods) go back to the
    // inventory when asked.
    void recycle_entity(Node* entity, bool is_back_to_inventory = true);

    // A new piece of the item at a world position at once, under the first room node (the first
    // outdoor node for outdoor items); takes one from the inventory when consume is true and
    // refuses (null, log line) when none is there or no parent exists.
    GenericEntity* place_furniture(const Ref<Item>& item, Vector2 world_position, bool consume = true);
    // Places the starting pieces of the current house (without taking them from the inventory).
    std::vector<GenericEntity*> place_starting_furniture();
    // Whether the last record loaded held a furniture list (a slot played before).
    bool has_saved_furniture() const { return has_saved_furniture_; }

    // Placed pieces in tree order (group "furniture", with an item id).
    std::vector<GenericEntity*> get_placed_furniture() const;
    std::vector<GenericEntity*> get_outdoor_furniture() const;
    // Placed beds (category "家具", sub-category "床").
    std::vector<GenericEntity*> get_bed_furniture() const;
    GenericEntity* get_random_bed() const;
    // Picks a bed and remembers it as the current bed; null without one.
    GenericEntity* select_bed_for_sleep();
    // True: the current bed (picked when none is remembered) shows its sleeping picture; false:
    // it shows its picture again and is forgotten. Returns the current bed (null after false).
    GenericEntity* set_bed_sleeping(bool is_sleeping);
    GenericEntity* get_current_bed() const { return current_bed_.get(); }
    // Removes one random indoor piece without refund and returns its item; null without one.
    Ref<Item> random_recycle_furniture();

    // Self record with "furniture_list": every placed piece's record, then the records still
    // waiting to be restored.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);
    // Restores the pending records now unless a restore runs (see the restore in the .cpp).
    void try_load_pending_furniture();

    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void free_ghost();
    Vector2 pointer_position() const;
    void move_ghost();
    void drop_new();
    void finish_move();
    Task restore_pending();
    void restore_sleeping_bed();
    void _start_restore();
    void _on_house_applied(const String& house_id);

    bool room_visible_ = false;
    bool is_decor_mode_ = false;
    bool has_saved_furniture_ = false;
    // The records the running restore took and how far it got.
    Array restoring_;
    int64_t restore_index_ = 0;
    WeakRef<GenericEntity> current_bed_;
};
