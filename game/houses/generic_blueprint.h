// The placement ghost of a furniture item: follows the pointer while a piece is placed or
// moved, green where it may stand and red where not, and on a valid drop creates the piece or
// moves the one it stands for. It meets the same bodies and base areas as that piece.
#pragma once

#include "game/characters/blueprint.h"

class GenericManager;
class Sprite2D;

class GenericBlueprint : public Blueprint {
    OBJ_CLASS(GenericBlueprint, Blueprint)

public:
    static constexpr const char* SCENE = "scene/furniture/core/generic_blueprint";
    // Seconds between two state log lines.
    static constexpr double LOG_INTERVAL = 1.0;
    static constexpr int GHOST_Z_INDEX = 10;

    GenericBlueprint();

    const String& get_item_id() const { return item_id_; }
    void set_item_id(const String& id) { item_id_ = id; }
    GenericManager* get_manager() const;
    Sprite2D* get_sprite() const;

    // On a valid spot: moves move_obj there, or creates a new piece under the first room node
    // (the first outdoor node for outdoor items). Frees the ghost either way.
    void create_or_move_entity() override;
    // The piece created by the last create_or_move_entity, or null.
    Node* get_created_entity() const { return created_.get(); }

    void _enter_tree() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    void _on_timer_timeout();

    String item_id_;
    WeakRef<Node> created_;
};
