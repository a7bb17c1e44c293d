/*
 * Shows a piece's name in a bubble that fades in while it floats up over the picture. The
 * constructor makes the widgets; setup fills in the name, places pop-up and bubble, then starts
 * the motion. Positions are worked out for the end of the float. setup shifts the position it
 * finds, so a second call would shift it again.
 */
#include "game/houses/furniture_pop_up.h"

#include <cmath>

#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/houses/generic_entity.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(FurniturePopUp);

FurniturePopUp::FurniturePopUp() {
    set_name("PopUpBox");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_z_as_relative(false);
    set_z_index(BUBBLE_DRAW_ORDER);
    auto* bubble = new PanelContainer();
    bubble->set_name("Bubble");
    bubble->set_theme_type_variation(GameTheme::BUBBLE);
    bubble->set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(bubble);
    auto* label = new Label();
    label->set_name("FurnitureName");
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    bubble->add_child(label);
}

Label* FurniturePopUp::name_label() const { return get_node_as<Label>("Bubble/FurnitureName"); }

void FurniturePopUp::setup(Node* entity) {
    auto* piece = dynamic_cast<GenericEntity*>(entity);
    if (!piece) return;
    Ref<Item> item = piece->get_item();
    if (Label* label = name_label()) label->set_text(item.is_valid() ? item->display_name() : piece->get_item_id());
    Vector2 shown;
    if (Sprite2D* s = piece->get_sprite()) {
        const Vector2 scale = s->get_scale();
        // A mirrored picture has a negative scale, hence the absolute values: 64 by 96 at scale
        // (-2, 2) shows as 128 by 192.
        shown = s->get_rect().size * Vector2(std::abs(scale.x), std::abs(scale.y));
    }
    // From (0, 0) with a picture of 128 by 192 the pop-up starts at (-128, -96).
    Vector2 p = get_position() - shown;
    p.y /= 2;
    set_position(p);
    // The bubble stands centred just over the picture once the pop-up has floated up.
    if (auto* bubble = get_node_as<Control>("Bubble")) {
        const Vector2 size = bubble->get_combined_minimum_size();
        bubble->set_size(size);
        // Adding FLOAT_HEIGHT cancels the coming rise. In the same example the bubble ends centred
        // on x -64, its lower edge BUBBLE_GAP above y -192.
        bubble->set_position({shown.x - size.x / 2, FLOAT_HEIGHT - shown.y / 2 - size.y - BUBBLE_GAP});
    }
    float_up();
}

void FurniturePopUp::float_up() {
    Color c = get_modulate();
    c.a = 0;
    set_modulate(c);
    Ref<Tween> tween = create_tween(this);
    // Rise and fade run together; otherwise the fade would wait for the rise to end.
    tween->set_parallel(true);
    // The target counts from the present height, so ui_up after a finished float lifts the pop-up
    // by another FLOAT_HEIGHT.
    tween->tween_property(this, "position:y", get_position().y - FLOAT_HEIGHT, FLOAT_TIME)
        .set_trans(Tween::TRANS_SINE)
        .set_ease(Tween::EASE_OUT);
    tween->tween_property(this, "modulate:a", 1.0, FLOAT_TIME);
}

void FurniturePopUp::_unhandled_input(const InputEvent& event) {
    if (InputMap::get().event_is_action(event, "ui_up") && event.pressed) float_up();
    else if (InputMap::get().event_is_action(event, "ui_down") && event.pressed) queue_free();
}

void FurniturePopUp::bind_members(ClassBinder& b) {
    b.method("setup", &FurniturePopUp::setup);
    b.method("float_up", &FurniturePopUp::float_up);
}

namespace {
// Initialising this constant registers the scene at program start; the constructor builds the
// children, so a bare new is enough.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(FurniturePopUp::SCENE, [] { return static_cast<Node*>(new FurniturePopUp()); });
    return true;
}();
}  // namespace
