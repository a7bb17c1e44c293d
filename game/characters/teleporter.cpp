/*
 * Places the interacting body at the target's global position, moves it under the target's parent
 * when that differs, and then announces the interaction.
 */
#include "game/characters/teleporter.h"

#include "game/simulation/services/logger.h"

REGISTER_CLASS(Teleporter);

void Teleporter::do_interact(Node* player) {
    Node2D* target = teleport_target.get();
    auto* body = dynamic_cast<Node2D*>(player);
    if (target && body) {
        Vector2 to = target->get_global_position();
        Logger::info("teleporting to %s", Variant(to).to_string());
        body->set_global_position(to);
        Node* new_parent = target->get_parent();
        if (new_parent && body->get_parent() != new_parent) {
            // Keeps its global placement under the new parent.
            body->reparent(new_parent);
            body->set_global_position(to);
        }
    }
    // Sent even when the target is gone or the player is no Node2D, so listeners also hear of
    // interactions that moved nobody.
    emit("interact", Variant(static_cast<const Object*>(player)));
}

void Teleporter::bind_members(ClassBinder& b) { b.property("teleport_target", &Teleporter::teleport_target); }
