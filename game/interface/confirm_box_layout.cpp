/*
 * Builds the node tree of a confirm box from top to bottom: title, message, item list, picture and
 * buttons, with the optional ones chosen by the ConfirmBoxParts flags. Other code reaches the
 * parts by the names given here, so renaming one breaks lookups such as ConfirmPanel's. The
 * sparkle animation behind the picture is computed pixel by pixel on first use and then shared by
 * the boxes that ask for it.
 */
#include "game/interface/confirm_box_layout.h"

#include <cmath>

#include "engine/scene/animated_sprite_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace {

constexpr double BOX_WIDTH = 440;
constexpr double PICTURE_SIZE = 160;

// Four frames of a ring of sparkles that grows and fades, drawn in memory in the accent colour.
Ref<SpriteFrames> gift_effect_frames() {
    // Kept for the life of the program, so the frames are drawn once; the accent colour is the one
    // in force at that first call.
    static Ref<SpriteFrames> frames;
    if (frames.is_valid()) return frames;
    frames = Ref<SpriteFrames>::make();
    frames->add_animation("gift_effect");
    // Four frames at 8 per second make a loop of half a second.
    frames->set_animation_speed("gift_effect", 8);
    frames->set_animation_loop("gift_effect", true);
    const int size = 220;
    const Color accent = GameTheme::palette("accent");
    for (int f = 0; f < 4; ++f) {
        std::vector<uint8_t> px(size_t(size * size * 4), 0);
        // From the first frame to the last, the ring's radius goes from 60 to 96, a dot's radius
        // from 7 to 4 and the opacity from 1.0 to 0.4. The farthest reach is 96 + 4 = 100 pixels
        // from the centre, inside the picture's half width of 110.
        const double ring = 60 + f * 12, dot = 7 - f, alpha = 1.0 - f * 0.2;
        for (int k = 0; k < 12; ++k) {
            // Twelve dots stand 30 degrees apart, and each frame turns the ring by a further 0.12
            // radians.
            double a = k * M_PI / 6 + f * 0.12;
            double cx = size / 2.0 + std::cos(a) * ring, cy = size / 2.0 + std::sin(a) * ring;
            for (int y = int(cy - dot); y <= int(cy + dot); ++y)
                for (int x = int(cx - dot); x <= int(cx + dot); ++x) {
                    // The loops walk the square around a dot; this keeps the pixels within its
                    // radius and guards the buffer's bounds should the sizes above grow.
                    if (x < 0 || y < 0 || x >= size || y >= size || std::hypot(x - cx, y - cy) > dot) continue;
                    // Rows follow each other with four bytes to a pixel: x = 10, y = 2 starts at
                    // byte (2 * 220 + 10) * 4 = 1800.
                    uint8_t* p = &px[size_t((y * size + x) * 4)];
                    p[0] = accent.r8();
                    p[1] = accent.g8();
                    p[2] = accent.b8();
                    p[3] = uint8_t(255 * alpha);
                }
        }
        frames->add_frame("gift_effect",
                          Texture::create_from_rgba(size, size, px.data(), "gift_effect_" + std::to_string(f)));
    }
    return frames;
}

}  // namespace

void build_confirm_box(Control* root, const ConfirmBoxParts& parts) {
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_mouse_filter(Control::MOUSE_FILTER_STOP);  // the world underneath waits for the choice

    auto* box = widget_layout::modal_frame(root, "Box", root);
    // Only the width is fixed; a height of 0 lets the contents decide it.
    box->set_custom_minimum_size({BOX_WIDTH, 0});
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 16);

    if (parts.title) {
        auto* title = part(column, new Label(), "title_label", root, true);
        title->set_theme_type_variation(GameTheme::TITLE);
        title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }

    auto* message = part(column, new Label(), "confirm_label", root, true);
    message->set_autowrap_mode(Label::AUTOWRAP_WORD);
    message->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // Wrapped text needs a width to wrap at: 440 - 48 = 392 pixels.
    message->set_custom_minimum_size({BOX_WIDTH - 48, 0});
    if (parts.message_hidden) message->hide();

    if (parts.items) {
        auto* scroll = part(column, new ScrollContainer(), "item_scroll_container", root, true);
        scroll->set_custom_minimum_size({BOX_WIDTH - 48, 150});
        scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
        // Hiding the scroll container hides the grid inside it too, so showing this one node
        // brings back the list.
        scroll->hide();
        auto* grid = part(scroll, new GridContainer(), "item_parent", root, true);
        grid->set_columns(1);
        grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    }

    if (parts.picture) {
        // Takes room only while its picture shows.
        auto* holder = part(column, new CenterContainer(), "PictureHolder", root);
        if (parts.gift_effect) {
            // Added before the picture so that it is drawn behind it. Being a Node2D, it isn't
            // placed by the container, hence the handler below.
            auto* sprite = part(holder, new AnimatedSprite2D(), "gift_effect", root, true);
            sprite->set_sprite_frames(gift_effect_frames());
            // The holder spans the column and centres the picture: the sparkles follow its centre.
            const ObjectID holder_id = holder->get_instance_id(), sprite_id = sprite->get_instance_id();
            holder->connect("resized", Callable(
                                           [holder_id, sprite_id](const Array&) {
                                               // Both nodes are looked up by id at each call, so a
                                               // resize arriving after one of them is gone does
                                               // nothing.
                                               auto* h = dynamic_cast<Control*>(ObjectDB::get_instance(holder_id));
                                               auto* s = dynamic_cast<Node2D*>(ObjectDB::get_instance(sprite_id));
                                               // A holder of 392 by 160 puts the sparkles at (196,
                                               // 80).
                                               if (h && s) s->set_position(h->get_size() / 2.0);
                                           },
                                           holder));
        }
        auto* picture = part(holder, new TextureRect(), parts.picture_name, root, true);
        picture->set_custom_minimum_size({PICTURE_SIZE, PICTURE_SIZE});
        picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
        picture->hide();
    }

    auto* buttons = part(column, new HBoxContainer(), "Buttons", root);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->add_theme_constant_override("separation", 24);
    auto* deny = part(buttons, new Button("DENY_BUTTON_TEXT"), "deny_button_1", root, true);
    deny->set_custom_minimum_size({140, 44});
    auto* confirm = part(buttons, new Button("CONFIRM_BUTTON_TEXT"), "confirm_button_1", root, true);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    confirm->set_custom_minimum_size({140, 44});
}
