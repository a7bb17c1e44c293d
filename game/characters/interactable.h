// An area a character body can interact with: a body that enters registers it, one that leaves
// unregisters it; do_interact(player) emits interact(player). Subclasses do more.
#pragma once

#include "engine/scene/area_2d.h"

class Interactable : public Area2D {
    OBJ_CLASS(Interactable, Area2D)

public:
    Interactable();

    virtual void do_interact(Node* player);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void _on_body_entered(Object* body);
    void _on_body_exited(Object* body);
};
