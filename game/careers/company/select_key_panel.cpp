/*
 * Fills a card with one tile per key slot and accepts a key dragged onto it, answering the drop
 * only by clearing the key of the panel it came from; its own tiles stay as they are until
 * register_ui runs again.
 */
#include "game/careers/company/select_key_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/company/item_ui_1.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(SelectKeyPanel);

using widget_layout::part;
using widget_layout::unique;

// The old tiles go first, so a repeated call replaces the list and an empty one leaves it blank. A
// tile that cannot be made ends the fill.
void SelectKeyPanel::register_ui(const std::vector<Ref<ItemSlot>>& slots) {
    Node* parent = unique<Node>(this, "item_parent");
    if (!parent) return;
    widget_layout::free_children(parent);
    for (const Ref<ItemSlot>& slot : slots) {
        auto* tile = object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE));
        if (!tile) return;
        parent->add_child(tile);
        tile->register_ui(slot, true);
    }
}

bool SelectKeyPanel::_can_drop_data(Vector2, const Variant& data) {
    const Dictionary d = data.as_dict();
    return data.is_dict() && !d.get("orig", Variant()).is_nil() && !d.get("item", Variant()).is_nil();
}

void SelectKeyPanel::_drop_data(Vector2, const Variant& data) {
    // Cleared through the property name, so the source's class need not be known here; nil stands
    // for no key.
    if (Object* orig = variant_as<Object>(data.as_dict().get("orig", Variant()))) orig->set("selected_key", Variant());
}

void SelectKeyPanel::bind_members(ClassBinder& b) {
    b.method_v("register_ui", [](Object* o, const Array& a) {
        std::vector<Ref<ItemSlot>> slots;
        // Elements that are not an ItemSlot are left out.
        for (const Variant& v : a.get(0).as_array())
            if (auto* s = variant_as<ItemSlot>(v)) slots.emplace_back(s);
        static_cast<SelectKeyPanel*>(o)->register_ui(slots);
        return Variant();
    });
}

REGISTER_SCENE(SelectKeyPanel::SCENE, false, [] {
    auto* panel = new SelectKeyPanel();
    panel->set_name("select_key_panel");
    panel->set_theme_type_variation(GameTheme::CARD);
    auto* scroll = part(panel, new ScrollContainer(), "Scroll", panel);
    scroll->set_custom_minimum_size({260, 240});
    auto* column = part(scroll, new VBoxContainer(), "item_parent", panel, true);
    column->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return static_cast<Node*>(panel);
});
