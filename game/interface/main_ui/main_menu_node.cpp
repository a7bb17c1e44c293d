/*
 * Keeps a row of buff icons in step with BuffHandler through its signals for added, updated and
 * removed buffs. added_buff_list maps buff id to icon and decides each case: adding a known id
 * becomes an update, and updating an unknown one makes an icon. make_icon is the one place here
 * where icons are created and recorded, so the row and the list grow together.
 */
#include "game/interface/main_ui/main_menu_node.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/menu_manager.h"
#include "game/interface/touch_tooltip_trigger_component.h"
#include "game/items/buff_data.h"
#include "game/items/buff_handler.h"
#include "game/items/item.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(MainMenuNode);

void MainMenuNode::_ready() {
    if (MenuManager* menus = MenuManager::get()) menus->register_main_menu(this);
    // Buffs already running are not read here; one whose buff_added came earlier gets its icon at
    // its next buff_updated.
    if (BuffHandler* buffs = BuffHandler::get()) {
        buffs->connect("buff_added", Callable(this, "_add_buff_to_panel"));
        buffs->connect("buff_updated", Callable(this, "_update_buff_in_panel"));
        buffs->connect("buff_removed", Callable(this, "_remove_buff_from_panel"));
    }
}

Node* MainMenuNode::get_buff_row() const { return get_node_or_null(buff_row_path); }

TextureRect* MainMenuNode::get_buff_icon(const String& buff_id) const {
    return variant_as<TextureRect>(added_buff_list.get(buff_id, Variant()));
}

Ref<Texture> MainMenuNode::buff_picture(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return Ref<Texture>();
    Ref<Item> creator(buff->creator);
    if (creator.is_valid() && !creator->image.empty()) return TextureCache::load(creator->image);
    if (buff->buff_data.is_valid()) {
        const Variant& icon = buff->buff_data->icon;
        // The icon field may hold a texture or a resource path, so the texture conversion is tried
        // first and a non-empty string is loaded after it.
        if (Ref<Texture> texture(icon); texture.is_valid()) return texture;
        if (icon.is_string() && !icon.to_string().empty()) return TextureCache::load(icon.to_string());
    }
    return Ref<Texture>();
}

void MainMenuNode::make_icon(Node* row, const Ref<BuffInfo>& buff) {
    const String id = buff->get_id();
    auto* icon = new TextureRect();
    icon->set_name(id);
    icon->set_texture(buff_picture(buff));
    // The picture's own size is ignored, so a 256-pixel image does not widen the row; the minimum
    // size below holds it at buff_icon_size.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({buff_icon_size, buff_icon_size});
    // PASS lets the icon notice hovering for its tooltip while unhandled input still reaches the
    // parent, such as a scroll container.
    icon->set_mouse_filter(MOUSE_FILTER_PASS);
    const String description = buff->buff_data.is_valid() ? buff->buff_data->description : String();
    icon->set_tooltip_text(description);
    if (buff_touch_tooltip) {
        auto* trigger = new TouchTooltipTriggerComponent();
        trigger->set_name("TouchTooltipTrigger");
        trigger->title_text = buff->buff_data.is_valid() ? buff->buff_data->buff_name : String();
        trigger->body_text = description;
        // Resolved from the trigger, this path leads to the icon, its parent.
        trigger->target_path = NodePath("..");
        icon->add_child(trigger);
    }
    row->add_child(icon);
    added_buff_list[id] = Variant(static_cast<Object*>(icon));
}

void MainMenuNode::_add_buff_to_panel(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return;
    Node* row = get_buff_row();
    if (!row) {
        Logger::warn("buff_panel_v is null, cannot add buff to panel");
        return;
    }
    if (get_buff_icon(buff->get_id())) {
        _update_buff_in_panel(buff);
        return;
    }
    make_icon(row, buff);
}

void MainMenuNode::_update_buff_in_panel(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return;
    Node* row = get_buff_row();
    if (!row) {
        Logger::warn("buff_panel_v is null, cannot update buff in panel");
        return;
    }
    TextureRect* icon = get_buff_icon(buff->get_id());
    // An icon queued for deletion still reads as a live object until it is freed; changes to it
    // would be lost, so a new one is made at the end of the row.
    if (!icon || icon->is_queued_for_deletion()) {
        added_buff_list.erase(buff->get_id());
        make_icon(row, buff);
        return;
    }
    icon->set_texture(buff_picture(buff));
    icon->set_tooltip_text(buff->buff_data.is_valid() ? buff->buff_data->description : String());
}

void MainMenuNode::_remove_buff_from_panel(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return;
    const String id = buff->get_id();
    if (TextureRect* icon = get_buff_icon(id)) icon->queue_free();
    // Erasing at once, ahead of the deferred deletion, lets the same buff return in this frame
    // with a new icon.
    added_buff_list.erase(id);
}

void MainMenuNode::bind_members(ClassBinder& b) {
    b.property("added_buff_list", &MainMenuNode::added_buff_list, PROPERTY_NONE);
    b.property("buff_icon_size", &MainMenuNode::buff_icon_size);
    b.property("buff_touch_tooltip", &MainMenuNode::buff_touch_tooltip);
    b.method("_add_buff_to_panel", &MainMenuNode::_add_buff_to_panel);
    b.method("_update_buff_in_panel", &MainMenuNode::_update_buff_in_panel);
    b.method("_remove_buff_from_panel", &MainMenuNode::_remove_buff_from_panel);
}
