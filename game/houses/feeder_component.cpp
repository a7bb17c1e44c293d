#include "game/houses/feeder_component.h"

#include "engine/scene/sprite_2d.h"
#include "engine/ui/button.h"
#include "game/characters/pet_system.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(FeederComponent);

FeederComponent::FeederComponent() { set_name("FeederComponent"); }

void FeederComponent::setup(Node* entity, Sprite2D* model) {
    entity_ = WeakRef<Node>(entity);
    model_ = WeakRef<Sprite2D>(model);
    if (!model || button_.get()) return;
    auto* button = new Button();
    button->set_name("FeederButton");
    button->set_flat(true);
    button->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    const Rect2 r = model->get_rect();
    button->set_position(r.position);
    button->set_size(r.size);
    button->connect("pressed", Callable(this, "_on_pressed"));
    // The feeder panel comes with the pet food store; until then the button takes no presses.
    button->hide();
    model->add_child(button);
    button_ = WeakRef<Button>(button);
}

void FeederComponent::_on_pressed() {}

bool FeederComponent::refill() {
    GameSystem* gs = GameSystem::get();
    Node* pets = gs ? gs->pet_system.get() : nullptr;
    if (!pets) return false;
    const Variant food = pets->get("current_pet_food");
    if (food.is_nil()) return false;
    pets->set("current_pet_food", food.to_int() + 1);
    return true;
}

void FeederComponent::bind_members(ClassBinder& b) {
    b.property("pet_food_id", &FeederComponent::pet_food_id);
    b.method("setup", &FeederComponent::setup);
    b.method("refill", &FeederComponent::refill);
    b.method("_on_pressed", &FeederComponent::_on_pressed);
}
