// The scratch-card booth in the world: its button opens the scratch-card panel. Its hurt box
// tells whether it stands inside a room; there it shows only while the view shows room
// interiors. Put up and taken down by the booth marker (ScratchCardShopParent).
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class BaseButton;

class ScratchCardShop : public Node2D {
    OBJ_CLASS(ScratchCardShop, Node2D)

public:
    static constexpr const char* SCENE = "scene/lucky_scratch_card/scratch_card_shop";

    bool is_in_room = false;

    BaseButton* shop_button() const;
    // Follows the view: visible outside rooms, or when room interiors are shown.
    void zoom_show(bool v);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task register_later();
    void on_hurt(Object* area);
    void on_hurt_exit(Object* area);
};
