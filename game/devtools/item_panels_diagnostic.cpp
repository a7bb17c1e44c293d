// Diagnostic views of the item panels in the world, for screenshots: "res://diagnostics/food_panel"
// (crafted food of the three qualities, fresh, ageing and rotten bread, opened from the home menu
// with one entry selected).
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/interface/food/ui_food.h"
#include "game/items/item_manager.h"

namespace {

Node* world_with(Task (*script)(Node*)) {
    Node* world = SceneRegistry::instantiate("World");
    if (world) start_task(world, script(world));
    return world;
}

void press(Node* world, const char* name) {
    if (auto* button = dynamic_cast<BaseButton*>(world->find_child(name, true))) button->press();
}

Task open_food(Node* world) {
    co_await seconds(0.5);
    ItemManager* items = ItemManager::get();
    if (!items) co_return;
    for (int64_t quality : {0, 1, 2}) (void)items->add_item("WP230", 1 + quality, Dictionary{{"quality", quality}});
    (void)items->add_item("WP186", 3);
    (void)items->add_item("WP236", 2);
    // Bread bought a day ago, and bread gone off.
    (void)items->add_item_slot(Ref<ItemSlot>(new ItemSlot(
        "WP186", 1, -1,
        Dictionary{{"spoilage_created_at", 0.0}, {"spoilage_elapsed_seconds", 400.0}, {"is_rotten", false}})));
    (void)items->add_item("WP186", 2,
                          Dictionary{{"spoilage_created_at", 0.0}, {"spoilage_elapsed_seconds", 720.0}, {"is_rotten", true}});
    (void)items->add_item("WP322", 1);
    items->emit_signal("item_updated");
    press(world, "home_menu_button");
    co_await seconds(0.3);
    press(world, "menu_eat_button");
    co_await seconds(1.0);
    if (auto* panel = dynamic_cast<UiFood*>(world->find_child("UiFood", true)))
        panel->_on_item_pressed("WP230|is_rotten=false,quality=2");
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("res://diagnostics/food_panel", [] { return world_with(open_food); });
    return true;
}();

}  // namespace
