// The pet feeder of a placed piece: an invisible button over the piece's picture; pressing it
// outside decoration mode opens the feeder panel (a second press hides it), and a refill turns
// one pet food item of the inventory into one unit of the pets' shared food store. The panel
// draws on a layer of its own that follows the camera, so the night's tint does not dim it.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

class Button;
class CanvasLayer;
class FeederUI;
class Sprite2D;

class FeederComponent : public Node {
    OBJ_CLASS(FeederComponent, Node)

public:
    // The pet food item taken by a refill.
    String pet_food_id = "WP326";

    FeederComponent();

    // Puts the feeder's button over the piece's sprite.
    void setup(Node* entity, Sprite2D* model);
    Node* get_entity() const { return entity_.get(); }
    // Adds one unit to the pets' food store (the pet system clamps it); false without one.
    bool refill();
    // Its panel, made on the first press; null before.
    FeederUI* get_feeder_ui() const;

    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

protected:
    // The feeder's invisible button, or null before setup.
    Button* get_button() const { return button_.get(); }
    virtual void _on_pressed();
    // The panel's refill: one "WP326" from the inventory becomes one unit of the store; without
    // one the panel says so.
    void _on_refill_requested();
    // Clears the panel's "no pet food" line once the inventory holds pet food again.
    void _on_item_updated();

private:
    WeakRef<Node> entity_;
    WeakRef<Sprite2D> model_;
    WeakRef<Button> button_;
    WeakRef<FeederUI> feeder_ui_;
    WeakRef<CanvasLayer> feeder_layer_;
};
