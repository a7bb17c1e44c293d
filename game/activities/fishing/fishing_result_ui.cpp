/*
 * Presents a successful catch and reports which button the player chose. The scene function at the
 * end builds the widgets in code, while _ready and show_result find them again by name, so the two
 * halves must agree on each name, odd spellings included. The panel decides nothing about the
 * session: it hides itself, emits a signal and leaves the rest to its listeners.
 */
#include "game/activities/fishing/fishing_result_ui.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(FishingResultUI);

void FishingResultUI::_ready() {
    hide();
    // Connected by method name, so both handlers must stay bound under these names in
    // bind_members.
    if (auto* b = unique<Button>(this, "ConfirmButton")) b->connect("pressed", Callable(this, "_on_confirm_pressed"));
    if (auto* b = unique<Button>(this, "AgainButton")) b->connect("pressed", Callable(this, "_on_again_pressed"));
}

void FishingResultUI::show_result(bool success, const Ref<FishData>& caught, double size) {
    if (!success) {
        Logger::warn("not success line 25");
        return;
    }
    fish = caught;
    fish_size = size;
    // A null fish leaves the picture and texts as they were, and the panel still opens.
    if (fish.is_valid()) {
        if (auto* icon = unique<TextureRect>(this, "LabelFisnIcon"); icon && fish->icon.is_valid())
            icon->set_texture(TextureCache::load(fish->image));
        if (auto* name = unique<Label>(this, "LabelFishName")) name->set_text(tr(fish->display_name));
        if (auto* rarity = unique<Label>(this, "LabelFishRatity")) {
            rarity->set_text(format("%s: %s", tr("FISHING_RARITY_LABEL"), fish->get_rarity_name()));
            // A rarity coloured plain white takes the theme's text colour instead. The override is
            // set for each fish, so the colour of the previous catch does not linger.
            rarity->add_theme_color_override("font_color", fish->get_rarity_color() == Color(1, 1, 1)
                                                               ? GameTheme::palette("text")
                                                               : fish->get_rarity_color());
        }
    }
    show();
}

void FishingResultUI::on_confirm_pressed() {
    // Hidden before the signal, so a handler that opens the panel again at once is not undone. The
    // other button keeps the same order.
    hide();
    emit_signal("confirmed");
}

void FishingResultUI::on_again_pressed() {
    hide();
    emit_signal("fish_again");
}

void FishingResultUI::bind_members(ClassBinder& b) {
    b.method("show_result", &FishingResultUI::show_result);
    b.method("_on_confirm_pressed", &FishingResultUI::on_confirm_pressed);
    b.method("_on_again_pressed", &FishingResultUI::on_again_pressed);
    b.signal("confirmed");
    b.signal("fish_again");
}

// Registers the builder under SCENE. Each widget that the methods above look up through unique is
// made with true as the last argument of part; a new one that needs finding should follow suit.
REGISTER_SCENE(FishingResultUI::SCENE, false, [] {
    auto* root = new FishingResultUI();
    root->set_name("FishingResultUI");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_size({1280, 720});
    PanelContainer* box = widget_layout::modal_frame(root, "Box", root);
    // The width is a minimum of 360; the zero height leaves the height to the content.
    box->set_custom_minimum_size({360, 0});
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label("FISHING_RESULT_TITLE"), "Title", root);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* icon = part(column, new TextureRect(), "LabelFisnIcon", root, true);
    icon->set_custom_minimum_size({128, 128});
    // Keeps the texture's own size out of the layout, so a large fish picture cannot push the
    // panel wider; the 128 by 128 minimum decides instead.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    // Fits the whole picture in the square without distortion: one of 256 by 128 is drawn at 128
    // by 64.
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    // Without this the icon would take the full width of the column.
    icon->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    // Created empty; show_result fills in this label and the rarity below it.
    auto* name = part(column, new Label(), "LabelFishName", root, true);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* rarity = part(column, new Label(), "LabelFishRatity", root, true);
    rarity->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* buttons = part(column, new HBoxContainer(), "Buttons", root);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->add_theme_constant_override("separation", 16);
    auto* again = part(buttons, new Button("FISHING_RESULT_AGAIN"), "AgainButton", root, true);
    again->set_custom_minimum_size({140, 44});
    auto* confirm = part(buttons, new Button("FISHING_RESULT_CONFIRM"), "ConfirmButton", root, true);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    confirm->set_custom_minimum_size({140, 44});
    // Makes the lambda's deduced return type Node* and not FishingResultUI*.
    return static_cast<Node*>(root);
});
