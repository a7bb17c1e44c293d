/*
 * Builds the rental panel, connects its parts and keeps two scroll bars in step. render passes a
 * snapshot to the presenter, which fills the parts and calls back into rebuild_house_buttons when
 * the list of houses changes. Requests travel the other way: a card's or the close button's signal
 * reaches a handler here, which emits the panel's own signal. The list's inner bar holds the true
 * scroll position; the separate bar mirrors it through sync_scroll_bar and moves it through
 * _on_scroll_bar_moved.
 */
#include "game/houses/rental/house_rental_panel.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_button.h"
#include "game/houses/rental/house_rental_key_button.h"
#include "game/houses/rental/house_rental_offer_card.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(HouseRentalPanel);

using widget_layout::part;

namespace {

constexpr const char* CLOSE_PICTURE = "resource/house_rental/close_icon";

}  // namespace

// The presenter exists from construction on, which lets render use it without a check. It
// remembers the houses shown last, so it has to live as long as the panel's key list.
HouseRentalPanel::HouseRentalPanel() : presenter_(Ref<HouseRentalPanelPresenter>::make()) {}

void HouseRentalPanel::_ready() {
    // The handlers are given by name, so each string here must match a method name bound in
    // bind_members.
    if (auto* close = get_node_as<BaseButton>("%CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
    for (const char* name : HouseRentalPanelPresenter::CARD_NAMES)
        if (auto* card = get_node_as<HouseRentalOfferCard>(String("%") + name))
            card->connect("start_rental_requested", Callable(this, "_on_card_start_rental_requested"));
    if (auto* scroll = get_node_as<ScrollContainer>("%HouseButtonScrollContainer")) {
        // Two signals are needed: "value_changed" reports that the list moved, "changed" that its
        // length or view size did, as after keys are added and laid out.
        scroll->get_v_scroll_bar()->connect("value_changed", Callable(this, "_on_list_scrolled"));
        scroll->get_v_scroll_bar()->connect("changed", Callable(this, "_on_list_range_changed"));
    }
    if (auto* bar = get_node_as<ScrollBar>("%HouseButtonScroll"))
        bar->connect("value_changed", Callable(this, "_on_scroll_bar_moved"));
}

void HouseRentalPanel::render(const Ref<HouseRentalPanelState>& state) { presenter_->render(this, state); }

void HouseRentalPanel::rebuild_house_buttons(const Array& houses) {
    auto* box = get_node_as<Container>("%HouseButtonContainer");
    if (!box) return;
    // Loops over a copy, because remove_child alters the child list that is being walked. Removing
    // each key before queue_free empties the box at once, so the new keys are not laid out below
    // old ones still waiting to be freed.
    for (Node* child : std::vector<Node*>(box->get_children())) {
        box->remove_child(child);
        child->queue_free();
    }
    for (const Variant& info : houses) {
        // A scene that yields no key button skips that house and goes on with the next.
        auto* key = dynamic_cast<HouseRentalKeyButton*>(SceneRegistry::instantiate(KEY_BUTTON_SCENE));
        if (!key) continue;
        box->add_child(key);
        key->apply_house_info(info.as_dict());
    }
}

void HouseRentalPanel::sync_scroll_bar(double v) {
    auto* scroll = get_node_as<ScrollContainer>("%HouseButtonScrollContainer");
    auto* bar = get_node_as<ScrollBar>("%HouseButtonScroll");
    if (!scroll || !bar) return;
    const ScrollBar* own = scroll->get_v_scroll_bar();
    // The thumb's size is 7 percent of the bar's maximum as it stood before this call, so it has
    // to be read before set_max. Adding the page to the maximum keeps the reachable end equal to
    // the list's scroll distance: with an old maximum of 100, a list of 500 and a view of 300,
    // page is 7 and the maximum 200 + 7 = 207, which leaves 200 as the last position.
    const double page = bar->get_max() / 100.0 * 7.0;
    // A list shorter than its view (also while it is laid out) scrolls nowhere: the bar keeps
    // its range from 0 instead of following a negative distance.
    bar->set_min(0.0);
    bar->set_max(std::max(0.0, own->get_max() - own->get_page()) + page);
    bar->set_page(page);
    // The value is set without a signal so that this copy does not come back through
    // _on_scroll_bar_moved. The inner max keeps the upper bound from falling below 0, as
    // std::clamp requires.
    bar->set_value_no_signal(std::clamp(v, 0.0, std::max(0.0, own->get_max())));
}

void HouseRentalPanel::_on_close_pressed() { emit("close_requested"); }

// Passes the offer id on unchanged; the house chosen for it is already on the offer, put there by
// the card's _drop_data.
void HouseRentalPanel::_on_card_start_rental_requested(const String& offer_id) {
    emit("start_rental_requested", offer_id);
}

void HouseRentalPanel::_on_list_scrolled(double value) { sync_scroll_bar(value); }

// This signal brings no position, so the current one is read from the container.
void HouseRentalPanel::_on_list_range_changed() {
    if (auto* scroll = get_node_as<ScrollContainer>("%HouseButtonScrollContainer")) sync_scroll_bar(scroll->get_v_scroll());
}

// Moving the list makes its inner bar report the new value to _on_list_scrolled, and the silent
// update in sync_scroll_bar ends the round there.
void HouseRentalPanel::_on_scroll_bar_moved(double value) {
    if (auto* scroll = get_node_as<ScrollContainer>("%HouseButtonScrollContainer")) scroll->set_v_scroll(value);
}

void HouseRentalPanel::bind_members(ClassBinder& b) {
    b.method("render", &HouseRentalPanel::render);
    b.method("rebuild_house_buttons", &HouseRentalPanel::rebuild_house_buttons);
    b.method("_on_close_pressed", &HouseRentalPanel::_on_close_pressed);
    b.method("_on_card_start_rental_requested", &HouseRentalPanel::_on_card_start_rental_requested);
    b.method("_on_list_scrolled", &HouseRentalPanel::_on_list_scrolled);
    b.method("_on_list_range_changed", &HouseRentalPanel::_on_list_range_changed);
    b.method("_on_scroll_bar_moved", &HouseRentalPanel::_on_scroll_bar_moved);
    b.signal("close_requested");
    b.signal("start_rental_requested");
}

// Parts built with a final true are the ones looked up elsewhere by "%" name, in this class or the
// presenter, so renaming one means changing its lookups too. The caller receives a new panel that
// is not yet in a tree.
HouseRentalPanel* make_house_rental_panel() {
    auto* panel = new HouseRentalPanel();
    panel->set_name("HouseRentalPanel");
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* dim = part(panel, new Panel(), "Dim", panel);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* center = part(panel, new CenterContainer(), "Center", panel);
    center->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The centring container covers the whole panel above the dim layer; ignoring the mouse lets a
    // pointer outside the box through to that layer.
    center->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = part(center, new PanelContainer(), "Box", panel);
    box->set_theme_type_variation(GameTheme::DIALOG);
    box->set_custom_minimum_size({960, 540});
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);

    auto* header = part(column, new HBoxContainer(), "Header", panel);
    header->add_theme_constant_override("separation", 16);
    auto* title = part(header, new Label("HUD_HOUSE_RENTAL"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* countdown = part(header, new Label(), "RemainTimeLabel", panel, true);
    // The presenter sets this text already translated and formatted, so it must not be taken for a
    // translation key.
    countdown->set_auto_translate(false);
    countdown->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    countdown->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    countdown->set_v_size_flags(Control::SIZE_FILL);
    auto* close = part(header, new TextureButton(), "CloseButton", panel, true);
    close->set_texture_normal(TextureCache::load(CLOSE_PICTURE));
    // Without this the picture's own size would count towards the minimum, and the button could
    // grow beyond 40 by 40.
    close->ignore_texture_size = true;
    close->stretch_mode = TextureButton::STRETCH_KEEP_ASPECT_CENTERED;
    close->set_custom_minimum_size({40, 40});
    close->set_tooltip_text("HOUSE_RENTAL_CLOSE");
    close->set_default_cursor_shape(CURSOR_POINTING_HAND);

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->add_theme_constant_override("separation", 16);
    body->set_v_size_flags(Control::SIZE_EXPAND_FILL);

    auto* keys = part(body, new PanelContainer(), "KeyColumn", panel);
    keys->set_theme_type_variation(GameTheme::CARD);
    keys->set_custom_minimum_size({260, 0});
    auto* key_column = part(keys, new VBoxContainer(), "KeyList", panel);
    key_column->add_theme_constant_override("separation", 8);
    auto* hint = part(key_column, new Label("HOUSE_RENTAL_KEYS_TITLE"), "KeysTitle", panel);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    hint->set_autowrap_mode(Label::AUTOWRAP_WORD);
    auto* empty = part(key_column, new Label("HOUSE_RENTAL_NO_HOUSE"), "EmptyLabel", panel, true);
    empty->set_autowrap_mode(Label::AUTOWRAP_WORD);
    empty->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* row = part(key_column, new HBoxContainer(), "KeyRow", panel);
    row->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    row->add_theme_constant_override("separation", 4);
    auto* scroll = part(row, new ScrollContainer(), "HouseButtonScrollContainer", panel, true);
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    // The inner bar is hidden but scrolling stays on, so its range and value remain there for
    // sync_scroll_bar to read.
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* list = part(scroll, new VBoxContainer(), "HouseButtonContainer", panel, true);
    list->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    list->add_theme_constant_override("separation", 8);
    // Starts hidden; the presenter shows it once the list has SCROLL_BAR_MIN_HOUSES houses.
    part(row, new VScrollBar(), "HouseButtonScroll", panel, true)->hide();

    auto* cards = part(body, new HBoxContainer(), "Cards", panel);
    cards->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    cards->add_theme_constant_override("separation", 12);
    // The builder, _ready and the presenter all go through the same CARD_NAMES, so a name added
    // there gets a card that is built, connected and filled.
    for (const char* name : HouseRentalPanelPresenter::CARD_NAMES) {
        HouseRentalOfferCard* card = make_house_rental_offer_card(name);
        part(cards, card, name, panel, true);
    }
    return panel;
}
