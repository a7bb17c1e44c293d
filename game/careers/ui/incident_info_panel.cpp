/*
 * Extends the one-time question box with a title and a picture taken from the options dictionary.
 * The scene factory asks for both parts, and show_confirm() fills them after the base has set up
 * the question.
 */
#include "game/careers/ui/incident_info_panel.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/confirm_box_layout.h"
#include "game/interface/widget_layout.h"

void IncidentInfoPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                     const String& deny_action, const Dictionary& options) {
    OnetimeConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action, options);
    if (auto* title = widget_layout::unique<Label>(this, "title_label")) {
        title->set_text(options.get("title", "").to_string());
        // A missing title reads as an empty string, and the label is then hidden so it takes no
        // room.
        title->set_visible(!title->get_text().empty());
    }
    if (auto* picture = widget_layout::unique<TextureRect>(this, "confirm_picture")) {
        const String path = options.get("display_pic", "").to_string();
        // An empty path clears the texture instead of loading anything, so no earlier picture
        // remains.
        picture->set_texture(path.empty() ? Ref<Texture>() : TextureCache::load(path));
        picture->set_visible(!path.empty());
    }
}

REGISTER_CLASS(IncidentInfoPanel);

REGISTER_SCENE(IncidentInfoPanel::SCENE, false, [] {
    auto* panel = new IncidentInfoPanel();
    panel->set_name("incident_info_panel");
    ConfirmBoxParts parts;
    parts.title = true;
    parts.picture = true;
    // Must equal the name that show_confirm() looks up.
    parts.picture_name = "confirm_picture";
    build_confirm_box(panel, parts);
    return static_cast<Node*>(panel);
});
