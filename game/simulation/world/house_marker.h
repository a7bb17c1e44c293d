// A marker of a house scene that moves one registered world node to its own place when the
// house starts: the home and room spawn points, the scratch-card shop parent, or one of the
// two NPC spawn points. The world node stays where it is in the tree.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class HouseMarker : public Node2D {
    OBJ_CLASS(HouseMarker, Node2D)

public:
    enum Target { HOME_SPAWN, ROOM_SPAWN, SCRATCH_SHOP, NPC_SPAWN1, NPC_SPAWN2 };

    HouseMarker() = default;
    explicit HouseMarker(Target t) : target(t) {}

    Target target = HOME_SPAWN;
    Target get_target() const { return target; }
    // A value outside the targets is ignored.
    void set_target(Target t) {
        if (t >= HOME_SPAWN && t <= NPC_SPAWN2) target = t;
    }

    // The registered world node this marker moves, or null when it is not registered.
    Node2D* find_target() const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task move_later();
};
