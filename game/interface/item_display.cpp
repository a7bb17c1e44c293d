/*
 * Shows a list of item stacks as rows in a dialog that is built once and refilled. The scene
 * builder creates the column, a hidden template row and the confirm button, and show_items clears
 * the old rows, resolves each stack's item and adds a row for it. The parts are found by node
 * name, so the names given in the builder and those looked up in the methods must stay the same.
 */
#include "game/interface/item_display.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/items/item_slot.h"

using widget_layout::part;

namespace {

// A row like the template "TemplateSlot": "Icon", "NameLabel" and "CountLabel".
Control* make_row(Node* owner) {
    auto* row = new HBoxContainer();
    row->set_name("Slot");
    row->add_theme_constant_override("separation", 10);
    const double icon_size = GameTheme::icon_size(GameTheme::IconSize::SMALL);
    auto* icon = part(row, new TextureRect(), "Icon", owner);
    icon->set_custom_minimum_size({icon_size, icon_size});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    auto* name = part(row, new Label(), "NameLabel", owner);
    name->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* count = part(row, new Label(), "CountLabel", owner);
    count->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    return row;
}

// The item record for an id: from the caller's own table, else the inventory's catalogue.
Ref<Item> find_item(const String& id, const Dictionary& custom_items) {
    // An entry in custom_items wins over the catalogue, even if its value is not an item; the
    // result is then null and the stack gets no row.
    if (custom_items.has(id)) return Ref<Item>(variant_as<Item>(custom_items.get(id)));
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(id) : Ref<Item>();
}

}  // namespace

ItemDisplay::ItemDisplay() { set_theme_type_variation(GameTheme::DIALOG); }

// Hides the display when it becomes ready, so show_items has to be called after it is in the tree
// or the list disappears again.
void ItemDisplay::_ready() {
    hide();
    if (auto* b = dynamic_cast<Button*>(find_child("ConfirmButton")))
        b->connect("pressed", Callable(this, "_on_confirm_pressed"));
}

void ItemDisplay::show_items(const Array& items, const Dictionary& custom_items) {
    Node* container = find_child("ItemContainer");
    Node* templ = find_child("TemplateSlot");
    if (!container || !templ) return;
    // Walks a copy of the child list, because freeing a row changes the container's own list. The
    // template is spared, since this and later refills need it.
    for (Node* row : std::vector<Node*>(container->get_children()))
        if (row != templ) row->free();

    for (const Variant& v : items) {
        auto* slot = variant_as<ItemSlot>(v);
        // Stacks of the same item are not merged: quantities 3, 0 and 2 of one id give two rows,
        // "x3" and "x2". If no stack passes, the display still opens, with no rows.
        if (!slot || slot->is_empty()) continue;
        Ref<Item> item = find_item(slot->item_id, custom_items);
        if (item.is_null()) continue;

        Control* row = make_row(this);
        container->add_child(row);
        row->show();
        // The new row first takes whatever texture the template's icon holds, which stays as the
        // fallback when the item has no picture of its own.
        auto* template_icon = dynamic_cast<TextureRect*>(templ->find_child("Icon"));
        if (auto* icon = dynamic_cast<TextureRect*>(row->find_child("Icon")); icon && template_icon)
            icon->set_texture(template_icon->get_texture());
        if (auto* name = dynamic_cast<Label*>(row->find_child("NameLabel"))) name->set_text(item->display_name());
        if (auto* count = dynamic_cast<Label*>(row->find_child("CountLabel")))
            count->set_text("x" + std::to_string(slot->quantity));
        // The fallback is replaced only if the item has both a valid icon and an image path; the
        // texture is loaded from the path, not taken from the icon.
        if (auto* icon = dynamic_cast<TextureRect*>(row->find_child("Icon"));
            icon && item->icon.is_valid() && !item->image.empty())
            icon->set_texture(TextureCache::load(item->image));
    }
    show();
}

void ItemDisplay::on_confirm_pressed() {
    // Listeners run before the display hides, so a handler that refills the list at once would see
    // it hidden again by the next line.
    emit_signal("confirmed");
    hide();
}

void ItemDisplay::bind_members(ClassBinder& b) {
    b.method("show_items", &ItemDisplay::show_items);
    b.method("_on_confirm_pressed", &ItemDisplay::on_confirm_pressed);
    b.signal("confirmed");
}

REGISTER_CLASS(ItemDisplay);

REGISTER_SCENE(ItemDisplay::SCENE, false, [] {
    auto* display = new ItemDisplay();
    display->set_name("item_display");
    display->set_custom_minimum_size({360, 0});
    auto* column = part(display, new VBoxContainer(), "Column", display);
    auto* title = part(column, new Label("ITEM_DISPLAY_TITLE"), "Title", display);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* container = part(column, new VBoxContainer(), "ItemContainer", display);
    // make_row names the row "Slot"; adding it here renames it "TemplateSlot", the name show_items
    // uses to spare it. Hidden, it takes no space in the column.
    Control* templ = part(container, make_row(display), "TemplateSlot", display);
    templ->hide();
    auto* confirm = part(column, new Button("CONFIRM_BUTTON_TEXT"), "ConfirmButton", display);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    confirm->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    return static_cast<Node*>(display);
});
