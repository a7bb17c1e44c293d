/*
 * Fills a reward box from a dictionary after the base class has taken the text, target and
 * actions. The registered factory builds the box with its title, item list and picture parts, and
 * show_confirm then looks those parts up by unique name, passing over one it can't find. Gained
 * things are shown either as rows or as one picture, never both.
 */
#include "game/interface/reward_confirm_panel.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/confirm_box_layout.h"
#include "game/interface/show_item_panel.h"
#include "game/interface/widget_layout.h"

void RewardConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                      const String& deny_action, const Dictionary& data) {
    DisposableConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action, data);
    if (data.has("title"))
        if (Label* l = widget_layout::unique<Label>(this, "title_label")) l->set_text(data.get("title").to_string());
    // A non-empty "show_text" replaces the label's text; the label has to be shown here because
    // the factory asks for a hidden message.
    String message = data.get("show_text", "").to_string();
    if (!message.empty())
        if (Label* l = confirm_label()) {
            l->set_text(message);
            l->show();
        }
    // The mere presence of "show_item" decides the branch: with an empty list the scroll area
    // still opens and "show_pic" is not read.
    if (data.has("show_item")) {
        if (auto* scroll = widget_layout::unique<ScrollContainer>(this, "item_scroll_container")) scroll->show();
        Node* grid = widget_layout::unique<Node>(this, "item_parent");
        Variant entries = data.get("show_item");
        if (grid && entries.is_array())
            for (const Variant& entry : entries.as_array()) {
                Node* row = SceneRegistry::instantiate(ShowItemPanel::SCENE);
                if (!row) continue;
                grid->add_child(row);
                // An entry that is not a dictionary still takes up a row, updated with an empty
                // dictionary.
                if (auto* item_row = dynamic_cast<ShowItemPanel*>(row))
                    item_row->update_ui(entry.is_dict() ? entry.as_dict() : Dictionary());
            }
    } else {
        String picture = data.get("show_pic", "").to_string();
        if (!picture.empty())
            if (auto* rect = widget_layout::unique<TextureRect>(this, "one_picture")) {
                rect->set_texture(TextureCache::load(picture));
                rect->show();
            }
    }
    show_deny_when_any_action();
}

REGISTER_CLASS(RewardConfirmPanel);

REGISTER_SCENE(RewardConfirmPanel::SCENE, false, [] {
    auto* panel = new RewardConfirmPanel();
    panel->set_name("reward_confirm_panel");
    ConfirmBoxParts parts;
    parts.title = true;
    parts.items = true;
    parts.picture = true;
    parts.message_hidden = true;
    build_confirm_box(panel, parts);
    return static_cast<Node*>(panel);
});
