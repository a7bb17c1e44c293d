// An interactable that moves the player to a marker, under the marker's parent.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node_2d.h"
#include "game/characters/interactable.h"

class Teleporter : public Interactable {
    OBJ_CLASS(Teleporter, Interactable)

public:
    WeakRef<Node2D> teleport_target;

    void do_interact(Node* player) override;

    static void bind_members(ClassBinder& b);
};
