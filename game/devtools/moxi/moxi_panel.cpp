/*
 * Builds the developer panel: a canvas layer holding a shell with four tabs. The shell opens and
 * closes the layer on an input action, loads a tab when it comes into view and routes the items
 * tab's add requests to the item manager. When the manager reports a change, only the tab in front
 * is refreshed; the inventory tab catches up because it reloads each time it is loaded, while the
 * other tabs load once.
 */
#include "game/devtools/moxi/moxi_panel.h"

#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/tab_bar.h"
#include "engine/ui/tab_container.h"
#include "game/devtools/dev_tools.h"
#include "game/devtools/moxi/moxi_buff_tab.h"
#include "game/devtools/moxi/moxi_inventory_tab.h"
#include "game/devtools/moxi/moxi_items_tab.h"
#include "game/devtools/moxi/moxi_recipes_tab.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(MoxiShell);
REGISTER_CLASS(MoxiPanel);
REGISTER_SCENE(MoxiPanel::SCENE, false, [] { return static_cast<Node*>(new MoxiPanel()); });
REGISTER_SCENE(MoxiShell::SCENE, false, [] { return static_cast<Node*>(new MoxiShell()); });

namespace {
constexpr double MARGIN = 40;
}

MoxiShell::MoxiShell() {
    set_name("moxi");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The preset comes first because it sets the offsets as well; these lines then pull each edge
    // inwards, which takes a negative offset on the right and bottom.
    set_offset(SIDE_LEFT, MARGIN);
    set_offset(SIDE_TOP, MARGIN);
    set_offset(SIDE_RIGHT, -MARGIN);
    set_offset(SIDE_BOTTOM, -MARGIN);
    auto* backdrop = create_child<Panel>("Backdrop");
    backdrop->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    backdrop->add_theme_stylebox_override(
        "panel", StyleBoxFlat::make_flat(Color(0.1, 0.1, 0.13, 0.96), 8, 2, Color(0.4, 0.4, 0.5, 1.0), 8, 8));
    tabs_ = create_child<TabContainer>("TabContainer");
    tabs_->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    for (Side side : {SIDE_LEFT, SIDE_TOP}) tabs_->set_offset(side, 10);
    for (Side side : {SIDE_RIGHT, SIDE_BOTTOM}) tabs_->set_offset(side, -10);
    tabs_->set_auto_translate(false);
    tabs_->get_tab_bar()->set_auto_translate(false);

    // The tabs set themselves up first (the buffs tab loads its whole list), then the shell.
    items_ = tabs_->create_child<MoxiItemsTab>();
    recipes_ = tabs_->create_child<MoxiRecipesTab>();
    inventory_ = tabs_->create_child<MoxiInventoryTab>();
    buffs_ = tabs_->create_child<MoxiBuffTab>();
    // Rows made by the items tab call this at the press, so it may be assigned after the tab has
    // been built.
    items_->add_item = [this](const String& id, int64_t amount) { _add_item_to_inventory(id, amount); };
    if (ItemManager* items = ItemManager::get())
        items->connect("item_updated", Callable([this](const Array&) { _on_item_updated(); }, this));
    tabs_->connect("tab_changed", Callable([this](const Array& a) { _on_tab_changed(int(a[0].to_int())); }, this));
    tabs_->set_current_tab(ITEMS);
    // Makes sure the first tab is loaded whether or not the line above emitted tab_changed. If it
    // did, this call returns at item_loaded_.
    _load_current_tab();
}

// Reports that a tab's load method has been called through the shell. A value outside the enum
// gives false.
bool MoxiShell::is_loaded(Tab tab) const {
    switch (tab) {
        case ITEMS:
            return item_loaded_;
        case RECIPES:
            return recipe_loaded_;
        case INVENTORY:
            return inventory_loaded_;
        case BUFFS:
            return buff_loaded_;
    }
    return false;
}

void MoxiShell::_input(const InputEvent& event) {
    if (!event.is_action_pressed(DevTools::MOXI_ACTION)) return;
    // Marks the event as handled so that the key press which toggles the panel is not also used
    // elsewhere.
    InputRouter::set_input_as_handled();
    toggle();
}

// Visibility belongs to the parent layer, not to the shell, so under any other kind of parent this
// does nothing.
void MoxiShell::toggle() {
    auto* layer = dynamic_cast<CanvasLayer*>(get_parent());
    if (!layer) return;
    if (layer->is_visible()) {
        layer->hide();
        return;
    }
    layer->show();
    // Opening reloads the inventory if that tab is in front; for the other tabs the loaded flags
    // end the call at once.
    _load_current_tab();
}

void MoxiShell::_on_tab_changed(int) { _load_current_tab(); }

void MoxiShell::_load_current_tab() {
    switch (tabs_->get_current_tab()) {
        case ITEMS:
            if (item_loaded_) return;
            items_->load_items();
            item_loaded_ = true;
            break;
        case RECIPES:
            if (recipe_loaded_) return;
            recipes_->load_recipes();
            recipe_loaded_ = true;
            break;
        case INVENTORY:
            // No early return here, unlike in the other cases: _on_item_updated skips this tab
            // while another is in front, so its rows may be out of date when it is shown.
            inventory_->load_inventory();
            inventory_loaded_ = true;
            break;
        case BUFFS:
            if (buff_loaded_) return;
            buffs_->load_buffs();
            buff_loaded_ = true;
            break;
    }
}

void MoxiShell::_add_item_to_inventory(const String& item_id, int64_t amount) {
    ItemManager* items = ItemManager::get();
    // The inventory takes counts of at least 1 only.
    if (items && amount >= 1 && items->get_item_ref(item_id) && items->add_item(item_id, amount)) {
        Logger::info("已添加物品: %s", item_id);
        if (ToastManager* toasts = ToastManager::get()) toasts->show_success(format("已添加物品: %s", item_id));
        return;
    }
    Logger::warn("添加物品失败: %s", item_id);
}

// Recipes and buffs are not redrawn on inventory changes. The items tab repeats its current page
// or search, and ignores the call until it has loaded.
void MoxiShell::_on_item_updated() {
    const int current = tabs_->get_current_tab();
    if (current == ITEMS)
        items_->refresh();
    else if (current == INVENTORY)
        inventory_->refresh_inventory();
}

void MoxiShell::bind_members(ClassBinder&) {}

MoxiPanel::MoxiPanel() {
    set_name("MOXI");
    set_layer(LAYER);
    // Creating the panel also builds the tabs and loads the items tab. toggle() depends on the
    // shell being a direct child of the layer.
    create_child<MoxiShell>();
}

// Looks the shell up by the name set in its constructor, so the two strings have to change
// together.
MoxiShell* MoxiPanel::shell() const { return get_node_as<MoxiShell>("moxi"); }

void MoxiPanel::bind_members(ClassBinder&) {}
