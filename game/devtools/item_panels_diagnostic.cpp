// Diagnostic views of the item panels in the world, for screenshots: "res://diagnostics/food_panel"
// (crafted food of the three qualities, fresh, ageing and rotten bread, opened from the home menu
// with one entry selected), "res://diagnostics/inventory" (the inventory screen from the home menu
// with a house's pop-up open) and "res://diagnostics/house_apply" (that house applied from its
// pop-up, which puts up the universal wallpaper), "res://diagnostics/medicine" (the medicine panel
// with one medicine selected) and "res://diagnostics/recipes" (the library tab with one recipe
// known and the others locked).
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/food/ui_food.h"
#include "game/interface/inventory/item_pop.h"
#include "game/interface/inventory/ui_inventory.h"
#include "game/interface/medicine/medicine_card.h"
#include "game/interface/medicine/medicine_use.h"
#include "game/interface/recipes/food_recipe_library.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"

namespace {

Node* world_with(Task (*script)(Node*)) {
    Node* world = SceneRegistry::instantiate("World");
    diagnostic_stage::skip_new_game(world);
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

// Opens the inventory on a few goods and houses and shows the pop-up of a rental flat.
Task open_inventory_on_house(Node* world, bool apply) {
    co_await seconds(0.5);
    ItemManager* items = ItemManager::get();
    if (!items) co_return;
    for (const char* id : {"WP362", "WP361", "JJ1109", "WP186", "WP246", "WP322"}) (void)items->add_item(id, 1);
    press(world, "home_menu_button");
    co_await seconds(0.3);
    press(world, "menu_inventory_button");
    co_await seconds(0.5);
    auto* screen = dynamic_cast<UiInventory*>(world->find_child(UiInventory::NAME, true));
    Ref<ItemSlot> house = items->get_item_slot("WP362");
    if (!screen || house.is_null()) co_return;
    screen->_on_inventory_item_pressed(house);
    if (!apply) co_return;
    co_await seconds(0.5);
    if (ItemPop* pop = screen->item_pop()) pop->_on_use_button_pressed();
    co_await seconds(0.2);
    co_await seconds(0.3);
    // Closed, so the room and its new wallpaper show.
    screen->_on_close_pressed();
}

Task open_inventory(Node* world) { co_await open_inventory_on_house(world, false); }
Task apply_house(Node* world) { co_await open_inventory_on_house(world, true); }

Task open_medicine(Node* world) {
    co_await seconds(0.5);
    ItemManager* items = ItemManager::get();
    if (!items) co_return;
    for (const char* id : {"WP322", "WP323", "WP324", "WP325"}) (void)items->add_item(id, 2);
    press(world, "home_menu_button");
    co_await seconds(0.3);
    press(world, "menu_medicine_button");
    co_await seconds(0.5);
    if (auto* panel = dynamic_cast<MedicineUse*>(world->find_child("MedicineUse", true)))
        if (!panel->cards().empty()) panel->_on_item_pressed(panel->cards()[1]);
}

Task open_recipes(Node* world) {
    co_await seconds(0.5);
    if (CraftingManager* crafting = CraftingManager::get()) (void)crafting->unlock_recipe("SP2");
    press(world, "home_menu_button");
    co_await seconds(0.3);
    press(world, "menu_recipes_button");
    co_await seconds(0.5);
    if (auto* panel = dynamic_cast<FoodRecipeLibrary*>(world->find_child(FoodRecipeLibrary::NAME, true)))
        if (BaseButton* library = panel->library_button()) library->set_pressed(true);
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("res://diagnostics/medicine", [] { return world_with(open_medicine); });
    SceneRegistry::register_scene("res://diagnostics/recipes", [] { return world_with(open_recipes); });
    SceneRegistry::register_scene("res://diagnostics/food_panel", [] { return world_with(open_food); });
    SceneRegistry::register_scene("res://diagnostics/inventory", [] { return world_with(open_inventory); });
    SceneRegistry::register_scene("res://diagnostics/house_apply", [] { return world_with(apply_house); });
    return true;
}();

}  // namespace
