// Diagnostic views of the main interface: the world with the left menu's first submenu open,
// and the world with a fishing bag open and two items carried.
#include "engine/scene/coroutine.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/resource_cache.h"

namespace {

Node* world_with(Task (*script)(Node*)) {
    Node* world = SceneRegistry::instantiate("World");
    diagnostic_stage::skip_new_game(world);
    if (world) start_task(world, script(world));
    return world;
}

// Once the menus are wired (0.1 s after the interface starts), opens the first submenu.
Task open_menu(Node* world) {
    co_await seconds(0.5);
    if (auto* button = dynamic_cast<BaseButton*>(world->find_child("home_menu_button", true))) button->press();
}

// Opens the fishing bag for the fishing event and carries two of the offered items.
Task open_bag(Node* world) {
    co_await seconds(0.5);
    ItemManager* items = ItemManager::get();
    GameSystem* gs = GameSystem::get();
    MenuManager* menus = MenuManager::get();
    if (!items || !gs || !menus) co_return;
    for (const char* id : {"WP24", "WP39", "WP121"}) (void)items->add_item(id, 2);
    Ref<EventData> event;
    for (const char* path : {"resource/event/event131", "resource/event/event1001"})
        if (ResourceLoader::exists(path) && (event = ResourceCache::get_res(path).cast<EventData>()).is_valid()) break;
    menus->set_current_event_and_open_bag(event, Dictionary(), "FishingBag");
    co_await next_frame();
    Node* parent = menus->loadout_parent.get();
    auto* panel = parent ? dynamic_cast<LoadoutUI*>(parent->find_child("LoadoutUI", false)) : nullptr;
    if (!panel || !panel->get_bag()) co_return;
    int64_t slot = 0;
    for (const char* id : {"WP24", "WP39"})
        for (const Ref<ItemSlot>& offered : panel->get_offer())
            if (offered->item_id == id) {
                panel->get_bag()->_drop_on_slot(Vector2(), Dictionary{{"item_slot", Variant(offered)}}, slot++);
                break;
            }
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("res://diagnostics/main_ui_menu", [] { return world_with(open_menu); });
    SceneRegistry::register_scene("res://diagnostics/loadout_bag", [] { return world_with(open_bag); });
    return true;
}();

}  // namespace
