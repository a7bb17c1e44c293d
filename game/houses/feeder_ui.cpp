/*
 * Shows the pet system's food count in a small panel and passes the presses of its two buttons on
 * as signals. The scene builder at the bottom makes the widgets, and the methods find them again
 * by unique name. update_ui alone writes the count; it runs at ready, on the pet system's change
 * signal and whenever the panel is shown. The panel does not change the store itself: a refill
 * leaves as refill_requested and the listener does the work.
 */
#include "game/houses/feeder_ui.h"

#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "game/characters/pet_system.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(FeederUI);

using widget_layout::part;
using widget_layout::unique;

namespace {

// Looked up afresh on each call, and null while there is no game system or no pet system, so
// callers have to check.
PetSystem* pet_system() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->pet_system.get() : nullptr;
}

}  // namespace

FeederUI::FeederUI() {
    set_name("FeederUI");
    // With relative order off, the index counts by itself instead of being added to that of the
    // parents.
    set_z_as_relative(false);
    set_z_index(DRAW_ORDER);
}

// The names in these lookups must match those given in the scene builder; a renamed widget would
// no longer be found.
Label* FeederUI::title_label() const { return unique<Label>(this, "Title"); }
ProgressBar* FeederUI::progress_bar() const { return unique<ProgressBar>(this, "ProgressBar"); }
Label* FeederUI::tooltip_label() const { return unique<Label>(this, "Tooltip"); }
Button* FeederUI::refill_button() const { return unique<Button>(this, "RefillButton"); }
Label* FeederUI::refill_label() const { return unique<Label>(this, "RefillLabel"); }
Button* FeederUI::close_button() const { return unique<Button>(this, "CloseButton"); }

void FeederUI::_ready() {
    if (Button* b = refill_button()) b->connect("pressed", Callable(this, "_on_refill_pressed"));
    if (Button* b = close_button()) b->connect("pressed", Callable(this, "_on_close_pressed"));
    PetSystem* pets = pet_system();
    if (!pets) return;
    pets->connect("on_current_pet_food_changed", Callable(
                                                    [this](const Array& a) { update_ui(a.get(0).to_int()); }, this));
    // The signal tells only of later changes, so the present count is drawn once here.
    update_ui(pets->current_pet_food());
}

void FeederUI::update_ui(int64_t current) {
    PetSystem* pets = pet_system();
    // Without a pet system the maximum is 0, so a count of 0 or more reads as full and the refill
    // button is disabled.
    const int64_t max = pets ? pets->max_pet_food : 0;
    if (ProgressBar* bar = progress_bar()) {
        // The maximum goes first, so that the new count is not measured against the old range.
        bar->set_max(double(max));
        bar->set_value(double(current));
    }
    if (Label* title = title_label()) title->set_text(format("%d / %d", current, max));
    // At 9 of 10 the button can be pressed; at 10 of 10 it is disabled and reads FULL_TEXT. A
    // count above the maximum is full as well.
    const bool full = current >= max;
    if (Button* b = refill_button()) b->set_disabled(full);
    if (Label* l = refill_label()) l->set_text(full ? FULL_TEXT : REFILL_TEXT);
}

void FeederUI::show_for_feeder(Node2D* feeder) {
    // Kept as an id, not a pointer, so a piece freed in the meantime leaves nothing dangling; 0
    // stands for no piece.
    feeder_ = feeder ? feeder->get_instance_id() : 0;
    if (PetSystem* pets = pet_system()) update_ui(pets->current_pet_food());
    // For a piece at (500, 300) and the built size of 240 by 150, the top-left corner lands on
    // (260, 150).
    if (feeder) set_global_position(feeder->get_global_position() - get_size());
    show();
}

void FeederUI::set_tooltip_line(const String& text) {
    if (Label* l = tooltip_label()) {
        l->set_text(text);
        // Hiding the empty label also takes its row out of the column.
        l->set_visible(!text.empty());
    }
}

void FeederUI::on_refill_pressed() { emit("refill_requested", Variant(ObjectDB::get_instance(feeder_))); }

// The panel is hidden but not freed, so the feeder's next press finds it and shows it again.
void FeederUI::on_close_pressed() {
    hide();
    emit("closed");
}

void FeederUI::bind_members(ClassBinder& b) {
    b.method("show_for_feeder", &FeederUI::show_for_feeder);
    // Both handlers are bound with a leading underscore that the methods themselves lack; _ready
    // connects to the bound names.
    b.method("_on_refill_pressed", &FeederUI::on_refill_pressed);
    b.method("_on_close_pressed", &FeederUI::on_close_pressed);
    b.signal("refill_requested").signal("closed");
}

REGISTER_SCENE(FeederUI::SCENE, false, [] {
    auto* ui = new FeederUI();
    // Starts hidden, so nothing is seen until show_for_feeder has filled and placed it.
    ui->hide();
    ui->set_size({240, 150});
    auto* panel = part(ui, new PanelContainer(), "Panel", ui);
    panel->set_theme_type_variation(GameTheme::DIALOG);
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* column = part(panel, new VBoxContainer(), "Column", ui);
    auto* head = part(column, new HBoxContainer(), "Head", ui);
    auto* caption = part(head, new Label("FEEDER_TITLE"), "Caption", ui);
    caption->set_theme_type_variation(GameTheme::CAPTION);
    auto* title = part(head, new Label(), "Title", ui, true);
    title->set_theme_type_variation(GameTheme::TITLE);
    // The count takes the spare width of the row, which pushes the close button to the right edge.
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* close = part(head, new Button("✕"), "CloseButton", ui, true);
    close->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    auto* bar = part(column, new ProgressBar(), "ProgressBar", ui, true);
    bar->set_custom_minimum_size({0, 18});
    bar->show_percentage = false;
    auto* tip = part(column, new Label(), "Tooltip", ui, true);
    tip->set_theme_type_variation(GameTheme::CAPTION);
    tip->hide();
    auto* refill = part(column, new Button(), "RefillButton", ui, true);
    refill->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    refill->set_custom_minimum_size({0, 40});
    auto* refill_text = part(refill, new Label(FeederUI::REFILL_TEXT), "RefillLabel", ui, true);
    refill_text->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    refill_text->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    refill_text->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    // The label covers the whole button, so it must let the mouse through for presses to reach the
    // button.
    refill_text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return static_cast<Node*>(ui);
});
