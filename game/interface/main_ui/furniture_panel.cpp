/*
 * Builds a scrolling column of buttons and refills it from one of two sources: inventory slots
 * while placing, the decorate manager's placed pieces while recycling. The placement mode signal
 * sets recycling_, passes the mode on to the decorate manager and rebuilds the list; inventory
 * updates and visibility changes rebuild it as well. Each row binds an id to its press, and the
 * press handler looks the object up again and hands it to the decorate manager.
 */
#include "game/interface/main_ui/furniture_panel.h"

#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_entity.h"
#include "game/interface/game_theme.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(FurniturePanel);

namespace {

// The result is null when GameSystem is absent, the manager is gone or the node is of another
// type, so callers check it before use.
DecorateManager* decorate_manager() {
    GameSystem* gs = GameSystem::get();
    return gs ? dynamic_cast<DecorateManager*>(gs->decorate_manager.get()) : nullptr;
}

// The parent owns the new button once add_child has run; the returned pointer serves to connect
// its press.
Button* entry(Node* parent, const String& caption, const String& picture) {
    auto* b = new Button(caption);
    if (!picture.empty()) b->set_icon(TextureCache::load(picture));
    b->set_custom_minimum_size({240, 48});
    b->set_default_cursor_shape(CURSOR_POINTING_HAND);
    parent->add_child(b);
    return b;
}

}  // namespace

FurniturePanel::FurniturePanel() {
    set_theme_type_variation(GameTheme::DIALOG);
    auto* column = new VBoxContainer();
    column->set_name("Column");
    add_child(column);
    auto* title = new Label("MAIN_UI_FURNITURE_TITLE");
    title->set_name("Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    column->add_child(title);
    auto* scroll = new ScrollContainer();
    scroll->set_name("Scroll");
    scroll->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    column->add_child(scroll);
    auto* items = new VBoxContainer();
    items->set_name("ItemGrid");
    items->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->add_child(items);
}

// The path repeats the names given in the constructor; renaming a node there makes this return
// null and refresh do nothing.
Node* FurniturePanel::list() const { return get_node_or_null(NodePath("Column/Scroll/ItemGrid")); }

void FurniturePanel::_ready() {
    if (SignalManager* signals = SignalManager::get())
        signals->connect(SignalManager::PLACEMENT_MODE_CHANGED, Callable(this, "_on_placement_mode_changed"));
    if (ItemManager* items = ItemManager::get()) items->connect("item_updated", Callable(this, "refresh"));
    // A hidden panel skips rebuilding, so this connection picks up on showing whatever changed
    // meanwhile.
    connect("visibility_changed", Callable(this, "refresh"));
}

void FurniturePanel::_on_placement_mode_changed(bool recycling) {
    // refresh reads recycling_, so the new value must be stored first.
    recycling_ = recycling;
    if (DecorateManager* decor = decorate_manager()) decor->set_mode(recycling ? "recycle" : "place");
    refresh();
}

void FurniturePanel::refresh() {
    Node* grid = list();
    if (!grid || !is_visible()) return;
    // Deletion is deferred because a refresh may come from the press of one of these very buttons,
    // which must outlive its own signal.
    for (Node* child : grid->get_children()) child->queue_free();
    if (recycling_) {
        DecorateManager* decor = decorate_manager();
        if (!decor) return;
        for (GenericEntity* piece : decor->get_placed_furniture()) {
            Ref<Item> item = piece->get_item();
            Button* b = entry(grid, item.is_valid() ? item->display_name() : piece->get_item_id(),
                              item.is_valid() && item->icon.is_valid() ? item->icon->path : String());
            // Binding the instance id rather than the pointer keeps the row from holding a piece
            // that may be freed before the press.
            b->connect("pressed", Callable(this, "_on_piece_pressed").bind(Array{int64_t(piece->get_instance_id())}));
        }
        return;
    }
    ItemManager* items = ItemManager::get();
    if (!items) return;
    for (const Ref<ItemSlot>& slot : items->get_all_item_slots()) {
        Ref<Item> item = items->get_item_ref(slot->item_id);
        if (item.is_null() || item->properties.is_null() || !item->properties->placeable) continue;
        // A slot of 3 units of an item displayed as Lamp reads "Lamp x3".
        Button* b = entry(grid, format("%s x%d", item->display_name(), slot->quantity),
                          item->icon.is_valid() ? item->icon->path : String());
        b->connect("pressed", Callable(this, "_on_item_pressed").bind(Array{slot->item_id}));
    }
}

void FurniturePanel::_on_item_pressed(const String& item_id) {
    DecorateManager* decor = decorate_manager();
    ItemManager* items = ItemManager::get();
    GameSystem* gs = GameSystem::get();
    if (!decor || !items || !gs) return;
    // The player's position is preferred; a missing player, or one that is no Node2D, falls back
    // to the current room, and without either the default vector is passed.
    Vector2 spot;
    if (auto* player = dynamic_cast<Node2D*>(gs->player.get()))
        spot = player->get_global_position();
    else if (auto* room = dynamic_cast<Node2D*>(gs->current_room.get()))
        spot = room->get_global_position();
    decor->place_furniture(items->get_item_ref(item_id), spot);
}

void FurniturePanel::_on_piece_pressed(int64_t piece_id) {
    if (DecorateManager* decor = decorate_manager())
        decor->recycle_entity(dynamic_cast<Node*>(ObjectDB::get_instance(ObjectID(piece_id))), true);
}

void FurniturePanel::bind_members(ClassBinder& b) {
    b.method("refresh", &FurniturePanel::refresh);
    b.method("_on_placement_mode_changed", &FurniturePanel::_on_placement_mode_changed);
    b.method("_on_item_pressed", &FurniturePanel::_on_item_pressed);
    b.method("_on_piece_pressed", &FurniturePanel::_on_piece_pressed);
}
