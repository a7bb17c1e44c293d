// What is seen of a house from outside only (window lights, say): shown while the room
// interiors are hidden, hidden while they show.
#pragma once

#include "engine/scene/node_2d.h"

class OutsideView : public Node2D {
    OBJ_CLASS(OutsideView, Node2D)

public:
    void zoom_show(bool rooms_shown) { set_visible(!rooms_shown); }

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
