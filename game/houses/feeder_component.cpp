/*
 * Lays a flat button over a piece's picture and lets its press toggle a feeder panel, which is
 * built on the first press and reused afterwards. The panel's refill request comes back as a
 * signal; the handler takes one food item from the inventory and raises the pets' food count.
 * Other nodes are held by weak references, so each use asks for the live node again and has to
 * allow for null.
 */
#include "game/houses/feeder_component.h"

#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/button.h"
#include "game/characters/pet_system.h"
#include "game/houses/feeder_ui.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(FeederComponent);

FeederComponent::FeederComponent() { set_name("FeederComponent"); }

void FeederComponent::setup(Node* entity, Sprite2D* model) {
    entity_ = WeakRef<Node>(entity);
    model_ = WeakRef<Sprite2D>(model);
    // A repeated setup still updates the two references but keeps the first button, which stays on
    // the sprite it was made for.
    if (!model || button_.get()) return;
    auto* button = new Button();
    button->set_name("FeederButton");
    button->set_flat(true);
    button->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    // The button becomes a child of the sprite, so the sprite's local, unscaled rect fits as it is
    // and the button follows the picture's moves and scale.
    const Rect2 r = model->get_rect();
    button->set_position(r.position);
    button->set_size(r.size);
    button->connect("pressed", Callable(this, "_on_pressed"));
    model->add_child(button);
    button_ = WeakRef<Button>(button);
}

void FeederComponent::_on_pressed() {
    GameSystem* gs = GameSystem::get();
    Node* decor = gs ? gs->decorate_manager.get() : nullptr;
    // The mode is read by property name; without a decoration manager the press counts as outside
    // decoration mode.
    if (decor && decor->get("is_decor_mode").to_bool()) return;
    FeederUI* ui = feeder_ui_.get();
    if (ui && ui->is_visible()) {
        ui->hide();
        return;
    }
    auto* entity = dynamic_cast<Node2D*>(entity_.get());
    if (!entity) return;
    if (!ui) {
        ui = dynamic_cast<FeederUI*>(SceneRegistry::instantiate(FeederUI::SCENE));
        if (!ui) return;
        auto* layer = new CanvasLayer();
        layer->set_name("FeederUILayer");
        layer->set_follow_viewport(true);
        entity->add_child(layer);
        layer->add_child(ui);
        ui->connect("refill_requested", Callable(this, "_on_refill_requested"));
        // The handler belongs to this component, not to the panel, so a panel built a second time
        // finds it connected already; the check prevents a double connection.
        const Callable on_items(this, "_on_item_updated");
        if (ItemManager* items = ItemManager::get(); items && !items->is_connected("item_updated", on_items))
            items->connect("item_updated", on_items);
        feeder_ui_ = WeakRef<FeederUI>(ui);
        feeder_layer_ = WeakRef<CanvasLayer>(layer);
    }
    ui->show_for_feeder(entity);
    // Drops a "not enough" line left from an earlier refill if food has arrived since; without
    // food the line stays.
    _on_item_updated();
}

void FeederComponent::_on_item_updated() {
    FeederUI* ui = feeder_ui_.get();
    ItemManager* items = ItemManager::get();
    if (ui && items && items->get_item_count(pet_food_id) > 0) ui->set_tooltip_line("");
}

FeederUI* FeederComponent::get_feeder_ui() const { return feeder_ui_.get(); }

void FeederComponent::_on_refill_requested() {
    ItemManager* items = ItemManager::get();
    FeederUI* ui = feeder_ui_.get();
    // With three items in the inventory and a store at 5, one request leaves two items and asks
    // for a store of 6.
    if (items && items->get_item_count(pet_food_id) > 0) {
        if (ui) ui->set_tooltip_line("");
        (void)items->remove_item(pet_food_id, 1);
        refill();
        return;
    }
    if (ui) ui->set_tooltip_line("FEEDER_FOOD_NOT_ENOUGH");
    Logger::info("[Feeder] 没有宠物粮");
}

void FeederComponent::_exit_tree() {
    // The layer hangs under the piece, not under this component, so it has to be freed here; the
    // panel goes with it as its child.
    if (CanvasLayer* layer = feeder_layer_.get()) layer->queue_free();
}

// Leaves the inventory alone: taking the item is the caller's part, so a direct call adds food
// without using any up.
bool FeederComponent::refill() {
    GameSystem* gs = GameSystem::get();
    PetSystem* pets = gs ? gs->pet_system.get() : nullptr;
    if (!pets) return false;
    pets->set_current_pet_food(pets->current_pet_food() + 1);
    return true;
}

void FeederComponent::bind_members(ClassBinder& b) {
    b.property("pet_food_id", &FeederComponent::pet_food_id);
    b.method("setup", &FeederComponent::setup);
    b.method("refill", &FeederComponent::refill);
    b.method("_on_pressed", &FeederComponent::_on_pressed);
    b.method("_on_refill_requested", &FeederComponent::_on_refill_requested);
    b.method("_on_item_updated", &FeederComponent::_on_item_updated);
}
