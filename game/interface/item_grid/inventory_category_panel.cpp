/*
 * Turns presses on a column of category buttons into category announcements on the signal bus. The
 * scene builder makes one button per table entry, and _ready puts them in the shared group and
 * listens to their toggles. A waiting task then presses the first button after a visibility
 * change, which goes through the same toggle handler as a player's press. Buttons are held by
 * object id across waits and callbacks, so one that has been freed is simply skipped.
 */
#include "game/interface/item_grid/inventory_category_panel.h"

#include <cctype>

#include "engine/core/string_case.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "game/interface/game_theme.h"
#include "game/items/category_manager.h"
#include "game/simulation/services/signal_manager.h"

// The group is created on the first call and shared by every panel, so a press in one column also
// releases the pressed button of another.
const Ref<ButtonGroup>& InventoryCategoryPanel::category_button_group() {
    static Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    return group;
}

// Only ASCII letters change: a button named "Pets" would give "pets", while "家具" stays as it is.
String InventoryCategoryPanel::category_id_of(const Node* button) { return ascii_lower(button->get_name()); }

std::vector<BaseButton*> InventoryCategoryPanel::category_buttons() const {
    std::vector<BaseButton*> out;
    for (Node* child : get_children())
        if (auto* b = dynamic_cast<BaseButton*>(child)) out.push_back(b);
    return out;
}

void InventoryCategoryPanel::_ready() {
    for (BaseButton* button : category_buttons()) {
        button->set_toggle_mode(true);
        button->set_button_group(category_button_group());
        const ObjectID id = button->get_instance_id();
        button->connect("toggled",
                        Callable([this, id](const Array& a) { on_category_toggled(id, a.get(0).to_bool()); }, this));
    }
    start_task(this, press_first_when_shown());
}

// The engine announces a visibility change on the node whose flag changed, so the first button
// listens on itself and on every item above it: the screen's first showing reaches it that way.
Task InventoryCategoryPanel::press_first_when_shown() {
    if (CategoryManager* categories = CategoryManager::get()) co_await categories->ensure_loaded();
    // With no buttons the task ends here, before anything is connected.
    const std::vector<BaseButton*> buttons = category_buttons();
    if (buttons.empty()) co_return;
    const ObjectID first = buttons.front()->get_instance_id();
    for (Node* n = buttons.front(); n; n = n->get_parent())
        if (dynamic_cast<CanvasItem*>(n))
            n->connect("visibility_changed", Callable(this, "_on_first_visibility_change"));
    while (!visibility_seen_) co_await next_frame();
    // Frames may have passed since the id was taken, so the button is looked up again and may be
    // gone.
    auto* button = dynamic_cast<BaseButton*>(ObjectDB::get_instance(first));
    if (button && button->is_visible()) button->set_pressed(true);
}

// The first change on any node of the chain, showing or hiding, sets the flag that ends the wait.
// The handler is then removed from the whole chain, and the is_connected test passes over nodes
// that were never connected.
void InventoryCategoryPanel::on_first_visibility_change() {
    if (visibility_seen_) return;
    visibility_seen_ = true;
    const Callable handler(this, "_on_first_visibility_change");
    if (!category_buttons().empty())
        for (Node* n = category_buttons().front(); n; n = n->get_parent())
            if (n->is_connected("visibility_changed", handler)) n->disconnect("visibility_changed", handler);
}

void InventoryCategoryPanel::on_category_toggled(ObjectID button_id, bool pressed) {
    // Moving from "物品" to "家具" toggles two buttons: the released one arrives with false and is
    // dropped here, and only the pressed one is announced.
    if (!pressed) return;
    auto* button = dynamic_cast<Node*>(ObjectDB::get_instance(button_id));
    SignalManager* bus = SignalManager::get();
    // The id is worked out now and passed as text, so the button need not outlive the deferred
    // call.
    if (button && bus) bus->call_deferred("send_changed_category", Array{category_id_of(button)});
}

void InventoryCategoryPanel::bind_members(ClassBinder& b) {
    b.method("_on_first_visibility_change", &InventoryCategoryPanel::on_first_visibility_change);
}

REGISTER_CLASS(InventoryCategoryPanel);

namespace {

// The inventory's categories: id, name key, glyph picture.
struct CategoryButton {
    const char* id;
    const char* name;
};
// Order matters: the first entry becomes the button that is pressed automatically. Each id serves
// as node name, category id and picture file name, so changing one affects all three.
const CategoryButton CATEGORY_BUTTONS[] = {
    {"物品", "CATEGORY_GOODS"}, {"家具", "CATEGORY_FURNITURE"}, {"服装", "CATEGORY_CLOTHES"},
    {"发型", "CATEGORY_HAIR"},  {"宠物", "CATEGORY_PETS"},      {"房型", "CATEGORY_HOUSES"},
};

Node* make_category_panel() {
    auto* panel = new InventoryCategoryPanel();
    panel->set_name("InventoryCategoryPanel");
    panel->add_theme_constant_override("separation", 10);
    for (const CategoryButton& c : CATEGORY_BUTTONS) {
        auto* button = new Button(c.name);
        button->set_name(c.id);
        button->set_theme_type_variation(GameTheme::CATEGORY_BUTTON);
        button->set_icon(TextureCache::load(String("resource/ui_inventory/category/") + c.id));
        button->set_custom_minimum_size({150, 52});
        panel->add_child(button);
        button->set_owner(panel);
    }
    return panel;
}

// The lambda runs while static objects are initialised, which registers the scene without a call
// from elsewhere; the variable's value itself is not used.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(InventoryCategoryPanel::SCENE, make_category_panel);
    return true;
}();

}  // namespace
