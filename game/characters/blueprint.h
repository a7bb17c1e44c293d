// The placement ghost: an area that follows the pointer while furniture is placed, tinted green
// where the item may go and red where it may not. Placement subclasses do the placing.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/area_2d.h"

class Blueprint : public Area2D {
    OBJ_CLASS(Blueprint, Area2D)

public:
    enum PlacementState { PLACEABLE = 0, RESTRICTED = 1 };
    static const Color PLACEABLE_TINT, RESTRICTED_TINT, OTHER_TINT;

    explicit Blueprint(Node* move_obj = nullptr);

    // Areas the ghost is over and bodies it overlaps, each once, in the order entered.
    std::vector<WeakRef<Area2D>> base;
    std::vector<WeakRef<Node>> overlap_objects;
    bool is_base_required = true;
    // -1 any place; else the item's place type (0 floor, 1 wall, 2 outdoor).
    int64_t item_place_type = -1;
    // The placed entity being moved, or null for a new placement.
    WeakRef<Node> move_obj;

    int64_t get_is_valid_pos() const { return is_valid_pos_; }
    // Tints the ghost: green PLACEABLE, red RESTRICTED, orange anything else.
    void set_is_valid_pos(int64_t state);
    // Whether the ghost may be placed where it is now.
    PlacementState compute_validity() const;
    // Places or moves the entity; nothing here.
    virtual void create_or_move_entity() {}

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void _on_area_entered(Object* area);
    void _on_area_exited(Object* area);
    void _on_body_entered(Object* body);
    void _on_body_exited(Object* body);

    int64_t is_valid_pos_ = PLACEABLE;
};
