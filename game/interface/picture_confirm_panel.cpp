/*
 * Extends the plain question box with a picture and an optional animated effect, both set anew on
 * each show_confirm2() call. The scene at the bottom builds the optional parts that the method
 * then finds by unique name, so the names must agree on both sides.
 */
#include "game/interface/picture_confirm_panel.h"

#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/confirm_box_layout.h"
#include "game/interface/widget_layout.h"

void PictureConfirmPanel::show_confirm2(const String& text, Object* target_object, const String& confirm_action,
                                        const String& deny_action, const String&, const String& picture_res,
                                        bool show_gift_effect) {
    // The qualified call runs the base version directly; picture, deny button and effect are then
    // laid over its result.
    ConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action);
    if (auto* rect = widget_layout::unique<TextureRect>(this, "confirm_picture")) {
        rect->set_texture(TextureCache::load(picture_res.empty() ? default_pic_res : picture_res));
        rect->show();
    }
    show_deny_when_any_action();
    // Both cases are handled because the same box can be shown again: an effect started for one
    // message must be stopped and hidden for the next.
    if (auto* effect = widget_layout::unique<AnimatedSprite2D>(this, "gift_effect")) {
        effect->set_visible(show_gift_effect);
        if (show_gift_effect)
            effect->play("gift_effect");
        else
            effect->stop();
    }
}

void PictureConfirmPanel::bind_members(ClassBinder& b) {
    b.property("default_pic_res", &PictureConfirmPanel::default_pic_res);
    b.method("show_confirm2", &PictureConfirmPanel::show_confirm2);
}

REGISTER_CLASS(PictureConfirmPanel);

REGISTER_SCENE(PictureConfirmPanel::SCENE, false, [] {
    auto* panel = new PictureConfirmPanel();
    panel->set_name("global_confirm_panel_2");
    panel->register_as = "confirm_panel2";
    ConfirmBoxParts parts;
    parts.title = true;
    parts.picture = true;
    parts.picture_name = "confirm_picture";
    parts.gift_effect = true;
    build_confirm_box(panel, parts);
    return static_cast<Node*>(panel);
});
